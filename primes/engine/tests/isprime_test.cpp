// The primality test: its largest divisor L, its result, its errors, and its agreement with the
// divisor-by-divisor loop.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "primes/engine/isprime.hpp"
#include "primes/engine/small_primes.hpp"
#include "reference_loops.hpp"
#include "runtime/runtime.hpp"

namespace karvelo::primes {
namespace {

// One input with the largest divisor L and the result expected for it. The name becomes the end of
// the test's name, so it must be unique and made of letters, digits and underscores.
struct LimitCase {
    const char* name;
    std::int32_t n;
    std::int32_t limit;
    bool prime;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of LimitCase; without it a failure would show the raw bytes of the struct.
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
    EXPECT_EQ(是否质数(c.n), c.prime);
}

// With L below 2 there is no divisor to try, so 0, 1 and 2 all give true. L is a rounded root, not
// a floor: 8 has root 2.83 and L = 3, and 2147483647 has root 46340.95 and L = 46341. At 49 and
// 2147117569 the only divisor that proves them composite is L itself, so a loop that stops one
// short fails here.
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
                         [](const testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

// sqrt(k^2 + k) = k + 1/2 - 1/(8k) + O(1/k^2): from k = 2500 on it lies within 0.00005 of
// k + 1/2, so the four-decimal rounding makes a tie and L is the even one of k and k + 1;
// below 2500 it rounds to k + 0.4999 or less and L is k.
TEST(TrialLimit, NearHalfIntegersRoundsTwiceWithTiesToEven)
{
    // The last k is 46340, with n = 2147441940. k is 64 bits wide so that the product that ends
    // the loop does not overflow.
    for (std::int64_t k = 2; k * k + k <= std::numeric_limits<std::int32_t>::max(); ++k) {
        const auto n = static_cast<std::int32_t>(k * k + k);
        // Around the change: k = 2499 gives 2499, k = 2500 gives 2500 (already even), and k = 2501
        // gives 2502.
        const std::int64_t expected = k < 2500 || k % 2 == 0 ? k : k + 1;
        ASSERT_EQ(trialLimit(n), expected) << "n = " << n;
    }
}

TEST(TrialLimit, SquaresAndTheirNeighboursBelowRoundToTheRoot)
{
    // 46340 is the largest root whose square fits in 31 bits. The root of k^2 - 1 lies about
    // 1/(2k) below k, farthest at k = 2, where the root of 3, 1.73, still rounds to 2.
    for (std::int64_t k = 2; k <= 46340; ++k) {
        ASSERT_EQ(trialLimit(static_cast<std::int32_t>(k * k)), k);
        ASSERT_EQ(trialLimit(static_cast<std::int32_t>(k * k - 1)), k);
    }
}

TEST(TrialLimit, NegativeNumbersAreInvalidArguments)
{
    for (const std::int32_t n : {-1, -2, -49, std::numeric_limits<std::int32_t>::min()}) {
        SCOPED_TRACE(n);
        // Caught by hand rather than with EXPECT_THROW because the kind of the error is checked
        // too. ADD_FAILURE does not end the test, so the remaining numbers are still tried.
        try {
            (void)trialLimit(n);
            ADD_FAILURE() << "no error";
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.kind(), rt::ErrorKind::InvalidArgument);
        }
    }
}

// The exact count of ten-thousandths nearest to r, by another route: r * 10000 in 128 bits.
std::int64_t tenThousandthsBy128Bits(double r)
{
    int e = 0;
    const double fraction = std::frexp(r, &e);
    // The fraction lies in [0.5, 1) and a double has 53 significant bits, so scaling by 2^53 gives
    // a whole number without loss: r = mantissa * 2^(e - 53).
    const auto mantissa = static_cast<unsigned __int128>(std::ldexp(fraction, 53));
    // Below 2^53 * 2^14 = 2^67, which is too wide for 64 bits but exact in 128.
    const unsigned __int128 product = mantissa * 10000;
    const int shift = 53 - e;  // r >= 2^-20 here, so 0 < shift < 128
    const unsigned __int128 one = 1;
    unsigned __int128 quotient = product >> shift;
    const unsigned __int128 remainder = product & ((one << shift) - 1);
    const unsigned __int128 half = one << (shift - 1);
    // Rounds to nearest with ties to even. For r = 0.03125, e is -4, the mantissa 2^52 and the
    // shift 57: the product 10000 * 2^52 leaves quotient 312 and a remainder of exactly half, and
    // 312 is even, so it stays.
    if (remainder > half || (remainder == half && (quotient & 1) != 0)) ++quotient;
    return static_cast<std::int64_t>(quotient);
}

// A value and the count of ten-thousandths nearest to it. Hexadecimal literals in the table fix r
// to the last bit, which these cases depend on.
struct FixedPointCase {
    const char* name;
    double r;
    std::int64_t tenThousandths;
};

void PrintTo(const FixedPointCase& c, std::ostream* out)
{
    std::ostream& os = *out;
    // Hexadecimal shows r exactly, where the default six digits would hide the difference between
    // neighbours. The stream is set back afterwards for whatever is printed next.
    os << c.name << " (" << std::hexfloat << c.r << std::defaultfloat << ")";
}

class TenThousandthsTable : public testing::TestWithParam<FixedPointCase> {};

TEST_P(TenThousandthsTable, IsTheTrueNearest)
{
    EXPECT_EQ(tenThousandthsOf(GetParam().r), GetParam().tenThousandths);
}

// In each of these cases the double product r * 10000 is rounded onto (or off) a half, so
// that rounding it once more gives the wrong neighbour; the first two are the square roots of
// 99999999 and 100000001.
INSTANTIATE_TEST_SUITE_P(
    ProductRoundingWouldMislead, TenThousandthsTable,
    testing::Values(FixedPointCase{"root_of_99999999", 0x1.387fffe5c91d1p+13, 99999999},
                    FixedPointCase{"root_of_100000001", 0x1.3880001a36e2fp+13, 100000001},
                    FixedPointCase{"just_above_a_half", 0x1.c2da01d7dbf49p+12, 72136255},
                    FixedPointCase{"just_below_a_half", 0x1.dd7b99c0ebedfp+14, 305589001},
                    FixedPointCase{"zero", 0.0, 0}, FixedPointCase{"whole_ten_thousandths", 2500.5, 25005000},
                    FixedPointCase{"exact_tie_to_even_down", 2500.40625, 25004062},
                    FixedPointCase{"exact_tie_to_even_up", 2500.46875, 25004688},
                    FixedPointCase{"small_exact_tie_down", 0.03125, 312},
                    FixedPointCase{"small_exact_tie_up", 0.09375, 938}, FixedPointCase{"tiny", 0x1p-30, 0}),
    [](const testing::TestParamInfo<FixedPointCase>& info) { return std::string(info.param.name); });

TEST(TenThousandths, AgreesWithExactProductNearEveryKindOfTie)
{
    std::mt19937_64 random(20240607);
    // 463410000 ten-thousandths are 46341.0000, the largest L of a 32-bit input.
    std::uniform_int_distribution<std::int64_t> tenThousandth(0, 463410000);
    for (int trial = 0; trial < 200000; ++trial) {
        // Most such halves are not doubles. The division gives the double closest to the half, so
        // its two neighbours lie on either side of the half and rounding is tried both ways.
        const double tie = (static_cast<double>(tenThousandth(random)) + 0.5) / 10000;
        for (const double r : {std::nextafter(tie, 0.0), tie, std::nextafter(tie, 1e9)}) {
            if (r < 0x1p-20) continue;
            ASSERT_EQ(tenThousandthsOf(r), tenThousandthsBy128Bits(r)) << std::hexfloat << r;
        }
    }
}

TEST(TenThousandths, RefusesWhatNoSquareRootOfA32BitNumberIs)
{
    // NaN needs a case of its own: every ordered comparison with it is false, so a check written
    // as "too small or too large" would let it through.
    for (const double r : {-1.0, 2147483648.0, std::nan(""), HUGE_VAL}) {
        SCOPED_TRACE(r);
        EXPECT_THROW((void)tenThousandthsOf(r), rt::Error);
    }
}

TEST(IsPrime, NegativeNumbersRaiseInvalidArgument)
{
    for (const std::int32_t n : {-1, -7, std::numeric_limits<std::int32_t>::min()}) {
        SCOPED_TRACE(n);
        try {
            (void)是否质数(n);
            ADD_FAILURE() << "no error";
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.kind(), rt::ErrorKind::InvalidArgument);
        }
    }
}

// The fast evaluation takes the divisors in blocks; it must give what the divisor-by-divisor
// loop gives, and both must say prime exactly for the primes (from 2 on).
TEST(IsPrime, AgreesWithOneByOneLoopOnEveryNumberUpTo100000)
{
    std::vector<bool> prime(100001, true);
    prime[0] = prime[1] = false;
    for (std::size_t p = 2; p * p <= 100000; ++p) {
        // Crossing off starts at p * p, so prime[p] does not change during the loop; for a
        // composite p the condition ends it at once.
        for (std::size_t m = p * p; prime[p] && m <= 100000; m += p) prime[m] = false;
    }
    for (std::int32_t n = 0; n <= 100000; ++n) {
        ASSERT_EQ(是否质数(n), reference::isPrimeOneByOne(n)) << n;
        // 0 and 1 are left out because the function gives true for them while the sieve says
        // false.
        if (n >= 2) {
            ASSERT_EQ(是否质数(n), prime[n]) << n;
        }
    }
}

TEST(IsPrime, AgreesWithOneByOneLoopAroundSquaresOfPrimes)
{
    // Stopping at the first square that is too large relies on the table being in ascending order.
    for (const std::uint32_t p : kSmallPrimes) {
        // p is widened before the multiplication, so the square is exact and can be compared with
        // the limit.
        const std::int64_t square = std::int64_t{p} * p;
        if (square > std::numeric_limits<std::int32_t>::max()) break;
        for (std::int64_t n = square - 2; n <= square + 2; ++n) {
            if (n > std::numeric_limits<std::int32_t>::max()) break;
            const auto m = static_cast<std::int32_t>(n);
            ASSERT_EQ(是否质数(m), reference::isPrimeOneByOne(m)) << m;
        }
        // Checked without the reference loop, so a mistake that both share, such as leaving out
        // the last divisor, still shows.
        EXPECT_FALSE(是否质数(static_cast<std::int32_t>(square))) << square;
    }
}

TEST(IsPrime, AgreesWithOneByOneLoopOnRandomLargeNumbers)
{
    // The fixed seed makes a failure repeatable with the same standard library.
    std::mt19937 random(7);
    std::uniform_int_distribution<std::int32_t> any(100000, std::numeric_limits<std::int32_t>::max());
    int primes = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        const std::int32_t n = any(random);
        const bool prime = 是否质数(n);
        ASSERT_EQ(prime, reference::isPrimeOneByOne(n)) << n;
        primes += prime ? 1 : 0;
    }
    // One in twenty of 3000 would be about 150, so 50 leaves a wide margin.
    EXPECT_GT(primes, 50);  // about one in twenty: both outcomes were exercised
}

}  // namespace
}  // namespace karvelo::primes
