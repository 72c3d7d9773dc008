/*
 * Shows the check character for the number in a text box, and recolours the button while it is
 * pressed. Constant tables describe the controls and bind their events to methods; the widgets
 * must exist before the constructor runs, since it looks them up by name and then attaches the
 * handlers. A click or Enter passes the typed text to the engine and puts the answer, or "?" after
 * an error, into the result label. The page keeps nothing but references to the window and its
 * widgets.
 */
#include "idcheck/idcheckpage.hpp"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "idcheck/engine/checkcode.hpp"
#include "ui/announce.hpp"
#include "ui/captionfit.hpp"
#include "ui/colours.hpp"
#include "ui/controlregistry.hpp"
#include "ui/events.hpp"
#include "ui/messagebox.hpp"
#include "ui/qtext.hpp"

namespace karvelo::idcheck {

// A page is built of the ui layer's records and services.
using namespace ui;

namespace {

// The sample number is made up: region 990000 belongs to no place, so it is nobody's number.
constexpr ControlRecord kControls[] = {
    {.kind = ControlKind::Label,
     .id = IdCheckPage::身份证Label2,
     .page = 2,
     .place = {495, 450, 1215, 240},
     .text = u"身份证号码",
     .fontPoints = 12,
     .foreColour = kNavy,
     .backColour = kSystemWindowBackground,
     .flags = kAutoSize | kCentred,
     .tabIndex = 15,
     .labelFor = IdCheckPage::身份证Text1},
    {.kind = ControlKind::TextBox,
     .id = IdCheckPage::身份证Text1,
     .page = 2,
     .place = {450, 945, 2445, 315},
     .text = u"99000019491001001",
     .fontPoints = 10.5,
     .foreColour = kBlack,
     .maxLength = 18,
     .tabIndex = 12,
     .accessibleName = u"身份证号码"},
    {.kind = ControlKind::Label,
     .id = IdCheckPage::身份证Label1,
     .page = 2,
     .place = {1470, 1425, 1455, 240},
     .text = u"的最后一位是",
     .fontPoints = 12,
     .foreColour = kNavy,
     .backColour = kSystemWindowBackground,
     .flags = kAutoSize | kCentred,
     .tabIndex = 16},
    {.kind = ControlKind::Label,
     .id = IdCheckPage::身份证Label3,
     .page = 2,
     .place = {4350, 915, 840, 1635},
     .text = u"?",
     .fontPoints = 80.25,
     .foreColour = kBlue,
     .backColour = kSystemWindowBackground,
     .flags = kAutoSize | kCentred | kBorder,
     .tabIndex = 14,
     .accessibleName = u"校验码"},
    {.kind = ControlKind::CommandButton,
     .id = IdCheckPage::身份证Command1,
     .page = 2,
     .place = {1890, 2175, 915, 345},
     .text = u"计算",
     .backColour = kLightGrey,
     .flags = kGraphical,
     .toolTip = u"也可按回车键执行",
     .tabIndex = 13},
    {.kind = ControlKind::TextBox,
     .id = IdCheckPage::Text4,
     .page = 2,
     .place = {525, 3390, 5505, 915},
     .foreColour = kBlue,
     .flags = kMultiLine | kLocked,
     .tabIndex = 36,
     .accessibleName = u"身份证校验码说明"},
};

// The events the page handles, each bound to the method that handles it.
constexpr EventRow<IdCheckPage> kEvents[] = {
    {IdCheckPage::身份证Command1, Event::Click, [](IdCheckPage& page, const EventArgs&) { page.checkCommand(); }},
    {IdCheckPage::身份证Command1, Event::MouseDown, [](IdCheckPage& page, const EventArgs&) { page.randomFace(); }},
    {IdCheckPage::身份证Command1, Event::MouseUp, [](IdCheckPage& page, const EventArgs&) { page.greyFace(); }},
    {IdCheckPage::身份证Text1, Event::KeyDown,
     [](IdCheckPage& page, const EventArgs& e) {
         // KeyDown comes for other keys too, so without this test each typed digit would start a
         // check, and a short number would raise the message box.
         if (e.keyCode == kEnterKey) page.checkCommand();
     }},
};

// The 15-digit form is refused by the engine, so the reader has to insert the 19 described here:
// 110105491231002 becomes 11010519491231002, whose check character is "X".
constexpr std::u16string_view kHelpText =
    u"    15位身份证号码转成18位身份证号码的过程是在年份前加上19，在末位加了个校验码，用于校验数据的正确性。"
    u"面对一大堆身份证号码怎样确保它是正确的?可通过使用此程序计算出校验码，看前后是否一致。";

}  // namespace

std::span<const ControlRecord> IdCheckPage::controls()
{
    return kControls;
}

// The constructor attaches this same table, so a row added to it takes effect without further
// wiring.
std::span<const EventRow<IdCheckPage>> IdCheckPage::events()
{
    return kEvents;
}

// The window and the widgets are held by reference and must outlive the page. Handlers are
// attached last, when the references they work through are bound.
IdCheckPage::IdCheckPage(QWidget& window, const ControlRegistry& controls)
    : window_(window),
      number_(controls.get<QLineEdit>(身份证Text1)),
      result_(controls.get<QLabel>(身份证Label3)),
      button_(controls.get<QPushButton>(身份证Command1)),
      help_(controls.get<QPlainTextEdit>(Text4))
{
    attachHandlers(controls, *this, kEvents);
}

void IdCheckPage::load()
{
    // The record of Text4 has no text, so the box gets its content here; a second call just sets
    // the same text again.
    help_.setPlainText(toQString(kHelpText));
}

// Turns the engine's exception into "?", so that callers need no handler for rt::Error. An empty
// box, a number under 17 characters or a letter among the first 17 ends up there.
rt::Text IdCheckPage::求校验码(rt::TextView number)
{
    try {
        return rt::Text(1, engine::checkCharacter(number));
    } catch (const rt::Error&) {
        messageBox(&window_, kRunError, MessageIcon::Critical, u"求身份证校验码");
        return u"?";
    }
}

// The text goes on untrimmed, so a leading blank counts as the first character and is refused. The
// sample 99000019491001001 sums to 220, which is 0 mod 11, and shows "1".
void IdCheckPage::checkCommand()
{
    const rt::Text check = 求校验码(toText(number_.text()));
    result_.setText(toQString(check));
    // This has to follow setText, as the size is taken from the new caption.
    fitToCaption(result_);  // 身份证Label3 sizes itself to its caption
    // A failure has spoken through its message box; "?" tells a listener nothing more.
    if (check != u"?") announce(result_, result_.accessibleName(), result_.text());
}

void IdCheckPage::randomFace()
{
    // −1 (a random number below 2^−25) is no colour: the face then shows black, the nearest one.
    const std::int32_t value = engine::randomFaceValue(rt::nextRandom());
    // With negatives handled, the cast keeps the value: 0.5 gives 8388607, which is red 255, green
    // 255, blue 127.
    setFace(value < 0 ? kBlack : static_cast<Colour>(value));
}

// The colour before the press is not remembered: from the first release on the face rests in
// kGrey, while the control record starts it with kLightGrey.
void IdCheckPage::greyFace()
{
    setFace(kGrey);
}

void IdCheckPage::setFace(Colour colour)
{
    // palette() gives a copy, so the change shows only once it is set back; starting from the copy
    // keeps the other colours. This setColor covers the active, inactive and disabled states
    // alike.
    QPalette palette = button_.palette();
    palette.setColor(QPalette::Button, toQColor(colour));
    button_.setPalette(palette);
}

}  // namespace karvelo::idcheck
