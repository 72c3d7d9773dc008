#pragma once
// Segmented sieve of Eratosthenes on the wheel of 30 (wheel.hpp): segments of 128 KiB, filled
// from the pre-sieve patterns of 7 .. 97 and then crossed off by the primes from 101 on, eight
// multiples at a time in a loop unrolled for each residue class.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace karvelo::primes::engine::sieve {

// A segment is crossed off by the small primes, which hit each byte often, a block at a time in
// the L1 data cache (32 KiB), and by the others over the whole segment at once, in the L2 cache:
// they hit each block a few times only, and each visit of a prime has a fixed cost.
inline constexpr std::size_t kBlockBytes = std::size_t{1} << 15;
inline constexpr std::size_t kSegmentBytes = 4 * kBlockBytes;
inline constexpr std::uint64_t kSegmentNumbers = std::uint64_t{30} * kSegmentBytes;  // 3,932,160
inline constexpr std::uint32_t kSmallPrimeLimit = 4096;

// Sieves consecutive segments for numbers up to a fixed last number.
class WheelSieve {
public:
    // Sieving primes: every prime p from 101 with p * p <= lastNumber, lastNumber < 2^32.
    explicit WheelSieve(std::uint64_t lastNumber);

    // Positions the sieve at number `first`, a multiple of 30.
    void seek(std::uint64_t first);

    // Sieves the next 30 * bytes numbers (bytes a multiple of 8, at most kSegmentBytes) and moves
    // on. In the words the bits of the primes from 7 on are set, those of 1 and of composites
    // clear, up to the last number; the span is the caller's to trim until the next call.
    std::span<std::uint64_t> next(std::size_t bytes);

private:
    // A sieving prime p = 30 q + r and its next multiple to cross: p * m with m on the wheel.
    struct Crossing {
        std::uint32_t index;          // the multiple's byte, counted from the segment's first
        std::uint32_t quotient : 29;  // q
        std::uint32_t wheel : 3;      // the bit of m % 30 (wheel.hpp)
    };

    using Classes = std::array<std::vector<Crossing>, 8>;  // by the bit of r

    static void seekPrime(Crossing& c, unsigned R, std::uint64_t first);
    static void crossOff(Classes& classes, std::uint8_t* bytes, std::uint32_t count);

    Classes small_;  // the sieving primes below kSmallPrimeLimit
    Classes large_;  // the others
    std::vector<std::uint64_t> words_;
    std::uint64_t position_ = 0;
};

// Clears the bits of the numbers below `number` (first + 240 * words.size() >= number >= first)
// in words whose first number is `first`, a multiple of 30.
void clearBelow(std::span<std::uint64_t> words, std::uint64_t first, std::uint64_t number);

// Clears the bits of the numbers from `number` on (number >= first).
void clearFrom(std::span<std::uint64_t> words, std::uint64_t first, std::uint64_t number);

}  // namespace karvelo::primes::engine::sieve
