#pragma once
// The prime routines step by step, every divisor tried and the list grown one prime at a time,
// slow as that is: the references that the fast engine must agree with.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "runtime/runtime.hpp"

namespace karvelo::primes::engine::reference {

// The nearest multiple of 0.0001 to r, ties to even, as a count of ten-thousandths, computed
// exactly for every double 0 <= r < 2^31. Anything else: rt::Error Overflow.
std::int64_t tenThousandthsOf(double r);

// L, the largest divisor that the primality test tries: the square root of n from the power
// service, rounded to the nearest ten-thousandth and then to the nearest integer, ties to even
// both times (8 gives 3, 6252500 gives 2500, 6257502 gives 2502). Negative n: rt::Error
// InvalidArgument, from the power service.
std::int32_t trialLimit(std::int32_t n);

// The primality test by its definition: whether no i of 2 .. trialLimit(n) gives equal double
// and truncated integer quotients n / i. The divisors are taken eight at a time, so that the
// compiler can divide in vectors: the oracle that 是否质数 must agree with on every number.
bool isPrimeEveryDivisor(std::int32_t n);

// The same divisor by divisor: L from trialLimit, then for i = 2 .. L the double quotient
// compared with the truncated integer quotient, leaving at the first equal pair.
bool isPrimeOneByOne(std::int32_t n);

// The listing command's loop: the primality test (isPrimeEveryDivisor) on every number of
// [max(a, 2), b], each prime appended to the text with one blank.
struct Listing {
    std::string text;
    std::int32_t count = 0;
};
Listing listingLoop(std::int32_t a, std::int32_t b);

// The factorization command's loop, large-cofactor shortcut included, with the primality test
// isPrimeEveryDivisor. Gives up (nullopt) rather than exceed `budget` steps, counting one per
// pass and trialLimit(n) per primality test inside the loop (the most that test can cost).
std::optional<rt::Text> factorizationLoop(std::int32_t typed,
                                          std::uint64_t budget = std::numeric_limits<std::uint64_t>::max());

}  // namespace karvelo::primes::engine::reference
