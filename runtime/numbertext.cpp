// Text-of-integer and text-of-number, written through std::to_chars so that no locale can put
// a comma or a grouping mark into them.

#include <charconv>
#include <cstdint>
#include <string_view>

#include "characters.hpp"
#include "runtime/runtime.hpp"

namespace karvelo::rt {

Text textOfInteger(std::int64_t value)
{
    char digits[24];  // the 20 characters of -9223372036854775808 fit
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    Text text;
    detail::appendAscii(text, std::string_view(digits, static_cast<std::size_t>(end - digits)));
    return text;
}

// As printf's "%.15G" writes it: 15 significant digits without trailing zeros, fixed form for
// decimal exponents -4..14 and otherwise the form 1E+20 / 1.5E-05. Zero of either sign is "0".
// Infinities and NaN, which no caller passes, come out as "INF", "-INF" and "NAN".
Text textOfNumber(double value)
{
    if (value == 0.0) return u"0";
    char digits[32];  // the longest, -1.23456789012345E-308, has 22 characters
    const auto end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 15).ptr;
    Text text;
    for (const char* at = digits; at != end; ++at) {
        // By hand rather than std::toupper, whose result depends on the locale ("i" in Turkish).
        const char unit = *at >= 'a' && *at <= 'z' ? static_cast<char>(*at - 'a' + 'A') : *at;
        text.push_back(static_cast<char16_t>(unit));
    }
    return text;
}

}  // namespace karvelo::rt
