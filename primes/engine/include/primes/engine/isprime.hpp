#pragma once
// The primality test of both commands.

#include <cstdint>

namespace karvelo::primes {

// Whether n is prime, for n >= 2, and true for 0 and 1: the answer of trying every divisor
// i = 2 .. L, L the square root of n rounded to four decimals and then to an integer (0 and 1
// leave nothing to try; a composite has a divisor at most its square root), found instead by a
// few trial divisions and an exact Miller-Rabin test. Negative n: rt::Error InvalidArgument,
// the error of the square root of a negative number.
bool 是否质数(const std::int32_t& n);

}  // namespace karvelo::primes
