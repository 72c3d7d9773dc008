/*
 * Builds the divisor table once, on first use; smallPrimes()[0], the prime 2, is skipped, so
 * indices shift by one.
 */
#include "divisibility.hpp"

namespace karvelo::primes::engine::detail {

const OddDivisors& oddDivisors()
{
    static const OddDivisors divisors = [] {
        OddDivisors made{};
        for (std::size_t k = 1; k < kSmallPrimeCount; ++k) made[k - 1] = oddDivisorOf(smallPrimes()[k]);
        return made;
    }();
    return divisors;
}

}  // namespace karvelo::primes::engine::detail
