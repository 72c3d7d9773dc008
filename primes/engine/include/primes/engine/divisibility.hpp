#pragma once
// Exact division tests by the small odd primes without a division instruction: for odd p,
// m is a multiple of p exactly when m * p^-1 (mod 2^32) <= (2^32 - 1) / p, and then that
// product is m / p (Granlund and Montgomery).

#include <array>
#include <cstdint>

#include "primes/engine/small_primes.hpp"

namespace karvelo::primes {

struct OddDivisor {
    std::uint32_t prime;
    std::uint32_t inverse;  // prime * inverse == 1 (mod 2^32)
    std::uint32_t limit;    // largest quotient of a 32-bit multiple: (2^32 - 1) / prime
};

// The divisor of an odd prime p.
constexpr OddDivisor oddDivisorOf(std::uint32_t p)
{
    std::uint32_t inverse = p;  // right to 3 bits; each step doubles the good bits
    for (int step = 0; step < 4; ++step) inverse *= 2 - p * inverse;
    return {p, inverse, 0xFFFFFFFFu / p};
}

using OddDivisors = std::array<OddDivisor, kSmallPrimeCount - 1>;

// The primes 3 .. 46349 in ascending order with their inverses, made once, on first use.
const OddDivisors& oddDivisors();

// If d.prime divides m: m / d.prime; otherwise a value above d.limit.
constexpr std::uint32_t exactQuotient(std::uint32_t m, const OddDivisor& d)
{
    return m * d.inverse;
}

}  // namespace karvelo::primes
