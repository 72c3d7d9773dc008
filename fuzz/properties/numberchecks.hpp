#pragma once
// The properties of integer-from-text, number-from-text and text-of-number.

#include "fuzz/properties/fuzzinput.hpp"
#include "fuzz/properties/outcome.hpp"
#include "runtime/runtime.hpp"

namespace karvelo::fuzz {

// integer-from-text agrees with the reference reading rounded to nearest, ties to even
// (TypeMismatch for no number, Overflow beyond 32 bits), and text-of-integer reads back.
Finding checkIntegerFromText(rt::TextView text);

// number-from-text gives exactly the correctly rounded value of the reference reading, the
// sign of zero included (TypeMismatch for no number, Overflow beyond double), and its
// text-of-number reads back as checkTextOfNumber says.
Finding checkNumberFromText(rt::TextView text);

// text-of-number writes what printf's "%.15G" writes ("0" for either zero), and
// number-from-text reads it back: to the same text for every normal value up to the largest
// 15-digit number below the largest double, to the same value for a whole one below 10^15.
Finding checkTextOfNumber(double value);

// For a value read from a decimal of at most 15 significant digits within the normal range,
// the round trip through text-of-number and number-from-text gives the value itself.
Finding checkDecimalRoundTrip(double value);

// The fuzz inputs: a text; or a mode byte, then a double (mode even) or a decimal of at most
// 15 significant digits (mode odd: 8 bytes of mantissa, 2 of exponent).
Finding checkIntegerFromTextInput(Bytes bytes);
Finding checkNumberFromTextInput(Bytes bytes);
Finding checkNumberRoundTripInput(Bytes bytes);

}  // namespace karvelo::fuzz
