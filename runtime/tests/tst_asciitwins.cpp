// The fold of full-width and typographic forms to their ASCII twins: which units it maps, and
// that it maps nothing else.

#include <gtest/gtest.h>

#include "runtime/runtime.hpp"
#include "testsupport/namedcases.hpp"

using namespace karvelo;

namespace {

struct TwinCase {
    const char* name;
    rt::TextView text;
    rt::TextView folded;
};

using testsupport::PrintTo;  // the case's name in test names and failure messages

// The rows probe both edges of the full-width block: U+FF01 and U+FF5E fold, while their
// neighbours U+FF00 and U+FF5F stay. U+3000 and U+2212 fold although they lie outside it.
const TwinCase kTwins[] = {
    {"FirstFullWidthForm", u"\uFF01", u"!"},
    {"LastFullWidthForm", u"\uFF5E", u"~"},
    {"FullWidthDigits", u"\uFF10\uFF19", u"09"},
    {"FullWidthSignsAndPoint", u"\uFF0B\uFF0D\uFF0E", u"+-."},
    {"FullWidthSlashAndColon", u"\uFF0F\uFF1A", u"/:"},
    {"FullWidthLetters", u"\uFF21\uFF5A", u"Az"},
    {"IdeographicSpace", u"\u3000", u" "},
    {"MinusSign", u"\u2212", u"-"},
    {"AsciiStaysAscii", u" !09AZaz~", u" !09AZaz~"},
    {"BelowTheFullWidthForms", u"\uFF00", u"\uFF00"},
    {"HalfWidthFormsAfterThem", u"\uFF5F\uFF61\uFFE0", u"\uFF5F\uFF61\uFFE0"},
    {"OtherDashes", u"\u2010\u2013\u2014\uFE63", u"\u2010\u2013\u2014\uFE63"},
    {"OtherBlanks", u"\u00A0\u2003\t", u"\u00A0\u2003\t"},
    {"DateMarks", u"年月日", u"年月日"},
    {"IdeographicFullStop", u"\u3002", u"\u3002"},
    {"SurrogatePair", u"\U0001F600", u"\U0001F600"},
    {"Empty", u"", u""},
};

class AsciiTwins : public testing::TestWithParam<TwinCase> {};

TEST_P(AsciiTwins, FoldsUnitForUnit)
{
    const rt::Text folded = rt::asciiTwins(GetParam().text);
    EXPECT_EQ(folded, GetParam().folded);
    // With the equality above, this also holds each row to two columns of equal length. The
    // surrogate pair counts as two units.
    EXPECT_EQ(folded.size(), GetParam().text.size());
}

INSTANTIATE_TEST_SUITE_P(Table, AsciiTwins, testing::ValuesIn(kTwins), testsupport::caseName);

// The table's tests register under the prefix Table/, so this plain test can share their suite
// name.
TEST(AsciiTwins, EveryFullWidthFormIsItsAsciiCharacter)
{
    for (char16_t unit = 0xFF01; unit <= 0xFF5E; ++unit) {
        // The offset takes U+FF01 to 0x21, the exclamation mark, and U+FF5E to 0x7E, the tilde.
        EXPECT_EQ(rt::asciiTwins(rt::TextView(&unit, 1)), rt::Text(1, static_cast<char16_t>(unit - 0xFEE0)))
            << "U+" << std::hex << unsigned(unit);
    }
}

}  // namespace
