#include "dates/engine/datecommand.hpp"

#include <cmath>

#include "dates/engine/weekdayname.hpp"

namespace karvelo {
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
    const double d0 = rt::dateFromText(firstDate);
    const double d1 = rt::dateFromText(secondDate);
    return rt::textOfNumber(std::abs(d0 - d1));
}

rt::Text dateAfter(rt::TextView date, rt::TextView days)
{
    const double d2 = rt::dateFromText(date);
    const double k = rt::dateFromText(days);
    return resultDate(d2 + k);
}

rt::Text dateBefore(rt::TextView date, rt::TextView days)
{
    const double d4 = rt::dateFromText(date);
    const double m = rt::numberFromText(days);
    return resultDate(d4 - m);
}

}  // namespace karvelo
