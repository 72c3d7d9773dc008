#pragma once
// The event-wiring table: every (control, event) pair of the window that has a handler, and the
// one place where handlers are attached.

#include <string_view>

namespace karvelo {

class MainWindow;

enum class Event { Click, GotFocus, KeyPress, KeyDown, MouseDown, MouseUp };

struct EventArgs {
    int index = -1;   // the member of a control array, -1 for a single control
    int keyCode = 0;  // KeyPress: the character typed; KeyDown: the key (13 for Enter)
    int shift = 0;    // KeyDown, MouseDown, MouseUp: 1 Shift, 2 Ctrl, 4 Alt
    int button = 0;   // MouseDown, MouseUp: 1 left, 2 right, 4 middle
};

using Handler = void (*)(MainWindow& window, const EventArgs& args);

struct WiringRow {
    std::u16string_view control;  // every member of an array of that name
    Event event;
    Handler handler;
};

void attachHandlers(MainWindow& window);

}  // namespace karvelo
