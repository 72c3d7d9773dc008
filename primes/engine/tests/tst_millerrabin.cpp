// The arithmetic under 是否质数: multiplication modulo n in Montgomery form against plain 64-bit
// remainders, the strong probable-prime test of one base against its definition worked out with
// remainders, and composites that fool two of the three bases but not the third.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>

#include "millerrabin.hpp"
#include "montgomery.hpp"
#include "primes/engine/isprime.hpp"
#include "referenceloops.hpp"
#include "testsupport/namedcases.hpp"

namespace karvelo::primes::engine::detail {
namespace {

// ---- Montgomery multiplication ----------------------------------------------------------------

struct ModulusCase {
    const char* name;
    std::uint32_t n;
};

void PrintTo(const ModulusCase& c, std::ostream* out)
{
    *out << c.name << " (" << c.n << ")";
}

class MontgomeryTable : public testing::TestWithParam<ModulusCase> {};

// The form of a * b mod n, computed from the forms of a and b, is the form of the plain
// remainder; and reducing a form once gives the residue back.
TEST_P(MontgomeryTable, MultipliesAsRemaindersDo)
{
    const std::uint32_t n = GetParam().n;
    const Montgomery mod(n);
    const auto expectProduct = [&](std::uint32_t a, std::uint32_t b) {
        const auto plain = static_cast<std::uint32_t>(static_cast<std::uint64_t>(a) * b % n);
        const std::uint32_t product = mod.multiply(mod.toForm(a), mod.toForm(b));
        ASSERT_EQ(product, mod.toForm(plain)) << a << " * " << b << " mod " << n;
        ASSERT_EQ(mod.reduce(product), plain) << a << " * " << b << " mod " << n;
    };
    for (const std::uint32_t a : {0u, 1u, 2u, n - 2, n - 1}) {
        for (const std::uint32_t b : {0u, 1u, 2u, n - 2, n - 1}) expectProduct(a, b);
    }
    std::mt19937 random(n);
    std::uniform_int_distribution<std::uint32_t> residue(0, n - 1);
    for (int trial = 0; trial < 100000; ++trial) expectProduct(residue(random), residue(random));
    EXPECT_EQ(mod.one(), mod.toForm(1));
    EXPECT_EQ(mod.reduce(mod.one()), 1u);
}

INSTANTIATE_TEST_SUITE_P(Moduli, MontgomeryTable,
                         testing::Values(ModulusCase{"three", 3}, ModulusCase{"sixtyseven_squared", 4489},
                                         ModulusCase{"largest_31_bit_prime", 2147483647u},
                                         ModulusCase{"just_above_2_to_31", 2147483649u},
                                         ModulusCase{"power_of_three", 3486784401u},
                                         ModulusCase{"largest_32_bit_prime", 4294967291u},
                                         ModulusCase{"largest_odd_32_bit", 4294967295u}),
                         testsupport::caseName);

// ---- One base, by its definition -------------------------------------------------------------

// base^exponent mod n by remainders of 64-bit products, right to left.
std::uint32_t powerByRemainders(std::uint32_t base, std::uint32_t exponent, std::uint32_t n)
{
    std::uint64_t result = 1;
    std::uint64_t square = base % n;
    for (; exponent != 0; exponent >>= 1) {
        if ((exponent & 1) != 0) result = result * square % n;  // both factors below n < 2^32
        square = square * square % n;
    }
    return static_cast<std::uint32_t>(result);
}

// The definition: with n - 1 = d * 2^s, d odd, base^d == 1 or base^(d * 2^r) == n - 1 for some
// 0 <= r < s (mod n).
bool strongProbablePrimeByRemainders(std::uint32_t n, std::uint32_t base)
{
    const int s = std::countr_zero(n - 1);
    std::uint64_t x = powerByRemainders(base, (n - 1) >> s, n);
    if (x == 1 || x == n - 1) return true;
    for (int r = 1; r < s; ++r) {
        x = x * x % n;
        if (x == n - 1) return true;
    }
    return false;
}

// Every odd n from 3 to 200,000 with the three bases (none a multiple of n): among them are
// composites that pass a base, the strong pseudoprimes, such as 2047 = 23 * 89 for base 2.
TEST(StrongProbablePrime, FollowsTheDefinitionOnEveryOddNumberUpTo200000)
{
    int foolingComposites = 0;
    for (std::uint32_t n = 3; n <= 200000; n += 2) {
        for (const std::uint32_t base : kMillerRabinBases) {
            if (base % n == 0) continue;
            const bool passes = isStrongProbablePrime(n, base);
            ASSERT_EQ(passes, strongProbablePrimeByRemainders(n, base)) << n << " base " << base;
            foolingComposites += passes && !reference::isPrimeEveryDivisor(static_cast<std::int32_t>(n)) ? 1 : 0;
        }
    }
    EXPECT_GT(foolingComposites, 20);  // the case where one base alone would be wrong was met
}

TEST(StrongProbablePrime, FollowsTheDefinitionOnRandom32BitNumbersAndBases)
{
    std::mt19937 random(61);
    std::uniform_int_distribution<std::uint32_t> odd(1, 0x7FFFFFFFu);  // times 2 plus 1: 3 .. 2^32 - 1
    std::uniform_int_distribution<std::uint32_t> anyBase(2, 0xFFFFFFFFu);
    int passing = 0;
    for (int trial = 0; trial < 200000; ++trial) {
        const std::uint32_t n = 2 * odd(random) + 1;
        const std::uint32_t base = trial % 2 == 0 ? kMillerRabinBases[trial / 2 % 3] : anyBase(random);
        if (base % n == 0) continue;
        const bool passes = isStrongProbablePrime(n, base);
        ASSERT_EQ(passes, strongProbablePrimeByRemainders(n, base)) << n << " base " << base;
        passing += passes ? 1 : 0;
    }
    EXPECT_GT(passing, 5000);  // about one in ten odd numbers is prime here: both outcomes met
}

// ---- The three bases together ----------------------------------------------------------------

struct FoolingCase {
    const char* name;
    std::uint32_t n;
    std::uint32_t failingBase;  // the one base of 2, 7, 61 that shows n composite
};

void PrintTo(const FoolingCase& c, std::ostream* out)
{
    *out << c.name << " (" << c.n << ")";
}

class FoolsTwoBases : public testing::TestWithParam<FoolingCase> {};

// Each fools two of the bases: without the third, the Miller-Rabin test would call it prime.
TEST_P(FoolsTwoBases, ButNotTheThird)
{
    const FoolingCase& c = GetParam();
    const auto n = static_cast<std::int32_t>(c.n);
    ASSERT_FALSE(reference::isPrimeEveryDivisor(n));
    for (const std::uint32_t base : kMillerRabinBases) {
        EXPECT_EQ(strongProbablePrimeByRemainders(c.n, base), base != c.failingBase) << "base " << base;
    }
    EXPECT_FALSE(isPrimeByMillerRabin(c.n));
    EXPECT_FALSE(是否质数(n));
}

INSTANTIATE_TEST_SUITE_P(
    Composites, FoolsTwoBases,
    testing::Values(FoolingCase{"for_2_and_7_below_1e6", 314821, 61}, FoolingCase{"for_2_and_7_near_1e8", 99115297, 61},
                    FoolingCase{"for_2_and_61_below_1e6", 916327, 7}, FoolingCase{"for_2_and_61_near_1e8", 96904081, 7},
                    FoolingCase{"for_7_and_61_below_1e6", 79381, 2}, FoolingCase{"for_7_and_61_near_1e8", 98907997, 2}),
    testsupport::caseName);

}  // namespace
}  // namespace karvelo::primes::engine::detail
