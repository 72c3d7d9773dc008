#pragma once
// Every prime below 46350, built at compile time: the divisors that any 32-bit number needs,
// since 46337^2 <= 2^31 - 1 < 46349^2. The last one, 46349, bounds every loop over p*p <= n.

#include <array>
#include <cstddef>
#include <cstdint>

namespace karvelo::primes {

inline constexpr std::uint32_t kSmallPrimeBound = 46350;
inline constexpr std::size_t kSmallPrimeCount = 4793;

namespace detail {

consteval std::array<std::uint32_t, kSmallPrimeCount> makeSmallPrimes()
{
    std::array<bool, kSmallPrimeBound> composite{};
    std::array<std::uint32_t, kSmallPrimeCount> primes{};
    std::size_t found = 0;
    for (std::uint32_t n = 2; n < kSmallPrimeBound; ++n) {
        if (composite[n]) continue;
        primes[found++] = n;  // out of range at compile time if the count is wrong
        for (std::uint32_t m = n * n; m < kSmallPrimeBound; m += n) composite[m] = true;
    }
    if (found != kSmallPrimeCount) throw "kSmallPrimeCount is not the number of primes";
    return primes;
}

}  // namespace detail

inline constexpr std::array<std::uint32_t, kSmallPrimeCount> kSmallPrimes = detail::makeSmallPrimes();

}  // namespace karvelo::primes
