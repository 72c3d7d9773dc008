#pragma once
// What screen readers see of a SingleLineBox (see singlelinebox.hpp).

namespace karvelo::ui {

// Gives every SingleLineBox its accessible interface; calling it again changes nothing.
void installBoxAccessible();

}  // namespace karvelo::ui
