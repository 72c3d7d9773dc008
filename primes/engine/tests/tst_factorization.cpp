// Factorization: the result lines of the worked examples, errors, and agreement with the
// command's own factor loop over a sweep and over random numbers that the loop can afford.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "primes/engine/factorization.hpp"
#include "primes/engine/isprime.hpp"
#include "referenceloops.hpp"
#include "runtime/runtime.hpp"
#include "runtime/utf8.hpp"
#include "testsupport/errorof.hpp"
#include "testsupport/namedcases.hpp"

namespace karvelo::primes::engine {
namespace {

struct LineCase {
    const char* name;
    std::int32_t n;
    const char* line;  // UTF-8
};

void PrintTo(const LineCase& c, std::ostream* out)
{
    std::ostream& os = *out;
    os << c.name << " (" << c.n << ")";
}

class WorkedExamples : public testing::TestWithParam<LineCase> {};

TEST_P(WorkedExamples, GiveTheirLineAsTheLoopDoes)
{
    const LineCase& c = GetParam();
    const rt::Text line = factorizationLine(c.n);
    EXPECT_EQ(rt::utf8Of(line), c.line);
    const std::optional<rt::Text> slow = reference::factorizationLoop(c.n);
    ASSERT_TRUE(slow.has_value());
    EXPECT_EQ(rt::utf8Of(*slow), c.line);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WorkedExamples,
    testing::Values(LineCase{"initial_input", 100, "100=2×2×5×5"}, LineCase{"prime", 101, "101是质数"},
                    LineCase{"zero", 0, "0无效"}, LineCase{"one", 1, "1无效"}, LineCase{"two", 2, "2是质数"},
                    LineCase{"three", 3, "3是质数"}, LineCase{"loop_ends_at_one", 4, "4=2×2"},
                    LineCase{"repeated_factor", 8, "8=2×2×2"}, LineCase{"three_primes", 1001, "1001=7×11×13"},
                    LineCase{"power_of_two", 65536, "65536=2×2×2×2×2×2×2×2×2×2×2×2×2×2×2×2"},
                    LineCase{"largest_in_box", 999999999, "999999999=3×3×3×3×37×333667"},
                    LineCase{"largest_prime_in_box", 999999937, "999999937是质数"},
                    LineCase{"two_large_factors", 123456789, "123456789=3×3×3607×3803"},
                    LineCase{"prime_cofactor_above_threshold", 20000038, "20000038=2×10000019"},
                    LineCase{"prime_cofactor_below_threshold", 19999982, "19999982=2×9999991"},
                    LineCase{"composite_cofactor_above_threshold", 200320126, "200320126=2×10007×10009"},
                    LineCase{"shortcut_needs_a_factor_first", 100160063, "100160063=10007×10009"},
                    LineCase{"twelve_from_twelve_and_a_half", 12, "12=2×2×3"},
                    LineCase{"largest_input", 2147483647, "2147483647是质数"},
                    LineCase{"square_of_largest_sieving_prime", 2147117569, "2147117569=46337×46337"},
                    LineCase{"thirty_factors", 1073741824,
                             "1073741824=2×2×2×2×2×2×2×2×2×2×2×2×2×2×2×2×2×2×2×2×2×2×2×2×2×2×2×2×2×2"}),
    testsupport::caseName);

TEST(Factorization, NegativeNumbersRaiseInvalidArgumentAsTheLoopDoes)
{
    for (const std::int32_t n : {-1, -100, std::numeric_limits<std::int32_t>::min()}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(testsupport::errorOf([&] { (void)factorizationLine(n); }), rt::ErrorKind::InvalidArgument);
        EXPECT_THROW((void)reference::factorizationLoop(n), rt::Error);
    }
}

TEST(Factorization, AgreesWithTheLoopOnEveryNumberUpTo50000)
{
    for (std::int32_t n = 0; n <= 50000; ++n) {
        ASSERT_EQ(factorizationLine(n), reference::factorizationLoop(n).value()) << n;
    }
}

// The loop counts its divisor up to the largest prime factor unless the shortcut ends it, so
// most random 9-digit numbers cost it millions of passes. Candidates are drawn so that many
// are cheap for it: plain random ones, and a small part times a prime above the shortcut's
// threshold; the loop gives up on any that would exceed its budget.
std::int32_t primeFrom(std::int32_t n)
{
    while (!是否质数(n)) ++n;
    return n;
}

TEST(Factorization, AgreesWithTheLoopOnRandomNumbersItCanAfford)
{
    std::mt19937 random(1999);
    std::uniform_int_distribution<std::int32_t> nineDigits(100000000, 999999999);
    std::uniform_int_distribution<std::int32_t> smallPart(2, 99);
    int compared = 0;
    int shortcuts = 0;
    for (int trial = 0; trial < 6000; ++trial) {
        std::int32_t n = nineDigits(random);
        if (trial % 3 == 1) {
            const std::int32_t part = smallPart(random);
            std::uniform_int_distribution<std::int32_t> large(10000001, 999999999 / part - 1000);
            n = part * primeFrom(large(random));
        }
        const std::optional<rt::Text> slow = reference::factorizationLoop(n, 200000);
        if (!slow) continue;
        ASSERT_EQ(factorizationLine(n), *slow) << n;
        ++compared;
        const std::vector<std::int32_t> factors = primeFactors(n);
        shortcuts += factors.size() >= 2 && factors.back() > 10000000 ? 1 : 0;
    }
    EXPECT_GT(compared, 2000);
    EXPECT_GT(shortcuts, 500);
}

// The line decides primality by the factorization itself: "是质数" exactly where 是否质数 says
// prime, on numbers of every size, also those whose cofactor is tested early (above 1.5 10^9)
// and primes and squares of primes built on purpose.
TEST(Factorization, CallsPrimeExactlyWhatIsPrimeCallsPrime)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<std::int32_t> any(2, std::numeric_limits<std::int32_t>::max());
    std::vector<std::int32_t> numbers;
    for (int trial = 0; trial < 20000; ++trial) numbers.push_back(any(random));
    for (std::int32_t n = std::numeric_limits<std::int32_t>::max(); numbers.size() < 20200; --n) {
        if (是否质数(n)) numbers.push_back(n);
    }
    for (const std::int32_t p : {46337, 46307, 40009, 10007}) numbers.push_back(p * p);  // below 2^31
    for (const std::int32_t n : numbers) {
        const std::string line = rt::utf8Of(factorizationLine(n));
        const std::string prime = std::to_string(n) + "是质数";
        ASSERT_EQ(line == prime, 是否质数(n)) << line;
    }
}

TEST(PrimeFactors, AreAscendingPrimesWhoseProductIsTheNumber)
{
    std::mt19937 random(42);
    std::uniform_int_distribution<std::int32_t> any(2, std::numeric_limits<std::int32_t>::max());
    for (int trial = 0; trial < 3000; ++trial) {
        const std::int32_t n = any(random);
        const std::vector<std::int32_t> factors = primeFactors(n);
        std::int64_t product = 1;
        for (std::size_t k = 0; k < factors.size(); ++k) {
            ASSERT_TRUE(是否质数(factors[k])) << n;
            if (k > 0) {
                ASSERT_LE(factors[k - 1], factors[k]) << n;
            }
            product *= factors[k];
        }
        ASSERT_EQ(product, n);
    }
    EXPECT_TRUE(primeFactors(1).empty());
    EXPECT_TRUE(primeFactors(-6).empty());
}

}  // namespace
}  // namespace karvelo::primes::engine
