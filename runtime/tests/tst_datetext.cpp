// Text-of-date and date-from-text: the forms written and read, the texts refused, bare numbers,
// and the round trip of every day of the range.

#include <cstdint>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "civilequality.hpp"
#include "runtime/runtime.hpp"
#include "testsupport/errorof.hpp"
#include "testsupport/namedcases.hpp"
#include "typedforms.hpp"

using namespace karvelo;

namespace {

using rt::ErrorKind;
using rt::test::fullWidthForm;
using rt::test::typesetMinusForm;
using testsupport::errorOf;

// One second as a fraction of a day, for times that have no short decimal form.
constexpr double kSecond = 1.0 / 86400.0;

// ---- Writing --------------------------------------------------------------------------------

struct WrittenDate {
    const char* name;
    double value;
    rt::TextView text;
};

using testsupport::PrintTo;  // the case's name in test names and failure messages

// Only the year, minute and second are padded with zeros. The time is left out when the rounded
// value is midnight, so 39563.9999999999 is written as the next day with no time, not as 24:00:00
// or 0:00:00.
const WrittenDate kWritten[] = {
    {"NoLeadingZerosInMonthAndDay", 39563.0, u"2008-4-25"},
    {"TwoDigitMonthAndDay", 39447.0, u"2007-12-31"},
    {"DayZero", 0.0, u"1899-12-30"},
    {"FirstOf1900", 2.0, u"1900-1-1"},
    {"TimeAddedWhenNotMidnight", 39561.5, u"2008-4-23 12:00:00"},
    {"HourWithoutLeadingZero", -1.25, u"1899-12-29 6:00:00"},
    {"OneSecondPastMidnight", kSecond, u"1899-12-30 0:00:01"},
    {"LastSecondOfDay", 39563.0 + 86399 * kSecond, u"2008-4-25 23:59:59"},
    {"TimeRoundingToMidnightIsNextDayAlone", 39563.9999999999, u"2008-4-26"},
    {"YearPaddedToFourDigits", -657434.0, u"0100-1-1"},
    {"FirstDayOfRangeEvening", -657434.75, u"0100-1-1 18:00:00"},
    {"LastDayOfRange", 2958465.0, u"9999-12-31"},
    {"LastSecondOfRange", 2958465.0 + 86399 * kSecond, u"9999-12-31 23:59:59"},
};

class TextOfDate : public testing::TestWithParam<WrittenDate> {};

TEST_P(TextOfDate, WritesYearMonthDayAndTimeWhenNotMidnight)
{
    EXPECT_EQ(rt::textOfDate(GetParam().value), GetParam().text);
}

TEST_P(TextOfDate, IsReadBackAsTheSameInstant)
{
    const double back = rt::dateFromText(GetParam().text);
    // The instants are compared as civil times because the text keeps whole seconds only:
    // 39563.9999999999 is written as 2008-4-26 and comes back as 39564, a different double for the
    // same second.
    EXPECT_EQ(rt::civilOfDate(back), rt::civilOfDate(GetParam().value));
}

INSTANTIATE_TEST_SUITE_P(Table, TextOfDate, testing::ValuesIn(kWritten), testsupport::caseName);

// ---- Reading --------------------------------------------------------------------------------

struct ReadDate {
    const char* name;
    rt::TextView text;
    double value;
};

// Text without date separators is read as a day number, so 2008 is day 2008 and not a year. Blanks
// may surround the text, and one or more may stand before the time; after the closing 日 the time
// may also follow directly, since the mark already ends the day. Years may have three digits or be
// padded to four, so 100-1-1 and 0100-1-1 are the same day.
const ReadDate kRead[] = {
    {"ChineseForm", u"2008年4月25日", 39563.0},
    {"Hyphens", u"2008-4-25", 39563.0},
    {"Slashes", u"2008/4/25", 39563.0},
    {"LeadingZeros", u"2008-04-05", 39543.0},
    {"ChineseFormWithBlanksAround", u"  2008年4月25日 ", 39563.0},
    {"IdeographicBlanksAround", u"\u30002008-4-25\u3000", 39563.0},
    {"FullWidthDigits", u"\uFF12\uFF10\uFF10\uFF18年\uFF14月\uFF12\uFF15日", 39563.0},
    {"FullWidthHyphens", u"\uFF12\uFF10\uFF10\uFF18\uFF0D\uFF14\uFF0D\uFF12\uFF15", 39563.0},
    {"FullWidthSlashes", u"\uFF12\uFF10\uFF10\uFF18\uFF0F\uFF14\uFF0F\uFF12\uFF15", 39563.0},
    {"FullWidthTime", u"2008-4-23\u3000\uFF11\uFF12\uFF1A\uFF10\uFF10", 39561.5},
    {"MinusSigns", u"2008\u22124\u221225", 39563.0},
    {"HoursAndMinutes", u"2008-4-23 12:00", 39561.5},
    {"HoursMinutesSeconds", u"2008/4/23 12:00:00", 39561.5},
    {"ChineseFormWithTime", u"2008年4月23日 12:00", 39561.5},
    {"ChineseFormTimeWithoutBlank", u"2008年4月23日12:00", 39561.5},
    {"SeveralBlanksBeforeTime", u"2008-4-23  \u300018:00", 39561.75},
    {"LastSecondOfDay", u"1899-12-30 23:59:59", 86399.0 / 86400.0},
    {"BeforeDayZeroWithTime", u"1899-12-29 6:00:00", -1.25},
    {"HourWithLeadingZero", u"1899-12-29 06:00", -1.25},
    {"ThreeDigitYear", u"100-1-1", -657434.0},
    {"PaddedYear", u"0100-1-1", -657434.0},
    {"LastDayOfRange", u"9999-12-31", 2958465.0},
    {"LeapDay", u"2000-2-29", 36585.0},
    {"BareWholeNumberIsDays", u"10", 10.0},
    {"BareFraction", u"1.5", 1.5},
    {"BareNegative", u"-1.25", -1.25},
    {"BareNumberWithBlanks", u" 39563 ", 39563.0},
    {"BareFullWidthNumber", u"\uFF11\uFF10", 10.0},
    {"BareFullWidthNegative", u"\uFF0D\uFF11\uFF0E\uFF12\uFF15", -1.25},
    {"BareFourDigitsIsNumberNotYear", u"2008", 2008.0},
};

class DateFromText : public testing::TestWithParam<ReadDate> {};

TEST_P(DateFromText, ReadsTheDate)
{
    // The comparison is exact, so a time must give the very double that the expected expression
    // gives, as with 86399.0 / 86400.0.
    EXPECT_EQ(rt::dateFromText(GetParam().text), GetParam().value);
}

// Typed in full width or with the typeset minus sign, a text names the date its ASCII form names.
TEST_P(DateFromText, ReadsTheSameDateInFullWidthAndWithTheMinusSign)
{
    // The same expected value serves each typed form, so a row added to the table is tested in all
    // of them and must hold in all of them.
    EXPECT_EQ(rt::dateFromText(fullWidthForm(GetParam().text)), GetParam().value);
    EXPECT_EQ(rt::dateFromText(typesetMinusForm(GetParam().text)), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Table, DateFromText, testing::ValuesIn(kRead), testsupport::caseName);

struct RefusedDate {
    const char* name;
    rt::TextView text;
    ErrorKind error;
};

// A text that looks like a date but names none is a type mismatch, even when only its year is out
// of range: 10000-1-1 fails this way, whereas dateFromCivil reports an overflow for that year.
// Overflow is left to bare numbers, those outside the date range as well as those too large for a
// double. A time needs at least hour and minute, with two digits for the minute, and the
// separators of a date must not be mixed.
const RefusedDate kRefused[] = {
    {"Empty", u"", ErrorKind::TypeMismatch},
    {"BlanksOnly", u" \u3000 ", ErrorKind::TypeMismatch},
    {"Garbage", u"hello", ErrorKind::TypeMismatch},
    {"February30", u"2008-2-30", ErrorKind::TypeMismatch},
    {"February29OfCommonYear", u"2007-2-29", ErrorKind::TypeMismatch},
    {"February29Of1900", u"1900/2/29", ErrorKind::TypeMismatch},
    {"Month13", u"2008-13-1", ErrorKind::TypeMismatch},
    {"MonthZero", u"2008-0-10", ErrorKind::TypeMismatch},
    {"DayZero", u"2008年4月0日", ErrorKind::TypeMismatch},
    {"TwoDigitYear", u"99-1-1", ErrorKind::TypeMismatch},
    {"PaddedYearBelowRange", u"0099-1-1", ErrorKind::TypeMismatch},
    {"FiveDigitYear", u"10000-1-1", ErrorKind::TypeMismatch},
    {"ChineseWithoutDay", u"2008年4月", ErrorKind::TypeMismatch},
    {"ChineseWithoutDayMark", u"2008年4月25", ErrorKind::TypeMismatch},
    {"YearAndMonthOnly", u"2008-4", ErrorKind::TypeMismatch},
    {"FourFields", u"2008-4-25-1", ErrorKind::TypeMismatch},
    {"MixedSeparators", u"2008-4/25", ErrorKind::TypeMismatch},
    {"MixedChineseAndHyphen", u"2008年4-25日", ErrorKind::TypeMismatch},
    {"ThreeDigitMonth", u"2008-004-25", ErrorKind::TypeMismatch},
    {"Hour24", u"2008-4-25 24:00", ErrorKind::TypeMismatch},
    {"Minute60", u"2008-4-25 12:60", ErrorKind::TypeMismatch},
    {"Second60", u"2008-4-25 12:00:60", ErrorKind::TypeMismatch},
    {"HourAlone", u"2008-4-25 12", ErrorKind::TypeMismatch},
    {"OneDigitMinute", u"2008-4-25 12:5", ErrorKind::TypeMismatch},
    {"TimeWithoutBlank", u"2008-4-25T12:00", ErrorKind::TypeMismatch},
    {"TimeGluedToDay", u"2008-4-2512:00", ErrorKind::TypeMismatch},
    {"TrailingWord", u"2008-4-25 PM", ErrorKind::TypeMismatch},
    {"TimeThenWord", u"2008-4-25 12:00 PM", ErrorKind::TypeMismatch},
    {"DecimalComma", u"1,5", ErrorKind::TypeMismatch},
    {"BareNumberBeyondRange", u"1e9", ErrorKind::Overflow},
    {"BareNumberAtLowerBound", u"-657435", ErrorKind::Overflow},
    {"BareNumberAtUpperBound", u"2958466", ErrorKind::Overflow},
    {"BareNumberBeyondDouble", u"1e400", ErrorKind::Overflow},
};

class DateFromTextRefuses : public testing::TestWithParam<RefusedDate> {};

TEST_P(DateFromTextRefuses, WithItsError)
{
    EXPECT_EQ(errorOf([] { rt::dateFromText(GetParam().text); }), GetParam().error);
}

TEST_P(DateFromTextRefuses, InFullWidthAndWithTheMinusSignToo)
{
    // A changed form must keep its kind of error too: an out-of-range number in full width is
    // still an overflow, not an unreadable text.
    EXPECT_EQ(errorOf([] { rt::dateFromText(fullWidthForm(GetParam().text)); }), GetParam().error);
    EXPECT_EQ(errorOf([] { rt::dateFromText(typesetMinusForm(GetParam().text)); }), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Table, DateFromTextRefuses, testing::ValuesIn(kRefused), testsupport::caseName);

// ---- Round trips ------------------------------------------------------------------------------

TEST(DateTextRoundTrip, EveryDayOfTheRangeComesBackExactlyOnTheNextWeekday)
{
    // Monday is 1, so Friday is 5. The count runs on through day zero without a restart, which
    // would expose a weekday taken wrongly from negative day numbers.
    int expectedWeekday = 5;  // 100-01-01 was a Friday
    for (int day = -657434; day <= 2958465; ++day) {
        const rt::Text text = rt::textOfDate(day);
        // Whole days up to seven digits are exact in a double, so the day must come back equal and
        // not merely close. FAIL ends the test at the first wrong day.
        if (rt::dateFromText(text) != day) FAIL() << "day " << day << " does not come back";
        if (rt::weekday(text) != expectedWeekday) FAIL() << "day " << day << " has a wrong weekday";
        // The remainder wraps Sunday to Monday: 5 gives 6, 6 gives 7, and 7 gives 0 + 1.
        expectedWeekday = expectedWeekday % 7 + 1;
    }
}

TEST(DateTextRoundTrip, AnyValueComesBackToTheSameSecond)
{
    // Values spread over the whole range with fractions that are not whole seconds, from a
    // fixed linear congruential sequence so that any failure repeats.
    std::uint64_t state = 12345;
    for (int i = 0; i < 200000; ++i) {
        // The arithmetic wraps modulo 2^64, which is defined for unsigned integers and is part of
        // the sequence.
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        // The shift leaves the upper 53 bits, which a double holds exactly. Dividing by 2^53 then
        // gives at most 1 - 2^-53, so 1 itself is not reached.
        const double unit = static_cast<double>(state >> 11) / 9007199254740992.0;  // [0, 1)
        // A unit of 0.5 gives 1150515.5, the middle of the range. The ends stay a thousandth of a
        // day, about 86 seconds, inside the bounds, so rounding to the second cannot push a value
        // out of range and cause an overflow here.
        const double value = -657434.999 + unit * (2958465.999 - -657434.999);
        const rt::Text text = rt::textOfDate(value);
        // The doubles themselves may differ by more than the lost fraction of a second: -0.3 is
        // written as 1899-12-30 7:12:00 and comes back as 0.3. Only the civil times can be
        // compared.
        if (rt::civilOfDate(rt::dateFromText(text)) != rt::civilOfDate(value)) {
            FAIL() << "value " << value << " does not come back";
        }
    }
}

}  // namespace
