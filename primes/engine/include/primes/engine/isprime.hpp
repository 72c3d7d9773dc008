#pragma once
// The primality test of both commands.

#include <cstdint>

namespace karvelo::primes::engine {

// Whether n is prime. 0 and 1 count as prime: they leave no divisor to try.
// The answer is that of trying every divisor i = 2 .. L, where L is the square root of n rounded
// to four decimals and then to an integer; a composite has a divisor at most its square root.
// A few trial divisions and an exact Miller-Rabin test find the same answer much faster.
// A negative n throws rt::Error InvalidArgument, the error of the square root of a negative number.
bool 是否质数(std::int32_t n);

}  // namespace karvelo::primes::engine
