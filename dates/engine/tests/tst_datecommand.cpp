// The date command's three rows as tables: texts of the input boxes in, result text or the error
// of the run-time services out, without any widget.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "dates/engine/datecommand.hpp"
#include "runtime/utf8.hpp"
#include "testsupport/namedcases.hpp"

namespace karvelo::dates::engine {
namespace {

// A set `result` must match exactly; an empty one accepts an rt::Error of whatever kind, so the
// tables don't tell a type mismatch from an overflow.
struct RowCase {
    const char* name;
    std::u16string_view date;
    std::u16string_view other;                  // the second date, or the day count
    std::optional<std::u16string_view> result;  // nothing: an rt::Error
};

using testsupport::PrintTo;  // the case's name in test names and failure messages

// Turns only rt::Error into nothing; another exception type passes through and fails the test by
// itself.
std::optional<rt::Text> resultOf(rt::Text (*rule)(rt::TextView, rt::TextView), const RowCase& row)
{
    try {
        return rule(row.date, row.other);
    } catch (const rt::Error&) {
        return std::nullopt;
    }
}

void expectRow(rt::Text (*rule)(rt::TextView, rt::TextView), const RowCase& row)
{
    const std::optional<rt::Text> got = resultOf(rule, row);
    // Past this line both sides hold a text or neither does, so checking `got` is enough before
    // *row.result is read. ASSERT_EQ returns from the function, which therefore has to return
    // void.
    ASSERT_EQ(got.has_value(), row.result.has_value()) << (got ? rt::utf8Of(*got) : "an error");
    if (got) {
        EXPECT_EQ(rt::utf8Of(*got), rt::utf8Of(*row.result));
    }
}

// One fixture class per rule: gtest runs each TEST_P of a suite with all the values of that suite,
// so a shared class would run every table against all three rules.
class DaysBetween : public testing::TestWithParam<RowCase> {};
class DateAfter : public testing::TestWithParam<RowCase> {};
class DateBefore : public testing::TestWithParam<RowCase> {};

TEST_P(DaysBetween, IsTheAbsoluteDifference)
{
    expectRow(daysBetween, GetParam());
}
TEST_P(DateAfter, ReadsTheCountAsADate)
{
    expectRow(dateAfter, GetParam());
}
TEST_P(DateBefore, ReadsTheCountAsANumber)
{
    expectRow(dateBefore, GetParam());
}

// From 25 April 2007 to 25 April 2008 lies 29 February 2008, so 365 + 1 = 366. 1800 is no leap
// year, so the century has 24 leap days: 36500 + 24 = 36524.
INSTANTIATE_TEST_SUITE_P(Rows, DaysBetween,
                         testing::Values(RowCase{"PresetsSpanALeapDay", u"2008年4月25日", u"2007年4月25日", u"366"},
                                         RowCase{"SwappedGivesTheSame", u"2007年4月25日", u"2008年4月25日", u"366"},
                                         RowCase{"ACenturyBefore1900", u"1800年1月1日", u"1900年1月1日", u"36524"},
                                         RowCase{"NoonGivesAHalf", u"2008-4-25 12:00", u"2007年4月25日", u"366.5"},
                                         RowCase{"AnEmptyDate", u"", u"2007年4月25日", std::nullopt},
                                         RowCase{"ADayThatDoesNotExist", u"2008年4月25日", u"2008-2-30",
                                                 std::nullopt}));

// Day zero is 1899-12-30, so the count "1899-12-31" has the value 1 and moves the date by one day,
// to 26 April.
INSTANTIATE_TEST_SUITE_P(
    Rows, DateAfter,
    testing::Values(RowCase{"TenDaysOfThePresets", u"2008年4月25日", u"10", u"2008-5-5星期一"},
                    RowCase{"ACountInDateForm", u"2008年4月25日", u"1899-12-31", u"2008-4-26星期六"},
                    RowCase{"HalfADayCarriesTheTime", u"2008年4月25日", u"1.5", u"2008-4-26 12:00:00星期六"},
                    RowCase{"PastTheLastYear", u"2008年4月25日", u"9999999", std::nullopt},
                    RowCase{"LettersForTheCount", u"2008年4月25日", u"ten", std::nullopt}));

// 1899-12-29 has the value -1, and -1 - 0.25 = -1.25. The whole part names the day and the
// fraction counts forward from its midnight, hence 6:00 on the 29th and not 18:00 on the 28th. The
// last row's count would pass the date reader that dateAfter uses.
INSTANTIATE_TEST_SUITE_P(
    Rows, DateBefore,
    testing::Values(RowCase{"TenDaysOfThePresets", u"2008年4月25日", u"10", u"2008-4-15星期二"},
                    RowCase{"ANegativeCountGoesForward", u"2008年4月25日", u"-10", u"2008-5-5星期一"},
                    RowCase{"AFractionLandsOnNoon", u"2008年4月25日", u"1.5", u"2008-4-23 12:00:00星期三"},
                    RowCase{"BeforeDayZeroTimeRunsForward", u"1899-12-29", u"0.25", u"1899-12-29 6:00:00星期五"},
                    RowCase{"BelowTheFirstYear", u"2008年4月25日", u"1000000", std::nullopt},
                    RowCase{"AnEmptyCount", u"2008年4月25日", u"", std::nullopt},
                    RowCase{"ACountInDateFormIsNoNumber", u"2008年4月25日", u"2008-1-1", std::nullopt}));

}  // namespace
}  // namespace karvelo::dates::engine
