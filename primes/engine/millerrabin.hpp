#pragma once
// The strong probable-prime test of Miller and Rabin for 32-bit numbers, and the three bases
// that make it exact below 2^32.

#include <array>
#include <cstdint>

namespace karvelo::primes::engine::detail {

// No odd composite below 4,759,123,141 (> 2^32) is a strong probable prime to all three
// (Jaeschke, 1993).
inline constexpr std::array<std::uint32_t, 3> kMillerRabinBases = {2, 7, 61};

// Whether n is a strong probable prime to `base`: with n - 1 = d * 2^s, d odd, either
// base^d == 1 or base^(d * 2^r) == n - 1 (mod n) for some 0 <= r < s. Every prime is.
// n odd, 3 <= n < 2^32; base need not be below n, but must not be a multiple of n.
bool isStrongProbablePrime(std::uint32_t n, std::uint32_t base);

// Whether n is prime, for odd n with 61 < n < 2^32 (so that no base is a multiple of n): a
// strong probable prime to every one of kMillerRabinBases.
bool isPrimeByMillerRabin(std::uint32_t n);

}  // namespace karvelo::primes::engine::detail
