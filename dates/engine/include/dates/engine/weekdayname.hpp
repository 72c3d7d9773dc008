#pragma once
// The weekday table of the date command: weekday number (1 Monday .. 7 Sunday) → "一" .. "日".

#include "runtime/runtime.hpp"

namespace karvelo::dates::engine {

// The number is turned into text and compared with "1" .. "7"; the first equal one names the day.
// Empty for a number outside 1 .. 7.
rt::Text weekdayCharacter(int weekday);

// text followed by "星期" and the weekday character of the date that text names.
rt::Text withWeekday(rt::TextView text);

}  // namespace karvelo::dates::engine
