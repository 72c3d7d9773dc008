// The text the list view renders onto the Windows clipboard: UTF-16 with Windows line ends, the
// same whether it is converted in one piece or in many.

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "testsupport/namedcases.hpp"
#include "windowsclipboard.hpp"

namespace karvelo::listview {
namespace {

using testsupport::PrintTo;  // the case's name in test names and failure messages

struct WindowsTextCase {
    const char* name;
    std::string_view utf8;
    std::wstring_view expected;
};

// The first pass, without a buffer, only counts the units and so sizes the string; the second
// writes into it and must return the same count. A unit left unwritten stays '?' and fails the
// comparison with the expected text.
std::wstring converted(std::string_view utf8, std::size_t maxPiece)
{
    std::wstring text(windowsText(utf8, nullptr, maxPiece), L'?');
    EXPECT_EQ(windowsText(utf8, text.data(), maxPiece), text.size());
    return text;
}

class WindowsText : public testing::TestWithParam<WindowsTextCase> {};

TEST_P(WindowsText, IsUtf16WithWindowsLineEndsInAnyPieces)
{
    const WindowsTextCase& c = GetParam();
    // The largest piece takes every case whole. Four bytes forces cuts to move back: "x", U+1F600,
    // "y" is cut after the "x", since byte 4 continues the character. One byte is shorter than any
    // multibyte character, so there the cut must move forward past it instead.
    for (const std::size_t maxPiece : {std::size_t{1} << 30, std::size_t{4}, std::size_t{1}}) {
        SCOPED_TRACE(maxPiece);
        EXPECT_EQ(converted(c.utf8, maxPiece), c.expected);
    }
}

// "crlf_kept" and "cr_alone_kept" pin down that a CR is added only before an LF that lacks one,
// and 0xFF, which is never valid in UTF-8, must become U+FFFD.
INSTANTIATE_TEST_SUITE_P(Cases, WindowsText,
                         testing::Values(WindowsTextCase{"empty", "", L""},
                                         WindowsTextCase{"primes", "2 3 5 7 11 13 ", L"2 3 5 7 11 13 "},
                                         WindowsTextCase{"chinese", "请操作", L"请操作"},
                                         WindowsTextCase{"lone_lf", "a\nb\n", L"a\r\nb\r\n"},
                                         WindowsTextCase{"crlf_kept", "a\r\nb", L"a\r\nb"},
                                         WindowsTextCase{"lf_after_lf", "\n\n", L"\r\n\r\n"},
                                         WindowsTextCase{"cr_alone_kept", "a\rb", L"a\rb"},
                                         WindowsTextCase{"four_byte_character", "x\xF0\x9F\x98\x80y", L"x\U0001F600y"},
                                         WindowsTextCase{"invalid_byte_replaced",
                                                         "a\xFF"
                                                         "b",
                                                         L"a\uFFFDb"}),
                         testsupport::caseName);

}  // namespace
}  // namespace karvelo::listview
