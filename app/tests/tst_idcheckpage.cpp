// Page "身份证校验码" on the real widgets: the check command from the button and from Enter, its
// message box and "?", the button's face under the mouse, and the help text.

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include "app/tabcontrol.hpp"
#include "idcheck/engine/checkcode.hpp"
#include "idcheck/idcheckpage.hpp"
#include "support/guitest.hpp"

using namespace karvelo;
using namespace karvelo::app;
using namespace karvelo::app::test;
using karvelo::idcheck::IdCheckPage;
using namespace karvelo::idcheck::engine;

namespace {

// Drives the identity-number page of a real window and reads the outcome back from its widgets.
// Each test builds its own window, fetches controls by their ids, acts on them by mouse, by key or
// through the page's command, and then compares texts or colours. The tests of the button's colour
// also depend on the shared state of the random generator: they seed it, take the expected draw
// and seed it again before the press.
QColor faceOf(MainWindow& window)
{
    return control<QPushButton>(window, IdCheckPage::身份证Command1).palette().color(QPalette::Button);
}

// Returns a shown window with tab 2, counted from 0, in front. The caller owns it, and references
// taken from it through control() are good only while it lives.
std::unique_ptr<MainWindow> showCheckPage()
{
    auto window = showWindow();
    clickTab(*window, 2);
    return window;
}

}  // namespace

class IdCheckPageTest : public QObject {
    Q_OBJECT
private slots:
    void startsWithItsPresets();
    void checkCommandWritesTheCharacter_data();
    void checkCommandWritesTheCharacter();
    void failureShowsItsBoxBeforeTheQuestionMark_data();
    void failureShowsItsBoxBeforeTheQuestionMark();
    void enterWithAnyModifierRunsTheCommand_data();
    void enterWithAnyModifierRunsTheCommand();
    void faceTakesARandomColourWhileHeld_data();
    void faceTakesARandomColourWhileHeld();
    // Qt Test ties a table to its test by name alone, so this forwarding slot lends the second
    // test the same rows: left, right and middle.
    void theSecondPressOfADoubleClickColoursTheFace_data() { faceTakesARandomColourWhileHeld_data(); }
    void theSecondPressOfADoubleClickColoursTheFace();
    void keyboardClickKeepsTheFace();
    void helpTextIsCharacterForCharacter();
};

void IdCheckPageTest::startsWithItsPresets()
{
    auto window = showCheckPage();
    auto& number = control<QLineEdit>(*window, IdCheckPage::身份证Text1);
    QCOMPARE(number.text().size(), 17);
    QCOMPARE(number.maxLength(), 18);
    QCOMPARE(number.geometry(), QRect(30, 63, 163, 21));
    auto& result = control<QLabel>(*window, IdCheckPage::身份证Label3);
    QCOMPARE(result.text(), QStringLiteral("?"));
    QCOMPARE(result.font().pointSizeF(), 80.25);
    QCOMPARE(result.palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QCOMPARE(control<QLabel>(*window, IdCheckPage::身份证Label2).font().pointSizeF(), 12.0);
    QCOMPARE(control<QLabel>(*window, IdCheckPage::身份证Label1).text(), QStringLiteral("的最后一位是"));
    auto& button = control<QPushButton>(*window, IdCheckPage::身份证Command1);
    QCOMPARE(button.toolTip(), QStringLiteral("也可按回车键执行"));
    QCOMPARE(faceOf(*window), QColor(224, 224, 224));
}

// The weighted sum of the first 17 digits, modulo 11, picks the character. All zeros leave 0,
// which stands for 1; a lone 1 in the last place has weight 2, and 2 stands for X.
void IdCheckPageTest::checkCommandWritesTheCharacter_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("check");
    QTest::newRow("seventeen zeros") << "00000000000000000"
                                     << "1";
    QTest::newRow("sixteen zeros and a one") << "00000000000000001"
                                             << "X";
    QTest::newRow("eighteenth character ignored") << "000000000000000019"
                                                  << "X";
    QTest::newRow("standard example, complete") << "11010519491231002X"
                                                << "X";
}

void IdCheckPageTest::checkCommandWritesTheCharacter()
{
    QFETCH(QString, number);
    QFETCH(QString, check);
    auto window = showCheckPage();
    control<QLineEdit>(*window, IdCheckPage::身份证Text1).setText(number);
    QTest::mouseClick(&control<QPushButton>(*window, IdCheckPage::身份证Command1), Qt::LeftButton);
    QCOMPARE(control<QLabel>(*window, IdCheckPage::身份证Label3).text(), check);
}

void IdCheckPageTest::failureShowsItsBoxBeforeTheQuestionMark_data()
{
    // The first two rows fail by their length. The other two have the full 17 characters, so only
    // the letter or the blank inside can make them fail.
    QTest::addColumn<QString>("number");
    QTest::newRow("empty") << "";
    QTest::newRow("older 15-digit form") << "110105491231002";
    QTest::newRow("letter X inside") << "1101051949123X002";
    QTest::newRow("blank inside") << "11010519 91231002";
}

void IdCheckPageTest::failureShowsItsBoxBeforeTheQuestionMark()
{
    QFETCH(QString, number);
    auto window = showCheckPage();
    auto& box = control<QLineEdit>(*window, IdCheckPage::身份证Text1);
    auto& result = control<QLabel>(*window, IdCheckPage::身份证Label3);
    // A good number goes first because the label starts out as "?". Only with X in it can the test
    // tell the old result from the one that the failure writes.
    box.setText(QStringLiteral("00000000000000001"));
    window->idCheckPage().checkCommand();
    QCOMPARE(result.text(), QStringLiteral("X"));
    box.setText(number);
    QString resultWhileBoxOpen;
    // The second callback reads the label while the box is still open, which fixes the order: X
    // until the box is dismissed, "?" only afterwards.
    const auto seen =
        runDismissingBoxes([&] { window->idCheckPage().checkCommand(); }, [&] { resultWhileBoxOpen = result.text(); });
    QCOMPARE(seen.size(), std::size_t(1));
    QCOMPARE(seen[0].text, QStringLiteral("运行错误！请检查输入。"));
    QCOMPARE(seen[0].title, QStringLiteral("求身份证校验码"));
    QCOMPARE(seen[0].icon, QMessageBox::Critical);
    QCOMPARE(resultWhileBoxOpen, QStringLiteral("X"));
    QCOMPARE(result.text(), QStringLiteral("?"));
    QCOMPARE(box.text(), number);
}

void IdCheckPageTest::enterWithAnyModifierRunsTheCommand_data()
{
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << Qt::KeyboardModifiers() << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << Qt::KeyboardModifiers(Qt::KeypadModifier) << int(Qt::Key_Enter);
    QTest::newRow("Shift+Enter") << Qt::KeyboardModifiers(Qt::ShiftModifier) << int(Qt::Key_Return);
    QTest::newRow("Ctrl+Enter") << Qt::KeyboardModifiers(Qt::ControlModifier) << int(Qt::Key_Return);
    QTest::newRow("Alt+Enter") << Qt::KeyboardModifiers(Qt::AltModifier) << int(Qt::Key_Return);
}

void IdCheckPageTest::enterWithAnyModifierRunsTheCommand()
{
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, key);
    auto window = showCheckPage();
    auto& box = control<QLineEdit>(*window, IdCheckPage::身份证Text1);
    // With the weights, seventeen ones sum to 100, and 100 modulo 11 is 1, which stands for 0. The
    // label starts as "?", so 0 proves that the key ran the command.
    box.setText(QStringLiteral("11111111111111111"));
    box.setFocus();
    QTest::keyClick(&box, Qt::Key(key), modifiers);
    QCOMPARE(control<QLabel>(*window, IdCheckPage::身份证Label3).text(), QStringLiteral("0"));
}

void IdCheckPageTest::faceTakesARandomColourWhileHeld_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left") << Qt::LeftButton;
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

void IdCheckPageTest::faceTakesARandomColourWhileHeld()
{
    QFETCH(Qt::MouseButton, button);
    auto window = showCheckPage();
    auto& face = control<QPushButton>(*window, IdCheckPage::身份证Command1);
    // Working out the expected colour uses up one draw. Seeding again with the same number puts
    // the generator back, so that the press draws the same value and not the one after it.
    rt::seed(12345.5f);
    const std::int32_t expected = randomFaceValue(rt::nextRandom());
    rt::seed(12345.5f);
    QTest::mousePress(&face, button);
    // Red is the lowest byte, then green, then blue: 0x00FF8040 would give red 64, green 128 and
    // blue 255. The shifts bind tighter than the masks.
    QCOMPARE(faceOf(*window), QColor(expected & 0xFF, expected >> 8 & 0xFF, expected >> 16 & 0xFF));
    QTest::mouseRelease(&face, button);
    QCOMPARE(faceOf(*window), QColor(192, 192, 192));
}

// Qt delivers the second press of a double-click as a double-click event: it is a press all the same.
void IdCheckPageTest::theSecondPressOfADoubleClickColoursTheFace()
{
    QFETCH(Qt::MouseButton, button);
    auto window = showCheckPage();
    auto& face = control<QPushButton>(*window, IdCheckPage::身份证Command1);
    QTest::mouseClick(&face, button);
    QCOMPARE(faceOf(*window), QColor(192, 192, 192));
    // Seeding has to wait until the first click is over, since the press of that click takes a
    // draw too.
    rt::seed(777.25f);
    const std::int32_t expected = randomFaceValue(rt::nextRandom());
    rt::seed(777.25f);
    const QPointF centre = QRectF(face.rect()).center();
    // Sent by hand, so that the second press arrives alone and the colour can be read before the
    // release. sendEvent returns after delivery, so the event can live on the stack.
    QMouseEvent secondPress(QEvent::MouseButtonDblClick, centre, face.mapToGlobal(centre), button, button, {});
    QApplication::sendEvent(&face, &secondPress);
    QCOMPARE(faceOf(*window), QColor(expected & 0xFF, expected >> 8 & 0xFF, expected >> 16 & 0xFF));
    QTest::mouseRelease(&face, button);
    QCOMPARE(faceOf(*window), QColor(192, 192, 192));
}

void IdCheckPageTest::keyboardClickKeepsTheFace()
{
    auto window = showCheckPage();
    auto& face = control<QPushButton>(*window, IdCheckPage::身份证Command1);
    control<QLineEdit>(*window, IdCheckPage::身份证Text1).setText(QStringLiteral("00000000000000000"));
    face.setFocus();
    // Space works the button without any mouse press: the check runs and writes 1 for the zeros,
    // while the face keeps its starting grey of 224.
    QTest::keyClick(&face, Qt::Key_Space);
    QCOMPARE(control<QLabel>(*window, IdCheckPage::身份证Label3).text(), QStringLiteral("1"));
    QCOMPARE(faceOf(*window), QColor(224, 224, 224));
}

void IdCheckPageTest::helpTextIsCharacterForCharacter()
{
    MainWindow window;
    // The window is not shown here, so the text must be in place when the constructor returns. The
    // four leading blanks and the one ASCII question mark count in the comparison.
    QCOMPARE(control<QPlainTextEdit>(window, IdCheckPage::Text4).toPlainText(),
             QStringLiteral("    15位身份证号码转成18位身份证号码的过程是在年份前加上19，在末位加了个校验码，"
                            "用于校验数据的正确性。面对一大堆身份证号码怎样确保它是正确的?可通过使用此程序计算出"
                            "校验码，看前后是否一致。"));
}

QTEST_MAIN(IdCheckPageTest)
#include "tst_idcheckpage.moc"
