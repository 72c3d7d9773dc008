#pragma once
// The characters the conversions of the run-time services agree on: which units are blanks,
// which are digits, and how ASCII texts made here become UTF-16 texts.

#include <string_view>

#include "runtime/runtime.hpp"

namespace karvelo::rt::detail {

// A blank is the ASCII space or the ideographic space that a Chinese input method types.
constexpr bool isBlank(char16_t unit) noexcept
{
    return unit == u' ' || unit == u'\u3000';
}

// 0..9 for an ASCII digit or a full-width digit (U+FF10..U+FF19), -1 for any other unit.
constexpr int digitValue(char16_t unit) noexcept
{
    if (unit >= u'0' && unit <= u'9') return unit - u'0';
    if (unit >= u'\uFF10' && unit <= u'\uFF19') return unit - u'\uFF10';
    return -1;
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
