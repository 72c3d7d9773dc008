// Moving over the view's UTF-8 text by characters and words, and Qt's UTF-16 offsets.

#include <gtest/gtest.h>

#include "testsupport/namedcases.hpp"
#include "textsteps.hpp"

namespace karvelo::listview {
namespace {

using testsupport::PrintTo;  // the case's name in test names and failure messages

// "请操作" is three characters of three bytes each; U+1F600 is one character of four bytes and
// two UTF-16 units.
const std::string_view kChinese = "\xe8\xaf\xb7\xe6\x93\x8d\xe4\xbd\x9c";
const std::string_view kMixed =
    "a\xf0\x9f\x98\x80"
    "b";

TEST(TextSteps, CharactersStepOverWholeSequences)
{
    EXPECT_EQ(nextCharacter(kChinese, 0), 3u);
    EXPECT_EQ(nextCharacter(kChinese, 6), 9u);
    EXPECT_EQ(nextCharacter(kChinese, 9), 9u);
    EXPECT_EQ(previousCharacter(kChinese, 9), 6u);
    EXPECT_EQ(previousCharacter(kChinese, 3), 0u);
    EXPECT_EQ(previousCharacter(kChinese, 0), 0u);
    EXPECT_EQ(nextCharacter(kMixed, 1), 5u);
    EXPECT_EQ(previousCharacter(kMixed, 5), 1u);
    EXPECT_EQ(nextCharacter("11 13 ", 2), 3u);
}

struct WordCase {
    const char* name;
    std::size_t at;
    std::pair<std::size_t, std::size_t> word;
    std::size_t next;
    std::size_t previous;
};

class WordsTest : public testing::TestWithParam<WordCase> {};

// "11 13  17 ": words at [0, 2), [3, 5) and [7, 9).
TEST_P(WordsTest, AreRunsBetweenBlanks)
{
    const std::string_view text = "11 13  17 ";
    const WordCase& c = GetParam();
    EXPECT_EQ(wordAround(text, c.at), c.word);
    EXPECT_EQ(nextWordStart(text, c.at), c.next);
    EXPECT_EQ(previousWordStart(text, c.at), c.previous);
}

INSTANTIATE_TEST_SUITE_P(Positions, WordsTest,
                         testing::Values(WordCase{"StartOfText", 0, {0, 2}, 3, 0},
                                         WordCase{"InsideAWord", 4, {3, 5}, 7, 3},
                                         WordCase{"RightAfterAWord", 5, {3, 5}, 7, 3},
                                         WordCase{"BetweenTwoBlanks", 6, {6, 6}, 7, 3},
                                         WordCase{"EndOfText", 10, {10, 10}, 10, 7}),
                         testsupport::caseName);

TEST(TextSteps, Utf16UnitsOfEachCharacter)
{
    EXPECT_EQ(utf16Length(kChinese), 3u);
    EXPECT_EQ(utf16Length(kMixed), 4u);
    EXPECT_EQ(utf16Length("2 3 "), 4u);
    EXPECT_EQ(byteOfUtf16(kChinese, 2), 6u);
    EXPECT_EQ(byteOfUtf16(kMixed, 1), 1u);
    EXPECT_EQ(byteOfUtf16(kMixed, 3), 5u);
    EXPECT_EQ(byteOfUtf16(kMixed, 2), 1u);  // inside the pair: the character's start
    EXPECT_EQ(byteOfUtf16(kChinese, 10), 9u);
}

}  // namespace
}  // namespace karvelo::listview
