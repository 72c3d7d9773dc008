#pragma once
// The event-wiring table: every (control, event) pair of the window that has a handler, and the
// one place where handlers are attached. A row names its control by the constant its page
// declares; the window's ControlRegistry gives the widgets built for that name.

#include <span>

#include "ui/controlrecord.hpp"

namespace karvelo::app {

class MainWindow;

enum class Event { Click, GotFocus, KeyPress, KeyDown, MouseDown, MouseUp };

struct EventArgs {
    int index = -1;   // the member of a control array, -1 for a single control
    int keyCode = 0;  // KeyPress: the character typed; KeyDown: the key (13 for Enter)
};

using Handler = void (*)(MainWindow& window, const EventArgs& args);

struct WiringRow {
    ui::ControlName control;  // a single control, or every member of an array of that name
    Event event;
    Handler handler;
};

// The window's table. The main window's Load and KeyPress are not in it: the window runs them.
std::span<const WiringRow> wiringTable();

// Attaches every row's handler to the widgets that window.controls() holds for the row's control:
// the control itself, or each member of the array with its index. The rows must outlive the
// window. A row that names no control of the window, or a Click row whose control is no button,
// is a fault of the table: std::logic_error, at start-up.
void attachHandlers(MainWindow& window, std::span<const WiringRow> rows = wiringTable());

}  // namespace karvelo::app
