#pragma once
// The list text of one sieved segment of the wheel (wheel.hpp).

#include <cstdint>
#include <span>

namespace karvelo::primes::engine::sieve {

// words: a sieved segment whose first number is `first` (a multiple of 30), trimmed to the range.
// Writes the primes of its set bits at out, ascending, each followed by " ", and returns the end.
// No division per prime: the text of a word's thousands is made once, by adding one to the last
// thousands' digits, and each prime adds its last three digits from a table. Only the numbers
// below 1000 and the word where the numbers gain a digit are written one by one.
char* writeText(std::span<const std::uint64_t> words, std::uint64_t first, char* out);

// The bytes that writeText writes for the same words: from the count of their primes and the
// count above each power of ten among them.
std::uint64_t textBytes(std::span<const std::uint64_t> words, std::uint64_t first);

}  // namespace karvelo::primes::engine::sieve
