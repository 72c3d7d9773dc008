// Date values and their civil fields: known days, the range, rounding to the second, the
// calendar over every day of the range, and weekdays.

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "civilequality.hpp"
#include "runtime/runtime.hpp"
#include "testsupport/errorof.hpp"
#include "testsupport/namedcases.hpp"

using namespace karvelo;

namespace {

using rt::CivilDateTime;
using rt::ErrorKind;
using testsupport::errorOf;

// ---- Known values, both ways ------------------------------------------------------------------

struct KnownDate {
    const char* name;
    CivilDateTime civil;
    // Days from 1899-12-30, with the time of day as the fraction.
    double value;
};

using testsupport::PrintTo;  // the case's name in test names and failure messages

// The fraction counts forward from midnight even when the value is negative: -1.25 is day -1,
// 1899-12-29, plus a quarter of a day, so 6:00. Taking it as a point on a number line would give
// 18:00 of the day before.
const KnownDate kKnown[] = {
    {"DayZero", {1899, 12, 30, 0, 0, 0}, 0.0},
    {"DayZeroNoon", {1899, 12, 30, 12, 0, 0}, 0.5},
    {"DayBeforeZeroSixOClock", {1899, 12, 29, 6, 0, 0}, -1.25},
    {"FirstOf1800", {1800, 1, 1, 0, 0, 0}, -36522.0},
    {"FirstOf1900", {1900, 1, 1, 0, 0, 0}, 2.0},
    {"LeapDay2000", {2000, 2, 29, 0, 0, 0}, 36585.0},
    {"LeapDay1600", {1600, 2, 29, 0, 0, 0}, -109512.0},
    {"April25Of2008", {2008, 4, 25, 0, 0, 0}, 39563.0},
    {"April23Of2008Noon", {2008, 4, 23, 12, 0, 0}, 39561.5},
    {"FirstDayOfRange", {100, 1, 1, 0, 0, 0}, -657434.0},
    {"FirstDayOfRangeEvening", {100, 1, 1, 18, 0, 0}, -657434.75},
    {"LastDayOfRange", {9999, 12, 31, 0, 0, 0}, 2958465.0},
    {"LastDayOfRangeEvening", {9999, 12, 31, 18, 0, 0}, 2958465.75},
};

class KnownDates : public testing::TestWithParam<KnownDate> {};

TEST_P(KnownDates, CivilToValue)
{
    // Exact comparison works because the fractions in the table are quarters and halves, which a
    // double holds without error.
    EXPECT_EQ(rt::dateFromCivil(GetParam().civil), GetParam().value);
}

TEST_P(KnownDates, ValueToCivil)
{
    EXPECT_EQ(rt::civilOfDate(GetParam().value), GetParam().civil);
}

INSTANTIATE_TEST_SUITE_P(Table, KnownDates, testing::ValuesIn(kKnown), testsupport::caseName);

// ---- Times rounded to the second --------------------------------------------------------------

struct RoundedTime {
    const char* name;
    double value;
    CivilDateTime civil;
};

// One second as a fraction of a day.
constexpr double kSecond = 1.0 / 86400.0;

// These rows are read one way only, since several values share one civil time: -0.5 and 0.5 both
// mean noon of day zero. Rounding can carry into the next day, and that is forward on the calendar
// for negative values too: -1.9999999999 is day -1 at almost 24:00, so it becomes day 0 at
// midnight, not day -2.
const RoundedTime kRounded[] = {
    {"NegativeFractionCountsFromMidnight", -0.5, {1899, 12, 30, 12, 0, 0}},
    {"HalfSecondRoundsUp", 0.5 * kSecond, {1899, 12, 30, 0, 0, 1}},
    {"BelowHalfSecondRoundsDown", 0.4 * kSecond, {1899, 12, 30, 0, 0, 0}},
    {"OneSecondBeforeMidnight", 39563.0 + 86399 * kSecond, {2008, 4, 25, 23, 59, 59}},
    {"RoundingUpToMidnightMovesToNextDay", 39563.9999999999, {2008, 4, 26, 0, 0, 0}},
    {"NegativeRoundingUpToMidnightMovesForward", -1.9999999999, {1899, 12, 30, 0, 0, 0}},
    {"NegativeDayFarBackRoundsToNextDay", -657434.9999999999, {100, 1, 2, 0, 0, 0}},
    {"LastSecondOfRange", 2958465.0 + 86399 * kSecond, {9999, 12, 31, 23, 59, 59}},
};

class RoundedTimes : public testing::TestWithParam<RoundedTime> {};

TEST_P(RoundedTimes, GoToTheNearestSecondOnTheTimeline)
{
    EXPECT_EQ(rt::civilOfDate(GetParam().value), GetParam().civil);
}

INSTANTIATE_TEST_SUITE_P(Table, RoundedTimes, testing::ValuesIn(kRounded), testsupport::caseName);

// ---- The range ----------------------------------------------------------------------------------

struct OutOfRange {
    const char* name;
    double value;
};

const OutOfRange kOutOfRange[] = {
    {"LowerBound", -657435.0},
    {"BelowLowerBound", -657435.5},
    {"UpperBound", 2958466.0},
    {"RoundsUpToYear10000", 2958465.99999999},
    {"Huge", 1e9},
    {"NaN", std::numeric_limits<double>::quiet_NaN()},
    {"Infinity", std::numeric_limits<double>::infinity()},
    {"MinusInfinity", -std::numeric_limits<double>::infinity()},
};

class DatesOutOfRange : public testing::TestWithParam<OutOfRange> {};

TEST_P(DatesOutOfRange, Overflow)
{
    const double value = GetParam().value;
    // The conversion of a plain number, the split into civil fields and the writing of text must
    // agree on the range, so the same value goes through all three.
    EXPECT_EQ(errorOf([=] { rt::dateFromNumber(value); }), ErrorKind::Overflow);
    EXPECT_EQ(errorOf([=] { rt::civilOfDate(value); }), ErrorKind::Overflow);
    EXPECT_EQ(errorOf([=] { rt::textOfDate(value); }), ErrorKind::Overflow);
}

INSTANTIATE_TEST_SUITE_P(Table, DatesOutOfRange, testing::ValuesIn(kOutOfRange), testsupport::caseName);

TEST(DateFromNumber, GivesTheValueItselfInsideTheRange)
{
    // The values near the ends stay inside after rounding to the second: 0.9999 of a day is
    // 86391.36 seconds, well short of midnight. The result must be the argument itself, with its
    // fraction not rounded to a whole second.
    for (double value : {-657434.999, -657434.0, -1.25, -0.5, 0.0, 39563.5, 2958465.0, 2958465.9999}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(rt::dateFromNumber(value), value);
    }
}

// ---- Civil fields refused -------------------------------------------------------------------------

struct BadCivil {
    const char* name;
    CivilDateTime civil;
    ErrorKind error;
};

// The error tells the two kinds of refusal apart. A month, day, hour, minute or second that does
// not exist is a type mismatch, while a well-formed date whose year lies outside 100 to 9999 is an
// overflow.
const BadCivil kBadCivil[] = {
    {"February30", {2008, 2, 30, 0, 0, 0}, ErrorKind::TypeMismatch},
    {"February29OfCommonYear", {2007, 2, 29, 0, 0, 0}, ErrorKind::TypeMismatch},
    {"February29Of1900", {1900, 2, 29, 0, 0, 0}, ErrorKind::TypeMismatch},
    {"April31", {2008, 4, 31, 0, 0, 0}, ErrorKind::TypeMismatch},
    {"DayZero", {2008, 4, 0, 0, 0, 0}, ErrorKind::TypeMismatch},
    {"Month13", {2008, 13, 1, 0, 0, 0}, ErrorKind::TypeMismatch},
    {"MonthZero", {2008, 0, 1, 0, 0, 0}, ErrorKind::TypeMismatch},
    {"Hour24", {2008, 4, 25, 24, 0, 0}, ErrorKind::TypeMismatch},
    {"NegativeHour", {2008, 4, 25, -1, 0, 0}, ErrorKind::TypeMismatch},
    {"Minute60", {2008, 4, 25, 0, 60, 0}, ErrorKind::TypeMismatch},
    {"Second60", {2008, 4, 25, 0, 0, 60}, ErrorKind::TypeMismatch},
    {"Year99", {99, 12, 31, 0, 0, 0}, ErrorKind::Overflow},
    {"Year10000", {10000, 1, 1, 0, 0, 0}, ErrorKind::Overflow},
};

class DateFromCivilRefuses : public testing::TestWithParam<BadCivil> {};

TEST_P(DateFromCivilRefuses, WithItsError)
{
    // GetParam is a static member, so the lambda can call it without capturing anything.
    EXPECT_EQ(errorOf([] { rt::dateFromCivil(GetParam().civil); }), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Table, DateFromCivilRefuses, testing::ValuesIn(kBadCivil), testsupport::caseName);

// ---- Every day of the range -------------------------------------------------------------------

bool isLeap(int year)
{
    // Century years need divisibility by 400: 1600 and 2000 are leap years, 1900 is not.
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// The month must be 1 to 12, since it indexes the table directly.
int daysInMonth(int year, int month)
{
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeap(year) ? 29 : kDays[month - 1];
}

// The day after, by counting through the calendar rather than by day numbers.
CivilDateTime nextDay(CivilDateTime c)
{
    // The day is raised first and then compared, so 2008-12-31 becomes day 32, which turns into
    // day 1 of month 13 and then into 2009-1-1. The argument is a copy, so the caller's date stays
    // as it was.
    if (++c.day > daysInMonth(c.year, c.month)) {
        c.day = 1;
        if (++c.month > 12) {
            c.month = 1;
            ++c.year;
        }
    }
    return c;
}

TEST(EveryDay, ValueAndCivilAgreeWithTheCalendarCountedDayByDay)
{
    // This is the civil date of day -657434 and must match the loop's start, because from here on
    // it advances only by nextDay, independently of the code under test.
    CivilDateTime expected{100, 1, 1, 0, 0, 0};
    for (int day = -657434; day <= 2958465; ++day) {
        const CivilDateTime civil = rt::civilOfDate(day);
        // FAIL leaves the test at once. With an ordinary expectation, one early slip could repeat
        // for each of the more than three million days that follow.
        if (civil != expected) FAIL() << "day " << day << " is " << civil << ", not " << expected;
        if (rt::dateFromCivil(civil) != day) FAIL() << "day " << day << " comes back wrong";
        expected = nextDay(expected);
    }
    // After the last pass the counted date stands one day beyond the range, which shows that the
    // two day numbers span exactly the years 100 to 9999.
    EXPECT_EQ(expected, (CivilDateTime{10000, 1, 1, 0, 0, 0}));
}

TEST(EveryDay, TimesInWholeSecondsComeBackExactly)
{
    // A second of the day stepping by a prime, so that every hour, minute and second occurs.
    int second = 0;
    for (int day = -657434; day <= 2958465; day += 97) {
        // The first pass gives second 7919, which is 2:11:59. As 7919 shares no factor with 86400,
        // the sequence repeats no second until it has gone through all of them.
        second = (second + 7919) % 86400;
        CivilDateTime civil = rt::civilOfDate(day);
        civil.hour = second / 3600;
        civil.minute = second / 60 % 60;
        civil.second = second % 60;
        // The value carries a fraction that is mostly not exact in binary, so reading it back
        // relies on rounding to the nearest second.
        const double value = rt::dateFromCivil(civil);
        if (rt::civilOfDate(value) != civil) FAIL() << civil << " comes back as " << value;
        // Truncation, not floor, gives the day on both sides of zero: -1.25 belongs to day -1, and
        // floor would say -2.
        if (std::trunc(value) != day) FAIL() << civil << " has the whole part " << value;
    }
}

// ---- Weekdays ---------------------------------------------------------------------------------

struct WeekdayCase {
    const char* name;
    rt::TextView text;
    // 1 is Monday and 7 is Sunday.
    int weekday;
};

// The weekday belongs to the day reached after rounding: 0.9999999999 becomes midnight of
// 1899-12-31, a Sunday, though its whole part is Saturday's day zero. The bare -1.25 is a Friday
// because its whole part is -1.
const WeekdayCase kWeekdays[] = {
    {"DayZeroSaturday", u"1899-12-30", 6},    {"DayBeforeZeroFriday", u"1899-12-29 6:00:00", 5},
    {"FirstOf1900Monday", u"1900-1-1", 1},    {"April15Of2008Tuesday", u"2008-4-15", 2},
    {"May5Of2008Monday", u"2008-5-5", 1},     {"AfternoonStaysOnItsDay", u"2008-4-23 12:00:00", 3},
    {"ChineseForm", u"2008年4月25日", 5},     {"Sunday", u"2008-4-27", 7},
    {"FirstDayOfRange", u"0100-1-1", 5},      {"LastDayOfRange", u"9999-12-31 23:59:59", 5},
    {"BareNumberBeforeDayZero", u"-1.25", 5}, {"TimeRoundingIntoNextDay", u"0.9999999999", 7},
};

class Weekday : public testing::TestWithParam<WeekdayCase> {};

TEST_P(Weekday, CountsFromMonday)
{
    EXPECT_EQ(rt::weekday(GetParam().text), GetParam().weekday);
}

INSTANTIATE_TEST_SUITE_P(Table, Weekday, testing::ValuesIn(kWeekdays), testsupport::caseName);

TEST(Weekday, FailsAsDateFromTextDoes)
{
    EXPECT_EQ(errorOf([] { rt::weekday(u"星期五"); }), ErrorKind::TypeMismatch);
    EXPECT_EQ(errorOf([] { rt::weekday(u""); }), ErrorKind::TypeMismatch);
    // The text is a valid number, so it fails for its range and not for its form.
    EXPECT_EQ(errorOf([] { rt::weekday(u"1e9"); }), ErrorKind::Overflow);
}

}  // namespace
