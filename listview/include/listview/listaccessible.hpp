#pragma once
// Screen readers read the list view as a read-only, multi-line text: its characters, rows, words,
// caret and selection, served range by range from the view's bytes.

namespace karvelo {

// Gives every ListView its accessible interface; calling it again changes nothing.
void installListAccessible();

}  // namespace karvelo
