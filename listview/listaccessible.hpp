#pragma once
// Screen readers read the list view as a read-only, multi-line text: its characters, rows, words,
// caret and selection, served range by range from the view's bytes. However much a reader asks
// for, an answer holds at most a quarter of a megabyte of the text: a longer range is cut at a
// row, and the whole text, a sentence or a paragraph is read a page at a time.

namespace karvelo::listview {

// Gives every ListView its accessible interface; calling it again changes nothing.
void installListAccessible();

}  // namespace karvelo::listview
