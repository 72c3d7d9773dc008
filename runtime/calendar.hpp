#pragma once
// The proleptic Gregorian calendar as day numbers: Howard Hinnant's days_from_civil and
// civil_from_days (http://howardhinnant.github.io/date_algorithms.html), counted here from
// 1899-12-30, the day 0 of date values. Valid for every date of years 100..9999 and far beyond.

#include <cstdint>

namespace karvelo::rt::detail {

struct CivilDay {
    std::int32_t year;
    unsigned month;  // 1 .. 12
    unsigned day;    // 1 .. 31
};

constexpr bool isLeapYear(std::int32_t year) noexcept
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

constexpr unsigned lastDayOfMonth(std::int32_t year, unsigned month) noexcept
{
    constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29u : kDays[month - 1];
}

// Days from 1970-01-01 to 1899-12-30, which Hinnant's algorithms count from.
inline constexpr std::int32_t kUnixDaysAtDayZero = -25569;

// The day number of a valid civil date (month 1..12, day within the month).
constexpr std::int32_t dayOfCivil(std::int32_t year, unsigned month, unsigned day) noexcept
{
    // The computational year starts on 1 March, so that 29 February is its last day.
    const std::int32_t y = year - (month <= 2 ? 1 : 0);
    const std::int32_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);                               // [0, 399]
    const unsigned doy = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;  // [0, 365]
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;                          // [0, 146096]
    return era * 146097 + static_cast<std::int32_t>(doe) - 719468 - kUnixDaysAtDayZero;
}

// The civil date of a day number.
constexpr CivilDay civilOfDay(std::int32_t dayNumber) noexcept
{
    const std::int32_t z = dayNumber + kUnixDaysAtDayZero + 719468;  // days from 0000-03-01
    const std::int32_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);                    // [0, 146096]
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;  // [0, 399]
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);                // [0, 365]
    const unsigned mp = (5 * doy + 2) / 153;                                     // [0, 11]
    const unsigned day = doy - (153 * mp + 2) / 5 + 1;                           // [1, 31]
    const unsigned month = mp < 10 ? mp + 3 : mp - 9;                            // [1, 12]
    const std::int32_t year = static_cast<std::int32_t>(yoe) + era * 400 + (month <= 2 ? 1 : 0);
    return {year, month, day};
}

// Monday 1 .. Sunday 7 of a day number; day 0, 1899-12-30, was a Saturday.
constexpr int weekdayOfDay(std::int32_t dayNumber) noexcept
{
    const std::int32_t sinceMonday = ((dayNumber + 5) % 7 + 7) % 7;  // [0, 6]
    return sinceMonday + 1;
}

static_assert(dayOfCivil(1899, 12, 30) == 0);
static_assert(dayOfCivil(1970, 1, 1) == -kUnixDaysAtDayZero);
static_assert(civilOfDay(-1).year == 1899 && civilOfDay(-1).day == 29);
static_assert(weekdayOfDay(0) == 6);

}  // namespace karvelo::rt::detail
