#pragma once
// How many primes lie below each multiple of kCountStep up to 2^31, from a table made once by
// the plain sieve of the tests (tests/makeprimecounts.cpp). With it the listing knows where the
// text of every chunk begins before it sieves anything, and counts only the ends of a range.

#include <cstddef>
#include <cstdint>

namespace karvelo::primes::engine::detail {

inline constexpr std::uint64_t kCountStep = 983040;  // 30 * 2^15: a whole number of segments
inline constexpr std::size_t kCountSteps = 2185;     // kCountSteps * kCountStep >= 2^31

// The number of primes below k * kCountStep, for k = 0 .. kCountSteps.
std::uint32_t primesBelowStep(std::size_t k);

// The bytes of the list text of the first `primes` primes: each prime's digits and a blank.
// The primes from 10^k on have more than k digits, so their count alone decides.
std::uint64_t textBytesOfFirstPrimes(std::uint64_t primes);

}  // namespace karvelo::primes::engine::detail
