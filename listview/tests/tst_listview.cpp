// RichTextBox1 on the real widget, offscreen: its rows against Qt's own layout of the same text,
// its picture against a text box's, the text kept as written, selection by mouse and keyboard,
// copy through the clipboard, scrolling, the context menu and the accessible text.

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextLayout>

#include "listmimedata.hpp"
#include "listview/listview.hpp"
#include "runtime/memory.hpp"
#include "runtime/pagebuffer.hpp"

using namespace karvelo::listview;
namespace rt = karvelo::rt;

namespace {

constexpr QSize kBoxSize(311, 262);  // the list box of the prime page: 4665 × 3930 twips

// The font the prime page gives the view: a Song face at 10.5 pt.
QFont songFont(double points)
{
    QFont font;
    font.setFamilies({QStringLiteral("SimSun"), QStringLiteral("宋体"), QStringLiteral("AR PL UMing CN")});
    font.setPointSizeF(points);
    return font;
}

// The kind of text the view is made for: the primes of [a, b] ascending, each followed by one
// blank ("11 13 17 19 23 29 "), found here by plain trial division.
std::string listOf(std::int32_t a, std::int32_t b)
{
    const auto isPrime = [](std::int64_t n) {
        if (n < 2) return false;
        for (std::int64_t d = 2; d * d <= n; ++d) {
            if (n % d == 0) return false;
        }
        return true;
    };
    std::string list;
    for (std::int64_t n = a; n <= b; ++n) {
        if (isPrime(n)) list += std::to_string(n) + ' ';
    }
    return list;
}

QByteArray bytesOf(std::string_view text)
{
    return QByteArray(text.data(), qsizetype(text.size()));
}

rt::PageBuffer bufferOf(std::string_view text)
{
    rt::PageBuffer bytes(text.size());
    std::copy(text.begin(), text.end(), bytes.data());
    return bytes;
}

void write(ListView& view, std::string_view text)
{
    view.setListText(bufferOf(text));
}

// A view as the window builds it: 311 × 262 pixels in 宋体 10.5 pt, shown.
std::unique_ptr<ListView> showView(std::string_view text, const QFont& font = songFont(10.5), QSize size = kBoxSize)
{
    auto view = std::make_unique<ListView>(QStringLiteral("请操作"), nullptr);
    view->setFont(font);
    view->resize(size);
    view->show();
    if (!QTest::qWaitForWindowExposed(view.get())) throw std::runtime_error("the view was never exposed");
    write(*view, text);
    return view;
}

// The list of the primes below 4,000,000 (2.2 MB), by the sieve of Eratosthenes: far more than
// one answer to a screen reader may hold.
const std::string& longList()
{
    static const std::string list = [] {
        constexpr std::size_t kEnd = 4000000;
        std::vector<bool> composite(kEnd);
        std::string primes;
        for (std::size_t n = 2; n < kEnd; ++n) {
            if (composite[n]) continue;
            for (std::size_t m = n * n; m < kEnd; m += n) composite[m] = true;
            primes += std::to_string(n) + ' ';
        }
        return primes;
    }();
    return list;
}

// The most characters of the list that one answer to a screen reader holds: a quarter megabyte.
constexpr int kMaxAnswerCharacters = 256 * 1024;

// Where Qt's own layout starts each line of the text (ASCII), wrapped as a text box wraps it.
std::vector<std::size_t> qtRowStarts(std::string_view text, const QFont& font, qreal lineWidth)
{
    QTextLayout layout(QString::fromLatin1(text.data(), qsizetype(text.size())), font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    std::vector<std::size_t> starts;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(lineWidth);
        starts.push_back(std::size_t(line.textStart()));
    }
    layout.endLayout();
    return starts;
}

// The byte `column` bytes into `row`; a negative column counts from the row's end (-1 is the
// position before the row's closing blank), a negative row from the last row.
std::size_t at(const ListView& view, std::int64_t row, std::int64_t column)
{
    if (row < 0) {
        row += view.rowCount();
    }
    if (column < 0) {
        const bool last = row == view.rowCount() - 1;
        return view.rowStart(row + 1) - (last ? 0 : 1) + std::size_t(column + 1);
    }
    return view.rowStart(row) + std::size_t(column);
}

QPoint pointOf(const ListView& view, std::size_t position)
{
    const QRectF box = view.characterRect(position);
    return QPoint(int(box.left()) + 1, int(box.center().y()));
}

}  // namespace

class ListViewTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void rowsStartWhereQtsLayoutStartsThem_data();
    void rowsStartWhereQtsLayoutStartsThem();
    void looksLikeATextBox_data();
    void looksLikeATextBox();
    void keepsTheBytesItWasGiven();
    void startsWithItsParagraphAndEmptiesOnClear();
    void copiesSelectionsThatCrossRows_data();
    void copiesSelectionsThatCrossRows();
    void copySharesTheBytes();
    void aCopiedPartHoldsOnlyItself();
    void handsItsBufferBackUnlessACopySharesIt_data();
    void handsItsBufferBackUnlessACopySharesIt();
    void mouseSelects();
    void keyboardSelects_data();
    void keyboardSelects();
    void typingChangesNothing();
    void scrolls();
    void contextMenuCopiesAndSelectsAll();
    void aCopyThatCannotGetMemoryChangesNothing_data();
    void aCopyThatCannotGetMemoryChangesNothing();
    void aPasteThatCannotGetMemoryGetsNothing_data();
    void aPasteThatCannotGetMemoryGetsNothing();
    void aMouseSelectionThatCannotGetMemoryLeavesTheX11SelectionEmpty();
    void screenReadersReadTheText();
    void screenReadersGetBoundedAnswers_data();
    void screenReadersGetBoundedAnswers();
    void screenReadersReadALongTextPageByPage_data();
    void screenReadersReadALongTextPageByPage();

private:
    std::unique_ptr<QMimeData> savedClipboard_;
};

// Every test leaves the clipboard as it found it, even when it fails.
void ListViewTest::init()
{
    savedClipboard_ = std::make_unique<QMimeData>();
    if (const QMimeData* current = QGuiApplication::clipboard()->mimeData()) {
        for (const QString& format : current->formats()) {
            savedClipboard_->setData(format, current->data(format));
        }
    }
}

void ListViewTest::cleanup()
{
    QGuiApplication::clipboard()->setMimeData(savedClipboard_.release());
}

void ListViewTest::rowsStartWhereQtsLayoutStartsThem_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("width");
    QTest::addColumn<QByteArray>("text");
    const QByteArray prose = QByteArray("the quick brown fox jumps over the lazy dog ").repeated(20);
    QTest::newRow("the box, 10 to 30") << "" << 311 << bytesOf(listOf(10, 30));
    QTest::newRow("the box, 0 to 100") << "" << 311 << bytesOf(listOf(0, 100));
    QTest::newRow("the box, 0 to 20000") << "" << 311 << bytesOf(listOf(0, 20000));
    QTest::newRow("the box, 9-digit primes") << "" << 311 << bytesOf(listOf(999990000, 999999999));
    QTest::newRow("narrow, 900 to 1200") << "" << 90 << bytesOf(listOf(900, 1200));
    QTest::newRow("wide, 0 to 20000") << "" << 700 << bytesOf(listOf(0, 20000));
    QTest::newRow("fractional advances") << "DejaVu Sans" << 311 << bytesOf(listOf(0, 20000));
    QTest::newRow("digits of different widths") << "D050000L" << 311 << bytesOf(listOf(0, 3000));
    QTest::newRow("not a list") << "" << 311 << prose;
}

void ListViewTest::rowsStartWhereQtsLayoutStartsThem()
{
    QFETCH(QString, family);
    QFETCH(int, width);
    QFETCH(QByteArray, text);
    QFont font = songFont(10.5);
    if (!family.isEmpty()) {
        font.setFamilies({family});
        if (!QFontInfo(font).family().startsWith(family)) {
            QSKIP("font not installed");
        }
    }
    const auto view =
        showView(std::string_view(text.constData(), std::size_t(text.size())), font, QSize(width, kBoxSize.height()));
    const std::vector<std::size_t> expected = qtRowStarts(view->text(), font, view->viewport()->width() - 8);
    QCOMPARE(view->rowCount(), std::int64_t(expected.size()));
    for (std::size_t row = 0; row < expected.size(); ++row) {
        QCOMPARE(view->rowStart(std::int64_t(row)), expected[row]);
        // No number is cut: a row starts at the text's start or after a blank.
        QVERIFY(row == 0 || text[qsizetype(expected[row]) - 1] == ' ');
    }
}

void ListViewTest::looksLikeATextBox_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("scroll");
    QTest::addColumn<int>("selectFrom");
    QTest::addColumn<int>("selectTo");
    QTest::newRow("the first paragraph") << QByteArray("请操作") << 0 << 0 << 0;
    QTest::newRow("10 to 30") << bytesOf(listOf(10, 30)) << 0 << 0 << 0;
    QTest::newRow("0 to 100") << bytesOf(listOf(0, 100)) << 0 << 0 << 0;
    QTest::newRow("0 to 3000, scrolled") << bytesOf(listOf(0, 3000)) << 7 << 0 << 0;
    QTest::newRow("0 to 3000, at the end") << bytesOf(listOf(0, 3000)) << 1000 << 0 << 0;
    QTest::newRow("selection across rows") << bytesOf(listOf(0, 3000)) << 0 << 5 << 150;
    QTest::newRow("selection to the end") << bytesOf(listOf(0, 100)) << 0 << 60 << int(listOf(0, 100).size());
}

// Pixel for pixel what a QPlainTextEdit with the same font, size and text shows.
void ListViewTest::looksLikeATextBox()
{
    QFETCH(QByteArray, text);
    QFETCH(int, scroll);
    QFETCH(int, selectFrom);
    QFETCH(int, selectTo);
    const auto view = showView(std::string_view(text.constData(), std::size_t(text.size())));
    QPlainTextEdit box(QString::fromUtf8(text));
    box.setReadOnly(true);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box.setFont(songFont(10.5));
    box.resize(kBoxSize);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    view->select(std::size_t(selectFrom), std::size_t(selectTo));
    QTextCursor cursor = box.textCursor();
    cursor.setPosition(selectFrom);
    cursor.setPosition(selectTo, QTextCursor::KeepAnchor);
    box.setTextCursor(cursor);
    view->verticalScrollBar()->setValue(scroll);
    box.verticalScrollBar()->setValue(scroll);
    QCOMPARE(view->verticalScrollBar()->maximum(), box.verticalScrollBar()->maximum());
    QCOMPARE(view->verticalScrollBar()->pageStep(), box.verticalScrollBar()->pageStep());

    view->activateWindow();
    view->setFocus();
    QApplication::processEvents();
    const QImage viewed = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    box.activateWindow();
    box.setFocus();
    QApplication::processEvents();
    const QImage boxed = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(viewed, boxed);
}

void ListViewTest::keepsTheBytesItWasGiven()
{
    const auto view = showView("");
    const std::string list = listOf(0, 1000);
    rt::PageBuffer bytes = bufferOf(list);
    const char* const given = bytes.data();
    view->setListText(std::move(bytes));
    QCOMPARE(static_cast<const void*>(view->text().data()), static_cast<const void*>(given));  // the same buffer
    QCOMPARE(bytesOf(view->text()), bytesOf(list));
}

void ListViewTest::startsWithItsParagraphAndEmptiesOnClear()
{
    ListView view(QStringLiteral("请操作"), nullptr);
    QCOMPARE(QString::fromUtf8(bytesOf(view.text())), QStringLiteral("请操作"));
    QCOMPARE(view.focusPolicy(), Qt::StrongFocus);
    view.clearText();
    QCOMPARE(view.text().size(), std::size_t(0));
    QCOMPARE(view.rowCount(), std::int64_t(1));
    QVERIFY(!view.grab().isNull());
}

void ListViewTest::copiesSelectionsThatCrossRows_data()
{
    QTest::addColumn<int>("fromRow");
    QTest::addColumn<int>("fromColumn");
    QTest::addColumn<int>("toRow");
    QTest::addColumn<int>("toColumn");
    QTest::addColumn<bool>("byKeyboard");
    QTest::newRow("inside one row") << 3 << 2 << 3 << 9 << false;
    QTest::newRow("over one row's end") << 3 << 20 << 4 << 3 << false;
    QTest::newRow("from a row's start over many rows") << 2 << 0 << 40 << 5 << true;
    QTest::newRow("to the text's end") << 7 << 1 << -1 << -1 << true;
}

void ListViewTest::copiesSelectionsThatCrossRows()
{
    QFETCH(int, fromRow);
    QFETCH(int, fromColumn);
    QFETCH(int, toRow);
    QFETCH(int, toColumn);
    QFETCH(bool, byKeyboard);
    const auto view = showView(listOf(0, 20000));
    const std::size_t begin = at(*view, fromRow, fromColumn);
    const std::size_t end = at(*view, toRow, toColumn);
    view->select(begin, end);
    if (byKeyboard) {
        QTest::keySequence(view.get(), QKeySequence::Copy);
    } else {
        view->copy();
    }
    const QByteArray expected = bytesOf(view->text().substr(begin, end - begin));
    QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromLatin1(expected));
    QCOMPARE(QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("text/plain")), expected);
}

// Nothing is copied when the selection goes to the clipboard: it shares the view's bytes.
void ListViewTest::copySharesTheBytes()
{
    const auto view = showView(listOf(0, 100000));
    QTest::keySequence(view.get(), QKeySequence::SelectAll);
    QTest::keySequence(view.get(), QKeySequence::Copy);
    const auto* shared = qobject_cast<const ListMimeData*>(QGuiApplication::clipboard()->mimeData());
    QVERIFY(shared != nullptr);
    QCOMPARE(static_cast<const void*>(shared->bytes().data()), static_cast<const void*>(view->text().data()));
    QCOMPARE(shared->bytes().size(), view->text().size());
    view->clearText();  // the clipboard keeps the list alive
    QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromLatin1(bytesOf(listOf(0, 100000))));
}

// A few characters copied hold a buffer of their own, not the list: once the view lets the list
// go, nothing keeps it alive.
void ListViewTest::aCopiedPartHoldsOnlyItself()
{
    const auto view = showView(listOf(0, 100000));
    view->select(2, 7);  // "3 5 7"
    QTest::keySequence(view.get(), QKeySequence::Copy);
    const auto* part = qobject_cast<const ListMimeData*>(QGuiApplication::clipboard()->mimeData());
    QVERIFY(part != nullptr);
    const std::string_view list = view->text();
    const char* const copied = part->bytes().data();
    QVERIFY(copied < list.data() || copied >= list.data() + list.size());
    QCOMPARE(part->bytes(), std::string_view("3 5 7"));
    view->clearText();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("3 5 7"));
}

void ListViewTest::handsItsBufferBackUnlessACopySharesIt_data()
{
    QTest::addColumn<qint64>("copyFrom");  // the selection copied; none when negative
    QTest::addColumn<qint64>("copyTo");
    QTest::addColumn<bool>("handedBack");
    QTest::newRow("nothing copied") << qint64(-1) << qint64(-1) << true;
    QTest::newRow("a few characters copied") << qint64(2) << qint64(7) << true;
    QTest::newRow("the whole list copied") << qint64(0) << qint64(listOf(0, 100000).size()) << false;
}

// The next listing writes into the buffer handed back: it must never be one a copy still reads.
void ListViewTest::handsItsBufferBackUnlessACopySharesIt()
{
    QFETCH(qint64, copyFrom);
    QFETCH(qint64, copyTo);
    QFETCH(bool, handedBack);
    const std::string list = listOf(0, 100000);
    const auto view = showView(list);
    const char* const place = view->text().data();
    if (copyFrom >= 0) {
        view->select(std::size_t(copyFrom), std::size_t(copyTo));
        QTest::keySequence(view.get(), QKeySequence::Copy);
    }
    rt::PageBuffer back = view->takeListText();
    QVERIFY(view->text().empty());
    QCOMPARE(!back.empty(), handedBack);
    if (handedBack) {
        QCOMPARE(static_cast<const void*>(back.data()), static_cast<const void*>(place));
        QCOMPARE(back.size(), list.size());
        std::fill(back.data(), back.data() + back.size(), '#');  // what the next list does to it
    }
    if (copyFrom >= 0) {
        const std::string copied = list.substr(std::size_t(copyFrom), std::size_t(copyTo - copyFrom));
        QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromLatin1(bytesOf(copied)));
    }
}

void ListViewTest::mouseSelects()
{
    const auto view = showView(listOf(0, 3000));
    QWidget* surface = view->viewport();
    const std::size_t from = at(*view, 1, 4);
    const std::size_t to = at(*view, 3, 7);
    QTest::mousePress(surface, Qt::LeftButton, {}, pointOf(*view, from));
    QTest::mouseMove(surface, pointOf(*view, to));
    QTest::mouseRelease(surface, Qt::LeftButton, {}, pointOf(*view, to));
    QCOMPARE(view->selection(), std::pair(from, to));

    const std::size_t further = at(*view, 5, 2);
    QTest::mouseClick(surface, Qt::LeftButton, Qt::ShiftModifier, pointOf(*view, further));
    QCOMPARE(view->selection(), std::pair(from, further));

    // "2 3 5 7 11 13 ": a double click on a digit of 11 selects 11.
    QTest::mouseDClick(surface, Qt::LeftButton, {}, pointOf(*view, 9));
    QCOMPARE(view->selection(), std::pair(std::size_t(8), std::size_t(10)));
}

void ListViewTest::keyboardSelects_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QList<int>>("start");   // row and column of the caret before the keys
    QTest::addColumn<QList<int>>("anchor");  // where the selection is anchored after them
    QTest::addColumn<QList<int>>("caret");   // and where the caret is
    using L = QList<int>;
    QTest::newRow("Ctrl+A selects it all") << QStringList{"Ctrl+A"} << L{2, 3} << L{0, 0} << L{-1, -1};
    QTest::newRow("Shift+Right thrice") << QStringList(3, "Shift+Right") << L{0, 0} << L{0, 0} << L{0, 3};
    QTest::newRow("Shift+Left over a row's start") << QStringList(2, "Shift+Left") << L{2, 1} << L{2, 1} << L{1, -1};
    QTest::newRow("Shift+Down keeps the column") << QStringList{"Shift+Down"} << L{0, 3} << L{0, 3} << L{1, 3};
    QTest::newRow("Shift+Up keeps the column") << QStringList{"Shift+Up"} << L{2, 5} << L{2, 5} << L{1, 5};
    QTest::newRow("Shift+End stops before the blank") << QStringList{"Shift+End"} << L{1, 0} << L{1, 0} << L{1, -1};
    QTest::newRow("Shift+Home") << QStringList{"Shift+Home"} << L{1, 6} << L{1, 6} << L{1, 0};
    QTest::newRow("Ctrl+Shift+End") << QStringList{"Ctrl+Shift+End"} << L{1, 2} << L{1, 2} << L{-1, -1};
    QTest::newRow("Right without Shift collapses")
        << QStringList{"Shift+Right", "Shift+Right", "Right"} << L{0, 0} << L{0, 2} << L{0, 2};
}

void ListViewTest::keyboardSelects()
{
    QFETCH(QStringList, keys);
    QFETCH(QList<int>, start);
    QFETCH(QList<int>, anchor);
    QFETCH(QList<int>, caret);
    const auto view = showView(listOf(0, 3000));
    view->setFocus();
    const std::size_t first = at(*view, start[0], start[1]);
    view->select(first, first);
    for (const QString& key : keys) {
        QTest::keySequence(view.get(), QKeySequence::fromString(key));
    }
    QCOMPARE(view->anchorPosition(), at(*view, anchor[0], anchor[1]));
    QCOMPARE(view->caretPosition(), at(*view, caret[0], caret[1]));
}

void ListViewTest::typingChangesNothing()
{
    const auto view = showView(listOf(0, 100));
    const QByteArray before = bytesOf(view->text());
    view->selectAll();
    QTest::keyClicks(view.get(), QStringLiteral("5 x"));
    QTest::keyClick(view.get(), Qt::Key_Backspace);
    QTest::keyClick(view.get(), Qt::Key_Delete);
    QTest::keySequence(view.get(), QKeySequence::Cut);
    QTest::keySequence(view.get(), QKeySequence::Paste);
    QCOMPARE(bytesOf(view->text()), before);
}

void ListViewTest::scrolls()
{
    const auto view = showView(listOf(0, 200000));
    QScrollBar* bar = view->verticalScrollBar();
    view->setFocus();
    QTest::keySequence(view.get(), QKeySequence::MoveToEndOfDocument);
    QCOMPARE(bar->value(), bar->maximum());
    QCOMPARE(view->caretPosition(), view->text().size());
    QVERIFY(!view->characterRect(view->text().size() - 2).isEmpty());
    QTest::keySequence(view.get(), QKeySequence::MoveToStartOfDocument);
    QCOMPARE(bar->value(), 0);
    QTest::keyClick(view.get(), Qt::Key_PageDown);
    QCOMPARE(bar->value(), bar->pageStep());
    QCOMPARE(view->rowOf(view->caretPosition()), std::int64_t(bar->pageStep()));

    QWheelEvent wheel(QPointF(50, 50), view->mapToGlobal(QPointF(50, 50)), {}, QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &wheel);
    QCOMPARE(bar->value(), bar->pageStep() + QApplication::wheelScrollLines());

    const std::size_t far = at(*view, 5000, 0);
    view->scrollToPosition(far);
    QVERIFY(!view->characterRect(far).isEmpty());
    QVERIFY(view->characterRect(at(*view, 0, 0)).isEmpty());
}

void ListViewTest::contextMenuCopiesAndSelectsAll()
{
    const auto view = showView(listOf(0, 100));
    std::unique_ptr<QMenu> menu(view->createContextMenu());
    const QList<QAction*> actions = menu->actions();
    QCOMPARE(actions.size(), 2);
    QCOMPARE(actions[0]->text(), QStringLiteral("复制"));
    QCOMPARE(actions[1]->text(), QStringLiteral("全选"));
    QVERIFY(!actions[0]->isEnabled());
    actions[1]->trigger();
    QCOMPARE(view->selection(), std::pair(std::size_t(0), view->text().size()));

    menu.reset(view->createContextMenu());
    QVERIFY(menu->actions()[0]->isEnabled());
    menu->actions()[0]->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromLatin1(bytesOf(view->text())));
    menu.reset();

    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(20, 20), view->viewport()->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(view->viewport(), &click);
    auto* popup = view->findChild<QMenu*>();
    QVERIFY(popup != nullptr && popup->isVisible());
    popup->close();
}

void ListViewTest::aCopyThatCannotGetMemoryChangesNothing_data()
{
    QTest::addColumn<QStringList>("keys");  // that select
    QTest::addColumn<bool>("byMenu");       // copied with the context menu's 复制 rather than Ctrl+C
    QTest::addColumn<qint64>("spare");      // the copy's limit minus the bytes selected
    QTest::addColumn<bool>("copied");
    const QStringList allButTheFirst{"Ctrl+Home", "Right", "Ctrl+Shift+End"};
    QTest::newRow("a part one byte over the limit, by Ctrl+C") << allButTheFirst << false << qint64(-1) << false;
    QTest::newRow("a part one byte over the limit, by 复制") << allButTheFirst << true << qint64(-1) << false;
    QTest::newRow("a part at the limit") << allButTheFirst << false << qint64(0) << true;
    // The whole text is shared with the clipboard, not copied: no limit stops it.
    QTest::newRow("the whole text with no memory to spare")
        << QStringList{"Ctrl+A"} << false << std::numeric_limits<qint64>::min() << true;
}

// A copy whose own buffer cannot be had says so once and changes nothing: the clipboard keeps
// what it held, the view its bytes and its selection.
void ListViewTest::aCopyThatCannotGetMemoryChangesNothing()
{
    QFETCH(QStringList, keys);
    QFETCH(bool, byMenu);
    QFETCH(qint64, spare);
    QFETCH(bool, copied);
    const auto view = showView(listOf(0, 100000));
    view->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("copied before"));
    const std::string_view list = view->text();
    const QByteArray before = bytesOf(list);
    for (const QString& key : keys) {
        QTest::keySequence(view.get(), QKeySequence::fromString(key));
    }
    const auto selected = view->selection();
    const auto selectedBytes = qint64(selected.second - selected.first);
    view->setMaxCopyBytes(std::size_t(std::max<qint64>(0, spare < -selectedBytes ? 0 : selectedBytes + spare)));
    QSignalSpy failed(view.get(), &ListView::copyFailed);
    if (byMenu) {
        std::unique_ptr<QMenu> menu(view->createContextMenu());
        menu->actions()[0]->trigger();
    } else {
        QTest::keySequence(view.get(), QKeySequence::Copy);
    }
    QCOMPARE(failed.size(), copied ? 0 : 1);
    // What was copied is read as it lies on the clipboard: a reader's own copy would count against
    // the limit too.
    const auto* onClipboard = qobject_cast<const ListMimeData*>(QGuiApplication::clipboard()->mimeData());
    if (copied) {
        QVERIFY(onClipboard != nullptr);
        QCOMPARE(bytesOf(onClipboard->bytes()), before.mid(qsizetype(selected.first), qsizetype(selectedBytes)));
    } else {
        QVERIFY(onClipboard == nullptr);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("copied before"));
    }
    QCOMPARE(static_cast<const void*>(view->text().data()), static_cast<const void*>(list.data()));
    QCOMPARE(bytesOf(view->text()), before);
    QCOMPARE(view->selection(), selected);
    QVERIFY(view->isVisible());
}

void ListViewTest::aPasteThatCannotGetMemoryGetsNothing_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("asText");   // read as text, as in this program; else as bytes, as by another
    QTest::addColumn<qint64>("spare");  // the copy's limit minus what the reader's copy takes
    QTest::addColumn<bool>("gate");     // the limit set on the program's gate, not on the copy
    QTest::addColumn<bool>("served");
    const QString plain = QStringLiteral("text/plain");
    const QString utf8 = QStringLiteral("text/plain;charset=utf-8");
    QTest::newRow("bytes, one byte short") << plain << false << qint64(-1) << false << false;
    QTest::newRow("bytes, just enough") << plain << false << qint64(0) << false << true;
    QTest::newRow("UTF-8 bytes, one byte short") << utf8 << false << qint64(-1) << false << false;
    QTest::newRow("text, one byte short") << plain << true << qint64(-1) << false << false;
    QTest::newRow("text, just enough") << plain << true << qint64(0) << false << true;
    QTest::newRow("bytes, refused by the gate") << plain << false << qint64(-1) << true << false;
    QTest::newRow("bytes, let through by the gate") << plain << false << qint64(0) << true << true;
    QTest::newRow("text, refused by the gate") << plain << true << qint64(-1) << true << false;
}

// What a reader of the clipboard, or another program through the X clipboard, is handed: a copy of
// the text made when it asks. When that copy cannot get memory, the reader gets empty data, and
// nothing is thrown at the clipboard that serves it. Bytes are what another program asks for:
// their failure is said once, however often it asks, once the request has been answered.
void ListViewTest::aPasteThatCannotGetMemoryGetsNothing()
{
    QFETCH(QString, format);
    QFETCH(bool, asText);
    QFETCH(qint64, spare);
    QFETCH(bool, gate);
    QFETCH(bool, served);
    const std::string list = listOf(0, 100000);
    auto bytes = std::make_shared<char[]>(list.size());
    std::copy(list.begin(), list.end(), bytes.get());
    const std::size_t takes = list.size() * (asText ? sizeof(char16_t) : 1);
    const auto limit = std::size_t(qint64(takes) + spare);
    const ListMimeData data(bytes, list.size(), 0, list.size(), gate ? std::numeric_limits<std::size_t>::max() : limit);
    QSignalSpy failed(&data, &ListMimeData::pasteFailed);
    std::optional<rt::AllocationLimit> refused;
    if (gate) refused.emplace(limit);
    for (int asked = 0; asked < 2; ++asked) {
        if (asText) {
            QCOMPARE(data.text(), served ? QString::fromLatin1(bytesOf(list)) : QString());
        } else {
            QCOMPARE(data.data(format), served ? bytesOf(list) : QByteArray());
        }
    }
    QCOMPARE(failed.size(), 0);  // not while the reader waits
    QCoreApplication::processEvents();
    QCOMPARE(failed.size(), served || asText ? 0 : 1);
}

// On X11 what the mouse selects goes to the X11 selection in passing. When that copy cannot get
// memory, the selection holds nothing (not what was selected before) and the view is as it was.
void ListViewTest::aMouseSelectionThatCannotGetMemoryLeavesTheX11SelectionEmpty()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard->supportsSelection()) {
        QSKIP("this platform has no X11 selection");
    }
    struct RestoredSelection {
        QString text = QGuiApplication::clipboard()->text(QClipboard::Selection);
        ~RestoredSelection() { QGuiApplication::clipboard()->setText(text, QClipboard::Selection); }
    } restored;
    const auto view = showView(listOf(0, 3000));
    const auto drag = [&](std::size_t from, std::size_t to) {
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, pointOf(*view, from));
        QTest::mouseMove(view->viewport(), pointOf(*view, to));
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, pointOf(*view, to));
    };
    const std::size_t from = at(*view, 1, 4);
    const std::size_t to = at(*view, 3, 7);
    clipboard->setText(QStringLiteral("selected before"), QClipboard::Selection);
    view->setMaxCopyBytes(to - from - 1);
    drag(from, to);
    QCOMPARE(view->selection(), std::pair(from, to));
    QVERIFY(qobject_cast<const ListMimeData*>(clipboard->mimeData(QClipboard::Selection)) == nullptr);
    QCOMPARE(clipboard->text(QClipboard::Selection), QString());
    view->setMaxCopyBytes(std::numeric_limits<std::size_t>::max());
    drag(from, to);
    QCOMPARE(clipboard->text(QClipboard::Selection),
             QString::fromLatin1(bytesOf(view->text().substr(from, to - from))));
}

void ListViewTest::screenReadersReadTheText()
{
    const auto view = showView(listOf(0, 3000));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(view.get());
    QVERIFY(accessible != nullptr);
    QCOMPARE(accessible->role(), QAccessible::EditableText);
    QVERIFY(accessible->state().readOnly);
    QAccessibleTextInterface* text = accessible->textInterface();
    QVERIFY(text != nullptr);
    const QString whole = QString::fromLatin1(bytesOf(view->text()));
    QCOMPARE(text->characterCount(), int(whole.size()));
    QCOMPARE(text->text(0, text->characterCount()), whole);
    QCOMPARE(accessible->text(QAccessible::Value), whole);

    int start = 0;
    int end = 0;
    QCOMPARE(text->textAtOffset(9, QAccessible::WordBoundary, &start, &end), QStringLiteral("11 "));
    QCOMPARE(std::pair(start, end), std::pair(8, 11));
    const std::size_t rowTwo = view->rowStart(2);
    QCOMPARE(text->textAtOffset(int(rowTwo) + 1, QAccessible::LineBoundary, &start, &end),
             whole.mid(qsizetype(rowTwo), qsizetype(view->rowStart(3) - rowTwo)));
    text->setSelection(0, 4, 20);
    QCOMPARE(view->selection(), std::pair(std::size_t(4), std::size_t(20)));
    QCOMPARE(text->selectionCount(), 1);

    ListView first(QStringLiteral("请操作"), nullptr);
    QAccessibleTextInterface* chinese = QAccessible::queryAccessibleInterface(&first)->textInterface();
    QCOMPARE(chinese->characterCount(), 3);
    QCOMPARE(chinese->text(1, 2), QStringLiteral("操"));
}

void ListViewTest::screenReadersGetBoundedAnswers_data()
{
    QTest::addColumn<QString>("request");  // text, at, before or after
    QTest::addColumn<int>("boundary");     // a QAccessible::TextBoundaryType, for at, before and after
    QTest::addColumn<int>("from");         // the range's start, or the offset asked about
    QTest::addColumn<int>("to");           // the range's end
    const int count = int(longList().size());
    const int middle = count / 2;
    const int cap = kMaxAnswerCharacters;
    QTest::newRow("the whole text") << "text" << 0 << 0 << count;
    QTest::newRow("from the middle to the end") << "text" << 0 << middle << count;
    QTest::newRow("the last bound and more") << "text" << 0 << count - cap - 1000 << count;
    QTest::newRow("exactly the bound") << "text" << 0 << middle << middle + cap;
    QTest::newRow("a short range at the end") << "text" << 0 << count - 1000 << count;
    const std::pair<const char*, int> places[] = {{"start", 3}, {"middle", middle}, {"end", count - 5}};
    const std::pair<const char*, QAccessible::TextBoundaryType> units[] = {
        {"line", QAccessible::LineBoundary},         {"word", QAccessible::WordBoundary},
        {"sentence", QAccessible::SentenceBoundary}, {"paragraph", QAccessible::ParagraphBoundary},
        {"no boundary", QAccessible::NoBoundary},
    };
    for (const char* request : {"at", "before", "after"}) {
        for (const auto& [place, offset] : places) {
            for (const auto& [unit, boundary] : units) {
                QTest::addRow("%s the %s, %s", request, unit, place) << request << int(boundary) << offset << 0;
            }
        }
    }
}

// A reader may ask a text of half a gigabyte for anything: the whole, a huge range, the sentence
// or the paragraph at an offset, which is the whole text here. Every answer holds at most a
// quarter megabyte, is the list's own characters at the offsets it gives, and a range is cut at a
// row; lines and words are answered whole.
void ListViewTest::screenReadersGetBoundedAnswers()
{
    QFETCH(QString, request);
    QFETCH(int, boundary);
    QFETCH(int, from);
    QFETCH(int, to);
    const auto view = showView(longList());
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(view.get())->textInterface();
    const QString whole = QString::fromLatin1(bytesOf(view->text()));
    QCOMPARE(text->characterCount(), int(whole.size()));
    const auto isRowStart = [&](int at) { return view->rowStart(view->rowOf(std::size_t(at))) == std::size_t(at); };
    if (request == "text") {
        const QString answer = text->text(from, to);
        QVERIFY2(answer.size() <= kMaxAnswerCharacters, qPrintable(QString::number(answer.size())));
        QCOMPARE(answer, whole.mid(from, answer.size()));
        if (to - from <= kMaxAnswerCharacters) {
            QCOMPARE(answer.size(), qsizetype(to - from));
        } else {
            QVERIFY(answer.size() > kMaxAnswerCharacters / 2);
            QVERIFY(isRowStart(from + int(answer.size())));
        }
        return;
    }
    const auto type = QAccessible::TextBoundaryType(boundary);
    int unitStart = -1;
    int unitEnd = -1;
    text->textAtOffset(from, type, &unitStart, &unitEnd);
    int start = -1;
    int end = -1;
    const QString answer = request == "at"       ? text->textAtOffset(from, type, &start, &end)
                           : request == "before" ? text->textBeforeOffset(from, type, &start, &end)
                                                 : text->textAfterOffset(from, type, &start, &end);
    const bool none = (request == "before" && unitStart == 0) || (request == "after" && unitEnd == whole.size());
    if (none) {
        QCOMPARE(std::tuple(answer, start, end), std::tuple(QString(), -1, -1));
        return;
    }
    QVERIFY2(answer.size() <= kMaxAnswerCharacters, qPrintable(QString::number(answer.size())));
    QVERIFY(!answer.isEmpty());
    QCOMPARE(answer, whole.mid(start, end - start));
    if (request == "at") QVERIFY(start <= from && from < end);
    if (request == "before") QCOMPARE(end, unitStart);
    if (request == "after") QCOMPARE(start, unitEnd);
    if (type == QAccessible::LineBoundary) {
        QCOMPARE(std::size_t(end), view->rowStart(view->rowOf(std::size_t(start)) + 1));
    }
    if (type == QAccessible::WordBoundary) {
        // A number and the blank after it.
        const bool number = answer.size() >= 2 && answer.endsWith(QLatin1Char(' ')) &&
                            std::all_of(answer.begin(), answer.end() - 1, [](QChar c) { return c.isDigit(); });
        QVERIFY2(number, qPrintable(answer));
    }
    if (type != QAccessible::WordBoundary) {
        QVERIFY(isRowStart(start));
        QVERIFY(end == whole.size() || isRowStart(end));
    }
}

void ListViewTest::screenReadersReadALongTextPageByPage_data()
{
    QTest::addColumn<int>("boundary");
    QTest::newRow("by sentence") << int(QAccessible::SentenceBoundary);
    QTest::newRow("by paragraph") << int(QAccessible::ParagraphBoundary);
    QTest::newRow("with no boundary") << int(QAccessible::NoBoundary);
}

// Read unit after unit from the start, or unit before unit from the end, a text longer than one
// answer comes whole, each character once, in pieces that each stay within the bound.
void ListViewTest::screenReadersReadALongTextPageByPage()
{
    QFETCH(int, boundary);
    const auto type = QAccessible::TextBoundaryType(boundary);
    const auto view = showView(longList());
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(view.get())->textInterface();
    const QString whole = QString::fromLatin1(bytesOf(view->text()));
    QString forward;
    int pages = 0;
    int start = -1;
    int end = -1;
    for (QString page = text->textAtOffset(0, type, &start, &end); start >= 0;
         page = text->textAfterOffset(start, type, &start, &end)) {
        QVERIFY2(page.size() <= kMaxAnswerCharacters, qPrintable(QString::number(page.size())));
        QCOMPARE(start, int(forward.size()));
        forward += page;
        ++pages;
    }
    QCOMPARE(forward, whole);
    QVERIFY(pages > whole.size() / kMaxAnswerCharacters);
    QString backward;
    for (QString page = text->textAtOffset(int(whole.size()) - 1, type, &start, &end); start >= 0;
         page = text->textBeforeOffset(start, type, &start, &end)) {
        QVERIFY2(page.size() <= kMaxAnswerCharacters, qPrintable(QString::number(page.size())));
        QCOMPARE(end, int(whole.size() - backward.size()));
        backward.prepend(page);
    }
    QCOMPARE(backward, whole);
}

QTEST_MAIN(ListViewTest)
#include "tst_listview.moc"
