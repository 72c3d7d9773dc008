#pragma once
// Pre-sieving: the bit patterns of the odd numbers that the primes 3 .. 31 leave uncrossed,
// copied into a segment instead of crossing those primes' multiples one by one.

#include <array>
#include <cstdint>
#include <vector>

namespace karvelo::primes::sieve {

// The primes the patterns cover, and the first prime the sieve must still cross off.
inline constexpr std::array<std::uint32_t, 10> kPresievedPrimes = {3, 5, 7, 11, 13, 17, 19, 23, 29, 31};
inline constexpr std::uint32_t kFirstCrossedPrime = 37;

// Word w of a pattern holds the bits 64w .. 64w + 63; bit j is clear when one of the pattern's
// primes divides 2j + 1. A pattern repeats after as many words as the product of its primes.
struct Pattern {
    std::vector<std::uint64_t> words;
};

// The patterns, built once on first use and never changed after.
const std::array<Pattern, 4>& presievePatterns();

// ANDs the patterns into words[0 .. count), which stand for the words from global word
// `firstWord` on.
void fillFromPatterns(std::uint64_t* words, std::size_t count, std::uint64_t firstWord);

}  // namespace karvelo::primes::sieve
