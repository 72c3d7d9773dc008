// Trial division by blocks of primes, in vector registers or eight at a time: the index where a
// scan stops, against a scan one prime at a time, for numbers built to stop it anywhere.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "divisibility.hpp"
#include "testsupport/namedcases.hpp"
#include "trialdivision.hpp"

namespace karvelo::primes::engine::detail {
namespace {

std::size_t oneByOne(std::uint32_t m, std::size_t k, std::size_t end)
{
    const OddDivisors& divisors = oddDivisors();
    for (; k < end; ++k) {
        const std::uint32_t p = divisors[k].prime;
        if (p * p > m || m % p == 0) break;
    }
    return k;
}

struct Scanner {
    const char* name;
    std::size_t (*scan)(std::uint32_t, std::size_t, std::size_t);
};

using testsupport::PrintTo;  // the case's name in test names and failure messages

class TrialDivision : public testing::TestWithParam<Scanner> {};

// Odd numbers with a prime factor at a chosen index (or none below their root), scanned from
// every kind of start to every kind of end: before, at and after the factor, short and long.
TEST_P(TrialDivision, StopsWhereAScanOneByOneStops)
{
    const OddDivisors& divisors = oddDivisors();
    std::mt19937 random(20080503);
    std::uniform_int_distribution<std::size_t> anyIndex(0, divisors.size() - 1);
    for (int trial = 0; trial < 20000; ++trial) {
        const std::uint32_t p = divisors[anyIndex(random)].prime;
        const std::uint32_t limit = 0x7FFFFFFFu / p;  // m = p * cofactor < 2^31
        std::uniform_int_distribution<std::uint32_t> cofactor(1, limit);
        std::uint32_t m = p * (cofactor(random) | 1);
        if (trial % 4 == 0) m = static_cast<std::uint32_t>(random()) | 1;  // plain random odd
        const std::size_t k = trial % 3 == 0 ? 0 : anyIndex(random);
        const std::size_t end = trial % 5 == 0 ? divisors.size() : std::max(k, anyIndex(random));
        ASSERT_EQ(GetParam().scan(m, k, end), oneByOne(m, k, end)) << m << " from " << k << " to " << end;
    }
}

// A prime near 2^31 has no divisor: the scan goes on to the prime above its root, 46349.
TEST_P(TrialDivision, RunsToTheRootOfTheLargestPrime)
{
    const OddDivisors& divisors = oddDivisors();
    const std::size_t stop = GetParam().scan(2147483647u, 0, divisors.size());
    EXPECT_EQ(divisors[stop].prime, 46349u);  // 46341^2 > 2^31 - 1, and the next prime is 46349
    EXPECT_EQ(GetParam().scan(2147117569u, 0, divisors.size()), divisors.size() - 2);  // 46337^2
}

INSTANTIATE_TEST_SUITE_P(Scanners, TrialDivision,
                         testing::Values(Scanner{"chosen_at_run_time", firstDivisorOrRoot},
                                         Scanner{"blocks_of_eight", firstDivisorOrRootBy8}),
                         testsupport::caseName);

}  // namespace
}  // namespace karvelo::primes::engine::detail
