#pragma once
// Exact division tests by the small odd primes without a division instruction: for odd p,
// m is a multiple of p exactly when m * p^-1 (mod 2^32) <= (2^32 - 1) / p, and then that
// product is m / p (Granlund and Montgomery).

#include <array>
#include <cstddef>
#include <cstdint>

#include "smallprimes.hpp"

namespace karvelo::primes::engine::detail {

// n * inverse == 1 (mod 2^32) for odd n: n is its own inverse to 3 bits (n * n == 1 mod 8), and
// each Newton step x * (2 - n * x) doubles the number of good bits: 3, 6, 12, 24, 48.
constexpr std::uint32_t inverseModulo2To32(std::uint32_t n)
{
    std::uint32_t inverse = n;
    for (int step = 0; step < 4; ++step) inverse *= 2 - n * inverse;
    return inverse;
}

struct OddDivisor {
    std::uint32_t prime;
    std::uint32_t inverse;  // prime * inverse == 1 (mod 2^32)
    std::uint32_t limit;    // largest quotient of a 32-bit multiple: (2^32 - 1) / prime
};

// The divisor of an odd prime p.
constexpr OddDivisor oddDivisorOf(std::uint32_t p)
{
    return {p, inverseModulo2To32(p), 0xFFFFFFFFu / p};
}

using OddDivisors = std::array<OddDivisor, kSmallPrimeCount - 1>;

// The primes 3 .. 46349 in ascending order with their inverses, made once, on first use.
const OddDivisors& oddDivisors();

// The index of 67 in oddDivisors(), the first prime after 61. Both commands try 3 .. 61 before
// anything else: the Miller-Rabin test (bases 2, 7, 61) needs a number above 61, and a number
// below 67^2 without a prime factor up to 61 is prime.
inline constexpr std::size_t kIndexAfter61 = 17;

// If d.prime divides m: m / d.prime; otherwise a value above d.limit.
constexpr std::uint32_t exactQuotient(std::uint32_t m, const OddDivisor& d)
{
    return m * d.inverse;
}

}  // namespace karvelo::primes::engine::detail
