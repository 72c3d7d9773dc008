// The random-number generator: its draws, its sequence and its seeding. The state carries over
// between tests, so every test starts by learning it from a draw, which is x / 2^24 exactly.

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/runtime.hpp"

using namespace karvelo;

namespace {

constexpr double kModulus = 16777216.0;  // 2^24

std::uint32_t stateOf(float draw)
{
    return static_cast<std::uint32_t>(draw * kModulus);
}

std::vector<float> draws(int count)
{
    std::vector<float> values;
    for (int i = 0; i < count; ++i) values.push_back(rt::nextRandom());
    return values;
}

TEST(Random, DrawsLieInTheUnitIntervalOnTheTwentyFourBitGrid)
{
    for (float value : draws(100000)) {
        ASSERT_GE(value, 0.0f);
        ASSERT_LT(value, 1.0f);
        ASSERT_EQ(static_cast<double>(stateOf(value)), value * kModulus);
    }
}

TEST(Random, FollowsTheLinearCongruentialSequence)
{
    std::uint32_t x = stateOf(rt::nextRandom());
    for (int i = 0; i < 1000; ++i) {
        x = static_cast<std::uint32_t>((std::uint64_t{x} * 1140671485u + 12820163u) % (1u << 24));
        ASSERT_EQ(stateOf(rt::nextRandom()), x);
    }
}

TEST(Random, SameSeedRepeatsTheSequence)
{
    rt::seed(43210.5f);
    const std::vector<float> first = draws(100);
    rt::seed(43210.5f);
    EXPECT_EQ(draws(100), first);
}

TEST(Random, DifferentTimerValuesSeedDifferentSequences)
{
    rt::seed(43210.5f);
    const std::vector<float> first = draws(256);
    rt::seed(43213.5f);
    EXPECT_NE(draws(256), first);
}

// 1.0143890380859375 has the high word 0x3FF03AF0, which mixes to 0x3FF0 ^ 0x3AF0 = 0x0500:
// it seeds the starting state 0x50000, whose first draws are the generator's well-known
// 0.7055475, 0.533424, 0.5795186.
TEST(Random, SeedingReachesTheStartingStateAndItsKnownDraws)
{
    rt::seed(1.0143890380859375f);
    EXPECT_FLOAT_EQ(rt::nextRandom(), 0.7055475f);
    EXPECT_FLOAT_EQ(rt::nextRandom(), 0.533424f);
    EXPECT_FLOAT_EQ(rt::nextRandom(), 0.5795186f);
}

}  // namespace
