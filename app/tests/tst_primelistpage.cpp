// Page "求质数" on the real widgets: the listing command from the button and from Enter, its
// captions, its error path, the range boxes' selection and the help text.

#include <limits>
#include <optional>
#include <vector>

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "listview/listview.hpp"
#include "primes/primelistpage.hpp"
#include "runtime/memory.hpp"
#include "support/guitest.hpp"

using namespace karvelo;
using namespace karvelo::app;
using namespace karvelo::app::test;
using karvelo::listview::ListView;
using karvelo::primes::PrimeListPage;

namespace {

QString listOf(MainWindow& window)
{
    const std::string_view bytes = control<ListView>(window, PrimeListPage::RichTextBox1).text();
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

QString statusOf(MainWindow& window)
{
    return control<QLabel>(window, PrimeListPage::Label2).text();
}

void setRange(MainWindow& window, const QString& low, const QString& high)
{
    control<QLineEdit>(window, PrimeListPage::输入(0)).setText(low);
    control<QLineEdit>(window, PrimeListPage::输入(1)).setText(high);
}

// Lists the range with a click on 开始; the list view that shows it.
ListView& listRange(MainWindow& window, const QString& low, const QString& high)
{
    setRange(window, low, high);
    QTest::mouseClick(&control<QPushButton>(window, PrimeListPage::开始), Qt::LeftButton);
    return control<ListView>(window, PrimeListPage::RichTextBox1);
}

}  // namespace

class PrimeListPageTest : public QObject {
    Q_OBJECT
private slots:
    void startsWithItsPresets();
    void presetsListTheTwentyFivePrimesBelow100();
    void enterOrSpaceOnTheFocusedButtonRunsTheCommand();
    void enterInEitherBoxRunsTheCommand_data();
    void enterInEitherBoxRunsTheCommand();
    void rangesGiveTheirList_data();
    void rangesGiveTheirList();
    void badInputTakesTheErrorPath_data();
    void badInputTakesTheErrorPath();
    void theWorkingCaptionIsPaintedBeforeTheWork();
    void aListThatCannotBeAllocatedSaysSo_data();
    void aListThatCannotBeAllocatedSaysSo();
    void aRangeBoxSelectsItsWholeTextOnFocus();
    void aClickIntoARangeBoxSelectsItAndTypingReplacesIt();
    void helpTextIsCharacterForCharacter();
    void theListingCommandFillsAndClearsTheListView();
    void listingAgainWritesIntoThePagesNoCopyReads_data();
    void listingAgainWritesIntoThePagesNoCopyReads();
    void aCopyOfTheListIsPastedWhole_data();
    void aCopyOfTheListIsPastedWhole();
    void aCopyThatCannotGetMemoryIsToldAndTheListStays();
    void aPasteThatCannotGetMemoryGetsNothingAndTheWindowStays();
    void aPasteByAnotherProgramThatCannotGetMemoryIsToldOnce();
    void cleanup();
};

// Every test leaves the clipboard holding text of its own, even when it fails.
void PrimeListPageTest::cleanup()
{
    QGuiApplication::clipboard()->setText(QStringLiteral("clipboard of the next test"));
}

void PrimeListPageTest::startsWithItsPresets()
{
    auto window = showWindow();
    QCOMPARE(control<QLineEdit>(*window, PrimeListPage::输入(0)).text(), QStringLiteral("0"));
    QCOMPARE(control<QLineEdit>(*window, PrimeListPage::输入(1)).text(), QStringLiteral("100"));
    QCOMPARE(control<QLineEdit>(*window, PrimeListPage::输入(1)).maxLength(), 9);
    QCOMPARE(listOf(*window), QStringLiteral("请操作"));
    QCOMPARE(control<ListView>(*window, PrimeListPage::RichTextBox1).font().pointSizeF(), 10.5);
    QCOMPARE(statusOf(*window), QStringLiteral("ok"));
    auto& start = control<QPushButton>(*window, PrimeListPage::开始);
    QCOMPARE(start.text(), QStringLiteral("计算"));
    QCOMPARE(start.toolTip(), QStringLiteral("按Enter键开始计算，Esc键退出。"));
    QCOMPARE(start.geometry(), QRect(250, 310, 61, 23));
    QCOMPARE(control<QLabel>(*window, PrimeListPage::Picture1).pixmap().size(), QSize(48, 48));
    QCOMPARE(control<QLabel>(*window, PrimeListPage::Label1(2)).text(), QStringLiteral("之间的质数是:"));
    QCOMPARE(control<QLabel>(*window, PrimeListPage::Label1(1)).palette().color(QPalette::WindowText),
             QColor(0, 0, 128));
}

void PrimeListPageTest::presetsListTheTwentyFivePrimesBelow100()
{
    auto window = showWindow();
    QTest::mouseClick(&control<QPushButton>(*window, PrimeListPage::开始), Qt::LeftButton);
    QCOMPARE(listOf(*window),
             QStringLiteral("2 3 5 7 11 13 17 19 23 29 31 37 41 43 47 53 59 61 67 71 73 79 83 89 97 "));
    const QString status = statusOf(*window);
    QCOMPARE(withoutSeconds(status), QStringLiteral("OK，共25个质数，"));
    QVERIFY2(status.endsWith(QStringLiteral("用时0秒")) || status.endsWith(QStringLiteral("用时1秒")),
             qPrintable(status));
}

void PrimeListPageTest::enterOrSpaceOnTheFocusedButtonRunsTheCommand()
{
    auto window = showWindow();
    auto& start = control<QPushButton>(*window, PrimeListPage::开始);
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
        control<ListView>(*window, PrimeListPage::RichTextBox1).clearText();
        start.setFocus();
        QTest::keyClick(&start, key);
        QCOMPARE(listOf(*window).size(), qsizetype(71));
    }
}

void PrimeListPageTest::enterInEitherBoxRunsTheCommand_data()
{
    QTest::addColumn<int>("box");
    QTest::newRow("lower end") << 0;
    QTest::newRow("upper end") << 1;
}

void PrimeListPageTest::enterInEitherBoxRunsTheCommand()
{
    QFETCH(int, box);
    auto window = showWindow();
    setRange(*window, "10", "30");
    auto& input = control<QLineEdit>(*window, PrimeListPage::输入(box));
    input.setFocus();
    QTest::keyClick(&input, Qt::Key_Return);
    QCOMPARE(listOf(*window), QStringLiteral("11 13 17 19 23 29 "));
    QVERIFY(statusOf(*window).startsWith(QStringLiteral("OK，共6个质数，用时")));
    QCOMPARE(input.text(), box == 0 ? QStringLiteral("10") : QStringLiteral("30"));
}

void PrimeListPageTest::rangesGiveTheirList_data()
{
    QTest::addColumn<QString>("low");
    QTest::addColumn<QString>("high");
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("count");
    QTest::newRow("equal ends, prime") << "7"
                                       << "7"
                                       << "7 " << 1;
    QTest::newRow("equal ends, not prime") << "8"
                                           << "8"
                                           << "" << 0;
    QTest::newRow("lower end above upper") << "30"
                                           << "10"
                                           << "" << 0;
    QTest::newRow("negative lower end starts at 2") << "-5"
                                                    << "10"
                                                    << "2 3 5 7 " << 4;
    QTest::newRow("upper end below 2") << "-10"
                                       << "1"
                                       << "" << 0;
    QTest::newRow("fractions to nearest, ties to even") << "2.5"
                                                        << "3.5"
                                                        << "2 3 " << 2;
    QTest::newRow("blanks around and a sign") << " +11 "
                                              << " 13"
                                              << "11 13 " << 2;
    QTest::newRow("largest 9-digit prime") << "999999900"
                                           << "999999999"
                                           << "999999929 999999937 " << 2;
}

void PrimeListPageTest::rangesGiveTheirList()
{
    QFETCH(QString, low);
    QFETCH(QString, high);
    QFETCH(QString, list);
    QFETCH(int, count);
    auto window = showWindow();
    setRange(*window, low, high);
    window->primeListPage().listCommand();
    QCOMPARE(listOf(*window), list);
    QVERIFY2(statusOf(*window).startsWith(QStringLiteral("OK，共%1个质数，用时").arg(count)),
             qPrintable(statusOf(*window)));
}

void PrimeListPageTest::badInputTakesTheErrorPath_data()
{
    QTest::addColumn<QString>("low");
    QTest::addColumn<QString>("high");
    QTest::newRow("empty lower end") << ""
                                     << "100";
    QTest::newRow("letters in the upper end") << "0"
                                              << "abc";
    QTest::newRow("blanks only") << "   "
                                 << "100";
    QTest::newRow("sign alone") << "-"
                                << "100";
    QTest::newRow("decimal comma") << "1,5"
                                   << "100";
}

void PrimeListPageTest::badInputTakesTheErrorPath()
{
    QFETCH(QString, low);
    QFETCH(QString, high);
    auto window = showWindow();
    window->primeListPage().listCommand();  // a list is shown before the failing run
    QVERIFY(!listOf(*window).isEmpty());
    setRange(*window, low, high);
    QString statusWhileBoxOpen;
    const auto seen = runDismissingBoxes([&] { window->primeListPage().listCommand(); },
                                         [&] { statusWhileBoxOpen = statusOf(*window); });
    QCOMPARE(seen.size(), std::size_t(1));
    QCOMPARE(seen[0].text, QStringLiteral("输入的数据不正确！"));
    QCOMPARE(seen[0].title, QStringLiteral("Karvelo"));
    QCOMPARE(seen[0].icon, QMessageBox::Critical);
    QCOMPARE(statusWhileBoxOpen, QStringLiteral("错误"));
    QCOMPARE(statusOf(*window), QStringLiteral("错误"));
    QCOMPARE(listOf(*window), QString());
    QCOMPARE(control<QLineEdit>(*window, PrimeListPage::输入(0)).text(), low);
    QCOMPARE(control<QLineEdit>(*window, PrimeListPage::输入(1)).text(), high);
}

// Records the caption of the label at every paint it receives.
class PaintSpy : public QObject {
public:
    QStringList painted;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) painted << static_cast<QLabel*>(watched)->text();
        return false;
    }
};

void PrimeListPageTest::theWorkingCaptionIsPaintedBeforeTheWork()
{
    auto window = showWindow();
    auto& status = control<QLabel>(*window, PrimeListPage::Label2);
    PaintSpy spy;
    status.installEventFilter(&spy);
    window->primeListPage().listCommand();
    QVERIFY2(spy.painted.contains(QStringLiteral("正在计算，请稍候…")), qPrintable(spy.painted.join('|')));
}

void PrimeListPageTest::aListThatCannotBeAllocatedSaysSo_data()
{
    QTest::addColumn<bool>("systemPages");  // the pages refused where they are allocated, else the
                                            // engine's limit of the text it plans
    QTest::newRow("the pages of the list refused") << true;
    QTest::newRow("a text longer than the engine may plan") << false;
}

// The input is right, the list does not fit in memory: the page says so, not that the input was
// wrong. The status and the empty list are those of any failure; the next listing that fits works.
void PrimeListPageTest::aListThatCannotBeAllocatedSaysSo()
{
    QFETCH(bool, systemPages);
    auto window = showWindow();
    PrimeListPage& page = window->primeListPage();
    // The list of [0, 100000] takes 56,126 bytes, that of [0, 100] 71 bytes in one page.
    std::optional<rt::AllocationLimit> refused;
    if (systemPages) {
        refused.emplace(10000);
    } else {
        page.setListingOptions({.maxTextBytes = 1000});
    }
    setRange(*window, "0", "100000");
    auto& high = control<QLineEdit>(*window, PrimeListPage::输入(1));
    const auto seen = runDismissingBoxes([&] { QTest::keyClick(&high, Qt::Key_Return); });
    QCOMPARE(seen.size(), std::size_t(1));
    QCOMPARE(seen[0].text, QStringLiteral("内存不足，无法列出这么多质数。"));
    QCOMPARE(seen[0].title, QStringLiteral("Karvelo"));
    QCOMPARE(seen[0].icon, QMessageBox::Critical);
    QCOMPARE(statusOf(*window), QStringLiteral("错误"));
    QCOMPARE(listOf(*window), QString());
    // The program goes on: the next run within the limit succeeds.
    setRange(*window, "0", "100");
    page.listCommand();
    QVERIFY(statusOf(*window).startsWith(QStringLiteral("OK，共25个质数")));
}

void PrimeListPageTest::aRangeBoxSelectsItsWholeTextOnFocus()
{
    auto window = showWindow();
    auto& low = control<QLineEdit>(*window, PrimeListPage::输入(0));
    auto& high = control<QLineEdit>(*window, PrimeListPage::输入(1));
    high.setText(QStringLiteral("12345"));
    low.setFocus(Qt::OtherFocusReason);
    QCOMPARE(low.selectedText(), QStringLiteral("0"));
    QTest::keyClick(&low, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), &high);
    QCOMPARE(high.selectedText(), QStringLiteral("12345"));
    QCOMPARE(high.selectionStart(), 0);
}

void PrimeListPageTest::aClickIntoARangeBoxSelectsItAndTypingReplacesIt()
{
    auto window = showWindow();
    auto& high = control<QLineEdit>(*window, PrimeListPage::输入(1));
    const QPoint nearTheEnd(high.width() - 4, high.height() / 2);
    QTest::mouseClick(&high, Qt::LeftButton, {}, nearTheEnd);
    QCOMPARE(QApplication::focusWidget(), &high);
    QCOMPARE(high.selectedText(), QStringLiteral("100"));
    QTest::keyClick(&high, Qt::Key_7);
    QCOMPARE(high.text(), QStringLiteral("7"));
    // A click into the box that has the focus places the caret: what is typed then goes there.
    QTest::mouseClick(&high, Qt::LeftButton, {}, nearTheEnd);
    QVERIFY(!high.hasSelectedText());
    QTest::keyClick(&high, Qt::Key_8);
    QCOMPARE(high.text(), QStringLiteral("78"));
}

void PrimeListPageTest::helpTextIsCharacterForCharacter()
{
    MainWindow window;
    const QString help = control<QPlainTextEdit>(window, PrimeListPage::Text3).toPlainText();
    const QStringList paragraphs = help.split(QStringLiteral("\n"));
    QCOMPARE(paragraphs.size(), 2);
    QCOMPARE(
        paragraphs[0],
        QStringLiteral("    它可以求出给定范围内的质数，当自定义区间的两端相同时，亦可作为判定一个数是否质数的工具，"
                       "该程序还可自动统计求出质数的数量及计算耗时，输出结果可以复制到记事本(选定后按Ctrl+C)。"));
    QCOMPARE(
        paragraphs[1],
        QStringLiteral("    在生活中它可以帮助我们记忆某些数字,用它是不是质数记忆。还可以用于设置密码，比如密码475359，"
                       "猛一看它没什么规律，但自己知道它是由3个连续的质数（47、53、59）组成的6位密码，"
                       "这样的密码不仅用起来方便而且难忘。"));
}

void PrimeListPageTest::theListingCommandFillsAndClearsTheListView()
{
    auto window = showWindow();
    auto& view = control<ListView>(*window, PrimeListPage::RichTextBox1);
    QCOMPARE(listOf(*window), QStringLiteral("请操作"));
    QCOMPARE(view.size(), QSize(311, 262));
    control<QLineEdit>(*window, PrimeListPage::输入(1)).setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), &view);
    QTest::keyClick(&view, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), &control<QLineEdit>(*window, PrimeListPage::输入(1)));

    window->primeListPage().listCommand();
    QCOMPARE(listOf(*window), QString::fromLatin1(primes::engine::listPrimes(0, 100).text()));
    control<QLineEdit>(*window, PrimeListPage::输入(0)).setText(QStringLiteral("abc"));
    runDismissingBoxes([&] { window->primeListPage().listCommand(); });
    QCOMPARE(view.text().size(), std::size_t(0));
}

void PrimeListPageTest::listingAgainWritesIntoThePagesNoCopyReads_data()
{
    QTest::addColumn<QString>("high");  // the second listing's, of [0, high]; the first is [0, 100000]
    QTest::addColumn<bool>("copiedAll");
    QTest::addColumn<QString>("pages");  // the second list's: "same", "others", or "any" (new ones
                                         // that the system may place where the first list was)
    QTest::newRow("the same range again") << QStringLiteral("100000") << false << QStringLiteral("same");
    QTest::newRow("a smaller range") << QStringLiteral("300") << false << QStringLiteral("same");
    QTest::newRow("a larger range") << QStringLiteral("200000") << false << QStringLiteral("any");
    QTest::newRow("after the whole list was copied") << QStringLiteral("300") << true << QStringLiteral("others");
}

// A second listing writes into the first list's pages where it fits them, and never into pages
// that a copy on the clipboard still reads.
void PrimeListPageTest::listingAgainWritesIntoThePagesNoCopyReads()
{
    QFETCH(QString, high);
    QFETCH(bool, copiedAll);
    QFETCH(QString, pages);
    auto window = showWindow();
    auto& list = control<ListView>(*window, PrimeListPage::RichTextBox1);
    auto& start = control<QPushButton>(*window, PrimeListPage::开始);
    setRange(*window, QStringLiteral("0"), QStringLiteral("100000"));
    QTest::mouseClick(&start, Qt::LeftButton);
    const QString first = listOf(*window);
    const void* const firstPages = list.text().data();
    if (copiedAll) {
        list.setFocus();
        QTest::keyClick(&list, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&list, Qt::Key_C, Qt::ControlModifier);
    }
    setRange(*window, QStringLiteral("0"), high);
    QTest::mouseClick(&start, Qt::LeftButton);
    QCOMPARE(listOf(*window), QString::fromLatin1(primes::engine::listPrimes(0, high.toInt()).text()));
    if (pages != QStringLiteral("any")) QCOMPARE(list.text().data() == firstPages, pages == QStringLiteral("same"));
    if (copiedAll) QCOMPARE(QGuiApplication::clipboard()->text(), first);
}

void PrimeListPageTest::aCopyOfTheListIsPastedWhole_data()
{
    QTest::addColumn<QString>("high");
    QTest::addColumn<bool>("pastedWhileOpen");
    QTest::addColumn<QString>("pasted");
    const QString below30 = QStringLiteral("2 3 5 7 11 13 17 19 23 29 ");
    QTest::newRow("pasted while the window is open") << QStringLiteral("30") << true << below30;
    QTest::newRow("pasted after the window closed") << QStringLiteral("30") << false << below30;
    QTest::newRow("an empty list copies nothing") << QStringLiteral("1") << true << QString();
}

// What another program pastes, even after the window closed: under Windows, text that the list
// view renders itself when asked, or when it goes.
void PrimeListPageTest::aCopyOfTheListIsPastedWhole()
{
    QFETCH(QString, high);
    QFETCH(bool, pastedWhileOpen);
    QFETCH(QString, pasted);
    QGuiApplication::clipboard()->setText(QStringLiteral("copied before"));
    auto window = showWindow();
    auto& list = listRange(*window, QStringLiteral("0"), high);
    QCOMPARE(listOf(*window), pasted);
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&list, Qt::Key_C, Qt::ControlModifier);
    const QString expected = pasted.isEmpty() ? QStringLiteral("copied before") : pasted;
    if (pastedWhileOpen) QCOMPARE(QGuiApplication::clipboard()->text(), expected);
    window.reset();
    QCOMPARE(QGuiApplication::clipboard()->text(), expected);
}

// Ctrl+C on all of the list but its first character, when that part's copy cannot get memory: the
// program says so in its message box, and the list, its selection, the clipboard and the window
// stay as they were. With the memory it needs, the same key then copies the part.
void PrimeListPageTest::aCopyThatCannotGetMemoryIsToldAndTheListStays()
{
    QGuiApplication::clipboard()->setText(QStringLiteral("copied before"));
    auto window = showWindow();
    auto& list = listRange(*window, QStringLiteral("0"), QStringLiteral("100000"));
    const QString listed = listOf(*window);
    QCOMPARE(listed, QString::fromLatin1(primes::engine::listPrimes(0, 100000).text()));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    QCOMPARE(QApplication::focusWidget(), &list);
    QTest::keyClick(&list, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(&list, Qt::Key_Right);
    QTest::keyClick(&list, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    const auto selected = list.selection();
    QCOMPARE(selected, std::pair(std::size_t(1), list.text().size()));
    list.setMaxCopyBytes(selected.second - selected.first - 1);

    const auto seen = runDismissingBoxes([&] { QTest::keyClick(&list, Qt::Key_C, Qt::ControlModifier); });
    QCOMPARE(seen.size(), std::size_t(1));
    QCOMPARE(seen[0].title, QStringLiteral("Karvelo"));
    QCOMPARE(seen[0].text, QStringLiteral("内存不足，无法复制。"));
    QCOMPARE(seen[0].icon, QMessageBox::Critical);
    QCOMPARE(seen[0].buttons, 1);
    QVERIFY(window->isVisible());
    QCOMPARE(listOf(*window), listed);
    QCOMPARE(list.selection(), selected);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("copied before"));

    list.setMaxCopyBytes(std::numeric_limits<std::size_t>::max());
    QVERIFY(runDismissingBoxes([&] { QTest::keyClick(&list, Qt::Key_C, Qt::ControlModifier); }).empty());
    QCOMPARE(QGuiApplication::clipboard()->text(), listed.mid(1));
}

// The whole list copied needs no memory of its own; the text that a program pasting it is handed
// does: under Windows the clipboard's block, which the list view renders when asked, elsewhere
// the copy given to the clipboard's reader. When that cannot be had, the reader gets no text, and
// the window and the list stay.
void PrimeListPageTest::aPasteThatCannotGetMemoryGetsNothingAndTheWindowStays()
{
    auto window = showWindow();
    auto& list = listRange(*window, QStringLiteral("0"), QStringLiteral("100000"));
    const QString listed = listOf(*window);
    list.setFocus();
    list.setMaxCopyBytes(list.text().size() - 1);
    const auto copy = [&] {
        QTest::keyClick(&list, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&list, Qt::Key_C, Qt::ControlModifier);
    };
    QVERIFY(runDismissingBoxes(copy).empty());
    QCOMPARE(QGuiApplication::clipboard()->text(), QString());
    QVERIFY(window->isVisible());
    QCOMPARE(listOf(*window), listed);

    list.setMaxCopyBytes(std::numeric_limits<std::size_t>::max());
    copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), listed);
}

// Another program pastes the whole list: the X clipboard asks the copy for its bytes, as often as
// that program asks, and the bytes cannot get memory. The program says so once, in its own box,
// after each request has had its (empty) answer; the list stays, and a copy that fits is pasted.
void PrimeListPageTest::aPasteByAnotherProgramThatCannotGetMemoryIsToldOnce()
{
    auto window = showWindow();
    auto& list = listRange(*window, QStringLiteral("0"), QStringLiteral("100000"));
    const QString listed = listOf(*window);
    list.setFocus();
    const auto copyAll = [&] {
        QTest::keyClick(&list, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&list, Qt::Key_C, Qt::ControlModifier);
    };
    const auto pasteElsewhere = [] {
        return QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("text/plain"));
    };
    QVERIFY(runDismissingBoxes(copyAll).empty());
    std::vector<SeenBox> seen;
    {
        const rt::AllocationLimit refused(list.text().size() - 1);
        seen = runDismissingBoxes([&] {
            for (int asked = 0; asked < 3; ++asked) {
                QCOMPARE(pasteElsewhere(), QByteArray());
                QTest::qWait(50);
            }
        });
    }
    QCOMPARE(seen.size(), std::size_t(1));
    QCOMPARE(seen[0].text, QStringLiteral("内存不足，无法复制。"));
    QCOMPARE(seen[0].icon, QMessageBox::Critical);
    QCOMPARE(listOf(*window), listed);
    QVERIFY(window->isVisible());
    QCOMPARE(QString::fromLatin1(pasteElsewhere()), listed);
    // A new copy is told anew.
    QVERIFY(runDismissingBoxes(copyAll).empty());
    const rt::AllocationLimit refused(list.text().size() - 1);
    seen = runDismissingBoxes([&] {
        QCOMPARE(pasteElsewhere(), QByteArray());
        QTest::qWait(50);
    });
    QCOMPARE(seen.size(), std::size_t(1));
}

QTEST_MAIN(PrimeListPageTest)
#include "tst_primelistpage.moc"
