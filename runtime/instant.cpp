// Date values to instants and back. The whole part of a date value is its day, truncated
// toward zero; the fraction, taken without its sign, counts forward from that day's midnight.

#include "instant.hpp"

#include <cmath>

namespace karvelo::rt::detail {

Instant instantOfDate(double date)
{
    // Written so that NaN fails too.
    if (!(date > kDateLowerBound && date < kDateUpperBound)) throw Error(ErrorKind::Overflow);
    const double day = std::trunc(date);
    const double fraction = std::fabs(date - day);  // exact, [0, 1)
    const auto seconds = static_cast<Instant>(std::floor(fraction * kSecondsPerDay + 0.5));
    const Instant instant = static_cast<Instant>(day) * kSecondsPerDay + seconds;
    if (instant > kLastInstant) throw Error(ErrorKind::Overflow);
    return instant;
}

double dateOfInstant(Instant instant)
{
    const std::int32_t day = dayOfInstant(instant);
    const double fraction = secondOfDay(instant) / static_cast<double>(kSecondsPerDay);
    // Before day 0 the fraction is subtracted, so that it still counts forward from midnight.
    return day >= 0 ? day + fraction : day - fraction;
}

}  // namespace karvelo::rt::detail
