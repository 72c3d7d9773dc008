#pragma once
// Event tables: each page lists, next to its control records, the (control, event) pairs it
// handles and the method each one calls, and attaches them to its own widgets when it is built.
// A row names its control by the constant the page declares; the window's ControlRegistry gives
// the widgets built for that name.

#include <functional>
#include <span>
#include <type_traits>

#include "ui/controlrecord.hpp"

namespace karvelo::ui {

class ControlRegistry;

enum class Event { Click, GotFocus, KeyPress, KeyDown, MouseDown, MouseUp };

inline constexpr int kEnterKey = 13;  // the key code of Enter, in KeyPress and KeyDown alike

struct EventArgs {
    int index = -1;   // the member of a control array, -1 for a single control
    int keyCode = 0;  // KeyPress: the character typed; KeyDown: the key (kEnterKey for Enter)
};

// One row of an owner's table: a single control, or every member of an array of that name.
template <class Owner>
struct EventRow {
    ControlName control;
    Event event;
    void (*handler)(Owner& owner, const EventArgs& args);
};

// Attaches one handler to the widgets that `controls` holds for `control`: the control itself, or
// each member of the array with its index. A name that is no control of the registry, or a Click
// on a control that is no button, is a fault of the table: std::logic_error, at start-up.
void attachHandler(const ControlRegistry& controls, ControlName control, Event event,
                   std::function<void(const EventArgs&)> handler);

// Attaches every row of an owner's table, each calling its handler with `owner`, which must
// outlive the widgets.
template <class Owner>
void attachHandlers(const ControlRegistry& controls, Owner& owner,
                    std::span<const EventRow<std::type_identity_t<Owner>>> rows)
{
    for (const EventRow<Owner>& row : rows) {
        attachHandler(controls, row.control, row.event,
                      [&owner, handler = row.handler](const EventArgs& args) { handler(owner, args); });
    }
}

}  // namespace karvelo::ui
