// Number-from-text and integer-from-text: the forms accepted, the texts refused, and overflow.

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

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

// ---- Accepted -------------------------------------------------------------------------------

struct AcceptedCase {
    const char* name;
    rt::TextView text;
    // The double nearest to the number written, compared exactly.
    double value;
};

using testsupport::PrintTo;  // the case's name in test names and failure messages

// The two halfway rows fix the tie rule. 9007199254740993 lies midway between the doubles ending
// in 992 and 994 and goes down to the even one; 9007199254740995 lies midway between 994 and 996
// and goes up. A number too small for a double gives zero and no error, and a zero mantissa stays
// zero however large its exponent.
const AcceptedCase kAccepted[] = {
    {"Integer", u"42", 42.0},
    {"Negative", u"-17", -17.0},
    {"PlusSign", u"+5", 5.0},
    {"LeadingZeros", u"000123", 123.0},
    {"Fraction", u"3.25", 3.25},
    {"LeadingPoint", u".5", 0.5},
    {"TrailingPoint", u"7.", 7.0},
    {"NegativeLeadingPoint", u"-.25", -0.25},
    {"Exponent", u"1.5e3", 1500.0},
    {"CapitalExponentWithMinus", u"25E-1", 2.5},
    {"ExponentWithPlus", u"1e+2", 100.0},
    {"BlanksAround", u"  12  ", 12.0},
    {"IdeographicBlanksAround", u"\u3000\u300012 \u3000", 12.0},
    {"FullWidthDigits", u"\uFF11\uFF12.\uFF15", 12.5},
    {"FullWidthDigitsInExponent", u"\uFF13e\uFF12", 300.0},
    {"MixedDigits", u"1\uFF10", 10.0},
    {"FullWidthMinus", u"\uFF0D1", -1.0},
    {"FullWidthPlus", u"\uFF0B5", 5.0},
    {"FullWidthPoint", u"1\uFF0E5", 1.5},
    {"FullWidthExponent", u"\uFF11\uFF25\uFF0D\uFF12", 0.01},
    {"MinusSign", u"\u221210", -10.0},
    {"MinusSignInExponent", u"5e\u22121", 0.5},
    {"PointOneCorrectlyRounded", u"0.1", 0.1},
    {"HalfwayBetweenDoublesTiesToEven", u"9007199254740993", 9007199254740992.0},
    {"HalfwayBetweenDoublesTiesToEvenUp", u"9007199254740995", 9007199254740996.0},
    {"LargestDouble", u"1.7976931348623157e308", DBL_MAX},
    {"SmallestSubnormal", u"5e-324", 4.9406564584124654e-324},
    {"UnderflowIsZero", u"1e-400", 0.0},
    {"ZeroWithHugeExponent", u"0e999999999999999999999", 0.0},
    {"TinyWithHugeNegativeExponent", u"1e-999999999999999999999", 0.0},
};

class NumberFromTextAccepts : public testing::TestWithParam<AcceptedCase> {};

TEST_P(NumberFromTextAccepts, GivesTheCorrectlyRoundedValue)
{
    // Plain equality is meant here: a tolerance would let a result one step off the nearest double
    // pass.
    EXPECT_EQ(rt::numberFromText(GetParam().text), GetParam().value);
}

// Typed in full width or with the typeset minus sign, a text reads as its ASCII form.
TEST_P(NumberFromTextAccepts, GivesTheSameValueInFullWidthAndWithTheMinusSign)
{
    // These forms change signs, points and exponents as well as digits, so each accepted spelling
    // must also be understood after the fold.
    EXPECT_EQ(rt::numberFromText(fullWidthForm(GetParam().text)), GetParam().value);
    EXPECT_EQ(rt::numberFromText(typesetMinusForm(GetParam().text)), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Table, NumberFromTextAccepts, testing::ValuesIn(kAccepted), testsupport::caseName);

TEST(NumberFromText, KeepsTheSignOfZero)
{
    // The sign needs its own test because -0.0 == 0.0 holds, so the equality used for the table
    // could not tell them apart. A negative number that underflows keeps its sign as well.
    EXPECT_TRUE(std::signbit(rt::numberFromText(u"-0")));
    EXPECT_TRUE(std::signbit(rt::numberFromText(u"-1e-400")));
    EXPECT_FALSE(std::signbit(rt::numberFromText(u"1e-400")));
}

// The pieces joined one after the other; g++ 12 warns falsely on chains of operator+.
rt::Text joined(std::initializer_list<rt::TextView> pieces)
{
    // The pieces are copied into one text of its own, so the result does not depend on the views
    // it was built from.
    rt::Text text;
    for (rt::TextView piece : pieces) text.append(piece);
    return text;
}

TEST(NumberFromText, ReadsThousandsOfDigits)
{
    // In the first two numbers the digits alone lie far outside the range of a double, yet the
    // exponent brings the value back to an ordinary size. Judging the mantissa before applying the
    // exponent would give zero or an overflow instead of 1e9 and 1.
    const rt::Text zeros(5000, u'0');
    // 1e-5001 written out, raised by 10^5010.
    EXPECT_EQ(rt::numberFromText(joined({u"0.", zeros, u"1e5010"})), 1e9);
    // One followed by 5000 zeros, lowered by 10^5000 written with 5004 digits.
    EXPECT_EQ(rt::numberFromText(joined({u"1", zeros, u"e-", zeros, u"5000"})), 1.0);
    // Digits far past the seventeenth still decide a halfway case: 2^53 + 1 + tiny rounds up.
    EXPECT_EQ(rt::numberFromText(joined({u"9007199254740993.", zeros, u"1"})), 9007199254740994.0);
}

// ---- Refused --------------------------------------------------------------------------------

struct RefusedCase {
    const char* name;
    rt::TextView text;
};

// Only the space and the ideographic space count as blanks, and only around the number, so a tab
// or line feed is refused. In the row with the embedded NUL the literal is split because \02 would
// be read as one octal escape, and the length of 3 takes in the NUL and the digit after it.
const RefusedCase kRefused[] = {
    {"Empty", u""},
    {"BlanksOnly", u"   "},
    {"IdeographicBlankOnly", u"\u3000"},
    {"PlusAlone", u"+"},
    {"MinusAlone", u"-"},
    {"PointAlone", u"."},
    {"SignAndPoint", u"-."},
    {"ExponentWithoutMantissa", u"e5"},
    {"ExponentWithoutDigits", u"1e"},
    {"ExponentSignWithoutDigits", u"1e+"},
    {"DecimalComma", u"1,5"},
    {"ThousandsSeparator", u"1,000"},
    {"TwoPoints", u"1.2.3"},
    {"TwoSigns", u"--1"},
    {"PlusMinus", u"+-1"},
    {"BlankAfterSign", u"- 1"},
    {"BlankInside", u"1 2"},
    {"FractionalExponent", u"1e5.5"},
    {"Letters", u"abc"},
    {"TrailingLetter", u"12a"},
    {"Hexadecimal", u"0x10"},
    {"BasicHexadecimal", u"&H10"},
    {"Infinity", u"inf"},
    {"NotANumber", u"nan"},
    {"ArabicIndicDigits", u"\u0661\u0662"},
    {"Emoji", u"\U0001F600"},
    {"DigitThenEmoji", u"1\U0001F600"},
    {"RightToLeftMark", u"\u200F12"},
    {"Tab", u"\t12"},
    {"LineFeed", u"12\n"},
    {"EmbeddedNul", rt::TextView(u"1\0"
                                 u"2",
                                 3)},
    {"LoneSurrogate", rt::TextView(u"1\xD800", 2)},
};

class NumberFromTextRefuses : public testing::TestWithParam<RefusedCase> {};

TEST_P(NumberFromTextRefuses, WithTypeMismatch)
{
    EXPECT_EQ(errorOf([] { rt::numberFromText(GetParam().text); }), ErrorKind::TypeMismatch);
}

// What the ASCII form is refused for, the full-width form is refused for too.
TEST_P(NumberFromTextRefuses, InFullWidthAndWithTheMinusSignToo)
{
    EXPECT_EQ(errorOf([] { rt::numberFromText(fullWidthForm(GetParam().text)); }), ErrorKind::TypeMismatch);
    EXPECT_EQ(errorOf([] { rt::numberFromText(typesetMinusForm(GetParam().text)); }), ErrorKind::TypeMismatch);
}

INSTANTIATE_TEST_SUITE_P(Table, NumberFromTextRefuses, testing::ValuesIn(kRefused), testsupport::caseName);

TEST(NumberFromText, RefusesALongTextWithOneBadUnitAtTheEnd)
{
    // As a number, 10000 digits would overflow, but the last unit makes the text no number at all.
    // The type mismatch must win, so the whole text has to be checked before its size is judged.
    const rt::Text text = rt::Text(10000, u'7') + u"x";
    EXPECT_EQ(errorOf([&] { rt::numberFromText(text); }), ErrorKind::TypeMismatch);
}

// ---- Overflow -------------------------------------------------------------------------------

class NumberFromTextOverflows : public testing::TestWithParam<RefusedCase> {};

TEST_P(NumberFromTextOverflows, WithOverflow)
{
    EXPECT_EQ(errorOf([] { rt::numberFromText(GetParam().text); }), ErrorKind::Overflow);
}

// The table below holds only a view of this text, so it must be defined first and live as long as
// the table. Namespace-scope objects of one source file are initialized in the order they are
// defined.
const rt::Text kFourHundredNines(400, u'9');

// 1.7976931348623159e308 lies more than halfway from the largest double to the next power of two
// step, so it cannot round down to DBL_MAX. In the last row the small mantissa takes only six
// powers of ten off the exponent, far too few to bring it into range.
const RefusedCase kOverflowing[] = {
    {"PowerBeyondDouble", u"1e309"},
    {"NegativePowerBeyondDouble", u"-1e309"},
    {"JustAboveLargestDouble", u"1.7976931348623159e308"},
    {"FourHundredDigits", kFourHundredNines},
    {"HugeExponent", u"1e999999999999999999999"},
    {"SmallMantissaHugeExponent", u"0.000001e999999999"},
};

TEST_P(NumberFromTextOverflows, InFullWidthAndWithTheMinusSignToo)
{
    // Overflow must survive the change of form: a sign or exponent that was not understood would
    // show up here as a type mismatch.
    EXPECT_EQ(errorOf([] { rt::numberFromText(fullWidthForm(GetParam().text)); }), ErrorKind::Overflow);
    EXPECT_EQ(errorOf([] { rt::numberFromText(typesetMinusForm(GetParam().text)); }), ErrorKind::Overflow);
}

INSTANTIATE_TEST_SUITE_P(Table, NumberFromTextOverflows, testing::ValuesIn(kOverflowing), testsupport::caseName);

// ---- Integer from text ----------------------------------------------------------------------

struct IntegerCase {
    const char* name;
    rt::TextView text;
    std::int32_t value;
};

// Ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The range applies to the rounded
// value: -2147483648.5 lies below the smallest integer but ties to the even -2147483648 and is
// accepted. That value is written as a subtraction because 2147483648 does not fit a 32-bit int.
const IntegerCase kIntegers[] = {
    {"Whole", u"42", 42},
    {"TwoAndHalfTiesToTwo", u"2.5", 2},
    {"ThreeAndHalfTiesToFour", u"3.5", 4},
    {"MinusTwoAndHalfTiesToMinusTwo", u"-2.5", -2},
    {"TwelveAndHalfTiesToTwelve", u"12.5", 12},
    {"FractionRoundsToNearest", u"7.6", 8},
    {"Exponent", u"1e3", 1000},
    {"FullWidth", u"\uFF11\uFF12", 12},
    {"LargestBelowRoundsDown", u"2147483647.4", 2147483647},
    {"SmallestTiesToEvenEnd", u"-2147483648.5", -2147483647 - 1},
};

class IntegerFromText : public testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerFromText, RoundsToNearestTiesToEven)
{
    EXPECT_EQ(rt::integerFromText(GetParam().text), GetParam().value);
}

TEST_P(IntegerFromText, RoundsTheSameInFullWidthAndWithTheMinusSign)
{
    EXPECT_EQ(rt::integerFromText(fullWidthForm(GetParam().text)), GetParam().value);
    EXPECT_EQ(rt::integerFromText(typesetMinusForm(GetParam().text)), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Table, IntegerFromText, testing::ValuesIn(kIntegers), testsupport::caseName);

TEST(IntegerFromText, FailsOutsideInt32AndForNonNumbers)
{
    EXPECT_EQ(errorOf([] { rt::integerFromText(u"2147483648"); }), ErrorKind::Overflow);
    // The upper end is not symmetric with the lower one: 2147483647.5 ties to the even 2147483648,
    // which is one too many, while 2147483647.4 in the table rounds down and fits.
    EXPECT_EQ(errorOf([] { rt::integerFromText(u"2147483647.5"); }), ErrorKind::Overflow);
    EXPECT_EQ(errorOf([] { rt::integerFromText(u"-2147483649"); }), ErrorKind::Overflow);
    // This text already exceeds a double, and it reports the same error as a number that is too
    // large only for the integer.
    EXPECT_EQ(errorOf([] { rt::integerFromText(u"1e400"); }), ErrorKind::Overflow);
    EXPECT_EQ(errorOf([] { rt::integerFromText(u"abc"); }), ErrorKind::TypeMismatch);
    EXPECT_EQ(errorOf([] { rt::integerFromText(u""); }), ErrorKind::TypeMismatch);
}

}  // namespace
