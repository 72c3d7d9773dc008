// Left part, one character and length, in UTF-16 code units.

#include <gtest/gtest.h>

#include "runtime/runtime.hpp"
#include "testsupport/errorof.hpp"

using namespace karvelo;

namespace {

using rt::ErrorKind;
using testsupport::errorOf;

// Cuts texts with rt::leftPart and rt::oneCharacter and measures them with rt::length, at and
// around their ends. This shared sample has 18 units, so 17 drops just the X, position 18 is the
// X, and position 19 is the first one past the end.
const rt::TextView kId = u"11010519491231002X";

TEST(LeftPart, TakesTheFirstUnitsOrAllWhenShorter)
{
    EXPECT_EQ(rt::leftPart(kId, 17), u"11010519491231002");
    EXPECT_EQ(rt::leftPart(kId, 0), u"");
    // The sign × is one unit, so this text has 12 and a count of 11 drops only the last sign.
    EXPECT_EQ(rt::leftPart(u"100=2×2×5×5×", 11), u"100=2×2×5×5");
    EXPECT_EQ(rt::leftPart(u"abc", 99), u"abc");
    EXPECT_EQ(rt::leftPart(u"", 3), u"");
    // A character outside the basic plane is two units; the count cuts between them.
    EXPECT_EQ(rt::leftPart(u"a\U0001F600", 2), rt::Text(u"a\xD83D", 2));
}

TEST(LeftPart, RefusesANegativeCount)
{
    EXPECT_EQ(errorOf([] { rt::leftPart(u"abc", -1); }), ErrorKind::InvalidArgument);
}

TEST(OneCharacter, CountsPositionsFromOne)
{
    EXPECT_EQ(rt::oneCharacter(kId, 1), u"1");
    EXPECT_EQ(rt::oneCharacter(kId, 18), u"X");
    EXPECT_EQ(rt::oneCharacter(u"日期", 2), u"期");
    // A position past the end gives an empty text; only positions below one are errors.
    EXPECT_EQ(rt::oneCharacter(kId, 19), u"");
    EXPECT_EQ(rt::oneCharacter(u"", 1), u"");
}

TEST(OneCharacter, RefusesPositionsBelowOne)
{
    EXPECT_EQ(errorOf([] { rt::oneCharacter(u"abc", 0); }), ErrorKind::InvalidArgument);
    EXPECT_EQ(errorOf([] { rt::oneCharacter(u"abc", -5); }), ErrorKind::InvalidArgument);
}

TEST(Length, CountsUtf16Units)
{
    EXPECT_EQ(rt::length(u""), 0);
    EXPECT_EQ(rt::length(kId), 18);
    EXPECT_EQ(rt::length(u"100=2×2×5×5"), 11);
    EXPECT_EQ(rt::length(u"\U0001F600"), 2);
}

}  // namespace
