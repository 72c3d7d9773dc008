// The rows of the list view without widgets: the digit groups of a list, the rows found by
// arithmetic against a greedy wrap done number by number, and the measured scan of other texts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "listrows.hpp"
#include "scannedrows.hpp"
#include "testsupport/namedcases.hpp"

namespace karvelo::listview {
namespace {

// A sieve: a number still unmarked when the loop reaches it is prime. The blank after the last
// prime matters, since a text without it is refused as a list.
std::string primesUpTo(int limit)
{
    std::vector<bool> composite(std::size_t(limit) + 1);
    std::string text;
    for (int n = 2; n <= limit; ++n) {
        if (!composite[std::size_t(n)]) {
            text += std::to_string(n) + ' ';
            // Smaller multiples were marked by smaller primes already. 1LL makes the product 64
            // bits wide, as a 32-bit int overflows from n = 46341 on.
            for (long long m = 1LL * n * n; m <= limit; m += n) {
                composite[std::size_t(m)] = true;
            }
        }
    }
    return text;
}

// Takes last too when the steps land on it: 7 to 130 by 41 gives "7 48 89 130 ". step must be
// positive or the loop doesn't end.
std::string numbersFrom(long long first, long long last, long long step)
{
    std::string text;
    for (long long n = first; n <= last; n += step) {
        text += std::to_string(n) + ' ';
    }
    return text;
}

// The reference: every number tried on the current row, as Qt's layout does it.
std::vector<std::size_t> greedyRowStarts(const std::string& text, const DigitMetrics& m)
{
    std::vector<std::size_t> starts{0};
    Width64 used = -1;  // nothing on the row yet
    for (std::size_t at = 0; at < text.size();) {
        // Relies on a blank after every number, the last one included; otherwise find() returns
        // npos and the width is meaningless.
        const std::size_t end = text.find(' ', at);
        const Width64 width = Width64(end - at) * m.digit;
        // The blank after the number being tried isn't counted, as it may hang past the edge. With
        // digit and blank both 7, "2 3" needs 21 units and still fits a line of 21.
        if (used >= 0 && used + m.blank + width > m.lineWidth) {
            starts.push_back(at);
            used = -1;
        }
        used = used < 0 ? width : used + m.blank + width;
        at = end + 1;
    }
    return starts;
}

// Checks that the rows join without gaps and that rowOf() inverts rowStart() at both edges of each
// row. It demands at least one byte per row, so the tests of an empty text make their own checks
// instead.
void expectRowsCoverTheText(const RowMap& rows, std::size_t size)
{
    EXPECT_EQ(rows.rowStart(0), 0u);
    EXPECT_EQ(rows.rowStart(rows.rowCount()), size);
    for (std::int64_t row = 0; row < rows.rowCount(); ++row) {
        const std::size_t begin = rows.rowStart(row);
        const std::size_t end = rows.rowStart(row + 1);
        ASSERT_LT(begin, end) << "row " << row;
        EXPECT_EQ(rows.rowOf(begin), row);
        EXPECT_EQ(rows.rowOf(end - 1), row);
    }
    EXPECT_EQ(rows.rowOf(size), rows.rowCount() - 1);
}

// Each expected group gives the byte where it starts, how many numbers it holds and their digit
// count. In "5 7 97 101 " the number 97 starts at byte 4, hence {4, 1, 2}.
struct GroupCase {
    const char* name;
    std::string text;
    std::vector<DigitGroup> groups;
};

using testsupport::PrintTo;  // the case's name in test names and failure messages

class DigitGroupsTest : public testing::TestWithParam<GroupCase> {};

TEST_P(DigitGroupsTest, FindsEachRunOfOneDigitCount)
{
    const GroupCase& c = GetParam();
    const auto groups = digitGroups(c.text);
    // Stops here on a refusal, as the next line dereferences the optional. An empty text must pass
    // this too: it is a list with no groups, not a refused text.
    ASSERT_TRUE(groups.has_value());
    EXPECT_EQ(*groups, c.groups);
}

INSTANTIATE_TEST_SUITE_P(Lists, DigitGroupsTest,
                         testing::Values(GroupCase{"Empty", "", {}}, GroupCase{"OneDigit", "2 3 5 7 ", {{0, 4, 1}}},
                                         GroupCase{"TenToThirty", "11 13 17 19 23 29 ", {{0, 6, 2}}},
                                         GroupCase{"OneAndTwoDigits", "2 3 5 7 11 13 ", {{0, 4, 1}, {8, 2, 2}}},
                                         GroupCase{"DigitCountSkipped", "7 101 ", {{0, 1, 1}, {2, 1, 3}}},
                                         GroupCase{"SingleNumber", "999999937 ", {{0, 1, 9}}},
                                         GroupCase{"ThreeGroups", "5 7 97 101 ", {{0, 2, 1}, {4, 1, 2}, {7, 1, 3}}}),
                         testsupport::caseName);

struct TextCase {
    const char* name;
    std::string text;
};

class NotAListTest : public testing::TestWithParam<TextCase> {};

TEST_P(NotAListTest, IsRefused)
{
    EXPECT_FALSE(digitGroups(GetParam().text).has_value());
    // The line is far wider than any number in these cases, even the one of 30 digits (210 units),
    // so a null result comes from the text and not from the width.
    EXPECT_EQ(ListRows::wrap(GetParam().text, {7, 7, 1000}), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Texts, NotAListTest,
                         testing::Values(TextCase{"NoBlankAfterTheLast", "2 3"},
                                         TextCase{"DigitCountFalls", "11 13 2 "}, TextCase{"TwoBlanks", "2  3 "},
                                         TextCase{"LeadingBlank", " 2 3 "},
                                         TextCase{"NotDigits", "\xe8\xaf\xb7\xe6\x93\x8d"},
                                         TextCase{"LetterInANumber", "2 3 5 7 1x "},
                                         TextCase{"LongerThanAnyNumber", std::string(30, '1') + ' '}),
                         testsupport::caseName);

struct WrapCase {
    const char* name;
    std::string text;
    Width64 digit;
    Width64 blank;
};

class ListRowsTest : public testing::TestWithParam<WrapCase> {};

// Line widths from the widest number to some thirty numbers a row, and for each digit count the
// widths that k numbers fill exactly, one unit less and one more.
std::vector<Width64> lineWidths(const WrapCase& c, Width64 widest)
{
    std::vector<Width64> widths;
    // The step is about a third of a digit, 150 units for a digit of 448, so the widths fall at
    // changing places within the digits. The added 1 keeps the step above zero for narrow digits.
    for (Width64 width = widest; width < widest * 30; width += c.digit / 3 + 1) {
        widths.push_back(width);
    }
    for (Width64 digits = 1; digits * c.digit <= widest; ++digits) {
        for (Width64 k = 1; k <= 30; ++k) {
            // k numbers have k - 1 blanks between them. Two one-digit numbers with digit and blank
            // 448 fill 1344 units exactly: at 1343 the second must move to the next row.
            const Width64 exact = k * digits * c.digit + (k - 1) * c.blank;
            for (const Width64 width : {exact - 1, exact, exact + 1}) {
                // A line narrower than the widest number makes ListRows::wrap() return null, which
                // the test would report as a failure.
                if (width >= widest) {
                    widths.push_back(width);
                }
            }
        }
    }
    return widths;
}

// Whole rows of one digit count, rows where the digit count changes, rows that fill the width
// exactly.
TEST_P(ListRowsTest, StartEveryRowWhereAGreedyWrapDoes)
{
    const WrapCase& c = GetParam();
    // The last number is the widest, as digit counts never fall. The search starts before the
    // closing blank: "7 101 " has 6 bytes and finds the blank at 1, so 6 - 1 - 2 = 3 digits.
    const Width64 widest = Width64(c.text.size() - c.text.rfind(' ', c.text.size() - 2) - 2) * c.digit;
    for (const Width64 width : lineWidths(c, widest)) {
        SCOPED_TRACE("line width " + std::to_string(width));
        const DigitMetrics metrics{c.digit, c.blank, width};
        const auto rows = ListRows::wrap(c.text, metrics);
        ASSERT_NE(rows, nullptr);
        const std::vector<std::size_t> expected = greedyRowStarts(c.text, metrics);
        // The counts must agree before the starts are compared, or the loop would ask for rows
        // past the end.
        ASSERT_EQ(rows->rowCount(), std::int64_t(expected.size()));
        for (std::size_t row = 0; row < expected.size(); ++row) {
            ASSERT_EQ(rows->rowStart(std::int64_t(row)), expected[row]) << "row " << row;
        }
        expectRowsCoverTheText(*rows, c.text.size());
    }
}

// The cases vary how digit groups meet the rows. The second has advances that are no whole pixels;
// the fourth has groups of one or two numbers, so that one row can span several; the last jumps
// from 5 to 102 and so has no two-digit group.
INSTANTIATE_TEST_SUITE_P(
    Lists, ListRowsTest,
    testing::Values(WrapCase{"PrimesBelow3000", primesUpTo(3000), 7 * 64, 7 * 64},
                    WrapCase{"PrimesFractionalAdvances", primesUpTo(3000), 570, 284},
                    WrapCase{"EveryDigitCountOnce", "2 31 401 5003 60007 700001 8000009 ", 7 * 64, 7 * 64},
                    WrapCase{"ShortGroupsInOneRow", numbersFrom(7, 130, 41) + numbersFrom(1009, 1100, 91), 448, 192},
                    WrapCase{"LongGroups", numbersFrom(5, 100005, 97), 7 * 64, 7 * 64}),
    testsupport::caseName);

TEST(ListRows, AnEmptyTextHasOneEmptyRow)
{
    const auto rows = ListRows::wrap("", {7, 7, 1000});
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->rowCount(), 1);
    EXPECT_EQ(rows->rowStart(0), 0u);
    // Row 1 equals rowCount() here, so this asks for the end of the text, which is 0 as well.
    EXPECT_EQ(rows->rowStart(1), 0u);
    EXPECT_EQ(rows->rowOf(0), 0);
}

TEST(ListRows, RefusesANumberWiderThanARow)
{
    // Qt cuts such a number between its digits: the measured scan does the same.
    EXPECT_EQ(ListRows::wrap("2 3 5 7 11 ", {64, 64, 127}), nullptr);
    // The number 11 is 2 * 64 = 128 units wide, so a number that fills the row exactly is still
    // accepted.
    EXPECT_NE(ListRows::wrap("2 3 5 7 11 ", {64, 64, 128}), nullptr);
}

// Every byte one unit wide, blanks too; a byte of a multi-byte character adds one more.
class ByteMeasure final : public WordMeasure {
public:
    Width64 blank() const override { return 64; }
    Width64 width(std::string_view word) const override { return Width64(word.size()) * 64; }
    std::size_t fit(std::string_view word, Width64 room) const override
    {
        std::size_t bytes = std::max<std::size_t>(std::size_t(room / 64), 1);
        // Steps back from the middle of a character to its first byte. With room for 4 bytes, a
        // text of two three-byte characters is cut at 3.
        while (bytes < word.size() && (static_cast<unsigned char>(word[bytes]) & 0xC0) == 0x80) {
            --bytes;
        }
        // A word shorter than the room is taken whole.
        return std::min(bytes, word.size());
    }
};

struct ScanCase {
    const char* name;
    std::string text;
    Width64 lineWidth;
    std::vector<std::size_t> starts;
};

class ScannedRowsTest : public testing::TestWithParam<ScanCase> {};

TEST_P(ScannedRowsTest, WrapsAtBlanksAndCutsLongWords)
{
    const ScanCase& c = GetParam();
    // The measure is a temporary that is gone after this line; that works because ScannedRows uses
    // it only while constructing.
    const ScannedRows rows(c.text, c.lineWidth, ByteMeasure());
    std::vector<std::size_t> starts;
    for (std::int64_t row = 0; row < rows.rowCount(); ++row) {
        starts.push_back(rows.rowStart(row));
    }
    EXPECT_EQ(starts, c.starts);
    expectRowsCoverTheText(rows, c.text.size());
}

// Each byte is one unit of 64. "ab   cd" needs 2 + 3 + 2 = 7 units, so at 6 the second word starts
// a row at byte 5. In "  ab cd" the leading blanks count as blanks after an empty word: 2 + 2
// fills the 4 units, and "cd" moves on.
INSTANTIATE_TEST_SUITE_P(Texts, ScannedRowsTest,
                         testing::Values(ScanCase{"FitsExactly", "ab cd", 5 * 64, {0}},
                                         ScanCase{"OneUnitShort", "ab cd", 4 * 64, {0, 3}},
                                         ScanCase{"BlanksHangPastTheEdge", "ab    cd ", 2 * 64, {0, 6}},
                                         ScanCase{"SeveralBlanksCountBetweenWords", "ab   cd", 6 * 64, {0, 5}},
                                         ScanCase{"LongWordCut", "abcdefg hi", 3 * 64, {0, 3, 6, 8}},
                                         ScanCase{"CutBetweenCharacters", "\xe8\xaf\xb7\xe6\x93\x8d", 4 * 64, {0, 3}},
                                         ScanCase{"LeadingBlanks", "  ab cd", 4 * 64, {0, 5}}),
                         testsupport::caseName);

TEST(ScannedRows, AnEmptyTextHasOneEmptyRow)
{
    const ScannedRows rows("", 100, ByteMeasure());
    EXPECT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(rows.rowOf(0), 0);
}

TEST(ScannedRows, AgreesWithTheArithmeticOnAList)
{
    const std::string text = primesUpTo(20000);
    // The narrowest line just holds a five-digit number, the widest in this text; any narrower and
    // ListRows::wrap() would refuse it.
    for (const Width64 width : {Width64(5 * 64), Width64(64 * 64), Width64(287 * 64)}) {
        SCOPED_TRACE(width);
        const ScannedRows scanned(text, width, ByteMeasure());
        // Digit and blank are 64 here to match ByteMeasure; with other advances the two wraps
        // would rightly differ.
        const auto computed = ListRows::wrap(text, {64, 64, width});
        ASSERT_NE(computed, nullptr);
        ASSERT_EQ(scanned.rowCount(), computed->rowCount());
        for (std::int64_t row = 0; row < scanned.rowCount(); ++row) {
            ASSERT_EQ(scanned.rowStart(row), computed->rowStart(row)) << "row " << row;
        }
    }
}

}  // namespace
}  // namespace karvelo::listview
