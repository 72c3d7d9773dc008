#pragma once
// The check character of an 18-character resident identity number (ISO 7064 MOD 11-2, as
// GB 11643-1999 prescribes), and the random face colour of the check page's button.

#include <cstdint>

#include "runtime/runtime.hpp"

namespace karvelo::idcheck::engine {

// "0" to "9" or "X" from the first 17 characters of number; an 18th character and anything after
// it are never read. Throws rt::Error when a character among the first 17 is missing or is not a
// digit as number-from-text reads it (full-width digits are digits: rt::asciiTwins).
char16_t checkCharacter(rt::TextView number);

// random × 2^24 − 1 rounded to a 32-bit integer: −1 for random below 2^−25, else a colour value
// 0 .. 16777214 (red + 256 × green + 65536 × blue).
std::int32_t randomFaceValue(float random);

}  // namespace karvelo::idcheck::engine
