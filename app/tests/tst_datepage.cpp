// Page "日期计算" on the real widgets: the date command on its presets and edge cases, the partial
// writes of its error path, and the month calendar.

#include <QApplication>
#include <QCalendarWidget>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTableView>
#include <QTest>

#include "dates/datepage.hpp"
#include "support/guitest.hpp"

using namespace karvelo;
using namespace karvelo::app;
using namespace karvelo::app::test;
using namespace karvelo::ui;
using karvelo::dates::DatePage;

namespace {

// Serves inputs and results alike, since both are QLineEdits. The reference points into the
// window, so it may be used only while that window lives.
QLineEdit& box(MainWindow& window, ControlId id)
{
    return control<QLineEdit>(window, id);
}

// Each test calls this for a window of its own, so it begins from the presets whatever an earlier
// test typed. The caller must keep the returned pointer for as long as it uses references from
// box() or control().
std::unique_ptr<MainWindow> showDatePage()
{
    auto window = showWindow();
    // The date page is the tab at index 3. Bringing it to the front matters for checks such as
    // isVisible(), which is false for a widget on a hidden page.
    clickTab(*window, 3);
    return window;
}

// QTest delivers the click synchronously, so the results can be read on the next line. Inputs
// expected to fail must be clicked inside runDismissingBoxes, because the command then opens a
// message box.
void clickCompute(MainWindow& window)
{
    QTest::mouseClick(&control<QPushButton>(window, DatePage::Command1), Qt::LeftButton);
}

}  // namespace

// Tests the page from outside: fill the input boxes, click Command1, read the result boxes.
// Text2(0) holds the days between Text1(0) and Text1(1), Text1(3) is Text1(2) plus Text2(1) days,
// and Text1(5) is Text1(4) minus Text2(2) days. The command writes them in that order, which is
// what the "written" column of the failure tables counts.
class DatePageTest : public QObject {
    Q_OBJECT
private slots:
    void startsWithItsPresets();
    void presetsGiveTheThreeRows();
    void repeatedClicksNeverPileUpTheWeekday();
    // Qt Test calls a slot ending in _data to fill the table for the slot of the same name; it
    // then runs that slot once per row and does not count the _data slot as a test.
    void rowsFollowTheirInputs_data();
    void rowsFollowTheirInputs();
    void aFractionalCountIsShownWhole();
    void longResultsShowTheirStart();
    void failuresKeepWhatWasWritten_data();
    void failuresKeepWhatWasWritten();
    void aFailureLeavesNoAnswerOfAnEarlierRun_data();
    void aFailureLeavesNoAnswerOfAnEarlierRun();
    void enterStartsNothing();
    void monthCalendarOpensOnItsStoredDate();
    void monthCalendarShowsSixWeeksInEveryStyle_data();
    void monthCalendarShowsSixWeeksInEveryStyle();
};

void DatePageTest::startsWithItsPresets()
{
    auto window = showDatePage();
    QCOMPARE(box(*window, DatePage::Text1(0)).text(), QStringLiteral("2008年4月25日"));
    QCOMPARE(box(*window, DatePage::Text1(1)).text(), QStringLiteral("2007年4月25日"));
    // 11 characters are just enough for the longest date of this form: "2008年12月25日" has
    // 4+1+2+1+2+1. Tests that put text in this box must stay within the limit, since a QLineEdit
    // cuts longer text.
    QCOMPARE(box(*window, DatePage::Text1(0)).maxLength(), 11);
    QCOMPARE(box(*window, DatePage::Text2(1)).maxLength(), 7);
    // "?" marks a result that has not been computed; the failure tests below rely on the same
    // mark.
    QCOMPARE(box(*window, DatePage::Text2(0)).text(), QStringLiteral("?"));
    QVERIFY(box(*window, DatePage::Text2(0)).isReadOnly());
    QVERIFY(box(*window, DatePage::Text1(3)).isReadOnly());
    QVERIFY(box(*window, DatePage::Text1(5)).isReadOnly());
    QCOMPARE(box(*window, DatePage::Text1(5)).geometry(), QRect(276, 108, 125, 19));
    auto& prompt = control<QLineEdit>(*window, DatePage::Text5);
    QVERIFY(prompt.isReadOnly());
    QCOMPARE(prompt.text(), QStringLiteral("今天是您出生后的第几天？敢快算一算吧！"));
    QCOMPARE(prompt.palette().color(QPalette::Text), QColor(0, 0, 255));
    auto& label = control<QLabel>(*window, DatePage::Label6(1));
    QCOMPARE(label.text(), QStringLiteral("天是"));
    QCOMPARE(label.palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QVERIFY(label.autoFillBackground());
}

// The first row gives 366 and not 365 because 29 February 2008 lies between the two dates. The
// others go ten days forward and ten days back from 25 April 2008.
void DatePageTest::presetsGiveTheThreeRows()
{
    auto window = showDatePage();
    clickCompute(*window);
    QCOMPARE(box(*window, DatePage::Text2(0)).text(), QStringLiteral("366"));
    QCOMPARE(box(*window, DatePage::Text1(3)).text(), QStringLiteral("2008-5-5星期一"));
    QCOMPARE(box(*window, DatePage::Text1(5)).text(), QStringLiteral("2008-4-15星期二"));
}

// The weekday is part of the text in the result box. A command that added it to what the box
// already held would show "星期一星期一" on the second click, so each run has to build its result from
// the inputs alone.
void DatePageTest::repeatedClicksNeverPileUpTheWeekday()
{
    auto window = showDatePage();
    clickCompute(*window);
    clickCompute(*window);
    clickCompute(*window);
    QCOMPARE(box(*window, DatePage::Text1(3)).text(), QStringLiteral("2008-5-5星期一"));
    QCOMPARE(box(*window, DatePage::Text1(5)).text(), QStringLiteral("2008-4-15星期二"));
}

void DatePageTest::rowsFollowTheirInputs_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("dayCount");
    QTest::addColumn<QString>("beforeResult");
    // The day count is a distance: with the earlier date first it is still 366, not -366.
    QTest::newRow("dates swapped") << "2007年4月25日"
                                   << "2008年4月25日"
                                   << "2008年4月25日"
                                   << "10"
                                   << "366"
                                   << "2008-4-15星期二";
    // Subtracting -10 days from 25 April adds them, which gives 5 May.
    QTest::newRow("negative count goes forward") << "2008年4月25日"
                                                 << "2007年4月25日"
                                                 << "2008年4月25日"
                                                 << "-10"
                                                 << "366"
                                                 << "2008-5-5星期一";
    // Half a day shows up as a time: 25 April less 1.5 days is noon on the 23rd. Whole results
    // carry no time part.
    QTest::newRow("fraction of a day") << "2008年4月25日"
                                       << "2007年4月25日"
                                       << "2008年4月25日"
                                       << "1.5"
                                       << "366"
                                       << "2008-4-23 12:00:00星期三";
    // 100 years of 365 days plus the 24 leap days from 1804 to 1896 make 36524; 1800 is no leap
    // year in the Gregorian calendar. The count of 0 must return the date itself with its weekday.
    QTest::newRow("a century before 1900") << "1800年1月1日"
                                           << "1900年1月1日"
                                           << "2008-4-25"
                                           << "0"
                                           << "36524"
                                           << "2008-4-25星期五";
    // Day 0 is 1899-12-30, so 1899-12-29 is -1, and -1 - 0.25 = -1.25. In a negative serial the
    // whole part gives the day and the fraction still counts forward from midnight: day -1 at
    // 0.25, or 6:00 on the 29th, not 18:00 on the 28th. The first two dates also show that slashes
    // and dashes name the same day.
    QTest::newRow("before the epoch, time forward") << "2008/4/25"
                                                    << "2008-4-25"
                                                    << "1899-12-29"
                                                    << "0.25"
                                                    << "0"
                                                    << "1899-12-29 6:00:00星期五";
}

void DatePageTest::rowsFollowTheirInputs()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, before);
    QFETCH(QString, count);
    QFETCH(QString, dayCount);
    QFETCH(QString, beforeResult);
    auto window = showDatePage();
    // Text1(2) and Text2(1) keep their presets, so the middle row is computed but not compared
    // here.
    box(*window, DatePage::Text1(0)).setText(first);
    box(*window, DatePage::Text1(1)).setText(second);
    box(*window, DatePage::Text1(4)).setText(before);
    box(*window, DatePage::Text2(2)).setText(count);
    clickCompute(*window);
    QCOMPARE(box(*window, DatePage::Text2(0)).text(), dayCount);
    QCOMPARE(box(*window, DatePage::Text1(5)).text(), beforeResult);
}

void DatePageTest::aFractionalCountIsShownWhole()
{
    auto window = showDatePage();
    // 39563 is the serial of 2008-4-25, so the box accepts a plain number as a date. The added
    // 0.00001 makes the difference from 2007-4-25 about 366.00001.
    box(*window, DatePage::Text1(0)).setText(QStringLiteral("39563.00001"));  // 11 characters: the box's limit
    clickCompute(*window);
    const QString count = box(*window, DatePage::Text2(0)).text();
    QVERIFY2(count.size() > 7, qPrintable(count));
    // Only the leading digits are compared, because the last ones carry the rounding of a binary
    // floating-point subtraction.
    QVERIFY2(count.startsWith(QStringLiteral("366.0000")), qPrintable(count));
}

// "2008-4-26 12:00:00星期六" is wider than its box: the box shows its year, not its end.
void DatePageTest::longResultsShowTheirStart()
{
    auto window = showDatePage();
    // The three inputs with fractions make all three results long: a day count with decimals and
    // two dates with a time of day.
    box(*window, DatePage::Text1(0)).setText(QStringLiteral("39563.00001"));
    box(*window, DatePage::Text2(1)).setText(QStringLiteral("1.5"));
    box(*window, DatePage::Text2(2)).setText(QStringLiteral("1.5"));
    clickCompute(*window);
    for (const ControlId id : {DatePage::Text2(0), DatePage::Text1(3), DatePage::Text1(5)}) {
        QLineEdit& result = box(*window, id);
        const QString text = result.text();
        // Checked first because the cursor test means something only for text that overflows its
        // box. setText leaves the cursor at the end, so the command has to move it back to 0
        // itself.
        QVERIFY2(result.fontMetrics().horizontalAdvance(text) > result.width(), qPrintable(text));
        QCOMPARE(result.cursorPosition(), 0);  // a line edit scrolls to show its cursor
    }
}

// Each row spoils one input and leaves the others at their presets. "written" follows from the
// order of the rows: a bad Text1(0) or Text1(1) stops the command before any result, a bad
// Text1(2) or Text2(1) after one, a bad Text1(4) or Text2(2) after two.
void DatePageTest::failuresKeepWhatWasWritten_data()
{
    QTest::addColumn<int>("row");  // 0: Text1, 1: Text2
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("written");  // how many result boxes the command wrote before failing
    QTest::newRow("first date empty") << 0 << 0 << "" << 0;
    QTest::newRow("second date no date") << 0 << 1 << "2008-2-30" << 0;
    QTest::newRow("third date letters") << 0 << 2 << "abc" << 1;
    QTest::newRow("count after, letters") << 1 << 1 << "ten" << 1;
    // Seven digits fill the box. 9999999 days are over 27,000 years, so the sum is a valid number
    // but lies past the last year a date can have.
    QTest::newRow("count after, past 9999") << 1 << 1 << "9999999" << 1;
    QTest::newRow("fourth date, decimal comma") << 0 << 4 << "2008,4,25" << 2;
    QTest::newRow("count before, empty") << 1 << 2 << "" << 2;
    // 1000000 days are about 2,738 years, which from 2008 leads far below year 100, the lower end
    // of the range.
    QTest::newRow("count before, below year 100") << 1 << 2 << "1000000" << 2;
}

void DatePageTest::failuresKeepWhatWasWritten()
{
    QFETCH(int, row);
    QFETCH(int, index);
    QFETCH(QString, text);
    QFETCH(int, written);
    auto window = showDatePage();
    // The condition picks Text1 or Text2, which is then called with the index: row 1, index 2
    // spoils Text2(2).
    box(*window, (row == 0 ? DatePage::Text1 : DatePage::Text2)(index)).setText(text);
    const auto seen = runDismissingBoxes([&] { clickCompute(*window); });
    // Exactly one box may appear. A failed QCOMPARE returns from the test, so seen[0] is not read
    // when no box was shown.
    QCOMPARE(seen.size(), std::size_t(1));
    QCOMPARE(seen[0].text, QStringLiteral("运行错误！请检查输入。"));
    QCOMPARE(seen[0].title, QStringLiteral("Karvelo"));
    QCOMPARE(seen[0].icon, QMessageBox::Critical);
    QCOMPARE(box(*window, DatePage::Text2(0)).text(), written >= 1 ? QStringLiteral("366") : QStringLiteral("?"));
    QCOMPARE(box(*window, DatePage::Text1(3)).text(),
             written >= 2 ? QStringLiteral("2008-5-5星期一") : QStringLiteral("?"));
    // No row of the table reaches the third result, so this box keeps its "?" in all of them.
    QCOMPARE(box(*window, DatePage::Text1(5)).text(), QStringLiteral("?"));
}

void DatePageTest::aFailureLeavesNoAnswerOfAnEarlierRun_data()
{
    // The rows go to whichever test is being prepared, so calling the other _data slot gives both
    // tests the same failures.
    failuresKeepWhatWasWritten_data();
}

// After a run that answered every row, a run that fails shows its own answers above the failure
// and "?" below it: never the earlier run's answer beside the new inputs.
void DatePageTest::aFailureLeavesNoAnswerOfAnEarlierRun()
{
    QFETCH(int, row);
    QFETCH(int, index);
    QFETCH(QString, text);
    QFETCH(int, written);
    auto window = showDatePage();
    // These inputs are chosen so that all three answers differ from those of the presets: 367
    // instead of 366, 15 May instead of 5 May, 5 April instead of 15 April. A leftover can
    // therefore not pass for a fresh answer.
    const std::pair<ControlId, QString> earlierInputs[] = {
        {DatePage::Text1(0), "2008-4-26"}, {DatePage::Text2(1), "20"}, {DatePage::Text2(2), "20"}};
    for (const auto& [id, input] : earlierInputs) box(*window, id).setText(input);
    clickCompute(*window);
    const QString earlier[] = {"367", "2008-5-15星期四", "2008-4-5星期六"};
    const ControlId results[] = {DatePage::Text2(0), DatePage::Text1(3), DatePage::Text1(5)};
    for (int k = 0; k < 3; ++k) QCOMPARE(box(*window, results[k]).text(), earlier[k]);

    // Puts the changed inputs back to their preset values, so the second run's answers are known.
    // The bad text has to be set after this, or it would be overwritten when it belongs in one of
    // these boxes.
    box(*window, DatePage::Text1(0)).setText(QStringLiteral("2008年4月25日"));
    box(*window, DatePage::Text2(1)).setText(QStringLiteral("10"));
    box(*window, DatePage::Text2(2)).setText(QStringLiteral("10"));
    box(*window, (row == 0 ? DatePage::Text1 : DatePage::Text2)(index)).setText(text);
    const auto seen = runDismissingBoxes([&] { clickCompute(*window); });
    QCOMPARE(seen.size(), std::size_t(1));
    QCOMPARE(seen[0].text, QStringLiteral("运行错误！请检查输入。"));
    const QString answers[] = {"366", "2008-5-5星期一", "2008-4-15星期二"};
    for (int k = 0; k < 3; ++k) {
        // With written = 1, box 0 must show "366" and the other two "?", although the first run
        // had filled them. Keeping old text on failure would be enough for the test above, but not
        // here.
        QCOMPARE(box(*window, results[k]).text(), k < written ? answers[k] : QStringLiteral("?"));
    }
}

void DatePageTest::enterStartsNothing()
{
    auto window = showDatePage();
    // The four boxes that take a date; 3 and 5 are read-only results. The command runs from its
    // button only, so the results must still read "?" afterwards.
    for (int index : {0, 1, 2, 4}) {
        auto& input = box(*window, DatePage::Text1(index));
        input.setFocus();
        QTest::keyClick(&input, Qt::Key_Return);
    }
    QCOMPARE(box(*window, DatePage::Text2(0)).text(), QStringLiteral("?"));
    QCOMPARE(box(*window, DatePage::Text1(3)).text(), QStringLiteral("?"));
}

void DatePageTest::monthCalendarOpensOnItsStoredDate()
{
    auto window = showDatePage();
    auto& calendar = control<QCalendarWidget>(*window, DatePage::MonthView1);
    QCOMPARE(calendar.selectedDate(), QDate(2008, 5, 3));
    QCOMPARE(calendar.monthShown(), 5);
    QCOMPARE(calendar.yearShown(), 2008);
    QCOMPARE(calendar.minimumDate(), QDate(1753, 1, 1));
    QCOMPARE(calendar.maximumDate(), QDate(9999, 12, 31));
    QVERIFY(calendar.isVisible());
}

void DatePageTest::monthCalendarShowsSixWeeksInEveryStyle_data()
{
    QTest::addColumn<QString>("style");
    // The styles depend on the platform and its plugins, so the number of rows differs between
    // machines.
    for (const QString& style : QStyleFactory::keys()) QTest::newRow(qPrintable(style)) << style;
}

// March 2008 begins on a Saturday: its 30th and 31st are in the sixth week.
void DatePageTest::monthCalendarShowsSixWeeksInEveryStyle()
{
    QFETCH(QString, style);
    // Made before the window, so the widgets are built and laid out under this style, and
    // destroyed after it, as locals go in reverse order.
    const StyleGuard guard(style);
    auto window = showDatePage();
    auto& calendar = control<QCalendarWidget>(*window, DatePage::MonthView1);
    calendar.setCurrentPage(2008, 3);
    // The calendar has no public access to its day grid, so the test looks up the table view
    // inside it.
    auto* days = calendar.findChild<QTableView*>();
    QVERIFY(days != nullptr);
    const int lastRow = days->model()->rowCount() - 1;
    QCOMPARE(lastRow, 6);  // the day names, then six weeks
    QCOMPARE(days->model()->index(lastRow, 1).data().toInt(), 31);
    // Top plus height gives the bottom edge of the last row in viewport coordinates. Row heights
    // vary with the style, and a row that is only partly visible fails as well.
    QVERIFY2(days->rowViewportPosition(lastRow) + days->rowHeight(lastRow) <= days->viewport()->height(),
             "the sixth week is below the bottom of the calendar");
}

// QTEST_MAIN supplies main() with the QApplication that widgets need. The .moc include below it is
// required because a class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(DatePageTest)
#include "tst_datepage.moc"
