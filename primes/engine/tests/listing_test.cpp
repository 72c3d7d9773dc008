// The list text of a range: the same text and count as asking 是否质数 about every number,
// over ranges chosen where a sieve goes wrong (edges, squares of sieving primes, segment and
// chunk boundaries, the ends of the number range), and the buffer it comes in.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "listplan.hpp"
#include "primes/engine/listing.hpp"
#include "reference_loops.hpp"
#include "small_primes.hpp"

namespace karvelo::primes {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// Numbers where a segment, or a chunk, of the sieve begins: their multiples.
constexpr auto kSegmentNumbers = static_cast<std::int64_t>(sieve::kSegmentNumbers);
constexpr auto kChunkNumbers = static_cast<std::int64_t>(primes::kChunkNumbers);

void expectSameAsLoop(std::int64_t a, std::int64_t b, const ListingOptions& options = {})
{
    const auto low = static_cast<std::int32_t>(std::max<std::int64_t>(a, kMin));
    const auto high = static_cast<std::int32_t>(std::min<std::int64_t>(b, kMax));
    SCOPED_TRACE(testing::Message() << "[" << low << ", " << high << "]");
    const reference::Listing expected = reference::listingLoop(low, high);
    const PrimeList list = listPrimes(low, high, options);
    ASSERT_EQ(list.text(), expected.text);
    ASSERT_EQ(list.count, expected.count);
    ASSERT_EQ(list.bytes == nullptr, list.size == 0);
}

TEST(Listing, ExamplesOfThePage)
{
    const PrimeList list = listPrimes(10, 30);
    EXPECT_EQ(list.text(), "11 13 17 19 23 29 ");
    EXPECT_EQ(list.count, 6);
    EXPECT_EQ(listPrimes(0, 100).count, 25);
}

TEST(Listing, EveryRangeWithinMinus5To60)
{
    for (std::int32_t a = -5; a <= 60; ++a) {
        for (std::int32_t b = -5; b <= 60; ++b) expectSameAsLoop(a, b);
    }
}

struct RangeCase {
    const char* name;
    std::int32_t a;
    std::int32_t b;
    const char* text;
    std::int32_t count;
};

void PrintTo(const RangeCase& c, std::ostream* out)
{
    std::ostream& os = *out;
    os << c.name << " [" << c.a << ", " << c.b << "]";
}

class ListingEdges : public testing::TestWithParam<RangeCase> {};

TEST_P(ListingEdges, GiveTheirList)
{
    const RangeCase& c = GetParam();
    const PrimeList list = listPrimes(c.a, c.b);
    EXPECT_EQ(list.text(), c.text);
    EXPECT_EQ(list.count, c.count);
}

INSTANTIATE_TEST_SUITE_P(Ends, ListingEdges,
                         testing::Values(RangeCase{"equal_ends_prime", 999999937, 999999937, "999999937 ", 1},
                                         RangeCase{"equal_ends_composite", 999999999, 999999999, "", 0},
                                         RangeCase{"equal_ends_two", 2, 2, "2 ", 1},
                                         RangeCase{"equal_ends_largest", kMax, kMax, "2147483647 ", 1},
                                         RangeCase{"lower_above_upper", 30, 10, "", 0},
                                         RangeCase{"upper_below_two", -100, 1, "", 0},
                                         RangeCase{"negative_lower_starts_at_two", -7, 10, "2 3 5 7 ", 4},
                                         RangeCase{"lowest_lower_starts_at_two", kMin, 12, "2 3 5 7 11 ", 5},
                                         RangeCase{"whole_negative_range", kMin, -1, "", 0}),
                         [](const testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

// A sieving prime p first crosses off p * p: around it the sieve errs if it starts too late.
TEST(Listing, AroundSquaresOfSievingPrimes)
{
    for (std::size_t k = 0; k < kSmallPrimeCount; k += k < 1000 ? 1 : 10) {
        const std::int64_t square = std::int64_t{smallPrimes()[k]} * smallPrimes()[k];
        if (square > kMax) break;
        expectSameAsLoop(square - 50, square + 50);
    }
    expectSameAsLoop(std::int64_t{46337} * 46337 - 50, std::int64_t{46337} * 46337 + 50);
}

TEST(Listing, EndsOfTheNumberRanges)
{
    expectSameAsLoop(kMax - 100, kMax);
    expectSameAsLoop(kMax - 1, kMax);
    expectSameAsLoop(999999000, 999999999);
    expectSameAsLoop(999999900, 1000000100);  // primes change from 9 to 10 digits
}

// Where the primes gain a digit the text's size is counted in two parts; a segment may begin
// right at such a place (10^7 + 1 and 10^9 + 1 stand at multiples of 64 bits).
TEST(Listing, AcrossPowersOfTen)
{
    for (std::int64_t power = 10; power <= 1000000000; power *= 10) {
        expectSameAsLoop(power - 100, power + 100);
        expectSameAsLoop(power + 1, power + 300);
        expectSameAsLoop(power - 300, power - 1);
    }
}

TEST(Listing, AcrossSegmentAndChunkBoundaries)
{
    for (std::int64_t k = 1; k <= 3; ++k) {
        expectSameAsLoop(k * kSegmentNumbers - 60, k * kSegmentNumbers + 60);
        expectSameAsLoop(k * kSegmentNumbers + 1, k * kSegmentNumbers + 1);  // first of a segment
        expectSameAsLoop(k * kSegmentNumbers - 1, k * kSegmentNumbers - 1);  // last of one
    }
    for (const unsigned workers : {1u, 2u}) {
        ListingOptions options;
        options.workers = workers;
        expectSameAsLoop(kChunkNumbers - 3000, kChunkNumbers + 3000, options);
        expectSameAsLoop(100 * kChunkNumbers - 1, 100 * kChunkNumbers + 1, options);
    }
}

TEST(Listing, SeveralSegmentsAgainstTheLoop)
{
    expectSameAsLoop(0, 3 * kSegmentNumbers + 1000);
}

// A plain sieve of Eratosthenes, one byte per number: a second reference for ranges too large
// for the loop.
std::string plainSieveText(std::int32_t limit)
{
    std::vector<char> composite(static_cast<std::size_t>(limit) + 1, 0);
    std::string text;
    for (std::int64_t n = 2; n <= limit; ++n) {
        if (composite[n] != 0) continue;
        text += std::to_string(n) + " ";
        for (std::int64_t m = n * n; m <= limit; m += n) composite[m] = 1;
    }
    return text;
}

TEST(Listing, ManyChunksOnAnyNumberOfWorkersAgreeWithAPlainSieve)
{
    const std::int32_t limit = static_cast<std::int32_t>(5 * kChunkNumbers + 12345);
    const std::string expected = plainSieveText(limit);
    for (const unsigned workers : {1u, 2u, 3u}) {
        ListingOptions options;
        options.workers = workers;
        const PrimeList list = listPrimes(-3, limit, options);
        ASSERT_EQ(list.text(), expected) << workers << " workers";
    }
}

TEST(Listing, PiecesJoinToTheWhole)
{
    const std::int32_t cut = static_cast<std::int32_t>(3 * kChunkNumbers);
    const std::int32_t end = static_cast<std::int32_t>(7 * kChunkNumbers + 99);
    const PrimeList whole = listPrimes(cut - 1000001, end);
    const PrimeList left = listPrimes(cut - 1000001, cut);
    const PrimeList right = listPrimes(cut + 1, end);
    EXPECT_EQ(whole.text(), std::string(left.text()) + std::string(right.text()));
    EXPECT_EQ(whole.count, left.count + right.count);
}

TEST(Listing, CountsAndSizesOfLargeRanges)
{
    EXPECT_EQ(listPrimes(0, 1000000).count, 78498);
    const PrimeList list = listPrimes(0, 100000000);
    EXPECT_EQ(list.count, 5761455);
    // 4 primes of 1 digit, 21 of 2, 143 of 3, ..., 5,096,876 of 8, each with its blank
    EXPECT_EQ(list.size, 51099000u);
    EXPECT_EQ(list.text().substr(0, 12), "2 3 5 7 11 1");
    EXPECT_EQ(list.text().substr(list.size - 18), "99999971 99999989 ");
}

TEST(Listing, TextLongerThanTheAllowanceIsABadAlloc)
{
    ListingOptions options;
    options.maxTextBytes = 70;  // [0, 100]: 4 one-digit and 21 two-digit primes, 71 bytes
    EXPECT_THROW((void)listPrimes(0, 100, options), std::bad_alloc);
    options.maxTextBytes = 71;
    EXPECT_EQ(listPrimes(0, 100, options).size, 71u);
    options.maxTextBytes = 0;
    EXPECT_EQ(listPrimes(24, 28, options).count, 0);  // an empty list allocates nothing
}

}  // namespace
}  // namespace karvelo::primes
