#pragma once
// Every prime below 46350: the divisors that any 32-bit number needs, since
// 46337^2 <= 2^31 - 1 < 46349^2. The last one, 46349, bounds every loop over p*p <= n.

#include <array>
#include <cstddef>
#include <cstdint>

namespace karvelo::primes::engine::detail {

inline constexpr std::uint32_t kSmallPrimeBound = 46350;
inline constexpr std::size_t kSmallPrimeCount = 4793;

// The primes 2 .. 46349 ascending, sieved once, on first use. At run time rather than at compile
// time: a sieve of 46,350 numbers is far beyond the steps MSVC allows a constant expression.
const std::array<std::uint32_t, kSmallPrimeCount>& smallPrimes();

// Whether a prime p of the table exceeds the square root of m: p * p > m, where p <= 46349 keeps
// p * p below 2^32.
constexpr bool aboveRoot(std::uint32_t p, std::uint32_t m)
{
    return p * p > m;
}

}  // namespace karvelo::primes::engine::detail
