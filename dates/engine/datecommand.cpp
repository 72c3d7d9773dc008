#include "dates/engine/datecommand.hpp"

#include <cmath>

#include "dates/engine/weekdayname.hpp"

namespace karvelo::dates::engine {
namespace {

// The result date as the box shows it, then its weekday read back from that very text, so the
// weekday is the one of the date written, time of day and all.
rt::Text resultDate(double date)
{
    return withWeekday(rt::textOfDate(rt::dateFromNumber(date)));
}

}  // namespace

rt::Text daysBetween(rt::TextView firstDate, rt::TextView secondDate)
{
    const double first = rt::dateFromText(firstDate);
    const double second = rt::dateFromText(secondDate);
    return rt::textOfNumber(std::abs(first - second));
}

rt::Text dateAfter(rt::TextView date, rt::TextView days)
{
    const double start = rt::dateFromText(date);
    const double daysLater = rt::dateFromText(days);
    return resultDate(start + daysLater);
}

rt::Text dateBefore(rt::TextView date, rt::TextView days)
{
    const double base = rt::dateFromText(date);
    const double daysEarlier = rt::numberFromText(days);
    return resultDate(base - daysEarlier);
}

}  // namespace karvelo::dates::engine
