// The elapsed seconds and the success caption of the listing command.

#include <gtest/gtest.h>

#include "primes/engine/listcaption.hpp"

namespace karvelo::primes::engine {
namespace {

// A clock time as a fraction of a day: at(12, 0, 0) is 0.5. Most seconds have no exact double.
double at(int hours, int minutes, int seconds)
{
    return (hours * 3600 + minutes * 60 + seconds) / 86400.0;
}

TEST(ElapsedSeconds, CountsWholeSecondsOfTheClock)
{
    EXPECT_EQ(elapsedSeconds(at(10, 0, 0), at(10, 0, 0)), 0);
    EXPECT_EQ(elapsedSeconds(at(10, 0, 0), at(10, 0, 1)), 1);
    // 9 * 3600 + 6 * 60 + 7 = 32767, the largest signed 16-bit number, still passes.
    EXPECT_EQ(elapsedSeconds(at(0, 0, 0), at(9, 6, 7)), 32767);
}

TEST(ElapsedSeconds, ARunPastMidnightEndsOnTheNextDay)
{
    // The end is below the start: one second before midnight plus one after.
    EXPECT_EQ(elapsedSeconds(at(23, 59, 59), at(0, 0, 1)), 2);
    EXPECT_EQ(elapsedSeconds(at(23, 0, 0), at(1, 0, 0)), 7200);
}

TEST(ElapsedSeconds, NineHoursOrMoreOverflowSixteenBits)
{
    EXPECT_THROW(elapsedSeconds(at(0, 0, 0), at(9, 6, 8)), rt::Error);
    // 4 hours before midnight and 6 after: 36000 seconds.
    EXPECT_THROW(elapsedSeconds(at(20, 0, 0), at(6, 0, 0)), rt::Error);
}

TEST(SuccessCaption, JoinsCountAndSecondsWithoutBlanks)
{
    EXPECT_EQ(successCaption(25, 0), u"OK，共25个质数，用时0秒");
    // The count, unlike the seconds, may exceed 32767.
    EXPECT_EQ(successCaption(50847534, 1), u"OK，共50847534个质数，用时1秒");
}

}  // namespace
}  // namespace karvelo::primes::engine
