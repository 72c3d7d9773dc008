// Page "因式分解" on the real widgets: the worked examples typed and run from the button and from
// Enter, and the error path that leaves the result box as it was.

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include "app/tabcontrol.hpp"
#include "primes/factorpage.hpp"
#include "support/guitest.hpp"

using namespace karvelo;
using namespace karvelo::app;
using namespace karvelo::app::test;
using karvelo::primes::FactorPage;

// Runs the factor command in three ways: by its button, by Enter in the input box and by calling
// factorCommand() directly. Each test has its own window and starts from the input "100" with an
// empty result. Numbers without a factorisation, such as 0 and 1, still get a line in the result
// box; only input the command rejects opens a message box.
class FactorPageTest : public QObject {
    Q_OBJECT
private slots:
    void startsWithItsPresets();
    void workedExamples_data();
    void workedExamples();
    void enterInTheInputBoxRunsTheCommand();
    void badInputKeepsTheResult_data();
    void badInputKeepsTheResult();
};

void FactorPageTest::startsWithItsPresets()
{
    auto window = showWindow();
    auto& input = control<QLineEdit>(*window, FactorPage::因式分解Text1);
    QCOMPARE(input.text(), QStringLiteral("100"));
    // Nine digits make 999999999 the largest whole number that can be typed, which the table of
    // examples uses as its upper end.
    QCOMPARE(input.maxLength(), 9);
    QCOMPARE(input.font().pointSizeF(), 10.5);
    auto& result = control<QPlainTextEdit>(*window, FactorPage::因式分解Text2);
    QCOMPARE(result.toPlainText(), QString());
    QVERIFY(result.isReadOnly());
    QCOMPARE(result.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(control<QPushButton>(*window, FactorPage::因式分解).geometry(), QRect(334, 49, 61, 23));
}

void FactorPageTest::workedExamples_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("line");
    QTest::newRow("initial input") << "100"
                                   << "100=2×2×5×5";
    QTest::newRow("prime") << "101"
                           << "101是质数";
    QTest::newRow("zero") << "0"
                          << "0无效";
    QTest::newRow("one") << "1"
                         << "1无效";
    QTest::newRow("two") << "2"
                         << "2是质数";
    QTest::newRow("three") << "3"
                           << "3是质数";
    QTest::newRow("four") << "4"
                          << "4=2×2";
    QTest::newRow("repeated factor") << "8"
                                     << "8=2×2×2";
    QTest::newRow("three primes") << "1001"
                                  << "1001=7×11×13";
    // 65536 is 2 to the 16th, so the expected line is built from sixteen twos instead of being
    // written out.
    QTest::newRow("power of two") << "65536"
                                  << "65536=" + QStringList(16, "2").join("×");
    QTest::newRow("largest the box holds") << "999999999"
                                           << "999999999=3×3×3×3×37×333667";
    // The slow case for trial division: no divisor turns up before the square root, about 31,623.
    QTest::newRow("largest prime the box holds") << "999999937"
                                                 << "999999937是质数";
    QTest::newRow("two large primes") << "123456789"
                                      << "123456789=3×3×3607×3803";
    // This row and the next leave a prime after the 2 is divided out, one just above 10,000,000
    // (10000019) and one just below it (9999991). Both must be printed as a single factor.
    QTest::newRow("prime cofactor above the threshold") << "20000038"
                                                        << "20000038=2×10000019";
    QTest::newRow("prime cofactor below the threshold") << "19999982"
                                                        << "19999982=2×9999991";
    // After the 2, the rest is 10007×10009, with no divisor below 10007. It must be split and not
    // taken for a prime.
    QTest::newRow("composite cofactor") << "200320126"
                                        << "200320126=2×10007×10009";
    // The same product without the small factor. Its square root is about 10,008, so the search
    // has to run almost to the end to find 10007; stopping sooner would report a prime.
    QTest::newRow("no factor before the shortcut") << "100160063"
                                                   << "100160063=10007×10009";
    // 12.5 is rounded to the even neighbour 12, not up to 13. The result names the rounded number,
    // while the input box keeps "12.5" as typed.
    QTest::newRow("fraction, ties to even") << "12.5"
                                            << "12=2×2×3";
}

void FactorPageTest::workedExamples()
{
    QFETCH(QString, typed);
    QFETCH(QString, line);
    auto window = showWindow();
    QTabBar* bar = window->tabControl().tabBar();
    bar->setCurrentIndex(1);
    auto& input = control<QLineEdit>(*window, FactorPage::因式分解Text1);
    // Without this the typed digits would be added to the preset "100", and the limit of nine
    // would cut off the rest.
    input.clear();
    QTest::keyClicks(&input, typed);
    QTest::mouseClick(&control<QPushButton>(*window, FactorPage::因式分解), Qt::LeftButton);
    QCOMPARE(control<QPlainTextEdit>(*window, FactorPage::因式分解Text2).toPlainText(), line);
    QCOMPARE(input.text(), typed);
}

void FactorPageTest::enterInTheInputBoxRunsTheCommand()
{
    auto window = showWindow();
    window->tabControl().tabBar()->setCurrentIndex(1);
    auto& input = control<QLineEdit>(*window, FactorPage::因式分解Text1);
    input.setFocus();
    // Key_Enter is the key on the number pad, distinct from Key_Return. The preset 100 is factored
    // without the button being touched.
    QTest::keyClick(&input, Qt::Key_Enter);
    QCOMPARE(control<QPlainTextEdit>(*window, FactorPage::因式分解Text2).toPlainText(), QStringLiteral("100=2×2×5×5"));
}

// "-100" is here beside "-1" because its digits alone would factor well, so the sign itself must
// be refused. "12,5" fails although "12.5" is accepted: only the point is a decimal separator.
void FactorPageTest::badInputKeepsTheResult_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("negative") << "-1";
    QTest::newRow("negative composite") << "-100";
    QTest::newRow("empty") << "";
    QTest::newRow("letters") << "abc";
    QTest::newRow("blanks only") << "   ";
    QTest::newRow("decimal comma") << "12,5";
}

void FactorPageTest::badInputKeepsTheResult()
{
    QFETCH(QString, typed);
    auto window = showWindow();
    // A good run first, so that the result box holds a line. Against an empty box, a command that
    // cleared it on failure would go unnoticed.
    window->factorPage().factorCommand();
    auto& input = control<QLineEdit>(*window, FactorPage::因式分解Text1);
    input.setText(typed);
    const auto seen = runDismissingBoxes([&] { window->factorPage().factorCommand(); });
    QCOMPARE(seen.size(), std::size_t(1));
    QCOMPARE(seen[0].text, QStringLiteral("输入的数据不正确！"));
    QCOMPARE(seen[0].title, QStringLiteral("Karvelo"));
    QCOMPARE(seen[0].icon, QMessageBox::Critical);
    // Unlike the date page, which resets its unreached results to "?", a failure here leaves the
    // previous answer standing, and the rejected text stays in the input box to be corrected.
    QCOMPARE(control<QPlainTextEdit>(*window, FactorPage::因式分解Text2).toPlainText(), QStringLiteral("100=2×2×5×5"));
    QCOMPARE(input.text(), typed);
}

QTEST_MAIN(FactorPageTest)
#include "tst_factorpage.moc"
