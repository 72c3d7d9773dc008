/*
 * Turns error kinds and values into the words of a Finding; texts and single characters share one
 * quoted, escaped form.
 */
#include "fuzz/properties/outcome.hpp"

#include <cstdio>

#include "fuzz/properties/fuzzinput.hpp"

namespace karvelo::fuzz {

const char* nameOf(rt::ErrorKind kind)
{
    switch (kind) {
        case rt::ErrorKind::TypeMismatch: return "TypeMismatch";
        case rt::ErrorKind::Overflow: return "Overflow";
        case rt::ErrorKind::InvalidArgument: return "InvalidArgument";
    }
    return "unknown kind";
}

std::string show(double value)
{
    char digits[40];
    std::snprintf(digits, sizeof digits, "%.17g", value);
    return digits;
}

std::string show(std::int64_t value)
{
    return std::to_string(value);
}

std::string show(rt::TextView text)
{
    return concat("\"", readable(text), "\"");
}

std::string show(char16_t unit)
{
    // The view points at the parameter itself, which outlives the call because the text is built
    // before returning.
    return show(rt::TextView(&unit, 1));
}

}  // namespace karvelo::fuzz
