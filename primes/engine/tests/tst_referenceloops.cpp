// The largest divisor L of the primality test by its definition, the two roundings that give
// it, and the test's result on named cases.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "primes/engine/isprime.hpp"
#include "referenceloops.hpp"
#include "runtime/runtime.hpp"
#include "testsupport/errorof.hpp"
#include "testsupport/namedcases.hpp"

namespace karvelo::primes::engine::reference {
namespace {

struct LimitCase {
    const char* name;
    std::int32_t n;
    std::int32_t limit;
    bool prime;
};

void PrintTo(const LimitCase& c, std::ostream* out)
{
    std::ostream& os = *out;
    os << c.name << " (" << c.n << ")";
}

class TrialLimitTable : public testing::TestWithParam<LimitCase> {};

TEST_P(TrialLimitTable, GivesLimitAndResult)
{
    const LimitCase& c = GetParam();
    EXPECT_EQ(trialLimit(c.n), c.limit);
    EXPECT_EQ(isPrimeEveryDivisor(c.n), c.prime);
    EXPECT_EQ(isPrimeOneByOne(c.n), c.prime);
    EXPECT_EQ(是否质数(c.n), c.prime);
}

INSTANTIATE_TEST_SUITE_P(LowEndAndNamedCases, TrialLimitTable,
                         testing::Values(LimitCase{"zero_empty_loop", 0, 0, true},
                                         LimitCase{"one_empty_loop", 1, 1, true},
                                         LimitCase{"two_no_division", 2, 1, true},
                                         LimitCase{"three_tries_two", 3, 2, true}, LimitCase{"four", 4, 2, false},
                                         LimitCase{"eight_rounds_up", 8, 3, false}, LimitCase{"nine", 9, 3, false},
                                         LimitCase{"twentyfive", 25, 5, false},
                                         LimitCase{"fortynine_found_at_L", 49, 7, false},
                                         LimitCase{"tie_to_even_below", 6252500, 2500, false},
                                         LimitCase{"tie_to_even_above", 6257502, 2502, false},
                                         LimitCase{"largest_input_prime", 2147483647, 46341, true},
                                         LimitCase{"square_of_46337_found_at_L", 2147117569, 46337, false},
                                         LimitCase{"largest_nine_digit_prime", 999999937, 31623, true}),
                         testsupport::caseName);

// sqrt(k^2 + k) = k + 1/2 - 1/(8k) + O(1/k^2): from k = 2500 on it lies within 0.00005 of
// k + 1/2, so the four-decimal rounding makes a tie and L is the even one of k and k + 1;
// below 2500 it rounds to k + 0.4999 or less and L is k.
TEST(TrialLimit, NearHalfIntegersRoundsTwiceWithTiesToEven)
{
    for (std::int64_t k = 2; k * k + k <= std::numeric_limits<std::int32_t>::max(); ++k) {
        const auto n = static_cast<std::int32_t>(k * k + k);
        const std::int64_t expected = k < 2500 || k % 2 == 0 ? k : k + 1;
        ASSERT_EQ(trialLimit(n), expected) << "n = " << n;
    }
}

TEST(TrialLimit, SquaresAndTheirNeighboursBelowRoundToTheRoot)
{
    for (std::int64_t k = 2; k <= 46340; ++k) {
        ASSERT_EQ(trialLimit(static_cast<std::int32_t>(k * k)), k);
        ASSERT_EQ(trialLimit(static_cast<std::int32_t>(k * k - 1)), k);
    }
}

TEST(TrialLimit, NegativeNumbersAreInvalidArguments)
{
    for (const std::int32_t n : {-1, -2, -49, std::numeric_limits<std::int32_t>::min()}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(testsupport::errorOf([&] { (void)trialLimit(n); }), rt::ErrorKind::InvalidArgument);
    }
}

// An unsigned 128-bit number as two 64-bit halves: no compiler needs a 128-bit type for it.
struct TwoHalves {
    std::uint64_t high;
    std::uint64_t low;
};

// m * 10000 exactly, for m < 2^53: with m = a * 2^32 + b, it is (a * 10000) * 2^32 + b * 10000,
// where a * 10000 < 2^21 * 2^14 = 2^35 and b * 10000 < 2^32 * 2^14 = 2^46.
TwoHalves times10000(std::uint64_t m)
{
    const std::uint64_t upper = (m >> 32) * 10000;
    const std::uint64_t lower = (m & 0xFFFFFFFFu) * 10000;
    const std::uint64_t low = (upper << 32) + lower;  // mod 2^64
    return {(upper >> 32) + (low < lower ? 1 : 0), low};
}

bool bitOf(const TwoHalves& x, int k)  // 0 <= k < 128
{
    return ((k < 64 ? x.low >> k : x.high >> (k - 64)) & 1) != 0;
}

bool anyBitBelow(const TwoHalves& x, int k)  // bits 0 .. k - 1, 1 <= k <= 128
{
    if (k <= 64) return (x.low << (64 - k)) != 0;
    return x.low != 0 || (x.high << (128 - k)) != 0;
}

std::uint64_t shiftedRight(const TwoHalves& x, int k)  // 0 < k < 128, the result below 2^64
{
    if (k >= 64) return x.high >> (k - 64);
    return (x.low >> k) | (x.high << (64 - k));
}

// The exact count of ten-thousandths nearest to r, for 0 <= r < 2^31, by another route than
// the one tested: the 53-bit mantissa of r times 10000 in two 64-bit halves, shifted right with
// ties to even. Zero aside, 2^-74 <= r keeps the shift below 128.
std::int64_t tenThousandthsByTwoHalves(double r)
{
    int e = 0;
    const double fraction = std::frexp(r, &e);
    const TwoHalves product = times10000(static_cast<std::uint64_t>(std::ldexp(fraction, 53)));
    const int shift = 53 - e;  // 22 <= shift < 128
    const std::uint64_t quotient = shiftedRight(product, shift);
    const bool half = bitOf(product, shift - 1);
    const bool up = half && (anyBitBelow(product, shift - 1) || (quotient & 1) != 0);
    return static_cast<std::int64_t>(quotient + (up ? 1 : 0));
}

struct FixedPointCase {
    const char* name;
    double r;
    std::int64_t tenThousandths;
};

void PrintTo(const FixedPointCase& c, std::ostream* out)
{
    std::ostream& os = *out;
    os << c.name << " (" << std::hexfloat << c.r << std::defaultfloat << ")";
}

class TenThousandthsTable : public testing::TestWithParam<FixedPointCase> {};

TEST_P(TenThousandthsTable, IsTheTrueNearest)
{
    EXPECT_EQ(tenThousandthsOf(GetParam().r), GetParam().tenThousandths);
}

// The other route, checked on the same cases.
TEST_P(TenThousandthsTable, IsWhatTheTwoHalvesGive)
{
    EXPECT_EQ(tenThousandthsByTwoHalves(GetParam().r), GetParam().tenThousandths);
}

// In each of these cases the double product r * 10000 is rounded onto (or off) a half, so
// that rounding it once more gives the wrong neighbour; the first two are the square roots of
// 99999999 and 100000001.
INSTANTIATE_TEST_SUITE_P(ProductRoundingWouldMislead, TenThousandthsTable,
                         testing::Values(FixedPointCase{"root_of_99999999", 0x1.387fffe5c91d1p+13, 99999999},
                                         FixedPointCase{"root_of_100000001", 0x1.3880001a36e2fp+13, 100000001},
                                         FixedPointCase{"just_above_a_half", 0x1.c2da01d7dbf49p+12, 72136255},
                                         FixedPointCase{"just_below_a_half", 0x1.dd7b99c0ebedfp+14, 305589001},
                                         FixedPointCase{"zero", 0.0, 0},
                                         FixedPointCase{"whole_ten_thousandths", 2500.5, 25005000},
                                         FixedPointCase{"exact_tie_to_even_down", 2500.40625, 25004062},
                                         FixedPointCase{"exact_tie_to_even_up", 2500.46875, 25004688},
                                         FixedPointCase{"small_exact_tie_down", 0.03125, 312},
                                         FixedPointCase{"small_exact_tie_up", 0.09375, 938},
                                         FixedPointCase{"tiny", 0x1p-30, 0}),
                         testsupport::caseName);

TEST(TenThousandths, AgreesWithExactProductNearEveryKindOfTie)
{
    std::mt19937_64 random(20240607);
    std::uniform_int_distribution<std::int64_t> tenThousandth(0, 463410000);
    for (int trial = 0; trial < 200000; ++trial) {
        const double tie = (static_cast<double>(tenThousandth(random)) + 0.5) / 10000;
        for (const double r : {std::nextafter(tie, 0.0), tie, std::nextafter(tie, 1e9)}) {
            ASSERT_EQ(tenThousandthsOf(r), tenThousandthsByTwoHalves(r)) << std::hexfloat << r;
        }
    }
}

TEST(TenThousandths, RefusesWhatNoSquareRootOfA32BitNumberIs)
{
    for (const double r : {-1.0, 2147483648.0, std::nan(""), HUGE_VAL}) {
        SCOPED_TRACE(r);
        EXPECT_THROW((void)tenThousandthsOf(r), rt::Error);
    }
}

}  // namespace
}  // namespace karvelo::primes::engine::reference
