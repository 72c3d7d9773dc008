// Time of day and timer: local wall-clock time, the one as whole seconds of a day, the other
// with a fraction. The zone is set to UTC+8 so that a clock read as UTC would be caught.

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "runtime/runtime.hpp"

using namespace karvelo;

namespace {

int localSecondOfDay()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

// "CST-8" means UTC+8 to the C runtimes of both systems (Windows reads TZ when it is set).
// The fixture puts the time zone back as it found it, whatever the test did.
class Clock : public testing::Test {
protected:
    void SetUp() override
    {
        if (const char* zone = std::getenv("TZ")) saved_ = zone;
        setZone(std::string("CST-8"));
    }
    void TearDown() override { setZone(saved_); }

private:
    static void setZone(const std::optional<std::string>& zone)
    {
#ifdef _WIN32
        _putenv_s("TZ", zone ? zone->c_str() : "");
        _tzset();
#else
        if (zone) {
            setenv("TZ", zone->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
#endif
    }

    std::optional<std::string> saved_;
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

}  // namespace
