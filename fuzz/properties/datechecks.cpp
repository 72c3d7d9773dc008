#include "datechecks.hpp"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "dates/engine/weekdayname.hpp"
#include "reference.hpp"

namespace karvelo::fuzz {

namespace {

namespace chrono = std::chrono;

constexpr chrono::sys_days kDayZero = chrono::year(1899) / 12 / 30;
constexpr std::int64_t kSecondsPerDay = 86400;

// The second on the timeline (0 at 1899-12-30 00:00) of a date value: the whole part,
// truncated, is the day; the fraction without its sign counts forward from that day's midnight;
// the time is rounded to the nearest second, half a second up. The half is judged on
// fraction × 86400 as a double, as the run-time services do: so a decimal written as an exact
// half second ("0.12265625", 2:56:37.5) goes up as written, although its double lies a hair
// below the half (found by the fuzzer; the regression tests keep that input).
std::int64_t secondOfValue(double date)
{
    const double day = std::trunc(date);                            // exact
    const double seconds = std::fabs(date - day) * kSecondsPerDay;  // [0, 86400]
    return static_cast<std::int64_t>(day) * kSecondsPerDay + static_cast<std::int64_t>(std::floor(seconds + 0.5));
}

struct Civil {
    chrono::year_month_day day;
    std::int64_t second;  // of the day, 0 .. 86399
};

Civil civilOfSecond(std::int64_t second)
{
    const std::int64_t day = second >= 0 ? second / kSecondsPerDay : -((-second + kSecondsPerDay - 1) / kSecondsPerDay);
    return {chrono::year_month_day(kDayZero + chrono::days(day)), second - day * kSecondsPerDay};
}

std::int64_t secondOfCivil(const rt::CivilDateTime& civil)
{
    const chrono::sys_days day = chrono::year(civil.year) / civil.month / civil.day;
    return (day - kDayZero).count() * kSecondsPerDay + civil.hour * 3600 + civil.minute * 60 + civil.second;
}

// The value the rule gives a civil date and time: the day plus the fraction, or minus it
// before day 0.
double valueOfSecond(std::int64_t second)
{
    const Civil civil = civilOfSecond(second);
    const double day = static_cast<double>((chrono::sys_days(civil.day) - kDayZero).count());
    const double fraction = static_cast<double>(civil.second) / kSecondsPerDay;
    return day >= 0 ? day + fraction : day - fraction;
}

// Strictly between the bounds, and not rounding up into 10000-01-01.
bool withinRange(double date)
{
    return date > rt::kDateLowerBound && date < rt::kDateUpperBound &&
           secondOfValue(date) < static_cast<std::int64_t>(rt::kDateUpperBound) * kSecondsPerDay;
}

std::string writtenDate(const Civil& civil)
{
    char text[40];
    int length = std::snprintf(text, sizeof text, "%04d-%u-%u", static_cast<int>(civil.day.year()),
                               static_cast<unsigned>(civil.day.month()), static_cast<unsigned>(civil.day.day()));
    if (civil.second != 0) {
        std::snprintf(text + length, sizeof text - static_cast<std::size_t>(length), " %d:%02d:%02d",
                      static_cast<int>(civil.second / 3600), static_cast<int>(civil.second / 60 % 60),
                      static_cast<int>(civil.second % 60));
    }
    return text;
}

rt::Text asciiText(const std::string& ascii)
{
    return rt::Text(ascii.begin(), ascii.end());
}

int isoWeekday(const Civil& civil)
{
    return static_cast<int>(chrono::weekday(chrono::sys_days(civil.day)).iso_encoding());
}

// What date-from-text must give for the text, from the reference readings; nothing when the
// text is too long for them.
std::optional<Outcome<double>> expectedDate(rt::TextView text)
{
    DateShape shape{};
    const ShapeReading reading = readDateShape(text, shape);
    if (reading == ShapeReading::TooLong) return std::nullopt;
    if (reading == ShapeReading::Date) {
        const chrono::year_month_day day = chrono::year(shape.year) / shape.month / shape.day;
        if (!day.ok() || shape.hour > 23 || shape.minute > 59 || shape.second > 59) {
            return Outcome<double>{std::nullopt, rt::ErrorKind::TypeMismatch};
        }
        const rt::CivilDateTime civil{shape.year, shape.month, shape.day, shape.hour, shape.minute, shape.second};
        return Outcome<double>{valueOfSecond(secondOfCivil(civil)), std::nullopt};
    }
    const std::optional<ReferenceNumber> number = referenceNumber(text);
    if (!number) return std::nullopt;
    if (number->kind == ReferenceNumber::NotANumber) {
        return Outcome<double>{std::nullopt, rt::ErrorKind::TypeMismatch};
    }
    if (number->kind == ReferenceNumber::TooLarge || !withinRange(number->value)) {
        return Outcome<double>{std::nullopt, rt::ErrorKind::Overflow};
    }
    return Outcome<double>{number->value, std::nullopt};
}

bool sameOutcome(const Outcome<double>& a, const Outcome<double>& b)
{
    if (a.value && b.value) return *a.value == *b.value;
    return !a.value && !b.value && a.error == b.error;
}

Finding overflowEverywhere(double date)
{
    const auto civil = outcomeOf([&] { return rt::civilOfDate(date).year; });
    const auto text = outcomeOf([&] { return rt::textOfDate(date); });
    const auto number = outcomeOf([&] { return rt::dateFromNumber(date); });
    if (!civil.failedWith(rt::ErrorKind::Overflow) || !text.failedWith(rt::ErrorKind::Overflow) ||
        !number.failedWith(rt::ErrorKind::Overflow)) {
        return concat("a value outside the date range, ", show(date), ", gave civil-of-date ", describe(civil),
                      ", text-of-date ", describe(text), ", date-from-number ", describe(number),
                      " instead of Overflow");
    }
    return {};
}

Finding checkCivilFields(double date, const Civil& expected)
{
    const rt::CivilDateTime got = rt::civilOfDate(date);
    const std::int64_t gotSecond = got.hour * 3600 + got.minute * 60 + got.second;
    const chrono::year_month_day gotDay = chrono::year(got.year) / got.month / got.day;
    if (gotDay != expected.day || gotSecond != expected.second || !gotDay.ok() || got.minute > 59 || got.second > 59) {
        return concat("civil-of-date of ", show(date), " gave ", show(got.year), "-", show(got.month), "-",
                      show(got.day), " ", show(got.hour), ":", show(got.minute), ":", show(got.second), ", expected ",
                      writtenDate(expected));
    }
    return {};
}

Finding checkWeekdays(rt::TextView text, const Civil& civil)
{
    const int expected = isoWeekday(civil);
    const auto got = outcomeOf([&] { return rt::weekday(text); });
    if (got.value != expected) {
        return concat("weekday of ", show(text), " gave ", describe(got), ", expected ", show(expected));
    }
    const rt::TextView names = u"一二三四五六日";
    const rt::Text named = dates::engine::withWeekday(text);
    rt::Text expectedNamed(text);
    expectedNamed.append(u"星期").push_back(names[static_cast<std::size_t>(expected - 1)]);
    if (named != expectedNamed) {
        return concat("the weekday name of ", show(text), " is ", show(named), ", expected ", show(expectedNamed));
    }
    return {};
}

}  // namespace

Finding checkDateOfValue(double date)
{
    if (!withinRange(date)) return overflowEverywhere(date);
    const Civil civil = civilOfSecond(secondOfValue(date));
    if (Finding finding = checkCivilFields(date, civil); !finding.empty()) return finding;
    const rt::Text text = rt::textOfDate(date);
    if (text != asciiText(writtenDate(civil))) {
        return concat("text-of-date of ", show(date), " wrote ", show(text), ", expected ", writtenDate(civil));
    }
    const auto back = outcomeOf([&] { return rt::dateFromText(text); });
    if (!back.value || secondOfValue(*back.value) != secondOfValue(date)) {
        return concat("date-from-text of ", show(text), " gave ", describe(back), ", not the same second as ",
                      show(date));
    }
    return checkWeekdays(text, civil);
}

Finding checkDateFromText(rt::TextView text)
{
    const auto got = outcomeOf([&] { return rt::dateFromText(text); });
    if (const auto expected = expectedDate(text); expected && !sameOutcome(got, *expected)) {
        // A civil date's value is compared to well below half a second: the rule fixes the
        // second, not the last bit of the fraction.
        const bool nearlySame = got.value && expected->value && std::fabs(*got.value - *expected->value) < 1e-7;
        if (!nearlySame) {
            return concat("date-from-text of ", show(text), " gave ", describe(got), ", expected ",
                          describe(*expected));
        }
    }
    if (!got.value) return {};
    if (!withinRange(*got.value)) {
        return concat("date-from-text of ", show(text), " gave ", show(*got.value), ", outside the date range");
    }
    if (Finding finding = checkDateOfValue(*got.value); !finding.empty()) return finding;
    return checkWeekdays(text, civilOfSecond(secondOfValue(*got.value)));
}

Finding checkDateFromTextInput(Bytes bytes)
{
    return checkDateFromText(textOfBytes(bytes));
}

Finding checkDateRoundTripInput(Bytes bytes)
{
    ByteReader in(bytes);
    const std::uint8_t mode = in.byte() % 3;
    if (mode == 0) return checkDateOfValue(in.float64());
    // A day from just below the range to just above it: -657436 .. 2958466.
    const std::int64_t day = static_cast<std::int64_t>(in.uint32() % 3615903) - 657436;
    double fraction = in.uint32() / 4294967296.0;  // [0, 1)
    if (mode == 2) {
        // A half second, then a few steps of one unit in the last place either way.
        fraction = (in.uint32() % 86400 + 0.5) / kSecondsPerDay;
        const int steps = in.byte() % 9 - 4;
        for (int k = 0; k < std::abs(steps); ++k) {
            fraction = std::nextafter(fraction, steps > 0 ? 1.0 : 0.0);
        }
    }
    const double whole = static_cast<double>(day);
    return checkDateOfValue(day >= 0 ? whole + fraction : whole - fraction);
}

}  // namespace karvelo::fuzz
