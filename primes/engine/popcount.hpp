#pragma once
// Counting set bits: by the processor's POPCNT instruction where it has one, chosen once at run
// time (Windows 10 runs on x86-64 processors without it, so the program is not built to require
// it), and by a portable count otherwise.

#include <cstdint>
#include <span>

namespace karvelo::primes::engine::detail {

// The set bits of all words.
std::uint64_t countBits(std::span<const std::uint64_t> words);

// The same without the instruction: what countBits does on a processor without it.
std::uint64_t countBitsPortably(std::span<const std::uint64_t> words);

// Whether countBits uses the instruction on this processor.
bool countsBitsByInstruction();

}  // namespace karvelo::primes::engine::detail
