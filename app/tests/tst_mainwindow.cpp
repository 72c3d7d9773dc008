// The main window: frame, font, tab control, About box, Esc, focus order and the Load event.

#include <map>
#include <set>
#include <span>
#include <vector>

#include <QAbstractButton>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTextLayout>

#include "app/tabcontrol.hpp"
#include "support/guitest.hpp"
#include "ui/controlplace.hpp"
#include "ui/events.hpp"
#include "ui/qtext.hpp"
#include "ui/songfont.hpp"

using namespace karvelo;
using namespace karvelo::app;
using namespace karvelo::app::test;
using namespace karvelo::ui;
using karvelo::dates::DatePage;
using karvelo::idcheck::IdCheckPage;
using karvelo::primes::FactorPage;
using karvelo::primes::PrimeListPage;

namespace {

// A line of text as the font draws it, black on white.
QImage drawn(const QFont& font, const QString& text)
{
    // The margin is one line height on the left and right, and the image is two line heights tall.
    // With ascent 10 and descent 2 the height is 12, the image 24 and the baseline 17, so the text
    // covers rows 7 to 19 and nothing is cut off. The size depends on the font's metrics, so
    // images of two fonts with different metrics can already differ in size.
    const QFontMetrics metrics(font);
    QImage image(metrics.horizontalAdvance(text) + 2 * metrics.height(), 2 * metrics.height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(metrics.height(), metrics.height() + metrics.ascent() / 2), text);
    return image;
}

// Whether every character of the text is drawn with a glyph of its own: glyph 0 is a font's
// "missing" box.
bool everyCharacterHasAGlyph(const QFont& font, const QString& text)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    // Glyph runs are collected from the lines of the layout. Without a line there would be none,
    // and the function would answer true for any text.
    layout.createLine();
    layout.endLayout();
    for (const QGlyphRun& run : layout.glyphRuns()) {
        // A text can be split into several runs, one for each font that Qt falls back to, so a
        // missing glyph has to be looked for in all of them.
        if (run.glyphIndexes().contains(0)) return false;
    }
    return true;
}

}  // namespace

// Qt Test runs the private slots one after the other, and a slot ending in _data supplies the rows
// for the slot named without that ending. No window is shared: a test that needs one builds its
// own, through showWindow when focus, visibility or input matter, or as a bare MainWindow when it
// only inspects what the constructor has set up. What one test types or clicks therefore cannot
// reach the next through the widgets.
class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void windowFrameAndCaption();
    void songFontIsTheFaceItsPreferencesChoose_data();
    void songFontIsTheFaceItsPreferencesChoose();
    void tabControlLayout();
    void aboutButtonInFrontOfTheTabRow();
    void tabControlHoldsTheFocusAtStart();
    void helpTextsAreFilledBeforeTheWindowShows();
    void escapeEndsTheProgram_data();
    void escapeEndsTheProgram();
    void escapeInAMessageBoxClosesOnlyTheBox();
    void aboutBoxShowsPromptIconAndTitle();
    void enterOnTheTabStripRunsNothing();
    void tabKeyVisitsOnlyTheShownPage_data();
    void tabKeyVisitsOnlyTheShownPage();
    void switchingPagesChangesNothingElse();
    void ctrlTabAndCtrlPageKeysTurnThePages_data();
    void ctrlTabAndCtrlPageKeysTurnThePages();
    void ctrlTabInAMessageBoxTurnsNoPage();
    void everyWiringRowNamesControlsOfTheWindow();
    void aWiringRowThatFitsNoControlFailsLoudly();
    void everyControlIsRegisteredAsItWasBuilt();
    void label1IsTheOneArrayOnTwoPages();
};

namespace {

// Views of the pages' control tables in tab order, 0 to 3. They own nothing. The tests below take
// the page number from the page field of each record and not from its position here.
const std::span<const ControlRecord> kPages[] = {PrimeListPage::controls(), FactorPage::controls(),
                                                 IdCheckPage::controls(), DatePage::controls()};

}  // namespace

void MainWindowTest::windowFrameAndCaption()
{
    auto window = showWindow();
    QCOMPARE(window->windowTitle(), QStringLiteral("Karvelo"));
    QCOMPARE(window->size(), QSize(437, 376));
    // Equal minimum and maximum sizes are what keep the window from being resized, which goes with
    // the missing maximise button.
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QVERIFY(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(!window->windowIcon().isNull());
    // QIcon does not enlarge its images, so a pixmap of the full 32 by 32 shows that the icon
    // holds an image at least that large.
    QCOMPARE(window->windowIcon().pixmap(32).size(), QSize(32, 32));
    QCOMPARE(window->font().pointSizeF(), 9.0);
}

void MainWindowTest::songFontIsTheFaceItsPreferencesChoose_data()
{
    QTest::addColumn<double>("points");
    QTest::newRow("window, 9 pt") << 9.0;
    QTest::newRow("tabs and boxes, 10.5 pt") << 10.5;
    QTest::newRow("identity captions, 12 pt") << 12.0;
    QTest::newRow("check character, 80.25 pt") << 80.25;
}

void MainWindowTest::songFontIsTheFaceItsPreferencesChoose()
{
    // The font names the installed family alone, so that Qt seeks no stand-ins for a missing one
    // and no fallbacks before a character needs them. It draws what the window shows as the list
    // of preferences does: the same face and size, the same glyphs for Chinese, digits, Latin and
    // full-width punctuation. Characters of other scripts, which the face may lack, still find a
    // glyph in a fallback (fontconfig's for the face, which may differ from the list's).
    QFETCH(double, points);
    // The reference font carries the whole preference list and leaves the choice to Qt, while
    // songFont has to settle on one installed family itself. The rest of the test compares the
    // two.
    const QStringList preferences{"SimSun", "宋体", "AR PL UMing CN", "AR PL UMing TW"};
    QFont preferred;
    preferred.setFamilies(preferences);
    preferred.setPointSizeF(points);
    preferred.setStyleStrategy(QFont::PreferAntialias);
    const QFont font = songFont(points);
    const QStringList installed = QFontDatabase::families();
    QCOMPARE(font.families().size(), 1);
    QVERIFY2(installed.contains(font.families().first(), Qt::CaseInsensitive), qPrintable(font.families().join(',')));
    const QFontInfo chosen(font), expected(preferred);
    // QFontInfo describes the face that was really matched, not the one asked for, so these lines
    // compare the outcome of the two requests. Comparing the QFont objects would fail, since their
    // family lists differ.
    QCOMPARE(chosen.family(), expected.family());
    QCOMPARE(chosen.styleName(), expected.styleName());
    QCOMPARE(chosen.pixelSize(), expected.pixelSize());
    for (const QString& shown : {QStringLiteral("求质数 0123456789 ok Ctrl+C OK，共6个质数，用时0秒"),
                                 QStringLiteral("２００８年４月２５日，。！？…× 星期五 身份证校验码")}) {
        // The fractional advance catches small differences in spacing; the drawn images then catch
        // different glyph shapes of equal width.
        QCOMPARE(QFontMetricsF(font).horizontalAdvance(shown), QFontMetricsF(preferred).horizontalAdvance(shown));
        QVERIFY2(drawn(font, shown) == drawn(preferred, shown), qPrintable(shown));
    }
    for (const QString& other : {QStringLiteral("Привет Ελληνικά"), QStringLiteral("مرحبا שלום"),
                                 QStringLiteral("☺ ♥ € ™"), QStringLiteral("𠀀𪚥 한국어 かな カナ")}) {
        // On bools, <= reads as "implies". It fails only for true <= false, when the preference
        // list has a glyph for every character and the chosen font does not. If neither can draw
        // the text, the row passes, so the test does not depend on which fallback fonts are
        // installed.
        QVERIFY2(everyCharacterHasAGlyph(preferred, other) <= everyCharacterHasAGlyph(font, other), qPrintable(other));
    }
}

void MainWindowTest::tabControlLayout()
{
    auto window = showWindow();
    TabControl& tab = window->tabControl();
    QCOMPARE(tab.objectName(), controlObjectName(MainWindow::SSTab1));
    QCOMPARE(tab.geometry(), QRect(0, 2, 437, 375));
    const QStringList captions{"求质数", "因式分解", "身份证校验码", "日期计算"};
    QCOMPARE(tab.tabBar()->count(), 4);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(tab.tabBar()->tabText(i), captions[i]);
    }
    QCOMPARE(tab.tabBar()->currentIndex(), 0);
    QCOMPARE(tab.tabBar()->font().pointSizeF(), 10.5);
    // The height of the row follows from the font and the style, so it may be up to 2 pixels away
    // from 20.
    QVERIFY(qAbs(tab.tabBar()->height() - 20) <= 2);
    QCOMPARE(tab.palette().color(QPalette::Window), QColor(Qt::white));
    // Each tab is as wide as its caption: the longest caption has the widest tab.
    QVERIFY(tab.tabBar()->tabRect(2).width() > tab.tabBar()->tabRect(0).width());
    // Page controls stand from the tab control's corner, tab row included.
    QCOMPARE(control<QWidget>(*window, PrimeListPage::RichTextBox1).mapTo(&tab, QPoint(0, 0)), QPoint(4, 27));
    QVERIFY(control<QWidget>(*window, PrimeListPage::RichTextBox1).isVisible());
    // Visibility takes the parents into account: the factor box counts as hidden because its page
    // is not the one shown.
    QVERIFY(!control<QWidget>(*window, FactorPage::因式分解Text1).isVisible());
}

void MainWindowTest::aboutButtonInFrontOfTheTabRow()
{
    auto window = showWindow();
    auto& about = control<QPushButton>(*window, MainWindow::关于);
    QCOMPARE(about.geometry(), QRect(384, 2, 51, 20));
    QCOMPARE(about.palette().color(QPalette::Button), QColor(224, 224, 224));
    // childAt returns the topmost visible child at a point. If the tab control were stacked above
    // the button, it or one of its parts would come back instead.
    QCOMPARE(window->childAt(about.geometry().center()), &about);
    // No tab lies under it.
    QVERIFY(window->tabControl().tabBar()->geometry().right() < about.geometry().left());
}

void MainWindowTest::tabControlHoldsTheFocusAtStart()
{
    auto window = showWindow();
    // Other tests build on this: the "right after start" row of the Esc test sends its key to the
    // tab strip without setting any focus first.
    QCOMPARE(QApplication::focusWidget(), window->tabControl().tabBar());
}

void MainWindowTest::helpTextsAreFilledBeforeTheWindowShows()
{
    MainWindow window;
    QVERIFY(control<QPlainTextEdit>(window, PrimeListPage::Text3).toPlainText().startsWith("    它可以求出"));
    QVERIFY(control<QPlainTextEdit>(window, IdCheckPage::Text4).toPlainText().startsWith("    15位身份证号码"));
}

void MainWindowTest::escapeEndsTheProgram_data()
{
    // The page is turned before the focus is set, because a control on a hidden page cannot
    // receive it. The About button belongs to the window and not to a page, so page 3 in its row
    // is only one choice among four.
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("focus");  // empty: the tab strip, right after start
    QTest::newRow("right after start") << 0 << QString();
    QTest::newRow("range box") << 0 << controlObjectName(PrimeListPage::输入(1));
    QTest::newRow("listing button") << 0 << controlObjectName(PrimeListPage::开始);
    QTest::newRow("help text") << 0 << controlObjectName(PrimeListPage::Text3);
    QTest::newRow("factor box") << 1 << controlObjectName(FactorPage::因式分解Text1);
    QTest::newRow("factor result") << 1 << controlObjectName(FactorPage::因式分解Text2);
    QTest::newRow("identity number") << 2 << controlObjectName(IdCheckPage::身份证Text1);
    QTest::newRow("check button") << 2 << controlObjectName(IdCheckPage::身份证Command1);
    QTest::newRow("date box") << 3 << controlObjectName(DatePage::Text1(0));
    QTest::newRow("read-only result") << 3 << controlObjectName(DatePage::Text1(5));
    QTest::newRow("month calendar") << 3 << controlObjectName(DatePage::MonthView1);
    QTest::newRow("about button") << 3 << controlObjectName(MainWindow::关于);
}

void MainWindowTest::escapeEndsTheProgram()
{
    QFETCH(int, page);
    QFETCH(QString, focus);
    auto window = showWindow();
    clickTab(*window, page);
    QWidget* target = window->tabControl().tabBar();
    if (!focus.isEmpty()) {
        target = window->findChild<QWidget*>(focus);
        QVERIFY(target != nullptr);
        target->setFocus(Qt::TabFocusReason);
        // A compound control can hand its focus to an inner widget. focusWidget() then reports
        // that widget, and the key has to be sent there too, as a real key press would be.
        if (auto* proxy = target->focusProxy()) target = proxy;
    }
    QCOMPARE(QApplication::focusWidget(), target);
    QTest::keyClick(target, Qt::Key_Escape);
    // The end of the program is observed as the window no longer being visible; the test process
    // itself goes on to the next row.
    QVERIFY(!window->isVisible());
}

void MainWindowTest::escapeInAMessageBoxClosesOnlyTheBox()
{
    auto window = showWindow();
    const auto seen = runDismissingBoxes([&] { window->aboutClick(); }, {}, Dismiss::WithEscape);
    // Exactly one box must have been seen. Without this check the test would also pass if no box
    // had opened and no Esc had been sent.
    QCOMPARE(seen.size(), std::size_t(1));
    QVERIFY(window->isVisible());
}

void MainWindowTest::aboutBoxShowsPromptIconAndTitle()
{
    auto window = showWindow();
    // Goes through a real click on the button rather than calling aboutClick(), so the wiring from
    // button to handler is tested along with the box.
    const auto seen = runDismissingBoxes(
        [&] { QTest::mouseClick(&control<QPushButton>(*window, MainWindow::关于), Qt::LeftButton); });
    QCOMPARE(seen.size(), std::size_t(1));
    QCOMPARE(seen[0].title, QStringLiteral("Pellumor"));
    QCOMPARE(seen[0].icon, QMessageBox::Information);
    QCOMPARE(seen[0].buttons, 1);
    // The two lines are separated by a lone carriage return. Splitting on it must give two parts,
    // and the last check makes sure that no line feed has slipped in beside it.
    const QStringList lines = seen[0].text.split(QChar(u'\r'));
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0], QStringLiteral("Dravin·编制的免费小软件，谢谢大家使用！"));
    QVERIFY(lines[1].startsWith(QStringLiteral("我的邮箱地址")));
    QVERIFY(lines[1].endsWith(QStringLiteral("@example.com")));
    QVERIFY(!seen[0].text.contains(QChar(u'\n')));
}

void MainWindowTest::enterOnTheTabStripRunsNothing()
{
    auto window = showWindow();
    // Run under runDismissingBoxes although no box is expected: one that opened by mistake is then
    // recorded and closed instead of blocking the test.
    const auto seen = runDismissingBoxes([&] { QTest::keyClick(window->tabControl().tabBar(), Qt::Key_Return); });
    QVERIFY(seen.empty());
    QCOMPARE(control<QLabel>(*window, PrimeListPage::Label2).text(), QStringLiteral("ok"));
    QVERIFY(window->isVisible());
}

// Each list is the complete round of the Tab key, starting after the tab strip and ending before
// it. The About button is on every list, but its place differs: fifth on page 0, last on page 1
// and first on pages 2 and 3.
void MainWindowTest::tabKeyVisitsOnlyTheShownPage_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("求质数") << 0 << QStringList{controlObjectName(PrimeListPage::开始),
                                                controlObjectName(PrimeListPage::输入(0)),
                                                controlObjectName(PrimeListPage::输入(1)),
                                                controlObjectName(PrimeListPage::RichTextBox1),
                                                controlObjectName(MainWindow::关于),
                                                controlObjectName(PrimeListPage::Text3)};
    QTest::newRow("因式分解") << 1
                              << QStringList{controlObjectName(FactorPage::因式分解Text1),
                                             controlObjectName(FactorPage::因式分解),
                                             controlObjectName(FactorPage::因式分解Text2),
                                             controlObjectName(MainWindow::关于)};
    QTest::newRow("身份证校验码") << 2
                                  << QStringList{controlObjectName(MainWindow::关于),
                                                 controlObjectName(IdCheckPage::身份证Text1),
                                                 controlObjectName(IdCheckPage::身份证Command1),
                                                 controlObjectName(IdCheckPage::Text4)};
    QTest::newRow("日期计算") << 3
                              << QStringList{
                                     controlObjectName(MainWindow::关于),   controlObjectName(DatePage::Text2(2)),
                                     controlObjectName(DatePage::Text2(1)), controlObjectName(DatePage::Text2(0)),
                                     controlObjectName(DatePage::Text1(5)), controlObjectName(DatePage::Text1(4)),
                                     controlObjectName(DatePage::Text1(3)), controlObjectName(DatePage::Text1(2)),
                                     controlObjectName(DatePage::Text1(1)), controlObjectName(DatePage::Command1),
                                     controlObjectName(DatePage::Text1(0)), controlObjectName(DatePage::MonthView1),
                                     controlObjectName(DatePage::Text5)};
}

void MainWindowTest::tabKeyVisitsOnlyTheShownPage()
{
    QFETCH(int, page);
    QFETCH(QStringList, order);
    auto window = showWindow();
    clickTab(*window, page);
    QTabBar* bar = window->tabControl().tabBar();
    bar->setFocus(Qt::OtherFocusReason);
    QStringList visited;
    for (int i = 0; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        // Widgets that Qt creates inside a control have no name or one that starts with "qt_".
        // Climbing to the first other name reports the control itself. If two inner parts took the
        // focus in turn, the control would be listed twice and the comparison would fail.
        while (focus != nullptr && (focus->objectName().isEmpty() || focus->objectName().startsWith("qt_"))) {
            focus = focus->parentWidget();  // a part of a compound control
        }
        // Lost focus is recorded as an empty name, so it shows up as a difference in the lists.
        visited << (focus ? focus->objectName() : QString());
    }
    QCOMPARE(visited, order);
    // One more Tab must close the round at the tab strip. This catches a further stop after the
    // last one listed.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), bar);
}

void MainWindowTest::switchingPagesChangesNothingElse()
{
    auto window = showWindow();
    const auto snapshot = [&] {
        QStringList texts;
        // Each text is stored with the name of its control, so a failure tells which one changed,
        // and a control that appears or vanishes makes the lists differ as well.
        for (auto* edit : window->findChildren<QLineEdit*>()) texts << edit->objectName() + '=' + edit->text();
        for (auto* label : window->findChildren<QLabel*>()) texts << label->objectName() + '=' + label->text();
        for (auto* box : window->findChildren<QPlainTextEdit*>()) texts << box->objectName() + '=' + box->toPlainText();
        return texts;
    };
    const QStringList before = snapshot();
    // The round ends on page 0, where it began, so the tab index checked below must be back at 0.
    for (int page : {1, 2, 3, 0}) clickTab(*window, page);
    QCOMPARE(snapshot(), before);
    QCOMPARE(window->tabControl().tabBar()->currentIndex(), 0);
}

void MainWindowTest::ctrlTabAndCtrlPageKeysTurnThePages_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("step");
    // The modifiers travel through the table as plain ints and are turned back into
    // Qt::KeyboardModifiers where the key is sent.
    const int ctrl = Qt::ControlModifier;
    const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << ctrl << 1;
    QTest::newRow("Ctrl+PgDn") << int(Qt::Key_PageDown) << ctrl << 1;
    QTest::newRow("Ctrl+Shift+Tab") << int(Qt::Key_Tab) << ctrlShift << -1;
    QTest::newRow("Ctrl+Shift+Tab, as X11 names it") << int(Qt::Key_Backtab) << ctrlShift << -1;
    QTest::newRow("Ctrl+PgUp") << int(Qt::Key_PageUp) << ctrl << -1;
}

// From any control of any page, the keys show the next or the previous page, round the ends, with
// the focus where a click on that tab puts it; Tab then visits that page's controls in their
// order, as after the click.
void MainWindowTest::ctrlTabAndCtrlPageKeysTurnThePages()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, step);
    // A control of each page to start from; the tab strip holds the focus at start.
    const QString startFocus[] = {controlObjectName(PrimeListPage::RichTextBox1),
                                  controlObjectName(FactorPage::因式分解Text2),
                                  controlObjectName(IdCheckPage::身份证Text1), controlObjectName(DatePage::MonthView1)};
    // The focus after a key, then after each of as many Tab presses as the page has stops.
    const auto focusPath = [] {
        QStringList path{QApplication::focusWidget()->objectName()};
        // Fourteen is the round of the date page: its 13 controls and the tab strip. Shorter
        // rounds are walked more than once; the seven stops of page 0, for example, exactly twice.
        // A control added to the date page needs a larger number here to keep the whole round
        // covered.
        for (int i = 0; i < 14; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            // Inner parts of compound controls are recorded under their own names, without the
            // climb used in the Tab test. That is enough here, because a path is compared only
            // with another path made the same way.
            path << QApplication::focusWidget()->objectName();
        }
        return path;
    };
    for (int page = 0; page < 4; ++page) {
        for (const bool fromTabStrip : {false, true}) {
            // Adding 4 keeps the sum from going negative before the remainder is taken: page 0
            // with step -1 gives 3, and page 3 with step 1 gives 8 % 4 = 0.
            const int next = (page + step + 4) % 4;
            QStringList clickedPath;
            {
                // The reference path comes from a window of its own, turned by clicks alone. The
                // inner block destroys it before the window under test is shown, so that the two
                // do not compete for the focus.
                auto clicked = showWindow();
                clickTab(*clicked, page);
                clickTab(*clicked, next);
                clickedPath = focusPath();
            }

            auto window = showWindow();
            clickTab(*window, page);
            // In the other case the focus stays where the click on the tab has left it, on the tab
            // strip.
            if (!fromTabStrip) window->findChild<QWidget*>(startFocus[page])->setFocus(Qt::TabFocusReason);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            const QString where = QStringLiteral("from page %1%2").arg(page).arg(fromTabStrip ? ", the tab strip" : "");
            QVERIFY2(window->isVisible(), qPrintable(where));
            QCOMPARE(window->tabControl().tabBar()->currentIndex(), next);
            // Checks all four pages, since a page left visible behind the new one would not show
            // in the tab index.
            for (int shown = 0; shown < 4; ++shown) {
                QCOMPARE(window->tabControl().page(shown)->isVisible(), shown == next);
            }
            QCOMPARE(QApplication::focusWidget(), window->tabControl().tabBar());
            const QStringList path = focusPath();
            QVERIFY2(path == clickedPath, qPrintable(where + ": " + path.join(' ') + " | " + clickedPath.join(' ')));
        }
    }
}

void MainWindowTest::ctrlTabInAMessageBoxTurnsNoPage()
{
    auto window = showWindow();
    const auto seen = runDismissingBoxes(
        [&] { window->aboutClick(); },
        [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Tab, Qt::ControlModifier); });
    QCOMPARE(seen.size(), std::size_t(1));
    QCOMPARE(window->tabControl().tabBar()->currentIndex(), 0);
}

void MainWindowTest::everyWiringRowNamesControlsOfTheWindow()
{
    MainWindow window;
    // A template lambda, because the rows of each class have a type of their own. A failing
    // QVERIFY returns from the lambda only: the failure is recorded, and the remaining tables are
    // still checked.
    const auto checkRows = [&window]<class Owner>(std::span<const EventRow<Owner>> rows) {
        QVERIFY(!rows.empty());
        for (const EventRow<Owner>& row : rows) {
            const QString name = controlObjectName(row.control);
            int matching = 0;
            for (const QWidget* widget : window.findChildren<QWidget*>()) {
                // A row may name a whole control array, whose members carry an index in
                // parentheses after the name. The parenthesis belongs to the pattern: without it,
                // 因式分解 would also match 因式分解Text1.
                matching += widget->objectName() == name || widget->objectName().startsWith(name + '(');
            }
            QVERIFY2(matching > 0, qPrintable(name));
            if (row.event == Event::Click) {
                // The lookup uses the exact name, so a Click row must name a single button; the
                // name of an array would find nothing here.
                QVERIFY2(window.findChild<QAbstractButton*>(name) != nullptr, qPrintable(name));
            }
        }
    };
    checkRows(MainWindow::events());
    checkRows(PrimeListPage::events());
    checkRows(FactorPage::events());
    checkRows(IdCheckPage::events());
    checkRows(DatePage::events());
}

void MainWindowTest::aWiringRowThatFitsNoControlFailsLoudly()
{
    // Two different mistakes: a name that no control bears, and a name that exists but belongs to
    // text boxes, which have no click to attach to. Both must end in a std::logic_error instead of
    // a handler that silently never runs.
    static constexpr ControlName kNoSuchControl{u"输入框"};
    static constexpr EventRow<PrimeListPage> kMisspelt[] = {
        {kNoSuchControl, Event::Click, [](PrimeListPage&, const EventArgs&) {}}};
    static constexpr EventRow<PrimeListPage> kClickOnABox[] = {
        {PrimeListPage::输入, Event::Click, [](PrimeListPage&, const EventArgs&) {}}};
    MainWindow window;
    QVERIFY_THROWS_EXCEPTION(std::logic_error, attachHandlers(window.controls(), window.primeListPage(), kMisspelt));
    QVERIFY_THROWS_EXCEPTION(std::logic_error, attachHandlers(window.controls(), window.primeListPage(), kClickOnABox));
}

void MainWindowTest::everyControlIsRegisteredAsItWasBuilt()
{
    MainWindow window;
    for (const std::span<const ControlRecord> records : kPages) {
        for (const ControlRecord& record : records) {
            const QWidget& widget = window.controls().widget(record.id);
            QCOMPARE(widget.objectName(), controlObjectName(record.id));
            // Being a direct child of the page matters as well as being registered: the page's
            // visibility and the control's coordinates depend on that parent.
            QCOMPARE(widget.parentWidget(), window.tabControl().page(record.page));
        }
    }
    // The tab control and the About button belong to the window and not to a page, so they are
    // checked apart from the tables.
    QCOMPARE(&window.controls().widget(MainWindow::SSTab1), &window.tabControl());
    QCOMPARE(window.controls().widget(MainWindow::关于).objectName(), QStringLiteral("关于"));
    QCOMPARE(window.controls().widget(MainWindow::关于).parentWidget(), &window);
}

void MainWindowTest::label1IsTheOneArrayOnTwoPages()
{
    std::map<QString, std::set<int>> pagesOfArray;
    for (const std::span<const ControlRecord> records : kPages) {
        for (const ControlRecord& record : records) {
            // Records with a negative index are single controls and are left out. The set keeps
            // each page once, however many members of the array stand on it.
            if (record.id.index >= 0) pagesOfArray[toQString(record.id.name.text)].insert(record.page);
        }
    }
    QStringList acrossPages;
    for (const auto& [name, pages] : pagesOfArray) {
        if (pages.size() > 1) acrossPages << name;
    }
    QCOMPARE(acrossPages, QStringList{"Label1"});

    MainWindow window;
    // Asked for by the name that PrimeListPage declares, yet the member of the date page is found
    // too: the registry goes by the name, whichever class declares it. Member 0 stands on page 3,
    // members 1 and 2 on page 0, so the pages share one numbering and must not use an index twice.
    const std::vector<ControlRegistry::Member> label1 = window.controls().members(PrimeListPage::Label1);
    QCOMPARE(label1.size(), 3u);
    QCOMPARE(label1[0].widget, &window.controls().widget(DatePage::Label1(0)));
    QCOMPARE(label1[0].widget->parentWidget(), window.tabControl().page(3));
    QCOMPARE(label1[1].widget->parentWidget(), window.tabControl().page(0));
    QCOMPARE(label1[2].widget->parentWidget(), window.tabControl().page(0));
}

// QTEST_MAIN creates the QApplication that widgets and fonts need. kPages is filled before that,
// so the controls() functions must not depend on an application. The test class is declared in a
// source file, which is why its moc output has to be included after it.
QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
