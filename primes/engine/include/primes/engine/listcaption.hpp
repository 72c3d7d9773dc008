#pragma once
// The status captions of the listing command.

#include <cstdint>

#include "runtime/runtime.hpp"

namespace karvelo::primes::engine {

// Whole seconds between two times of day (date values on day 0). A run that passes
// midnight ends on the next day, so an end before the start is a day later. Rounded into 16 bits:
// a run of 32768 seconds or more is an rt::Error Overflow.
std::int16_t elapsedSeconds(double start, double end);

// "OK，共25个质数，用时0秒"
rt::Text successCaption(std::int32_t count, std::int16_t seconds);

}  // namespace karvelo::primes::engine
