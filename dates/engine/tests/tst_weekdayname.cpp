// The weekday suffix of the date command's results.

#include <gtest/gtest.h>

#include "dates/engine/weekdayname.hpp"

namespace karvelo::dates::engine {
namespace {

TEST(WeekdayCharacter, NamesEachDayFromMonday)
{
    const std::u16string names[] = {u"一", u"二", u"三", u"四", u"五", u"六", u"日"};
    for (int day = 1; day <= 7; ++day) {
        EXPECT_EQ(weekdayCharacter(day), names[day - 1]) << day;
    }
    // 0 and 8 are the nearest numbers outside the table; they match no entry and give an empty
    // text.
    EXPECT_EQ(weekdayCharacter(0), u"");
    EXPECT_EQ(weekdayCharacter(8), u"");
}

TEST(WithWeekday, AppendsTheDayOfTheDateItReads)
{
    EXPECT_EQ(withWeekday(u"2008-4-15"), u"2008-4-15星期二");
    EXPECT_EQ(withWeekday(u"2008-5-5"), u"2008-5-5星期一");
    EXPECT_EQ(withWeekday(u"2008-4-23 12:00:00"), u"2008-4-23 12:00:00星期三");
    // A date before day zero with a time of day must still get the weekday of its own day.
    EXPECT_EQ(withWeekday(u"1899-12-29 6:00:00"), u"1899-12-29 6:00:00星期五");
    // The input's spelling is kept as it stands; only the suffix is added.
    EXPECT_EQ(withWeekday(u"2008年4月27日"), u"2008年4月27日星期日");
}

}  // namespace
}  // namespace karvelo::dates::engine
