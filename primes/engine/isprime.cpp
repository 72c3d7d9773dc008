#include "primes/engine/isprime.hpp"

#include <cstddef>

#include "divisibility.hpp"
#include "millerrabin.hpp"
#include "runtime/runtime.hpp"

namespace karvelo::primes::engine {

// The engine's internals this file uses.
using detail::exactQuotient;
using detail::kIndexAfter61;
using detail::OddDivisor;
using detail::OddDivisors;
using detail::oddDivisors;

namespace {

// A number below 67^2 without a prime factor up to 61 is prime.
constexpr std::uint32_t kSettledBySmallPrimes = 67 * 67;

// For odd m >= 3: whether no prime of 3 .. 61 divides m, m itself aside. These settle most
// numbers at the cost of a multiplication each, and they leave the Miller-Rabin test only
// numbers above 61, of which no base (2, 7, 61) is a multiple.
bool passesSmallOddPrimes(std::uint32_t m)
{
    const OddDivisors& divisors = oddDivisors();
    for (std::size_t k = 0; k < kIndexAfter61; ++k) {
        const OddDivisor& d = divisors[k];
        if (exactQuotient(m, d) <= d.limit) return m == d.prime;
    }
    return true;
}

}  // namespace

bool 是否质数(std::int32_t n)
{
    // Trying the divisors up to the square root fails on a negative n already at the square
    // root: the power service gives InvalidArgument for it, and so does this test.
    if (n < 0) throw rt::Error(rt::ErrorKind::InvalidArgument);
    const auto m = static_cast<std::uint32_t>(n);  // 0 .. 2^31 - 1
    if (m < 4) return true;                        // 0 and 1: no divisor to try; 2 and 3
    if (m % 2 == 0) return false;
    if (!passesSmallOddPrimes(m)) return false;
    return m < kSettledBySmallPrimes || detail::isPrimeByMillerRabin(m);  // odd m >= 67^2
}

}  // namespace karvelo::primes::engine
