// Time of day and timer: local wall-clock time, the one as whole seconds of a day, the other
// with a fraction. The zone is set to UTC+8 so that a clock read as UTC would be caught.

#include <cmath>
#include <cstdlib>
#include <ctime>

#include <gtest/gtest.h>

#include "app/runtime/runtime.hpp"

namespace {

#ifndef _WIN32

int localSecondOfDay()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

class Clock : public testing::Test {
protected:
    void SetUp() override
    {
        setenv("TZ", "CST-8", 1);
        tzset();
    }
};

TEST_F(Clock, TimeOfDayIsTheLocalTimeInWholeSecondsOfADay)
{
    const int before = localSecondOfDay();
    const double value = rt::timeOfDay();
    const int after = localSecondOfDay();
    ASSERT_GE(value, 0.0);
    ASSERT_LT(value, 1.0);
    const double seconds = value * 86400.0;
    EXPECT_NEAR(seconds, std::round(seconds), 1e-6);
    if (after < before) GTEST_SKIP() << "midnight passed while reading the clock";
    EXPECT_GE(std::round(seconds), before);
    EXPECT_LE(std::round(seconds), after);
}

TEST_F(Clock, TimerIsTheLocalSecondsSinceMidnight)
{
    const int before = localSecondOfDay();
    const float value = rt::timer();
    const int after = localSecondOfDay();
    ASSERT_GE(value, 0.0f);
    ASSERT_LT(value, 86400.0f);
    if (after < before) GTEST_SKIP() << "midnight passed while reading the clock";
    // The fraction of the current second lies in [before, after + 1).
    EXPECT_GE(value, static_cast<float>(before));
    EXPECT_LT(value, static_cast<float>(after + 1));
}

#endif

}  // namespace
