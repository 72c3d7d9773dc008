// The list text of a range: the same text and count as asking 是否质数 about every number,
// over ranges chosen where a sieve goes wrong (edges, squares of sieving primes, segment and
// chunk boundaries, the ends of the number range), and the buffer it comes in, fresh or reused.
// Ranges too long for the every-divisor loop are compared with a plain sieve, and their ends
// with the loop.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "listplan.hpp"
#include "plainsieve.hpp"
#include "presieve.hpp"
#include "primes/engine/listing.hpp"
#include "referenceloops.hpp"
#include "smallprimes.hpp"
#include "testsupport/namedcases.hpp"
#include "wheel.hpp"

namespace karvelo::primes::engine {
namespace {

// The internals these tests check the engine against.
using detail::kCountStep;
using detail::kSmallPrimeCount;
using detail::smallPrimes;
using testsupport::PrintTo;

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// Numbers where a segment, or a chunk, of the sieve begins: their multiples.
constexpr auto kSegmentNumbers = static_cast<std::int64_t>(sieve::kSegmentNumbers);
constexpr auto kChunkNumbers = static_cast<std::int64_t>(detail::kChunkNumbers);

void expectSameAsLoop(std::int64_t a, std::int64_t b, const ListingOptions& options = {})
{
    const auto low = static_cast<std::int32_t>(std::clamp<std::int64_t>(a, kMin, kMax));
    const auto high = static_cast<std::int32_t>(std::clamp<std::int64_t>(b, kMin, kMax));
    SCOPED_TRACE(testing::Message() << "[" << low << ", " << high << "]");
    const reference::Listing expected = reference::listingLoop(low, high);
    const PrimeList list = listPrimes(low, high, options);
    ASSERT_EQ(list.text(), expected.text);
    ASSERT_EQ(list.count, expected.count);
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
                         testsupport::caseName);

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
    EXPECT_EQ(list.bytes.size(), 51099000u);
    EXPECT_EQ(list.text().substr(0, 12), "2 3 5 7 11 1");
    EXPECT_EQ(list.text().substr(list.bytes.size() - 18), "99999971 99999989 ");
}

TEST(Listing, TextLongerThanTheAllowanceIsABadAlloc)
{
    ListingOptions options;
    options.maxTextBytes = 70;  // [0, 100]: 4 one-digit and 21 two-digit primes, 71 bytes
    EXPECT_THROW((void)listPrimes(0, 100, options), std::bad_alloc);
    options.maxTextBytes = 71;
    EXPECT_EQ(listPrimes(0, 100, options).bytes.size(), 71u);
    options.maxTextBytes = 0;
    EXPECT_EQ(listPrimes(24, 28, options).count, 0);  // an empty list allocates nothing
}

// ---- A listing again, in the pages of the earlier list -----------------------------------------

struct ReuseCase {
    const char* name;
    std::int32_t earlierA, earlierB;  // the list whose buffer is handed over
    std::int32_t a, b;
    bool inPlace;  // the text fits the size the earlier buffer was made with
};

const ReuseCase kReuseCases[] = {
    {"TheSameRangeAgain", 0, 3000000, 0, 3000000, true},
    {"ASmallerRangeInTheLargerListsPages", 0, 3000000, 1000, 200000, true},
    {"TenDigitNumbersOverShorterOnes", 0, 100000, 2000000000, 2000005000, true},
    {"ALargerRangeInPagesOfItsOwn", 0, 1000, -5, 3000000, false},
};

class ListingAgain : public testing::TestWithParam<ReuseCase> {};

// Whatever the earlier list left in the buffer, the text is a fresh listing's, byte for byte.
TEST_P(ListingAgain, WritesTheSameTextIntoTheEarlierPages)
{
    const ReuseCase& c = GetParam();
    PrimeList earlier = listPrimes(c.earlierA, c.earlierB);
    const char* const place = earlier.bytes.data();
    const PrimeList fresh = listPrimes(c.a, c.b);
    const PrimeList again = listPrimes(c.a, c.b, {}, std::move(earlier.bytes));
    EXPECT_EQ(again.text(), fresh.text());
    EXPECT_EQ(again.count, fresh.count);
    if (c.inPlace) {
        EXPECT_EQ(again.bytes.data(), place);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ListingAgain, testing::ValuesIn(kReuseCases), testsupport::caseName);

// ---- Where the sieve and the writer change how they work --------------------------------------

struct Point {
    const char* name;
    std::int64_t number;
};

// Every place where a range's end changes what the listing does: the table's steps (also the
// L1 blocks of the sieve), the chunks and the segments (counted from 0 here, from the range's
// start otherwise), the wheel's turns and words, 210 = 2 3 5 7, the pre-sieved primes and the
// first crossed one with their squares, the last small sieving prime (below 4096) and the first
// large one with their squares, the largest square of a prime below 2^31, the powers of ten where
// the primes gain a digit, the last word written one number at a time (below 1000), primes, the
// int32 limits.
constexpr std::int64_t kStep = static_cast<std::int64_t>(kCountStep);
const Point kPoints[] = {
    {"zero", 0},
    {"two", 2},
    {"five", 5},
    {"seven", 7},
    {"wheel_turn", 30},
    {"two_three_five_seven", 210},
    {"word", sieve::kWordNumbers},
    {"last_presieved_prime", sieve::kLastPresievedPrime},
    {"first_crossed_prime", 101},
    {"square_of_last_presieved", 97 * 97},
    {"square_of_first_crossed", 101 * 101},
    {"end_of_single_words", 1000},
    {"square_of_last_small_sieving_prime", 4093 * 4093},
    {"square_of_first_large_sieving_prime", 4099 * 4099},
    {"table_step", kStep},
    {"segment", kSegmentNumbers},
    {"chunk", kChunkNumbers},
    {"third_chunk", 3 * kChunkNumbers},
    {"ten_thousand", 10000},
    {"million", 1000000},
    {"ten_million", 10000000},
    {"hundred_million", 100000000},
    {"billion", 1000000000},
    {"prime_below_billion", 999999937},
    {"multiple_of_210_below_billion", 999999990},
    {"table_step_near_billion", 1017 * kStep},
    {"largest_prime_square", std::int64_t{46337} * 46337},
    {"last_chunk", 273 * kChunkNumbers},
    {"last_table_step", 2184 * kStep},
    {"multiple_of_210_below_max", kMax - kMax % 210},
    {"prime_below_max", 2147483629},
    {"max", kMax},
};

void PrintTo(const Point& p, std::ostream* out)
{
    *out << p.name << " " << p.number;
}

class ListingAround : public testing::TestWithParam<Point> {};

// Every range whose ends lie 0, 1, 30 or 241 numbers on either side of the point (a = b
// included), against the every-divisor loop; clipped to the int32 numbers.
TEST_P(ListingAround, GivesTheLoopsListForEveryRangeEndingNearIt)
{
    const std::int64_t x = GetParam().number;
    const std::int64_t ends[] = {x - 241, x - 30, x - 1, x, x + 1, x + 30, x + 241};
    for (const std::int64_t a : ends) {
        for (const std::int64_t b : ends) {
            if (a <= b) expectSameAsLoop(a, b);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Boundaries, ListingAround, testing::ValuesIn(kPoints), testsupport::caseName);

// A long range: the whole against the plain sieve, and the first and last few hundred numbers'
// part against the every-divisor loop.
void expectSameAsSieveAndLoopAtTheEnds(std::int64_t a, std::int64_t b, unsigned workers)
{
    SCOPED_TRACE(testing::Message() << "[" << a << ", " << b << "], " << workers << " workers");
    ListingOptions options;
    options.workers = workers;
    const PrimeList list = listPrimes(static_cast<std::int32_t>(a), static_cast<std::int32_t>(b), options);
    const std::string expected = reference::plainSieveText(a, b);
    ASSERT_EQ(list.text(), expected);
    const std::string head =
        reference::listingLoop(static_cast<std::int32_t>(a), static_cast<std::int32_t>(a + 300)).text;
    const std::string tail =
        reference::listingLoop(static_cast<std::int32_t>(b - 300), static_cast<std::int32_t>(b)).text;
    EXPECT_TRUE(list.text().starts_with(head)) << head;
    EXPECT_TRUE(list.text().ends_with(tail)) << tail;
}

// Ranges of a few chunks, each end near a boundary of a different kind, on one to three workers:
// the chunks' texts must meet exactly where the table says.
TEST(ListingAcross, ChunksSegmentsAndStepsOnAnyNumberOfWorkers)
{
    struct Range {
        std::int64_t a, b;
    };
    const Range ranges[] = {
        {kChunkNumbers - 1, 2 * kChunkNumbers + 1},           // ends next to chunk boundaries
        {kStep + 1, 3 * kChunkNumbers - 1},                   // from a step to a chunk
        {12345, 12345 + 2 * kSegmentNumbers + 30},            // segments counted from the start
        {1017 * kStep - 29, 1000000000 + 241},                // across 10^9 and a step
        {273 * kChunkNumbers - 2 * kStep - 7, kMax},          // the last chunk, up to the last number
        {2184 * kStep, kMax},                                 // from the last step
        {-241, kChunkNumbers + kSegmentNumbers},              // from below zero
        {4099 * 4099 - kSegmentNumbers, 4099 * 4099 + 1000},  // a large sieving prime starts
    };
    for (const Range& r : ranges) {
        for (const unsigned workers : {1u, 2u, 3u}) expectSameAsSieveAndLoopAtTheEnds(r.a, r.b, workers);
    }
}

// Ranges with every start and end within a turn of 210 on either side of a table step, one step
// apart: where the range is counted whole and where by the table, the counts meet exactly.
TEST(ListingAcross, StartsAndEndsWithinATurnOf210AroundTableSteps)
{
    const std::int64_t x = 5 * kStep;
    const std::int64_t from = x - 210;
    const std::string whole = reference::plainSieveText(from, x + kStep + 210);
    // The offset in `whole` of the first prime at or above each number of [from, ...].
    std::vector<std::size_t> firstAtOrAbove;
    std::size_t at = 0;
    for (std::int64_t n = from; at < whole.size(); ++n) {
        const std::int64_t prime = std::stoll(whole.substr(at, whole.find(' ', at) - at));
        while (n < prime) {
            firstAtOrAbove.push_back(at);
            ++n;
        }
        firstAtOrAbove.push_back(at);
        at = whole.find(' ', at) + 1;
    }
    const auto expected = [&](std::int64_t a, std::int64_t b) {
        const std::size_t end = static_cast<std::size_t>(b + 1 - from) < firstAtOrAbove.size()
                                    ? firstAtOrAbove[static_cast<std::size_t>(b + 1 - from)]
                                    : whole.size();
        const std::size_t begin = firstAtOrAbove[static_cast<std::size_t>(a - from)];
        return whole.substr(begin, end - begin);
    };
    for (std::int64_t a = x - 210; a <= x + 210; a += 19) {
        for (std::int64_t b = x + kStep - 210; b <= x + kStep + 210; b += 23) {
            const PrimeList list = listPrimes(static_cast<std::int32_t>(a), static_cast<std::int32_t>(b));
            ASSERT_EQ(list.text(), expected(a, b)) << "[" << a << ", " << b << "]";
        }
    }
}
}  // namespace
}  // namespace karvelo::primes::engine
