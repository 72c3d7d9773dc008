#pragma once
// The list text of one sieved segment: its size, counted ahead, and its bytes.

#include <cstdint>
#include <span>

namespace karvelo::primes::sieve {

struct TextSize {
    std::uint64_t primes = 0;
    std::uint64_t bytes = 0;  // digits of every prime plus one blank each
};

// words: a sieved segment whose first bit is `first` (a multiple of 64), trimmed to the range.
TextSize measureText(std::span<const std::uint64_t> words, std::uint64_t first);

// Writes the primes of the segment at out, each followed by " "; returns the end, which lies
// measureText(words, first).bytes after out.
char* writeText(std::span<const std::uint64_t> words, std::uint64_t first, char* out);

}  // namespace karvelo::primes::sieve
