/*
 * Tests the conversions between texts and numbers against a separate reading of the text and
 * against printf. Conversions from text run under outcomeOf, so that an rt::Error becomes an
 * outcome to compare; a value that comes out is then written and read back. checkNumberFromText
 * passes its value on to checkTextOfNumber, and checkNumberRoundTripInput runs checkNumberFromText
 * before it asks checkDecimalRoundTrip for the exact value. The first mismatch ends a check and is
 * returned in words.
 */
#include "numberchecks.hpp"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "reference.hpp"

namespace karvelo::fuzz {

namespace {

// The largest number of 15 significant digits below the largest double: its text reads back;
// the next one, 1.79769313486232E+308, lies beyond the largest double.
constexpr double kLargestReadBack = 1.79769313486231e308;

rt::Text asciiText(const std::string& ascii)
{
    return rt::Text(ascii.begin(), ascii.end());
}

// == holds between 0.0 and -0.0, so the sign bits are compared as well; a NaN equals nothing,
// itself included.
bool sameDouble(double a, double b)
{
    return a == b && std::signbit(a) == std::signbit(b);
}

// What the reference reading says the text must give, as an outcome.
Outcome<double> expectedNumber(const ReferenceNumber& reference)
{
    switch (reference.kind) {
        case ReferenceNumber::NotANumber: return {std::nullopt, rt::ErrorKind::TypeMismatch};
        case ReferenceNumber::TooLarge: return {std::nullopt, rt::ErrorKind::Overflow};
        case ReferenceNumber::Value: break;
    }
    return {reference.value, std::nullopt};
}

// The same outcome, the sign of zero included.
bool same(const Outcome<double>& a, const Outcome<double>& b)
{
    if (a.value && b.value) return sameDouble(*a.value, *b.value);
    return a.error == b.error && !a.value && !b.value;
}

// "%.15G" with either zero as "0".
std::string printfText(double value)
{
    // This catches -0.0 too, which %.15G would write as "-0".
    if (value == 0.0) return "0";
    char digits[40];
    std::snprintf(digits, sizeof digits, "%.15G", value);
    return digits;
}

Finding mismatch(const char* property, rt::TextView text, const std::string& got, const std::string& expected)
{
    return concat(std::string(property), ": ", show(text), " gave ", got, ", expected ", expected);
}

}  // namespace

Finding checkIntegerFromText(rt::TextView text)
{
    const auto got = outcomeOf([&] { return rt::integerFromText(text); });
    // A text longer than kLongestReferenceText has no reference and is held only to the round trip
    // below.
    if (const auto reference = referenceNumber(text)) {
        Outcome<double> expected = expectedNumber(*reference);
        if (expected.value) {
            const double whole = std::nearbyint(*expected.value);  // ties to even
            // Rounding comes before the range test: 2147483647.5 becomes 2147483648 and overflows,
            // while -2147483648.5 becomes -2147483648 and fits. An expected error skips this step
            // unchanged.
            expected = whole < INT32_MIN || whole > INT32_MAX ? Outcome<double>{std::nullopt, rt::ErrorKind::Overflow}
                                                              : Outcome<double>{whole, std::nullopt};
        }
        const bool agree = got.value ? expected.value && *got.value == *expected.value
                                     : !expected.value && got.error == expected.error;
        if (!agree) {
            return mismatch("integer-from-text differs from the reference", text, describe(got), describe(expected));
        }
    }
    if (!got.value) return {};
    const rt::Text written = rt::textOfInteger(*got.value);
    if (written != asciiText(std::to_string(*got.value))) {
        return concat("text-of-integer of ", show(*got.value), " wrote ", show(written));
    }
    const auto back = outcomeOf([&] { return rt::integerFromText(written); });
    if (back.value != got.value) {
        return mismatch("integer-from-text does not read text-of-integer back", written, describe(back),
                        show(*got.value));
    }
    return {};
}

Finding checkNumberFromText(rt::TextView text)
{
    const auto got = outcomeOf([&] { return rt::numberFromText(text); });
    if (const auto reference = referenceNumber(text)) {
        const Outcome<double> expected = expectedNumber(*reference);
        if (!same(got, expected)) {
            return mismatch("number-from-text differs from the correctly rounded value", text, describe(got),
                            describe(expected));
        }
    }
    if (!got.value) return {};
    return checkTextOfNumber(*got.value);
}

Finding checkTextOfNumber(double value)
{
    if (!std::isfinite(value)) return {};  // no conversion yields one
    const rt::Text text = rt::textOfNumber(value);
    if (text != asciiText(printfText(value))) {
        return concat("text-of-number of ", show(value), " wrote ", show(text), ", printf \"%.15G\" writes ",
                      printfText(value));
    }
    const double magnitude = std::fabs(value);
    // DBL_MAX is written as 1.79769313486232E+308, which is beyond double when read, so values
    // this large are tested only on what is written.
    if (magnitude > kLargestReadBack) return {};
    const auto back = outcomeOf([&] { return rt::numberFromText(text); });
    if (!back.value) {
        return mismatch("number-from-text refuses what text-of-number wrote", text, describe(back), "a number");
    }
    // Texts are compared, since 15 digits do not fix a double: 0.30000000000000004 is written as
    // 0.3 and comes back as a different double, which is again written as 0.3. Subnormal values
    // need only be readable.
    if (magnitude >= DBL_MIN && rt::textOfNumber(*back.value) != text) {
        return mismatch("text-of-number of the value read back differs", text, show(rt::textOfNumber(*back.value)),
                        show(text));
    }
    // A whole number below 1e15 has at most 15 digits, so none is lost in writing. Zero of either
    // sign passes, as != ignores the sign.
    if (value == std::trunc(value) && magnitude < 1e15 && *back.value != value) {
        return mismatch("a whole number does not read back exactly", text, show(*back.value), show(value));
    }
    return {};
}

Finding checkDecimalRoundTrip(double value)
{
    const double magnitude = std::fabs(value);
    // The negated form turns away NaN along with zero, subnormals and values too large. The caller
    // must pass a value read from at most 15 digits: 0.30000000000000004 would come back as 0.3
    // and be reported.
    if (!(magnitude >= DBL_MIN && magnitude <= kLargestReadBack)) return {};
    const rt::Text text = rt::textOfNumber(value);
    const auto back = outcomeOf([&] { return rt::numberFromText(text); });
    if (!back.value || !sameDouble(*back.value, value)) {
        return mismatch("a 15-digit decimal does not survive text-of-number and number-from-text", text, describe(back),
                        show(value));
    }
    return {};
}

Finding checkIntegerFromTextInput(Bytes bytes)
{
    return checkIntegerFromText(textOfBytes(bytes));
}

Finding checkNumberFromTextInput(Bytes bytes)
{
    return checkNumberFromText(textOfBytes(bytes));
}

Finding checkNumberRoundTripInput(Bytes bytes)
{
    ByteReader in(bytes);
    const std::uint8_t mode = in.byte();
    // Bit 0 of mode picks the kind of input, bit 1 the sign of the decimal. NaNs and infinities
    // can arrive here, and checkTextOfNumber passes over them.
    if (mode % 2 == 0) return checkTextOfNumber(in.float64());
    // d.dddddddddddddd × 10^exponent with the exponent in -330 .. 329: past both ends of double.
    const std::uint64_t mantissa = in.uint64() % 1'000'000'000'000'000;
    const int exponent = in.uint16() % 660 - 330;
    const std::string digits = std::to_string(mantissa);
    // Mantissa 42 with exponent 5 gives "4.2e5", and mantissa 7 gives "7.e5": substr(1) of a
    // single digit is empty, and the reference grammar accepts a point with no digits after it.
    const std::string decimal =
        concat((mode & 2) != 0 ? "-" : "", digits.substr(0, 1), ".", digits.substr(1), "e", std::to_string(exponent));
    const rt::Text text = asciiText(decimal);
    if (Finding finding = checkNumberFromText(text); !finding.empty()) return finding;
    // checkNumberFromText has already judged an Overflow, which is right for a decimal such as
    // 5e320, so an error here ends the check without a finding; outcomeOf keeps it from escaping.
    const auto value = outcomeOf([&] { return rt::numberFromText(text); });
    return value.value ? checkDecimalRoundTrip(*value.value) : Finding();
}

}  // namespace karvelo::fuzz
