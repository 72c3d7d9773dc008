#pragma once
// Pre-sieving: the sieve bytes that the primes 7 .. 97 leave, copied into a segment from a few
// periodic patterns instead of crossing those primes' multiples one by one, which would be
// almost half of all crossings.

#include <cstddef>
#include <cstdint>

namespace karvelo::primes::engine::sieve {

// The largest prime of the patterns: the sieve crosses off from the next prime on, 101.
inline constexpr std::uint32_t kLastPresievedPrime = 97;

// Writes the wheel bytes [firstByte, firstByte + count) at bytes: a bit is set unless one of the
// primes 7 .. 97 divides its number. Those primes' own bits are clear too, like 1's bit is set:
// the first segment mends them.
void presieve(std::uint8_t* bytes, std::size_t count, std::uint64_t firstByte);

}  // namespace karvelo::primes::engine::sieve
