#include "reference.hpp"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <regex>
#include <string>

namespace karvelo::fuzz {

namespace {

bool isBlank(char16_t unit)
{
    return unit == u' ' || unit == u'\u3000';
}

rt::TextView withoutBlanksAround(rt::TextView text)
{
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// One ASCII character per unit: a full-width form (U+FF01..U+FF5E) and U+2212 MINUS SIGN first
// as the ASCII character they stand for; then digits as themselves, the marks 年 月 日 as Y M D,
// blanks of either width as ' ', the punctuation the grammars use as itself, and every other unit
// (the ASCII letters Y, M and D too) as '#', which no grammar contains.
char normalisedUnit(char16_t unit)
{
    if (unit >= 0xFF01 && unit <= 0xFF5E) unit = static_cast<char16_t>(unit - 0xFF01 + 0x21);
    if (unit == 0x2212) unit = u'-';
    if (unit >= u'0' && unit <= u'9') return static_cast<char>(unit);
    if (unit == u'年') return 'Y';
    if (unit == u'月') return 'M';
    if (unit == u'日') return 'D';
    if (isBlank(unit)) return ' ';
    if (std::u16string_view(u"+-.eE/:").find(unit) != std::u16string_view::npos) {
        return static_cast<char>(unit);
    }
    return '#';
}

std::string normalised(rt::TextView text)
{
    std::string out;
    out.reserve(text.size());
    for (const char16_t unit : text) out.push_back(normalisedUnit(unit));
    return out;
}

int fieldOf(const std::ssub_match& field)
{
    return field.matched ? std::stoi(field.str()) : 0;
}

}  // namespace

std::optional<ReferenceNumber> referenceNumber(rt::TextView text)
{
    if (text.size() > kLongestReferenceText) return std::nullopt;
    static const std::regex kNumber(R"([+-]?([0-9]+(\.[0-9]*)?|\.[0-9]+)([eE][+-]?[0-9]+)?)");
    const std::string ascii = normalised(withoutBlanksAround(text));
    if (!std::regex_match(ascii, kNumber)) return ReferenceNumber{ReferenceNumber::NotANumber, 0.0};
    errno = 0;
    const double value = std::strtod(ascii.c_str(), nullptr);  // the "C" locale: "." is the point
    if (std::isinf(value)) return ReferenceNumber{ReferenceNumber::TooLarge, 0.0};
    return ReferenceNumber{ReferenceNumber::Value, value};
}

ShapeReading readDateShape(rt::TextView text, DateShape& shape)
{
    if (text.size() > kLongestReferenceText) return ShapeReading::TooLong;
    static const std::regex kDate(
        "([0-9]{3,4})"
        "(?:-([0-9]{1,2})-([0-9]{1,2})|/([0-9]{1,2})/([0-9]{1,2})|Y([0-9]{1,2})M([0-9]{1,2})(D))"
        "(?:( *)([0-9]{1,2}):([0-9]{2})(?::([0-9]{2}))?)?");
    const std::string ascii = normalised(withoutBlanksAround(text));
    std::smatch m;
    if (!std::regex_match(ascii, m, kDate)) return ShapeReading::NotADate;
    const bool closedByMark = m[8].matched;
    const bool withTime = m[10].matched;
    if (withTime && m[9].length() == 0 && !closedByMark) return ShapeReading::NotADate;
    shape.year = fieldOf(m[1]);
    if (shape.year < 100) return ShapeReading::NotADate;
    const int monthGroup = m[2].matched ? 2 : m[4].matched ? 4 : 6;
    shape.month = fieldOf(m[monthGroup]);
    shape.day = fieldOf(m[monthGroup + 1]);
    shape.hour = fieldOf(m[10]);
    shape.minute = fieldOf(m[11]);
    shape.second = fieldOf(m[12]);
    return ShapeReading::Date;
}

}  // namespace karvelo::fuzz
