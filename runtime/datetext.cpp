// Text-of-date and date-from-text. The short form written is year-month-day with hyphens,
// "2008-4-25", the year always in four digits ("0100-1-1") and " H:mm:ss" added when the time
// is not midnight. The reader takes that form, "2008/4/25" and "2008年4月25日", each with an
// optional time, and a bare number as the date value it is.

#include <charconv>
#include <optional>
#include <string_view>

#include "characters.hpp"
#include "runtime/runtime.hpp"
#include "scanner.hpp"

namespace karvelo::rt {

namespace {

constexpr int kFirstYear = 100;

// ---- Reading ----------------------------------------------------------------------------------

// A number of minDigits..maxDigits digits; nothing when fewer come or more follow.
std::optional<int> takeField(detail::Scanner& in, int minDigits, int maxDigits)
{
    int value = 0;
    int count = 0;
    for (int digit = in.peekDigit(); digit >= 0; digit = in.peekDigit()) {
        if (count == maxDigits) return std::nullopt;
        value = value * 10 + digit;
        in.skip();
        ++count;
    }
    if (count < minDigits) return std::nullopt;
    return value;
}

// Month and day after the year: "4月25日" when the year was closed by 年, else "-4-25" or
// "/4/25" with the same separator twice. Whether the date is closed by 日 goes to closedByMark.
bool takeMonthAndDay(detail::Scanner& in, CivilDateTime& civil, bool& closedByMark)
{
    closedByMark = in.take(u'年');
    char16_t separator = u'月';
    if (!closedByMark) {
        if (in.take(u'-'))
            separator = u'-';
        else if (in.take(u'/'))
            separator = u'/';
        else
            return false;
    }
    const auto month = takeField(in, 1, 2);
    if (!month || !in.take(separator)) return false;
    const auto day = takeField(in, 1, 2);
    if (!day || (closedByMark && !in.take(u'日'))) return false;
    civil.month = *month;
    civil.day = *day;
    return true;
}

// "H:mm" or "H:mm:ss"; the fields are checked against the clock by dateFromCivil.
bool takeTime(detail::Scanner& in, CivilDateTime& civil)
{
    const auto hour = takeField(in, 1, 2);
    if (!hour || !in.take(u':')) return false;
    const auto minute = takeField(in, 2, 2);
    if (!minute) return false;
    std::optional<int> second = 0;
    if (in.take(u':')) second = takeField(in, 2, 2);
    if (!second) return false;
    civil.hour = *hour;
    civil.minute = *minute;
    civil.second = *second;
    return true;
}

// The fields of a text shaped as a date with an optional time; nothing for any other shape.
// The year is written in 3 or 4 digits and from 100 on; a year 99 is not a date's shape.
std::optional<CivilDateTime> readCivil(TextView text)
{
    detail::Scanner in(detail::trimBlanks(text));
    CivilDateTime civil{0, 0, 0, 0, 0, 0};
    const auto year = takeField(in, 3, 4);
    if (!year || *year < kFirstYear) return std::nullopt;
    civil.year = *year;
    bool closedByMark = false;
    if (!takeMonthAndDay(in, civil, closedByMark)) return std::nullopt;
    if (in.atEnd()) return civil;
    // After 日 the time may follow directly; after a digit a blank must part the two.
    if (in.takeBlanks() == 0 && !closedByMark) return std::nullopt;
    if (!takeTime(in, civil) || !in.atEnd()) return std::nullopt;
    return civil;
}

// ---- Writing ----------------------------------------------------------------------------------

void appendNumber(Text& text, int value, std::size_t minDigits)
{
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const auto count = static_cast<std::size_t>(end - digits);
    if (count < minDigits) text.append(minDigits - count, u'0');
    detail::appendAscii(text, std::string_view(digits, count));
}

}  // namespace

double dateFromText(TextView text)
{
    if (const auto civil = readCivil(text)) return dateFromCivil(*civil);
    return dateFromNumber(numberFromText(text));
}

Text textOfDate(double date)
{
    const CivilDateTime civil = civilOfDate(date);
    Text text;
    text.reserve(19);  // "9999-12-31 23:59:59"
    appendNumber(text, civil.year, 4);
    text.push_back(u'-');
    appendNumber(text, civil.month, 1);
    text.push_back(u'-');
    appendNumber(text, civil.day, 1);
    if (civil.hour != 0 || civil.minute != 0 || civil.second != 0) {
        text.push_back(u' ');
        appendNumber(text, civil.hour, 1);
        text.push_back(u':');
        appendNumber(text, civil.minute, 2);
        text.push_back(u':');
        appendNumber(text, civil.second, 2);
    }
    return text;
}

}  // namespace karvelo::rt
