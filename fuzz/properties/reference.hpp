#pragma once
// Independent readings of texts, to compare the run-time conversions with: the grammars matched
// by std::regex on a normalised copy, the values computed by strtod and std::chrono. Only the
// written rules are shared with the code under test, none of its code.

#include <cstddef>
#include <optional>

#include "runtime/runtime.hpp"

namespace karvelo::fuzz {

// Texts longer than this are not read here (std::regex recurses per character); the checks then
// fall back to the properties that need no reference.
inline constexpr std::size_t kLongestReferenceText = 1000;

struct ReferenceNumber {
    enum Kind { NotANumber, TooLarge, Value } kind;
    double value;  // for Value: the correctly rounded value, zero or subnormal when it underflows
};

// The number a text names under the grammar
//     blanks [+|-] (digits [. [digits]] | . digits) [(e|E) [+|-] digits] blanks
// with blanks U+0020/U+3000, and every full-width form (U+FF01..U+FF5E) and U+2212 MINUS SIGN read
// as the ASCII character it stands for. Nothing for a text too long to read.
std::optional<ReferenceNumber> referenceNumber(rt::TextView text);

// The fields of a text shaped as a date, "2008年4月25日", "2008-4-25" or "2008/4/25" (year 100 ..
// 9999 in 3 or 4 digits, month and day in 1 or 2), with an optional time "H:mm" or "H:mm:ss"
// parted from the date by blanks (after 日 the blanks may be left out); blanks around; full-width
// forms and U+2212 as for numbers.
// The fields are as written: whether such a day exists is not checked here.
struct DateShape {
    int year, month, day, hour, minute, second;
};
enum class ShapeReading { NotADate, Date, TooLong };
ShapeReading readDateShape(rt::TextView text, DateShape& shape);

}  // namespace karvelo::fuzz
