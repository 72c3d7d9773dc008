// Number-from-text and integer-from-text. The text is first brought to the plain ASCII form that
// std::from_chars reads, which is locale-independent and correctly rounded for any length.

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

#include "runtime/runtime.hpp"
#include "scanner.hpp"

namespace karvelo::rt {

namespace {

// Moves the digits that come next into ascii, as ASCII digits; how many there were.
std::size_t takeDigits(detail::Scanner& in, std::string& ascii)
{
    std::size_t count = 0;
    for (int digit = in.peekDigit(); digit >= 0; digit = in.peekDigit()) {
        ascii.push_back(static_cast<char>('0' + digit));
        in.skip();
        ++count;
    }
    return count;
}

// Moves an optional sign into ascii; from_chars reads "-" but not "+", so "+" is dropped.
void takeSign(detail::Scanner& in, std::string& ascii)
{
    if (in.take(u'-'))
        ascii.push_back('-');
    else
        in.take(u'+');
}

// The number of the text in ASCII, for the grammar
//     blanks [+|-] (digits [. [digits]] | . digits) [(e|E) [+|-] digits] blanks
// TypeMismatch for a text outside it.
std::string asciiNumber(TextView text)
{
    detail::Scanner in(detail::trimBlanks(text));
    std::string ascii;
    ascii.reserve(text.size());
    takeSign(in, ascii);
    std::size_t mantissaDigits = takeDigits(in, ascii);
    if (in.take(u'.')) {
        ascii.push_back('.');
        mantissaDigits += takeDigits(in, ascii);
    }
    if (mantissaDigits == 0) throw Error(ErrorKind::TypeMismatch);
    if (in.take(u'e') || in.take(u'E')) {
        ascii.push_back('e');
        takeSign(in, ascii);
        if (takeDigits(in, ascii) == 0) throw Error(ErrorKind::TypeMismatch);
    }
    if (!in.atEnd()) throw Error(ErrorKind::TypeMismatch);
    return ascii;
}

// The written exponent, held within +-10^15 so that any number of digits cannot overflow; a
// number needing more than that is far outside double either way.
std::int64_t writtenExponent(std::string_view exponent)
{
    constexpr std::int64_t kLimit = 1'000'000'000'000'000;
    const bool negative = !exponent.empty() && exponent.front() == '-';
    if (negative) exponent.remove_prefix(1);
    std::int64_t value = 0;
    for (char digit : exponent) value = std::min(kLimit, value * 10 + (digit - '0'));
    return negative ? -value : value;
}

// The power of ten of the leading nonzero digit of a valid ASCII number that is not zero, so
// that its sign tells a number too large for double from one too small.
std::int64_t decimalMagnitude(std::string_view ascii)
{
    if (ascii.front() == '-') ascii.remove_prefix(1);
    const std::size_t exponentAt = std::min(ascii.find('e'), ascii.size());
    const std::string_view mantissa = ascii.substr(0, exponentAt);
    const std::size_t pointAt = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t leadAt = mantissa.find_first_not_of("0.");
    const auto lead = static_cast<std::int64_t>(leadAt);
    const auto point = static_cast<std::int64_t>(pointAt);
    const std::int64_t leadPower = leadAt < pointAt ? point - lead - 1 : point - lead;
    const std::string_view exponent = exponentAt < ascii.size() ? ascii.substr(exponentAt + 1) : std::string_view();
    return leadPower + writtenExponent(exponent);
}

}  // namespace

double numberFromText(TextView text)
{
    const std::string ascii = asciiNumber(text);
    double value = 0.0;
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (error == std::errc::result_out_of_range) {
        // from_chars leaves value alone when the number rounds to infinity or to zero.
        if (decimalMagnitude(ascii) >= 0) throw Error(ErrorKind::Overflow);
        return ascii.front() == '-' ? -0.0 : 0.0;
    }
    if (error != std::errc() || end != ascii.data() + ascii.size()) {
        throw Error(ErrorKind::TypeMismatch);
    }
    return value;
}

std::int32_t integerFromText(TextView text)
{
    return roundToInt32(numberFromText(text));
}

}  // namespace karvelo::rt
