#pragma once
// The run-time services every page stands on: conversions between text, numbers and dates,
// rounding, powers, the clock, the random-number generator and text slicing.
// Plain C++ without Qt. Texts are UTF-16, as a text box holds them; every failure is an rt::Error.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace karvelo::rt {

using Text = std::u16string;
using TextView = std::u16string_view;

// ---- Errors ---------------------------------------------------------------------------------

enum class ErrorKind {
    TypeMismatch,     // a text that is empty or names no number or date
    Overflow,         // a result outside its type's range (dates: outside 100-01-01 .. 9999-12-31)
    InvalidArgument,  // e.g. a negative base with a fractional exponent
};

class Error : public std::runtime_error {
public:
    explicit Error(ErrorKind kind);
    ErrorKind kind() const noexcept { return kind_; }

private:
    ErrorKind kind_;
};

// ---- Full-width and typographic forms ---------------------------------------------------------
// A Chinese input method in full-width mode types "－５", "２．５" and "２００８／４／２５"; a text set
// in type writes "−10" with U+2212 MINUS SIGN. Every reader of numbers and dates below reads such a
// text as its ASCII twin: the full-width forms U+FF01..U+FF5E as U+0021..U+007E, the ideographic
// space U+3000 as a blank, U+2212 as "-". It gives what the ASCII text gives, and refuses what
// that is refused for.

// The text with those units replaced by their ASCII twins, one unit for one: as long as the text.
Text asciiTwins(TextView text);

// ---- Numbers from text ----------------------------------------------------------------------
// Blanks around the number, one sign, digits with one decimal point ".", an exponent (e/E, sign,
// digits); each unit may be its full-width or typographic form (asciiTwins).

double numberFromText(TextView text);         // TypeMismatch, Overflow (|value| beyond double)
std::int32_t integerFromText(TextView text);  // numberFromText, then roundToInt32

// ---- Rounding: nearest, ties to even; NaN or a result out of the type is an Overflow ---------

std::int32_t roundToInt32(double value);
std::int16_t roundToInt16(double value);
std::uint8_t roundToUInt8(double value);

// ---- Texts of values --------------------------------------------------------------------------

Text textOfInteger(std::int64_t value);  // "-" before a negative, no blank
Text textOfNumber(double value);         // at most 15 significant digits, no trailing zeros

// ---- Dates ----------------------------------------------------------------------------------
// A date is an OLE Automation date: days since 1899-12-30, the fraction the time of day. Before
// that day the whole part is negative and the fraction still counts forward from midnight:
// -1.25 is 1899-12-29 06:00.

// Valid dates lie strictly between these two values: -657434.75 is 100-01-01 18:00,
// 2958465.75 is 9999-12-31 18:00.
inline constexpr double kDateLowerBound = -657435.0;
inline constexpr double kDateUpperBound = 2958466.0;

struct CivilDateTime {
    int year;    // 100 .. 9999
    int month;   // 1 .. 12
    int day;     // 1 .. 31
    int hour;    // 0 .. 23
    int minute;  // 0 .. 59
    int second;  // 0 .. 59
};

// The value itself; Overflow outside the date range, and for a value whose time rounds to the
// second into 10000-01-01.
double dateFromNumber(double value);
double dateFromCivil(const CivilDateTime& civil);  // Overflow outside the range, TypeMismatch for
                                                   // a day that does not exist (2008-2-30)
// The time is rounded to the nearest second, half a second up (into the next day from
// 23:59:59.5), judged on the day's fraction × 86400 as a double: a time typed as a decimal
// that means a whole half second rounds up as written. Overflow outside the range.
CivilDateTime civilOfDate(double date);

// "2008年4月25日", "2008-4-25", "2008/4/25", each with an optional time " H:mm[:ss]"; and a text
// that is just a number is that number as a date value ("10" is ten days). Blanks around and the
// full-width and typographic forms (asciiTwins) are allowed; the year is written in 3 or 4
// digits, 100 .. 9999. A date that does not exist (2008-2-30) is a TypeMismatch, a number
// outside the date range an Overflow.
double dateFromText(TextView text);
// "2008-4-25", the year always in four digits ("0100-1-1"), with " H:mm:ss" added when the time
// rounded to the second is not midnight ("2008-4-23 12:00:00"). dateFromText reads it back.
Text textOfDate(double date);
// 1 (Monday) .. 7 (Sunday) of the date that the text names, read as by dateFromText.
int weekday(TextView text);

// ---- Arithmetic -------------------------------------------------------------------------------

// base raised to exponent; InvalidArgument for a negative base with a fractional exponent and
// for zero raised to a negative power, Overflow for a result beyond double.
double power(double base, double exponent);

// ---- Clock and random numbers -----------------------------------------------------------------

double timeOfDay();  // a date value on day 0: the local time of day in whole seconds
float timer();       // local seconds since midnight, with a fraction
void seed(float value);
float nextRandom();  // [0, 1), from the one generator of the program

// ---- Text slicing (UTF-16 code units, as a text box counts them) ------------------------------

Text leftPart(TextView text, std::int32_t count);         // first count units, all if shorter;
                                                          // InvalidArgument for count < 0
Text oneCharacter(TextView text, std::int32_t position);  // position from 1; empty past the end;
                                                          // InvalidArgument for position < 1
std::int32_t length(TextView text);

}  // namespace karvelo::rt
