/*
 * Counts the primes of a half-open range by adding up the set bits of its trimmed segments, with
 * 2, 3 and 5 counted apart.
 */
#include "rangesieve.hpp"

#include "popcount.hpp"

namespace karvelo::primes::engine::sieve {

std::uint64_t countPrimes(WheelSieve& sieve, std::uint64_t from, std::uint64_t to)
{
    std::uint64_t count = 0;
    for (const std::uint64_t p : {2, 3, 5}) count += from <= p && p < to ? 1 : 0;
    // An empty or reversed range returns 0 here, before the sieve is moved.
    if (from >= to) return count;
    sieveRange(sieve, from, to,
               [&](std::span<const std::uint64_t> words, std::uint64_t) { count += detail::countBits(words); });
    return count;
}

}  // namespace karvelo::primes::engine::sieve
