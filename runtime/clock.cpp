// Time of day and timer, both from the local wall clock.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>

#include "runtime/runtime.hpp"

namespace karvelo::rt {

namespace {

struct LocalTime {
    std::int32_t secondOfDay;  // 0 .. 86399
    std::int32_t millisecond;  // 0 .. 999
};

LocalTime localNow()
{
    using namespace std::chrono;
    const system_clock::duration sinceEpoch = system_clock::now().time_since_epoch();
    const seconds whole = floor<seconds>(sinceEpoch);
    const std::time_t moment = system_clock::to_time_t(system_clock::time_point(whole));
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &moment);
#else
    localtime_r(&moment, &local);
#endif
    // A leap second (tm_sec 60) counts as the last second of its minute.
    const int second = std::min(local.tm_sec, 59);
    return {local.tm_hour * 3600 + local.tm_min * 60 + second,
            static_cast<std::int32_t>(duration_cast<milliseconds>(sinceEpoch - whole).count())};
}

}  // namespace

double timeOfDay()
{
    return localNow().secondOfDay / 86400.0;
}

float timer()
{
    const LocalTime now = localNow();
    return static_cast<float>(now.secondOfDay + now.millisecond / 1000.0);
}

}  // namespace karvelo::rt
