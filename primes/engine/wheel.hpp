#pragma once
// The wheel of 30: of every 30 consecutive numbers from a multiple of 30, only the eight prime
// to 2, 3 and 5 can be prime (beyond 2, 3 and 5 themselves). The sieve keeps one byte for those
// eight: bit b of byte g stands for 30 g + kResidues[b], and a 64-bit word, eight bytes in
// memory order (little-endian), for 240 consecutive numbers.

#include <array>
#include <bit>
#include <cstdint>

namespace karvelo::primes::engine::sieve {

static_assert(std::endian::native == std::endian::little, "a word's bytes are read in memory order");

inline constexpr std::uint32_t kWheel = 30;
inline constexpr std::uint32_t kWordNumbers = 8 * kWheel;  // 240
inline constexpr std::array<std::uint32_t, 8> kResidues = {1, 7, 11, 13, 17, 19, 23, 29};

// The bit of residue r (0 .. 29) when r is prime to 30; 8 otherwise.
constexpr unsigned bitOfResidue(std::uint32_t r)
{
    for (unsigned b = 0; b < 8; ++b) {
        if (kResidues[b] == r) return b;
    }
    return 8;
}

// The bits of a byte whose residues lie below r, for r = 0 .. 30.
inline constexpr std::array<std::uint8_t, 31> kBitsBelow = [] {
    std::array<std::uint8_t, 31> bits{};
    for (std::uint32_t r = 0; r <= 30; ++r) {
        for (unsigned b = 0; b < 8; ++b) {
            if (kResidues[b] < r) bits[r] = static_cast<std::uint8_t>(bits[r] | (1u << b));
        }
    }
    return bits;
}();

// The number of bit b of a word less the word's first number: 30 (b / 8) + kResidues[b % 8],
// 1 .. 239.
inline constexpr std::array<std::uint8_t, 64> kOffsetOfBit = [] {
    std::array<std::uint8_t, 64> offsets{};
    for (unsigned b = 0; b < 64; ++b) offsets[b] = static_cast<std::uint8_t>(kWheel * (b / 8) + kResidues[b % 8]);
    return offsets;
}();

}  // namespace karvelo::primes::engine::sieve
