/*
 * Shows the factorization of a typed number as one line of text. Two constant tables describe the
 * page: kControls lists its widgets, and kEvents ties the button's click and the Enter key to
 * factorCommand. The widgets must exist before the constructor runs, since it looks them up by the
 * names the records carry.
 */
#include "primes/factorpage.hpp"

#include <QLineEdit>
#include <QPlainTextEdit>

#include "primes/engine/factorization.hpp"
#include "ui/announce.hpp"
#include "ui/colours.hpp"
#include "ui/controlregistry.hpp"
#include "ui/events.hpp"
#include "ui/messagebox.hpp"
#include "ui/qtext.hpp"

namespace karvelo::primes {

// A page is built of the ui layer's records and services.
using namespace ui;

namespace {

// Nine digits at most can be typed, so the largest plain number is 999,999,999, below the 32-bit
// limit of 2,147,483,647.
constexpr ControlRecord kControls[] = {
    {.kind = ControlKind::TextBox,
     .id = FactorPage::因式分解Text1,
     .page = 1,
     .place = {450, 760, 1395, 315},
     .text = u"100",
     .fontPoints = 10.5,
     .maxLength = 9,
     .tabIndex = 8,
     .accessibleName = u"要分解的整数"},
    {.kind = ControlKind::CommandButton,
     .id = FactorPage::因式分解,
     .page = 1,
     .place = {5010, 740, 915, 345},
     .text = u"因式分解",
     .backColour = kLightGrey,
     .flags = kGraphical,
     .tabIndex = 9},
    {.kind = ControlKind::TextBox,
     .id = FactorPage::因式分解Text2,
     .page = 1,
     .place = {450, 1550, 5535, 1245},
     .fontPoints = 10.5,
     .flags = kMultiLine | kVerticalScrollBar | kLocked,
     .tabIndex = 10,
     .accessibleName = u"分解结果"},
};

// The events the page handles, each bound to the method that handles it.
constexpr EventRow<FactorPage> kEvents[] = {
    {FactorPage::因式分解, Event::Click, [](FactorPage& page, const EventArgs&) { page.factorCommand(); }},
    {FactorPage::因式分解Text1, Event::KeyPress,
     [](FactorPage& page, const EventArgs& e) {
         if (e.keyCode == kEnterKey) page.factorCommand();
     }},
};

}  // namespace

std::span<const ControlRecord> FactorPage::controls()
{
    return kControls;
}

std::span<const EventRow<FactorPage>> FactorPage::events()
{
    return kEvents;
}

FactorPage::FactorPage(QWidget& window, const ControlRegistry& controls)
    : window_(window),
      input_(controls.get<QLineEdit>(因式分解Text1)),
      result_(controls.get<QPlainTextEdit>(因式分解Text2))
{
    // Attached in the body, after the member references are bound, because the handlers use them
    // through this page.
    attachHandlers(controls, *this, kEvents);
}

void FactorPage::factorCommand()
{
    // Parsing and factoring both come before setPlainText, so an rt::Error from either leaves the
    // earlier result on show behind the message box.
    try {
        const std::int32_t n = rt::integerFromText(toText(input_.text()));
        const QString line = toQString(engine::factorizationLine(n));
        result_.setPlainText(line);
        announce(result_, result_.accessibleName(), line);
    } catch (const rt::Error&) {
        messageBox(&window_, kBadInput, MessageIcon::Critical);
    }
}

}  // namespace karvelo::primes
