#include "primes/engine/factorization.hpp"

#include "primes/engine/divisibility.hpp"
#include "primes/engine/isprime.hpp"

namespace karvelo::primes {

std::vector<std::int32_t> primeFactors(std::int32_t n)
{
    std::vector<std::int32_t> factors;
    if (n < 2) return factors;
    auto m = static_cast<std::uint32_t>(n);  // the part not yet factored
    for (; m % 2 == 0; m /= 2) factors.push_back(2);
    // Every factor of m below p has been divided out, so once p * p > m, m is 1 or a prime.
    // 46349 * 46349 exceeds every 32-bit m, so the table never runs out first.
    for (const OddDivisor& d : kOddDivisors) {
        if (d.prime * d.prime > m) break;
        for (std::uint32_t q = exactQuotient(m, d); q <= d.limit; q = exactQuotient(m, d)) {
            factors.push_back(static_cast<std::int32_t>(d.prime));
            m = q;
        }
    }
    if (m > 1) factors.push_back(static_cast<std::int32_t>(m));
    return factors;
}

rt::Text factorizationLine(std::int32_t n)
{
    rt::Text line = rt::textOfInteger(n);
    if (n == 0 || n == 1) return line + u"无效";
    if (是否质数(n)) return line + u"是质数";  // a negative n fails here
    line += u'=';
    bool first = true;
    for (const std::int32_t factor : primeFactors(n)) {
        if (!first) line += u'×';
        line += rt::textOfInteger(factor);
        first = false;
    }
    return line;
}

}  // namespace karvelo::primes
