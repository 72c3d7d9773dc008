#pragma once
// The properties of date-from-text, text-of-date, weekday and the weekday names.

#include "fuzz/properties/fuzzinput.hpp"
#include "fuzz/properties/outcome.hpp"
#include "runtime/runtime.hpp"

namespace karvelo::fuzz {

// date-from-text gives the date a date-shaped text names (TypeMismatch for a day or time that
// does not exist), the value of a number within the date range (Overflow outside it) and
// TypeMismatch for anything else; and every date it gives survives checkDateOfValue.
Finding checkDateFromText(rt::TextView text);

// For a value within the date range: civil-of-date gives the day and second computed here with
// std::chrono; text-of-date writes them as "2008-4-25" or "2008-4-25 6:05:09"; date-from-text
// reads that text back to the same second; weekday and the weekday names agree with
// std::chrono. Outside the range every one of them is an Overflow.
Finding checkDateOfValue(double date);

// The fuzz inputs: a text; or a mode byte, then a double as it comes (mode 0), a day of the
// range with a fraction (mode 1), or a day with a time just around a half second (mode 2).
Finding checkDateFromTextInput(Bytes bytes);
Finding checkDateRoundTripInput(Bytes bytes);

}  // namespace karvelo::fuzz
