/*
 * Names the weekday of a date: withWeekday lets the run-time services read the date from the text,
 * and weekdayCharacter looks up the resulting number in its text form.
 */
#include "dates/engine/weekdayname.hpp"

#include <array>
#include <utility>

namespace karvelo::dates::engine {

rt::Text weekdayCharacter(int weekday)
{
    static constexpr std::array<std::pair<std::u16string_view, std::u16string_view>, 7> kTable{{
        {u"1", u"一"},
        {u"2", u"二"},
        {u"3", u"三"},
        {u"4", u"四"},
        {u"5", u"五"},
        {u"6", u"六"},
        {u"7", u"日"},
    }};
    const rt::Text number = rt::textOfInteger(weekday);
    for (const auto& [compared, character] : kTable) {
        if (number == compared) {
            return rt::Text(character);
        }
    }
    return {};
}

// An error thrown by rt::weekday for an unreadable text passes to the caller.
rt::Text withWeekday(rt::TextView text)
{
    return rt::Text(text) + u"星期" + weekdayCharacter(rt::weekday(text));
}

}  // namespace karvelo::dates::engine
