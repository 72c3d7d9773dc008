#pragma once
// Moves over a UTF-8 text by characters and by words (runs of bytes between blanks), looking only
// at the bytes near the position, and counts UTF-16 units for Qt's character offsets.

#include <cstddef>
#include <string_view>
#include <utility>

namespace karvelo::listview {

// Positions are byte offsets in [0, size] at the start of a character.
std::size_t nextCharacter(std::string_view text, std::size_t at);
std::size_t previousCharacter(std::string_view text, std::size_t at);

// The word holding the byte at `at`, or else the one that ends at `at`; empty at `at` when the
// position is between two blanks.
std::pair<std::size_t, std::size_t> wordAround(std::string_view text, std::size_t at);
std::size_t nextWordStart(std::string_view text, std::size_t at);
std::size_t previousWordStart(std::string_view text, std::size_t at);

// UTF-16 units of the text's characters: what Qt counts as characters.
std::size_t utf16Length(std::string_view text);
// The byte offset after the first `units` UTF-16 units (the text's size when it has fewer).
std::size_t byteOfUtf16(std::string_view text, std::size_t units);

}  // namespace karvelo::listview
