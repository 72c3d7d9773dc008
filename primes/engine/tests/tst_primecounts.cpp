// The table of prime counts that the listing plans its chunks by, the text sizes that follow from
// a count, and the plans of known ranges: the counts of primes below powers of ten and below 2^31
// as published (pi(10^k), pi(2^31 - 1) = 105,097,565), and the text sizes they imply.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "listplan.hpp"
#include "plainsieve.hpp"
#include "primecounts.hpp"
#include "testsupport/namedcases.hpp"
#include "wheelsieve.hpp"

namespace karvelo::primes::engine::detail {
namespace {

// Every entry against a plain sieve written apart from the engine.
TEST(PrimeCountTable, AgreesWithAPlainSieveAtEveryStep)
{
    const std::vector<std::uint32_t> counted = reference::primesBelowMultiples(kCountStep, kCountSteps);
    ASSERT_EQ(counted.size(), kCountSteps + 1);
    for (std::size_t k = 0; k <= kCountSteps; ++k) ASSERT_EQ(primesBelowStep(k), counted[k]) << "k = " << k;
    EXPECT_GE(kCountSteps * kCountStep, std::uint64_t{1} << 31);
}

struct KnownRange {
    const char* name;
    std::uint64_t high;    // the range [2, high]
    std::uint64_t primes;  // pi(high)
    std::uint64_t bytes;   // the digits of those primes and a blank each
};

using testsupport::PrintTo;  // the case's name in test names and failure messages

// pi(10^k) from the literature; the sizes are sum over d of (d + 1) (pi(10^d) - pi(10^(d-1))).
constexpr KnownRange kKnownRanges[] = {
    {"ten", 10, 4, 8},
    {"hundred", 100, 25, 71},
    {"thousand", 1000, 168, 643},
    {"ten_thousand", 10000, 1229, 5948},
    {"hundred_thousand", 100000, 9592, 56126},
    {"million", 1000000, 78498, 538468},
    {"ten_million", 10000000, 664579, 5227116},
    {"hundred_million", 100000000, 5761455, 51099000},
    {"billion", 1000000000, 50847534, 501959790},
    {"largest_int32", 2147483647, 105097565, 1098710131},
};

class KnownCounts : public testing::TestWithParam<KnownRange> {};

TEST_P(KnownCounts, GiveTheTextSizeOfTheFirstPrimes)
{
    EXPECT_EQ(textBytesOfFirstPrimes(GetParam().primes), GetParam().bytes);
}

// The plan of [2, high]: the count and size from the table and the counted end, cut into chunks
// that follow one another without gap or overlap.
TEST_P(KnownCounts, PlanTheirRangeFromTwo)
{
    const KnownRange& c = GetParam();
    sieve::WheelSieve sieve(c.high);
    const ListPlan plan = planList(sieve, 2, c.high);
    EXPECT_EQ(plan.primes, c.primes);
    EXPECT_EQ(plan.bytes, c.bytes);
    ASSERT_FALSE(plan.chunks.empty());
    EXPECT_EQ(plan.chunks.front().first, 2u);
    EXPECT_EQ(plan.chunks.front().offset, 0u);
    EXPECT_EQ(plan.chunks.back().end, c.high + 1);
    EXPECT_EQ(plan.chunks.back().offset + plan.chunks.back().bytes, plan.bytes);
    for (std::size_t k = 1; k < plan.chunks.size(); ++k) {
        ASSERT_EQ(plan.chunks[k].first, plan.chunks[k - 1].end) << k;
        ASSERT_EQ(plan.chunks[k].offset, plan.chunks[k - 1].offset + plan.chunks[k - 1].bytes) << k;
        ASSERT_EQ(plan.chunks[k].first % kChunkNumbers, 0u) << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, KnownCounts, testing::ValuesIn(kKnownRanges), testsupport::caseName);

// Both ways of counting a range, the table with its counted ends and the range counted whole
// (the shorter is taken), agree with the plain sieve on ranges around the table's steps.
TEST(ListPlan, CountsRangesAroundTheTableStepsAsAPlainSieve)
{
    const std::uint64_t step = kCountStep;
    struct Range {
        std::uint64_t low, high;
    };
    const Range ranges[] = {
        {step - 1, step + 1},           // counted whole
        {step, 2 * step - 1},           // on the steps: nothing to count at the ends
        {step + 1, 2 * step},           // counted whole, one short of the ends' length
        {step + 1, 3 * step - 2},       // by the table, its ends counted
        {5 * step - 7, 9 * step + 11},  // by the table, across a chunk boundary
        {2, step - 1},
        {2185 * step - 3 * step - 1, 2147483647},  // up to the last number
    };
    for (const Range& r : ranges) {
        SCOPED_TRACE(testing::Message() << "[" << r.low << ", " << r.high << "]");
        const std::string text =
            reference::plainSieveText(static_cast<std::int64_t>(r.low), static_cast<std::int64_t>(r.high));
        std::uint64_t primes = 0;
        for (const char c : text) primes += c == ' ' ? 1 : 0;
        sieve::WheelSieve sieve(r.high);
        const ListPlan plan = planList(sieve, r.low, r.high);
        EXPECT_EQ(plan.primes, primes);
        EXPECT_EQ(plan.bytes, text.size());
    }
}

}  // namespace
}  // namespace karvelo::primes::engine::detail
