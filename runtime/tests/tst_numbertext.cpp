// Text-of-integer and text-of-number.

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "runtime/runtime.hpp"
#include "testsupport/namedcases.hpp"

using namespace karvelo;

namespace {

// Runs tables of values through rt::textOfInteger and rt::textOfNumber and compares each text
// exactly. The number table is used twice: once against its expected texts, and once read back
// through rt::numberFromText to see that the text still stands for the value. A row added to
// kNumbers therefore has to hold in both directions.
struct IntegerTextCase {
    const char* name;
    std::int64_t value;
    rt::TextView text;
};

using testsupport::PrintTo;  // the case's name in test names and failure messages

// INT64_MIN comes from numeric_limits because 9223372036854775808, the literal that the minus
// would apply to, does not fit a signed 64-bit integer.
const IntegerTextCase kIntegers[] = {
    {"Zero", 0, u"0"},
    {"Positive", 366, u"366"},
    {"NegativeHasMinusAndNoBlank", -42, u"-42"},
    {"Int32Max", 2147483647, u"2147483647"},
    {"Int32Min", -2147483648LL, u"-2147483648"},
    {"Int64Min", std::numeric_limits<std::int64_t>::min(), u"-9223372036854775808"},
};

class TextOfInteger : public testing::TestWithParam<IntegerTextCase> {};

TEST_P(TextOfInteger, WritesDecimalDigits)
{
    EXPECT_EQ(rt::textOfInteger(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Table, TextOfInteger, testing::ValuesIn(kIntegers), testsupport::caseName);

struct NumberTextCase {
    const char* name;
    double value;
    rt::TextView text;
};

// Rows sit on both sides of each change of form. 123456789012345 has fifteen digits and stays
// fixed, while 1e15 needs sixteen and becomes 1E+15; 0.0001 stays fixed, 1.5e-5 does not. The sum
// 0.1 + 0.2 is 0.30000000000000004 as a double, which fifteen digits shorten to 0.3.
const NumberTextCase kNumbers[] = {
    {"WholeHasNoPoint", 366.0, u"366"},
    {"Half", 366.5, u"366.5"},
    {"SumShownWithFifteenDigits", 0.1 + 0.2, u"0.3"},
    {"NegativeFraction", -0.25, u"-0.25"},
    {"Zero", 0.0, u"0"},
    {"NegativeZero", -0.0, u"0"},
    {"FifteenDigitsFixed", 123456789012345.0, u"123456789012345"},
    {"SixteenDigitsRoundedToExponentForm", 1234567890123456.0, u"1.23456789012346E+15"},
    {"TenToTheFifteen", 1e15, u"1E+15"},
    {"LargeExponentForm", 1e20, u"1E+20"},
    {"SmallFixed", 0.0001, u"0.0001"},
    {"SmallExponentForm", 1.5e-5, u"1.5E-05"},
    {"NegativeSmallExponentForm", -1e-300, u"-1E-300"},
    {"OneThirdFifteenDigits", 1.0 / 3.0, u"0.333333333333333"},
    {"TwoThirdsRoundedLastDigit", 2.0 / 3.0, u"0.666666666666667"},
    {"LargestDouble", DBL_MAX, u"1.79769313486232E+308"},
};

class TextOfNumber : public testing::TestWithParam<NumberTextCase> {};

TEST_P(TextOfNumber, WritesAtMostFifteenSignificantDigits)
{
    EXPECT_EQ(rt::textOfNumber(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Table, TextOfNumber, testing::ValuesIn(kNumbers), testsupport::caseName);

TEST(TextOfNumber, IsReadBackByNumberFromText)
{
    for (const NumberTextCase& c : kNumbers) {
        SCOPED_TRACE(c.name);
        // Fifteen digits round the largest double up past itself; its text reads as an Overflow.
        if (c.value == DBL_MAX) continue;
        const double back = rt::numberFromText(rt::textOfNumber(c.value));
        // Rounding to fifteen digits shifts a value by at most 5 parts in 10^15, so a relative
        // 1e-14 leaves room for it. For zero the tolerance is zero too, and the text must read
        // back as exactly zero.
        EXPECT_NEAR(back, c.value, std::abs(c.value) * 1e-14);
    }
}

}  // namespace
