#pragma once
// A range of numbers sieved segment by segment on the wheel, and the primes counted in it.

#include <algorithm>
#include <cstdint>
#include <span>

#include "wheel.hpp"
#include "wheelsieve.hpp"

namespace karvelo::primes::engine::sieve {

// Sieves the numbers [from, to) segment by segment and hands each segment, trimmed to the range,
// to visit(words, number of the words' first bit). Every prime whose square is below `to` must
// be among the sieve's. 2, 3 and 5 are not on the wheel: they are nowhere among the bits.
template <class Visit>
void sieveRange(WheelSieve& sieve, std::uint64_t from, std::uint64_t to, Visit&& visit)
{
    std::uint64_t first = from - from % kWheel;
    sieve.seek(first);
    while (first < to) {
        const std::uint64_t numbers = std::min(kSegmentNumbers, to - first);
        const std::size_t bytes = static_cast<std::size_t>((numbers + kWordNumbers - 1) / kWordNumbers * 8);
        const std::span<std::uint64_t> words = sieve.next(bytes);
        if (from > first) clearBelow(words, first, from);
        clearFrom(words, first, to);
        visit(std::span<const std::uint64_t>(words), first);
        first += kWheel * bytes;
    }
}

// The primes of [from, to), 2, 3 and 5 among them.
std::uint64_t countPrimes(WheelSieve& sieve, std::uint64_t from, std::uint64_t to);

}  // namespace karvelo::primes::engine::sieve
