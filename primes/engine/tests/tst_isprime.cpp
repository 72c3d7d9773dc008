// The primality test 是否质数 against its definition, the every-divisor loop: on every number
// below 10^7, around the square of every prime whose square is a 32-bit number, and on a million
// random 32-bit numbers; both against the literal divisor-by-divisor loop and a sieve on
// smaller sets; and the error of a negative number.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <vector>

#include "divisibility.hpp"
#include "primes/engine/isprime.hpp"
#include "referenceloops.hpp"
#include "runtime/runtime.hpp"
#include "smallprimes.hpp"
#include "testsupport/errorof.hpp"
#include "testsupport/namedcases.hpp"

namespace karvelo::primes::engine {
namespace {

// The internals these tests check the engine against.
using detail::kIndexAfter61;
using detail::kSmallPrimeCount;
using detail::oddDivisors;
using detail::smallPrimes;

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// ---- Both tests against the literal loop ------------------------------------------------------

struct Implementation {
    const char* name;
    bool (*isPrime)(std::int32_t);
};

using testsupport::PrintTo;  // the case's name in test names and failure messages

class BothTests : public testing::TestWithParam<Implementation> {};

TEST_P(BothTests, RaiseInvalidArgumentForNegativeNumbers)
{
    for (const std::int32_t n : {-1, -2, -7, -49, std::numeric_limits<std::int32_t>::min()}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(testsupport::errorOf([&] { (void)GetParam().isPrime(n); }), rt::ErrorKind::InvalidArgument);
    }
}

// Both must say what the literal loop says, and prime exactly for the primes (from 2 on).
TEST_P(BothTests, AgreeWithOneByOneLoopAndSieveOnEveryNumberUpTo100000)
{
    std::vector<bool> prime(100001, true);
    prime[0] = prime[1] = false;
    for (std::size_t p = 2; p * p <= 100000; ++p) {
        for (std::size_t m = p * p; prime[p] && m <= 100000; m += p) prime[m] = false;
    }
    for (std::int32_t n = 0; n <= 100000; ++n) {
        const bool result = GetParam().isPrime(n);
        ASSERT_EQ(result, reference::isPrimeOneByOne(n)) << n;
        if (n >= 2) {
            ASSERT_EQ(result, prime[n]) << n;
        }
    }
}

TEST_P(BothTests, AgreeWithOneByOneLoopOnRandomLargeNumbers)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<std::int32_t> any(100000, kMax);
    int primes = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        const std::int32_t n = any(random);
        const bool prime = GetParam().isPrime(n);
        ASSERT_EQ(prime, reference::isPrimeOneByOne(n)) << n;
        primes += prime ? 1 : 0;
    }
    EXPECT_GT(primes, 50);  // about one in twenty: both outcomes were exercised
}

INSTANTIATE_TEST_SUITE_P(Table, BothTests,
                         testing::Values(Implementation{"engine", &是否质数},
                                         Implementation{"every_divisor", &reference::isPrimeEveryDivisor}),
                         testsupport::caseName);

// ---- 是否质数 against the every-divisor loop -----------------------------------------------------

// The first number of [low, high] on which 是否质数 and the every-divisor loop disagree.
std::optional<std::int32_t> firstDisagreement(std::int32_t low, std::int32_t high)
{
    for (std::int64_t wide = low; wide <= high; ++wide) {  // high may be kMax
        const auto n = static_cast<std::int32_t>(wide);
        if (是否质数(n) != reference::isPrimeEveryDivisor(n)) return n;
    }
    return std::nullopt;
}

struct RangeCase {
    const char* name;
    std::int32_t low;
    std::int32_t high;
};

void PrintTo(const RangeCase& c, std::ostream* out)
{
    *out << c.name << " [" << c.low << ", " << c.high << "]";
}

class EveryNumberBelowTenMillion : public testing::TestWithParam<RangeCase> {};

// Five parts of about equal cost, run side by side by ctest: the every-divisor loop takes longer
// on larger numbers, so the parts above the first are shorter.
TEST_P(EveryNumberBelowTenMillion, AgreesWithEveryDivisorLoop)
{
    const std::optional<std::int32_t> n = firstDisagreement(GetParam().low, GetParam().high);
    EXPECT_FALSE(n.has_value()) << "first disagreement at " << n.value_or(-1);
}

INSTANTIATE_TEST_SUITE_P(Parts, EveryNumberBelowTenMillion,
                         testing::Values(RangeCase{"below_2_7_million", 0, 2699999},
                                         RangeCase{"from_2_7_million", 2700000, 4499999},
                                         RangeCase{"from_4_5_million", 4500000, 6299999},
                                         RangeCase{"from_6_3_million", 6300000, 8099999},
                                         RangeCase{"from_8_1_million", 8100000, 9999999}),
                         testsupport::caseName);

// A test that stops at a square root or misses a factor shows it next to the square of a
// prime; the every-divisor loop is checked there against the literal loop as well.
// The tables the fast paths index by position: 61 at 16 and 67 at 17 (isprime.cpp and
// factorization.cpp try 3 .. 61 first), and every inverse an inverse.
TEST(SmallPrimeTables, HoldThePrimesInOrderWithTheirInverses)
{
    const auto& primes = smallPrimes();
    EXPECT_EQ(primes.front(), 2u);
    EXPECT_EQ(primes.back(), 46349u);
    EXPECT_TRUE(std::is_sorted(primes.begin(), primes.end()));
    const auto& divisors = oddDivisors();
    EXPECT_EQ(divisors[kIndexAfter61 - 1].prime, 61u);
    EXPECT_EQ(divisors[kIndexAfter61].prime, 67u);
    for (std::size_t k = 0; k < divisors.size(); ++k) {
        ASSERT_EQ(divisors[k].prime, primes[k + 1]);
        ASSERT_EQ(divisors[k].prime * divisors[k].inverse, 1u) << divisors[k].prime;
        ASSERT_EQ(divisors[k].limit, 0xFFFFFFFFu / divisors[k].prime);
    }
}

TEST(IsPrime, AgreesWithEveryDivisorLoopAroundSquaresOfPrimes)
{
    int squares = 0;
    for (const std::uint32_t p : smallPrimes()) {
        const std::int64_t square = std::int64_t{p} * p;
        if (square - 2 > kMax) break;
        const auto high = static_cast<std::int32_t>(std::min<std::int64_t>(square + 2, kMax));
        const auto low = static_cast<std::int32_t>(square - 2);
        const std::optional<std::int32_t> disagreement = firstDisagreement(low, high);
        ASSERT_FALSE(disagreement.has_value()) << "first disagreement at " << disagreement.value_or(-1);
        for (std::int32_t n = low; n <= high; ++n) {  // high < kMax
            ASSERT_EQ(reference::isPrimeEveryDivisor(n), reference::isPrimeOneByOne(n)) << n;
        }
        EXPECT_FALSE(是否质数(static_cast<std::int32_t>(square))) << square;
        ++squares;
    }
    // Every prime of the table but the last, 46349, whose square is above 2^31.
    EXPECT_EQ(squares, static_cast<int>(kSmallPrimeCount) - 1);
}

struct RandomCase {
    const char* name;
    std::uint32_t seed;
};

class RandomNumbers : public testing::TestWithParam<RandomCase> {};

// A million random non-negative 32-bit numbers in four parts of 250,000, each part with its
// own seed; about one in 21 is prime.
TEST_P(RandomNumbers, AgreeWithEveryDivisorLoop)
{
    std::mt19937 random(GetParam().seed);
    std::uniform_int_distribution<std::int32_t> any(0, kMax);
    int primes = 0;
    for (int trial = 0; trial < 250000; ++trial) {
        const std::int32_t n = any(random);
        const bool prime = 是否质数(n);
        ASSERT_EQ(prime, reference::isPrimeEveryDivisor(n)) << n;
        primes += prime ? 1 : 0;
    }
    EXPECT_GT(primes, 10000);  // both outcomes were exercised
}

INSTANTIATE_TEST_SUITE_P(Parts, RandomNumbers,
                         testing::Values(RandomCase{"seed_1", 1}, RandomCase{"seed_2", 2}, RandomCase{"seed_3", 3},
                                         RandomCase{"seed_4", 4}),
                         testsupport::caseName);

}  // namespace
}  // namespace karvelo::primes::engine
