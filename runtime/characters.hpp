#pragma once
// The characters the conversions of the run-time services agree on: the ASCII twins that the
// readers see in place of full-width and typographic forms, which units are blanks, which are
// digits, and how ASCII texts made here become UTF-16 texts.

#include <string_view>

#include "runtime/runtime.hpp"

namespace karvelo::rt::detail {

// The ASCII twin of a unit that a Chinese input method in full-width mode types, or that a text
// set in type carries: the full-width forms U+FF01..U+FF5E (！ to ～, digits, signs, point, slash,
// colon and letters among them), the ideographic space U+3000, and U+2212 MINUS SIGN. Every other
// unit is its own twin. One unit for one: a text keeps its length when folded.
constexpr char16_t asciiTwin(char16_t unit) noexcept
{
    if (unit >= u'\uFF01' && unit <= u'\uFF5E') return static_cast<char16_t>(unit - (u'\uFF01' - u'!'));
    if (unit == u'\u3000') return u' ';
    if (unit == u'\u2212') return u'-';
    return unit;
}

// A blank is the ASCII space, or a unit whose twin it is (the ideographic space).
constexpr bool isBlank(char16_t unit) noexcept
{
    return asciiTwin(unit) == u' ';
}

// 0..9 for a digit, ASCII or full-width (U+FF10..U+FF19), -1 for any other unit.
constexpr int digitValue(char16_t unit) noexcept
{
    unit = asciiTwin(unit);
    return unit >= u'0' && unit <= u'9' ? unit - u'0' : -1;
}

// The text without the blanks at its start and end.
constexpr TextView trimBlanks(TextView text) noexcept
{
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Appends an ASCII text unit by unit: every ASCII character is the UTF-16 unit of equal value.
inline void appendAscii(Text& text, std::string_view ascii)
{
    text.append(ascii.begin(), ascii.end());
}

}  // namespace karvelo::rt::detail
