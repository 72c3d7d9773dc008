// Anything a person types or pastes into any input box of any page gives that page's own message
// or result: never a crash, a hang, or a wrong result reported as success.

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include "app/tabcontrol.hpp"
#include "support/guitest.hpp"

using namespace karvelo;
using namespace karvelo::app;
using namespace karvelo::app::test;
using namespace karvelo::ui;
using karvelo::dates::DatePage;
using karvelo::idcheck::IdCheckPage;
using karvelo::primes::FactorPage;
using karvelo::primes::PrimeListPage;

namespace {

// Data-driven GUI checks feed awkward text into the pages' input boxes and compare the message box
// and the result that follow. Each table row carries a page number from 0 to 3, which picks the
// tab to open, the button to press and the controls to read back, so these three must agree on the
// numbering. The test functions open a window of their own, put text in through the clipboard or
// an input method event, and then compare the box's text or run the page's command. The system
// clipboard is the state they share, so its text is put back after each run.
constexpr char kNoBox[] = "";

// What a page shows after its command: the status caption without its seconds, the result line,
// the check character, or the three result boxes of the date page.
QString outcomeOf(MainWindow& window, int page)
{
    // The page numbers are the ones given to clickTab and commandOf. Page 3 falls to the default
    // branch, where three fields are joined with "|" so that one string can show how far the
    // calculation got, as in "366|?|?".
    switch (page) {
        case 0: return withoutSeconds(control<QLabel>(window, PrimeListPage::Label2).text());
        case 1: return control<QPlainTextEdit>(window, FactorPage::因式分解Text2).toPlainText();
        case 2: return control<QLabel>(window, IdCheckPage::身份证Label3).text();
        default:
            return QStringList{control<QLineEdit>(window, DatePage::Text2(0)).text(),
                               control<QLineEdit>(window, DatePage::Text1(3)).text(),
                               control<QLineEdit>(window, DatePage::Text1(5)).text()}
                .join('|');
    }
}

// The text as a Chinese input method in full-width mode types it: each printable ASCII character
// as its full-width form (U+FF01..U+FF5E), the blank as the ideographic space U+3000.
QString fullWidthForm(const QString& ascii)
{
    QString typed = ascii;
    for (QChar& c : typed) {
        // The printable range keeps its order in both blocks, so one offset serves: "5" is 0x35,
        // and 0x35 - 0x21 + 0xFF01 gives 0xFF15. Characters outside the range, such as 年, pass
        // through unchanged.
        if (c > QLatin1Char(' ') && c <= QLatin1Char('~')) c = QChar(c.unicode() - u'!' + 0xFF01);
        // The blank needs its own case because the offset would turn 0x20 into 0xFF00, not U+3000.
        // A character changed by the line above can't match here, as it is now at 0xFF01 or
        // higher.
        if (c == QLatin1Char(' ')) c = QChar(0x3000);
    }
    return typed;
}

// The text with each "-" as U+2212 MINUS SIGN, as text set in type writes it.
QString typesetMinusForm(const QString& ascii)
{
    // replace works in place, hence the copy of the const argument. Every hyphen changes, so the
    // separators of "2008-4-26" become minus signs too.
    return QString(ascii).replace(QLatin1Char('-'), QChar(0x2212));
}

// The button that runs the page's command.
QPushButton& commandOf(MainWindow& window, int page)
{
    // The order is the page number, and the index below has no range check. A new page needs its
    // button here at the same position as its case in outcomeOf.
    static constexpr ControlName kButtons[] = {PrimeListPage::开始, FactorPage::因式分解, IdCheckPage::身份证Command1,
                                               DatePage::Command1};
    return control<QPushButton>(window, kButtons[page]);
}

}  // namespace

// Qt Test runs the private slots in order and pairs each test with the slot of the same name
// ending in _data, so renaming one means renaming both. The test body then runs once for each row.
class BadInputTest : public QObject {
    Q_OBJECT
private slots:
    // init and cleanup surround each data row. Restoring in cleanup rather than at the end of a
    // test matters because a failed QVERIFY or QCOMPARE returns early, while cleanup still runs.
    void init() { savedClipboard_ = QGuiApplication::clipboard()->text(); }
    void cleanup() { QGuiApplication::clipboard()->setText(savedClipboard_); }
    void pastedIntoAnyBox_data();
    void pastedIntoAnyBox();
    void pastedLinesKeepTheirFirstLine_data();
    void pastedLinesKeepTheirFirstLine();
    void aLineCopiedFromAFileListsItsRange();
    void fullWidthInputGivesWhatItsAsciiGives_data();
    void fullWidthInputGivesWhatItsAsciiGives();

private:
    QString savedClipboard_;
};

// Each row must stream its values in the order and with the types of the columns below. The rows
// change one box and leave the page's other boxes at their startup values, so the expected results
// depend on those values as well.
void BadInputTest::pastedIntoAnyBox_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("message");  // the message box expected, or none
    QTest::addColumn<QString>("outcome");

    // The number pages, 0 and 1, are expected to refuse input with the first text, pages 2 and 3
    // with the second.
    const QString badNumber = QStringLiteral("输入的数据不正确！");
    const QString runError = QStringLiteral("运行错误！请检查输入。");
    // This character lies outside the 16-bit range, so it takes two QChars in a QString and counts
    // twice towards a length.
    const QString emoji = QStringLiteral("\U0001F600");
    const QString rtlMark = QStringLiteral("\u200F");

    const QList<std::pair<const char*, QString>> unusable{
        {"empty", ""},          {"blanks only", "   "},    {"letters", "abc"}, {"minus alone", "-"},
        {"plus alone", "+"},    {"decimal comma", "1,5"},  {"emoji", emoji},   {"right-to-left mark", rtlMark + "10"},
        {"tab inside", "1\t0"}, {"soft hyphen", "\u00AD1"}};
    // Ten texts for each of the two ends of the range give 20 rows. Text that merely contains a
    // usable number, like the mark before "10" or the tab within "1\t0", must be refused whole and
    // not read in part.
    for (const QString& box : {controlObjectName(PrimeListPage::输入(0)), controlObjectName(PrimeListPage::输入(1))}) {
        for (const auto& [name, text] : unusable) {
            QTest::addRow("%s %s", qPrintable(box), name) << 0 << box << text << badNumber << "错误";
        }
    }
    // The counts follow from an upper end of 100: there are 25 primes up to 100, and starting at
    // 10 drops 2, 3, 5 and 7, which leaves 21.
    QTest::newRow("输入(0) full-width digits")
        << 0 << controlObjectName(PrimeListPage::输入(0)) << "１０" << kNoBox << "OK，共21个质数，";
    QTest::newRow("输入(0) full-width blanks")
        << 0 << controlObjectName(PrimeListPage::输入(0)) << "\u3000１０\u3000" << kNoBox << "OK，共21个质数，";
    // The count tells which end of the paste survives. The first nine characters are all zeros, so
    // the range starts at 0 and holds 25 primes; keeping the tail would give 10 and 21 primes.
    QTest::newRow("输入(0) long paste cut to 9")
        << 0 << controlObjectName(PrimeListPage::输入(0)) << "00000000000000000010" << kNoBox << "OK，共25个质数，";
    // Nine nines make a lower end far above the upper one. The expected answer is an empty list
    // reported as OK, so the ends are not swapped and no message appears.
    QTest::newRow("输入(0) nines cut to 9 above the upper end")
        << 0 << controlObjectName(PrimeListPage::输入(0)) << QString(30, '9') << kNoBox << "OK，共0个质数，";
    QTest::newRow("输入(1) full-width digits")
        << 0 << controlObjectName(PrimeListPage::输入(1)) << "１００" << kNoBox << "OK，共25个质数，";

    for (const auto& [name, text] : unusable) {
        QTest::addRow("因式分解Text1 %s", name)
            << 1 << controlObjectName(FactorPage::因式分解Text1) << text << badNumber << "";
    }
    QTest::newRow("因式分解Text1 full-width")
        << 1 << controlObjectName(FactorPage::因式分解Text1) << "\u3000１２\u3000" << kNoBox << "12=2×2×3";
    // Minus zero is read as the number 0 and gets a result line, whereas "-360" in the full-width
    // table brings up the message box. The sign alone does not decide it.
    QTest::newRow("因式分解Text1 minus zero")
        << 1 << controlObjectName(FactorPage::因式分解Text1) << "-0" << kNoBox << "0无效";
    // The first nine digits are kept: 123456789 is 3×3×3607×3803. The result line repeats the
    // number, so the cut is visible to the user.
    QTest::newRow("因式分解Text1 long paste cut to 9")
        << 1 << controlObjectName(FactorPage::因式分解Text1) << "12345678901234" << kNoBox << "123456789=3×3×3607×3803";

    const QString id = QStringLiteral("11010519491231002");
    QTest::newRow("身份证Text1 empty") << 2 << controlObjectName(IdCheckPage::身份证Text1) << "" << runError << "?";
    QTest::newRow("身份证Text1 blanks") << 2 << controlObjectName(IdCheckPage::身份证Text1) << QString(17, ' ')
                                        << runError << "?";
    QTest::newRow("身份证Text1 letters") << 2 << controlObjectName(IdCheckPage::身份证Text1) << "abcdefghijklmnopq"
                                         << runError << "?";
    // The emoji counts as two, so 6 + 2 + 9 makes 17 units, the same length as a proper number.
    // Like the 17 blanks, the 17 letters and the tab row, this text can't be refused for its
    // length; its characters have to be checked.
    QTest::newRow("身份证Text1 emoji inside")
        << 2 << controlObjectName(IdCheckPage::身份证Text1) << "110105" + emoji + "491231002" << runError << "?";
    QTest::newRow("身份证Text1 right-to-left mark")
        << 2 << controlObjectName(IdCheckPage::身份证Text1) << rtlMark + id << runError << "?";
    QTest::newRow("身份证Text1 tab inside")
        << 2 << controlObjectName(IdCheckPage::身份证Text1) << "1101051949\t231002" << runError << "?";
    QTest::newRow("身份证Text1 full-width digits")
        << 2 << controlObjectName(IdCheckPage::身份证Text1) << "１１０１０５１９４９１２３１００２" << kNoBox << "X";
    // The cut leaves the 17 digits and a single "9". The expected "X" is the same as for the 17
    // digits alone, so the 18th character has no part in it.
    QTest::newRow("身份证Text1 long paste cut to 18")
        << 2 << controlObjectName(IdCheckPage::身份证Text1) << id + "9999999999999" << kNoBox << "X";

    // These are the results of the startup values: 366 days from 2007-4-25 to 2008-4-25, a span
    // with a 29 February in it, then 2008-4-25 plus 10 days and minus 10 days.
    const QString presets = QStringLiteral("366|2008-5-5星期一|2008-4-15星期二");
    // These two dates feed the first of three calculations. The command stops at the first one
    // that fails, so a bad date here leaves "?|?|?", a bad input of the second gives "366|?|?",
    // and one of the third spoils only the last field.
    for (const QString& box : {controlObjectName(DatePage::Text1(0)), controlObjectName(DatePage::Text1(1))}) {
        const QList<std::pair<const char*, QString>> dates{
            {"empty", ""}, {"commas", "2008,4,25"}, {"emoji", emoji}, {"right-to-left mark", rtlMark + "2008-4-25"}};
        for (const auto& [name, text] : dates) {
            QTest::addRow("%s %s", qPrintable(box), name) << 3 << box << text << runError << "?|?|?";
        }
    }
    QTest::newRow("Text1(0) full-width digits")
        << 3 << controlObjectName(DatePage::Text1(0)) << "２００８年４月２５日" << kNoBox << presets;
    // The date itself takes 10 characters, so the cut to 11 keeps the blank after it. The row
    // therefore also needs a trailing blank to be accepted.
    QTest::newRow("Text1(0) long paste cut to 11")
        << 3 << controlObjectName(DatePage::Text1(0)) << "2008年4月25日 and more" << kNoBox << presets;
    QTest::newRow("Text1(2) letters") << 3 << controlObjectName(DatePage::Text1(2)) << "abc" << runError << "366|?|?";
    QTest::newRow("Text2(1) empty") << 3 << controlObjectName(DatePage::Text2(1)) << "" << runError << "366|?|?";
    QTest::newRow("Text2(1) sign alone") << 3 << controlObjectName(DatePage::Text2(1)) << "-" << runError << "366|?|?";
    QTest::newRow("Text2(1) full-width") << 3 << controlObjectName(DatePage::Text2(1)) << "１０" << kNoBox << presets;
    QTest::newRow("Text1(4) emoji") << 3 << controlObjectName(DatePage::Text1(4)) << emoji << runError
                                    << "366|2008-5-5星期一|?";
    QTest::newRow("Text2(2) decimal comma")
        << 3 << controlObjectName(DatePage::Text2(2)) << "1,5" << runError << "366|2008-5-5星期一|?";
    QTest::newRow("Text2(2) full-width blank")
        << 3 << controlObjectName(DatePage::Text2(2)) << "\u3000" << runError << "366|2008-5-5星期一|?";
    // Seven characters leave 1000000 days, roughly 2738 years, which reaches back before year 1
    // from 2008. The cut number is well formed, so it is the date range that refuses it.
    QTest::newRow("Text2(2) long paste cut to 7, out of range")
        << 3 << controlObjectName(DatePage::Text2(2)) << "1000000000" << runError << "366|2008-5-5星期一|?";
}

void BadInputTest::pastedIntoAnyBox()
{
    QFETCH(int, page);
    QFETCH(QString, box);
    QFETCH(QString, pasted);
    QFETCH(QString, message);
    QFETCH(QString, outcome);
    auto window = showWindow();
    clickTab(*window, page);
    // The box is looked up by object name because the table stores names as text. A name that
    // matches nothing gives a null pointer, and the check below ends the test before it is used.
    auto* input = window->findChild<QLineEdit*>(box);
    QVERIFY(input != nullptr);
    input->setFocus();
    // With everything selected the paste replaces the startup text; otherwise it would be inserted
    // at the caret and the row would test a mixture of the two.
    input->selectAll();
    QGuiApplication::clipboard()->setText(pasted);
    // A real Ctrl+V sends the text through the box's own paste handling, including the length
    // limit, which setText with the row's value would not exercise.
    QTest::keyClick(input, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(input->text().size() <= input->maxLength());

    // The click happens inside the callback so that message boxes raised by the command are
    // collected in seen, with their text and icon, for the checks that follow.
    const auto seen = runDismissingBoxes([&] { QTest::mouseClick(&commandOf(*window, page), Qt::LeftButton); });
    if (message.isEmpty()) {
        // The description can be evaluated even when the check passes, so seen[0] must be guarded
        // against an empty list.
        QVERIFY2(seen.empty(), qPrintable(seen.empty() ? QString() : seen[0].text));
    } else {
        // Exactly one box is allowed, so a second message after the first fails too. This check
        // also has to come before seen[0] is read.
        QCOMPARE(seen.size(), std::size_t(1));
        QCOMPARE(seen[0].text, message);
        QCOMPARE(seen[0].icon, QMessageBox::Critical);
    }
    // The result is compared even when a message was expected, so a refusal that leaves an old or
    // partial result on the page fails here.
    QCOMPARE(outcomeOf(*window, page), outcome);
    QVERIFY(window->isVisible());
}

// Every single-line box keeps what was pasted up to its first line break, as a single-line edit
// control of Windows does; the text around the caret stays, and the length limit still applies.
void BadInputTest::pastedLinesKeepTheirFirstLine_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("before");  // the box's text, the caret at its "|"
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("after");
    // boxes and pages are parallel arrays with ten entries each. The loop is bounded by boxes
    // alone, so an added box needs its page at the same position. Three rows a box make 30, and
    // three special rows follow.
    const ControlId boxes[] = {PrimeListPage::输入(0),   PrimeListPage::输入(1), FactorPage::因式分解Text1,
                               IdCheckPage::身份证Text1, DatePage::Text1(0),     DatePage::Text1(1),
                               DatePage::Text1(2),       DatePage::Text1(4),     DatePage::Text2(1),
                               DatePage::Text2(2)};
    const int pages[] = {0, 0, 1, 2, 3, 3, 3, 3, 3, 3};
    for (std::size_t k = 0; k < std::size(boxes); ++k) {
        const QString name = controlObjectName(boxes[k]);
        QTest::addRow("%s, CR LF", qPrintable(name)) << pages[k] << name << "|"
                                                     << "12\r\n34"
                                                     << "12";
        QTest::addRow("%s, LF", qPrintable(name)) << pages[k] << name << "|"
                                                  << "12\n"
                                                  << "12";
        QTest::addRow("%s, CR", qPrintable(name)) << pages[k] << name << "|"
                                                  << "12\r34\r56"
                                                  << "12";
    }
    // The break ends the pasted text, not the box's: "0" goes in between "1" and "9", the "7" is
    // dropped and the "9" after the caret stays.
    QTest::newRow("into the middle") << 0 << controlObjectName(PrimeListPage::输入(1)) << "1|9"
                                     << "0\n7"
                                     << "109";
    // The first line of this paste has no characters, so nothing is inserted. Skipping leading
    // breaks would wrongly give "125".
    QTest::newRow("a break first") << 1 << controlObjectName(FactorPage::因式分解Text1) << "12|"
                                   << "\r\n5"
                                   << "12";
    // Both limits apply here: the break leaves 13 digits, and the box keeps nine of them.
    QTest::newRow("cut to the limit first") << 0 << controlObjectName(PrimeListPage::输入(0)) << "|"
                                            << "1234567890123\n4"
                                            << "123456789";
}

void BadInputTest::pastedLinesKeepTheirFirstLine()
{
    QFETCH(int, page);
    QFETCH(QString, box);
    QFETCH(QString, before);
    QFETCH(QString, pasted);
    QFETCH(QString, after);
    auto window = showWindow();
    clickTab(*window, page);
    auto* input = window->findChild<QLineEdit*>(box);
    QVERIFY(input != nullptr);
    input->setFocus();
    input->setText(QString(before).remove(QLatin1Char('|')));
    // This must follow setText, which moves the caret to the end. The position is taken from the
    // marked text: "1|9" gives index 1, which falls between the two digits once the marker is
    // gone.
    input->setCursorPosition(int(before.indexOf(QLatin1Char('|'))));
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keyClick(input, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(input->text(), after);
}

// "100" and its line break, copied from a text file and pasted into the upper end: the list of
// [0, 100], not a message box.
void BadInputTest::aLineCopiedFromAFileListsItsRange()
{
    auto window = showWindow();
    auto& high = control<QLineEdit>(*window, PrimeListPage::输入(1));
    high.setFocus();
    high.selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("100\r\n"));
    QTest::keyClick(&high, Qt::Key_V, Qt::ControlModifier);
    // Return pressed in the box runs the command here, so this test covers the keyboard route that
    // the table-driven tests leave out by clicking the button.
    const auto seen = runDismissingBoxes([&] { QTest::keyClick(&high, Qt::Key_Return); });
    QVERIFY2(seen.empty(), qPrintable(seen.empty() ? QString() : seen[0].text));
    QVERIFY(outcomeOf(*window, 0).startsWith(QStringLiteral("OK，共25个质数，")));
}

// Each page's typical input typed in full width, and with the typeset minus sign, gives what the
// ASCII text gives: the same result, or the same message where the ASCII text is refused.
void BadInputTest::fullWidthInputGivesWhatItsAsciiGives_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("ascii");
    QTest::addColumn<QString>("message");  // what the ASCII text brings up, or none
    QTest::addColumn<QString>("outcome");  // what the ASCII text gives

    const QString badNumber = QStringLiteral("输入的数据不正确！");
    const QString runError = QStringLiteral("运行错误！请检查输入。");
    const QString low = controlObjectName(PrimeListPage::输入(0));
    const QString high = controlObjectName(PrimeListPage::输入(1));
    // The untouched end stays as it started, 100 for these rows. From -5 the range still holds all
    // 25 primes, and from 50 it holds ten, 53 to 97.
    QTest::newRow("输入(0) negative") << 0 << low << "-5" << kNoBox << "OK，共25个质数，";
    QTest::newRow("输入(0) plus sign") << 0 << low << "+50" << kNoBox << "OK，共10个质数，";
    // A half goes to the even neighbour: 2.5 becomes 2, which keeps the prime 2 in the range.
    // Rounding up to 3 would give 24.
    QTest::newRow("输入(0) a half, to even") << 0 << low << "2.5" << kNoBox << "OK，共25个质数，";
    QTest::newRow("输入(1) exponent") << 0 << high << "1e3" << kNoBox << "OK，共168个质数，";
    QTest::newRow("输入(1) blanks around") << 0 << high << " 30 " << kNoBox << "OK，共10个质数，";
    QTest::newRow("输入(0) decimal comma") << 0 << low << "1,5" << badNumber << "错误";
    QTest::newRow("输入(0) two signs") << 0 << low << "--5" << badNumber << "错误";

    const QString factor = controlObjectName(FactorPage::因式分解Text1);
    QTest::newRow("因式分解Text1 number") << 1 << factor << "360" << kNoBox << "360=2×2×2×3×3×5";
    QTest::newRow("因式分解Text1 plus sign") << 1 << factor << "+97" << kNoBox << "97是质数";
    // The text has a decimal point, but its value, 3.6 × 100, is whole, so it is factored just
    // like "360".
    QTest::newRow("因式分解Text1 exponent") << 1 << factor << "3.6e2" << kNoBox << "360=2×2×2×3×3×5";
    QTest::newRow("因式分解Text1 negative") << 1 << factor << "-360" << badNumber << "";

    const QString id = controlObjectName(IdCheckPage::身份证Text1);
    QTest::newRow("身份证Text1 number") << 2 << id << "11010519491231002" << kNoBox << "X";
    // The hyphen stands in 18th place, after the 17 digits, and is ignored. In the next row it is
    // one of the first 17 characters, so the number is refused although its length is right.
    QTest::newRow("身份证Text1 with its check character") << 2 << id << "99020219800229007-" << kNoBox << "2";
    QTest::newRow("身份证Text1 a sign among 17") << 2 << id << "-1010519491231002" << runError << "?";

    // Each date row moves one input and so one field: a later first date, or an earlier second
    // one, makes 367 days, while the other two fields keep their startup results.
    QTest::newRow("Text1(0) hyphens") << 3 << controlObjectName(DatePage::Text1(0)) << "2008-4-26" << kNoBox
                                      << "367|2008-5-5星期一|2008-4-15星期二";
    QTest::newRow("Text1(1) slashes") << 3 << controlObjectName(DatePage::Text1(1)) << "2007/4/24" << kNoBox
                                      << "367|2008-5-5星期一|2008-4-15星期二";
    QTest::newRow("Text1(2) slashes") << 3 << controlObjectName(DatePage::Text1(2)) << "2008/5/1" << kNoBox
                                      << "366|2008-5-11星期日|2008-4-15星期二";
    QTest::newRow("Text1(4) Chinese form") << 3 << controlObjectName(DatePage::Text1(4)) << "2008年4月5日" << kNoBox
                                           << "366|2008-5-5星期一|2008-3-26星期三";
    QTest::newRow("Text2(1) negative") << 3 << controlObjectName(DatePage::Text2(1)) << "-5" << kNoBox
                                       << "366|2008-4-20星期日|2008-4-15星期二";
    // Fractions of a day count here, unlike in the prime range: 2.5 days before 2008-4-25 is noon
    // on 2008-4-22, and the time is written out because it isn't midnight.
    QTest::newRow("Text2(2) fraction") << 3 << controlObjectName(DatePage::Text2(2)) << "2.5" << kNoBox
                                       << "366|2008-5-5星期一|2008-4-22 12:00:00星期二";
    // Taking away -10 days adds 10, so the third field equals the second.
    QTest::newRow("Text2(2) negative") << 3 << controlObjectName(DatePage::Text2(2)) << "-10" << kNoBox
                                       << "366|2008-5-5星期一|2008-5-5星期一";
    QTest::newRow("Text1(4) mixed separators")
        << 3 << controlObjectName(DatePage::Text1(4)) << "2008-4/25" << runError << "366|2008-5-5星期一|?";
    QTest::newRow("Text2(1) decimal comma")
        << 3 << controlObjectName(DatePage::Text2(1)) << "1,5" << runError << "366|?|?";
}

void BadInputTest::fullWidthInputGivesWhatItsAsciiGives()
{
    QFETCH(int, page);
    QFETCH(QString, box);
    QFETCH(QString, ascii);
    QFETCH(QString, message);
    QFETCH(QString, outcome);
    // The ASCII text goes first, which checks the row's expectation itself before the other forms
    // are held to it.
    QStringList forms{ascii, fullWidthForm(ascii)};
    // Without a hyphen this form would equal the ASCII text and only repeat its run.
    if (ascii.contains(QLatin1Char('-'))) forms << typesetMinusForm(ascii);
    for (const QString& typed : forms) {
        // Each form gets a new window, so a result left by the previous form can't pass for this
        // one's.
        auto window = showWindow();
        clickTab(*window, page);
        auto* input = window->findChild<QLineEdit*>(box);
        QVERIFY(input != nullptr);
        input->setFocus();
        input->selectAll();
        // Typed through the input method, which hands the box the characters it composed.
        QInputMethodEvent composed;
        composed.setCommitString(typed);
        // sendEvent delivers the event before it returns, so an event on the stack is enough and
        // the box's text can be compared at once. The committed text replaces the selection.
        QApplication::sendEvent(input, &composed);
        // The box must keep the characters as typed; full-width forms are understood when the
        // command reads them, not rewritten in the box.
        QCOMPARE(input->text(), typed);

        const auto seen = runDismissingBoxes([&] { QTest::mouseClick(&commandOf(*window, page), Qt::LeftButton); });
        const QString shown = seen.empty() ? QString() : seen[0].text;
        // Only shown, the first text, is compared below, so a second box has to be ruled out here.
        // The description names the form that was typed, since one row runs several.
        QVERIFY2(seen.size() <= 1, qPrintable(typed));
        QCOMPARE(shown, message);
        QCOMPARE(outcomeOf(*window, page), outcome);
    }
}

// This generates main with the application object that widgets and the clipboard need. The include
// after it supplies the meta-object code for a Q_OBJECT class declared in a .cpp file, without
// which the test would not link.
QTEST_MAIN(BadInputTest)
#include "tst_badinput.moc"
