// Date-from-number, the civil fields of a date value and back, and the weekday.

#include <cstdint>

#include "calendar.hpp"
#include "instant.hpp"
#include "runtime/runtime.hpp"

namespace karvelo::rt {

namespace {

constexpr int kFirstYear = 100;
constexpr int kLastYear = 9999;

bool existsInCalendar(const CivilDateTime& civil)
{
    return civil.month >= 1 && civil.month <= 12 && civil.day >= 1 &&
           static_cast<unsigned>(civil.day) <= detail::lastDayOfMonth(civil.year, static_cast<unsigned>(civil.month)) &&
           civil.hour >= 0 && civil.hour <= 23 && civil.minute >= 0 && civil.minute <= 59 && civil.second >= 0 &&
           civil.second <= 59;
}

}  // namespace

double dateFromNumber(double value)
{
    detail::instantOfDate(value);  // for its range check only
    return value;
}

double dateFromCivil(const CivilDateTime& civil)
{
    if (civil.year < kFirstYear || civil.year > kLastYear) throw Error(ErrorKind::Overflow);
    if (!existsInCalendar(civil)) throw Error(ErrorKind::TypeMismatch);
    const std::int32_t day =
        detail::dayOfCivil(civil.year, static_cast<unsigned>(civil.month), static_cast<unsigned>(civil.day));
    const detail::Instant second = civil.hour * 3600 + civil.minute * 60 + civil.second;
    return detail::dateOfInstant(day * detail::kSecondsPerDay + second);
}

CivilDateTime civilOfDate(double date)
{
    const detail::Instant instant = detail::instantOfDate(date);
    const detail::CivilDay civil = detail::civilOfDay(detail::dayOfInstant(instant));
    const std::int32_t second = detail::secondOfDay(instant);
    return {civil.year, static_cast<int>(civil.month), static_cast<int>(civil.day), second / 3600, second / 60 % 60,
            second % 60};
}

// The day is that of the instant, so that the weekday always matches the date text-of-date
// writes for the same value, even when its time rounds up into the next day.
int weekday(TextView text)
{
    const detail::Instant instant = detail::instantOfDate(dateFromText(text));
    return detail::weekdayOfDay(detail::dayOfInstant(instant));
}

}  // namespace karvelo::rt
