// Rounding to integer: nearest, ties to even, and the range of each target type.

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "runtime/runtime.hpp"
#include "testsupport/errorof.hpp"
#include "testsupport/namedcases.hpp"

using namespace karvelo;

namespace {

using testsupport::errorOf;

// Expected results per target type; nothing means Overflow.
struct RoundingCase {
    const char* name;
    double value;
    // The columns are 64 bits wide whatever the target, so one type holds the expected results of
    // all three, and an empty column stays distinct from an expected 0.
    std::optional<std::int64_t> int32;
    std::optional<std::int64_t> int16;
    std::optional<std::int64_t> uint8;
};

using testsupport::PrintTo;  // the case's name in test names and failure messages

// NaN compares false with both ends of a range, so a check that only asks whether a value is below
// the minimum or above the maximum would let it through.
constexpr auto kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr auto kInf = std::numeric_limits<double>::infinity();

// The range applies to the rounded value, not to the input: -32768.5 lies below the int16 range
// but ties to the even -32768 and fits, while 32767.5 ties to 32768 and does not.
// 0.49999999999999994 is the last double below one half; adding 0.5 and taking the floor would
// wrongly give 1, since that sum rounds to 1.0.
const RoundingCase kCases[] = {
    {"HalfTiesToZero", 0.5, 0, 0, 0},
    {"OneAndHalfTiesUpToTwo", 1.5, 2, 2, 2},
    {"TwoAndHalfTiesDownToTwo", 2.5, 2, 2, 2},
    {"ThreeAndHalfTiesUpToFour", 3.5, 4, 4, 4},
    {"MinusHalfTiesToZero", -0.5, 0, 0, 0},
    {"MinusOneAndHalfTiesToMinusTwo", -1.5, -2, -2, std::nullopt},
    {"MinusTwoAndHalfTiesToMinusTwo", -2.5, -2, -2, std::nullopt},
    {"JustBelowHalfGoesDown", 0.49999999999999994, 0, 0, 0},
    {"JustAboveTwoAndHalfGoesUp", 2.5000000000000004, 3, 3, 3},
    {"FractionBelowHalf", 7.3, 7, 7, 7},
    {"NegativeFractionAboveHalf", -0.6, -1, -1, std::nullopt},
    {"Whole", 200.0, 200, 200, 200},
    {"UInt8MaxTiesDownToEven", 254.5, 254, 254, 254},
    {"UInt8MaxRoundedFromBelow", 255.4, 255, 255, 255},
    {"UInt8MaxTiesUpOutOfRange", 255.5, 256, 256, std::nullopt},
    {"Int16MaxRoundedFromBelow", 32767.4, 32767, 32767, std::nullopt},
    {"Int16MaxTiesUpOutOfRange", 32767.5, 32768, std::nullopt, std::nullopt},
    {"Int16MinTiesToEvenEnd", -32768.5, -32768, -32768, std::nullopt},
    {"Int16MinRoundedBelowRange", -32768.6, -32769, std::nullopt, std::nullopt},
    {"Int32MaxRoundedFromBelow", 2147483647.4, 2147483647, std::nullopt, std::nullopt},
    {"Int32MaxTiesUpOutOfRange", 2147483647.5, std::nullopt, std::nullopt, std::nullopt},
    {"Int32MinTiesToEvenEnd", -2147483648.5, -2147483648LL, std::nullopt, std::nullopt},
    {"Int32MinRoundedBelowRange", -2147483648.6, std::nullopt, std::nullopt, std::nullopt},
    {"Huge", 1e300, std::nullopt, std::nullopt, std::nullopt},
    {"NaN", kNaN, std::nullopt, std::nullopt, std::nullopt},
    {"Infinity", kInf, std::nullopt, std::nullopt, std::nullopt},
    {"MinusInfinity", -kInf, std::nullopt, std::nullopt, std::nullopt},
};

class Rounding : public testing::TestWithParam<RoundingCase> {};

// Takes the rounding as a callable so that the same call can either be compared by value or handed
// to errorOf, which has to run it itself to see the error.
template <typename Round>
void expectRounding(Round round, std::optional<std::int64_t> expected, const char* type)
{
    SCOPED_TRACE(type);
    if (expected) {
        // Widening to 64 bits compares all targets in one type and makes a failing uint8 result
        // print as a number, not as a character.
        EXPECT_EQ(static_cast<std::int64_t>(round()), *expected);
    } else {
        EXPECT_EQ(errorOf(round), rt::ErrorKind::Overflow);
    }
}

TEST_P(Rounding, GivesNearestTiesToEvenWithinTheType)
{
    const RoundingCase& c = GetParam();
    // The three checks are independent, since EXPECT failures do not end the test; the type name
    // passed along tells which one failed.
    expectRounding([&] { return rt::roundToInt32(c.value); }, c.int32, "int32");
    expectRounding([&] { return rt::roundToInt16(c.value); }, c.int16, "int16");
    expectRounding([&] { return rt::roundToUInt8(c.value); }, c.uint8, "uint8");
}

INSTANTIATE_TEST_SUITE_P(Table, Rounding, testing::ValuesIn(kCases), testsupport::caseName);

}  // namespace
