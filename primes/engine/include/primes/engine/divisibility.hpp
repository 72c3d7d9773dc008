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

namespace detail {

consteval std::array<OddDivisor, kSmallPrimeCount - 1> makeOddDivisors()
{
    std::array<OddDivisor, kSmallPrimeCount - 1> divisors{};
    for (std::size_t k = 1; k < kSmallPrimeCount; ++k) {
        const std::uint32_t p = kSmallPrimes[k];
        std::uint32_t inverse = p;  // right to 3 bits; each step doubles the good bits
        for (int step = 0; step < 4; ++step) inverse *= 2 - p * inverse;
        divisors[k - 1] = {p, inverse, 0xFFFFFFFFu / p};
    }
    return divisors;
}

}  // namespace detail

// The primes 3 .. 46349 in ascending order with their inverses.
inline constexpr std::array<OddDivisor, kSmallPrimeCount - 1> kOddDivisors = detail::makeOddDivisors();

// If d.prime divides m: m / d.prime; otherwise a value above d.limit.
constexpr std::uint32_t exactQuotient(std::uint32_t m, const OddDivisor& d)
{
    return m * d.inverse;
}

}  // namespace karvelo::primes
