#pragma once
// The rules of the date command, one function per row of its page: texts of the boxes in, the
// text of the row's result box out. Each throws the rt::Error of the first text it cannot read,
// or of a result outside the date range; the page writes each row's result before it asks for
// the next one, so what came before a failure stays written.

#include "runtime/runtime.hpp"

namespace karvelo::dates::engine {

// Row 1: the distance between the two dates as text-of-number, both texts read by the date
// reader ("366", "366.5").
rt::Text daysBetween(rt::TextView firstDate, rt::TextView secondDate);

// Row 2: the date `days` after `date`, with its weekday ("2008-5-5星期一"). The day count goes
// through the date reader too, as a date value: "10" is ten days.
rt::Text dateAfter(rt::TextView date, rt::TextView days);

// Row 3: the date `days` before `date`, with its weekday; the day count goes through the number
// reader, so "-10" goes forward and "1.5" lands on noon.
rt::Text dateBefore(rt::TextView date, rt::TextView days);

}  // namespace karvelo::dates::engine
