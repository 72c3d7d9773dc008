#pragma once
// Segmented sieve of Eratosthenes over the odd numbers, one bit per odd number.
//
// Bit j stands for the odd number 2j + 1; a set bit after sieving means prime (1 excluded).
// Segments are aligned to multiples of kSegmentBits, chunks to multiples of kChunkBits, counted
// from bit 0, whatever range is asked for: the boundaries are the same numbers for every range.

#include <cstdint>
#include <span>
#include <vector>

namespace karvelo::primes::sieve {

inline constexpr std::uint64_t kWordBits = 64;
// 32 KiB of bits per segment: 524,288 consecutive numbers, sieved inside the L1 data cache.
inline constexpr std::uint64_t kSegmentBits = std::uint64_t{1} << 18;
// A chunk is the unit of work handed to a worker thread: 8 segments, 4,194,304 numbers.
inline constexpr std::uint64_t kChunkBits = kSegmentBits * 8;

constexpr std::uint64_t bitOf(std::uint64_t oddNumber)
{
    return oddNumber / 2;
}
constexpr std::uint64_t numberOf(std::uint64_t bit)
{
    return 2 * bit + 1;
}

// Sieves consecutive segments of bits for numbers up to a fixed last number.
class SegmentSieve {
public:
    // Sieving primes: every prime p with p * p <= lastNumber (lastNumber < 2^31).
    explicit SegmentSieve(std::uint64_t lastNumber);

    // Positions the sieve at bit `first`, a multiple of kWordBits.
    void seek(std::uint64_t first);

    // Sieves the next `bits` bits (a multiple of kWordBits, at most kSegmentBits) and moves on.
    // Bits of 1 and of every composite are clear; the span is the caller's to trim until the
    // next call.
    std::span<std::uint64_t> next(std::uint64_t bits);

private:
    void crossOff(std::uint64_t bits);

    std::vector<std::uint32_t> primes_;  // sieving primes not covered by the patterns
    std::vector<std::uint32_t> offset_;  // per prime: its next odd multiple's bit - position_
    std::vector<std::uint64_t> words_;
    std::uint64_t position_ = 0;
};

}  // namespace karvelo::primes::sieve
