#pragma once
// Date values as instants: whole seconds on one timeline, where a time that rounds up to
// 24:00:00 simply moves on to the next day and the range check is one comparison.

#include <cstdint>

#include "runtime/runtime.hpp"

namespace karvelo::rt::detail {

// Seconds since 1899-12-30 00:00 on the real timeline: -1.25 (1899-12-29 06:00) is 18 hours
// before that, at -64800.
using Instant = std::int64_t;

inline constexpr Instant kSecondsPerDay = 86400;
inline constexpr Instant kFirstInstant =
    static_cast<Instant>(kDateLowerBound + 1) * kSecondsPerDay;  // 100-01-01 00:00:00
inline constexpr Instant kLastInstant =
    static_cast<Instant>(kDateUpperBound) * kSecondsPerDay - 1;  // 9999-12-31 23:59:59

// The date value rounded to the nearest second, half a second up, judged on the fraction
// × 86400 computed in double (so a decimal half second rounds up as written); Overflow for NaN, a
// value not strictly between the bounds, or one that rounds to 10000-01-01.
Instant instantOfDate(double date);

// The date value of an instant of the range; instantOfDate gives the instant back.
double dateOfInstant(Instant instant);

// The day number (days since 1899-12-30) and the second of that day.
constexpr std::int32_t dayOfInstant(Instant instant) noexcept
{
    const Instant day = instant >= 0 ? instant / kSecondsPerDay : (instant - (kSecondsPerDay - 1)) / kSecondsPerDay;
    return static_cast<std::int32_t>(day);
}

constexpr std::int32_t secondOfDay(Instant instant) noexcept
{
    return static_cast<std::int32_t>(instant - Instant{dayOfInstant(instant)} * kSecondsPerDay);
}

}  // namespace karvelo::rt::detail
