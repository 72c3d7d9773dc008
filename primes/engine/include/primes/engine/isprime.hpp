#pragma once
// The primality test by trial division, and the two roundings that give its largest divisor.

#include <cstdint>

namespace karvelo::primes {

// Whether n is prime, by trying every divisor from 2 to trialLimit(n): true for 0 and 1 (no
// divisor is tried), rt::Error InvalidArgument for a negative n (from the power service).
bool 是否质数(const std::int32_t& n);

// L, the largest divisor tried: the square root of n from the power service, rounded to the
// nearest ten-thousandth and then to the nearest integer, ties to even both times
// (8 gives 3, 6252500 gives 2500, 6257502 gives 2502). Negative n: rt::Error InvalidArgument.
std::int32_t trialLimit(std::int32_t n);

// The nearest multiple of 0.0001 to r, ties to even, as a count of ten-thousandths, computed
// exactly for every double 0 <= r < 2^31. Anything else: rt::Error Overflow.
std::int64_t tenThousandthsOf(double r);

}  // namespace karvelo::primes
