/*
 * Steps through UTF-8 text by telling continuation bytes from the bytes that start a character,
 * without decoding or validating; words end only at the space byte. The functions share no state,
 * and both UTF-16 functions take their units from unitsOfLead, so their counts agree.
 */
#include "textsteps.hpp"

namespace karvelo::listview {
namespace {

bool isContinuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// A character of four bytes lies outside the Basic Multilingual Plane: two UTF-16 units.
std::size_t unitsOfLead(char c)
{
    return static_cast<unsigned char>(c) >= 0xF0 ? 2 : 1;
}

}  // namespace

std::size_t nextCharacter(std::string_view text, std::size_t at)
{
    if (at >= text.size()) {
        return text.size();
    }
    ++at;
    while (at < text.size() && isContinuation(text[at])) {
        ++at;
    }
    return at;
}

std::size_t previousCharacter(std::string_view text, std::size_t at)
{
    if (at == 0) {
        return 0;
    }
    --at;
    while (at > 0 && isContinuation(text[at])) {
        --at;
    }
    return at;
}

std::pair<std::size_t, std::size_t> wordAround(std::string_view text, std::size_t at)
{
    // On a blank or at the end, a word that stops here wins: in "11 13  17 ", 5 steps back to 4
    // and gives {3, 5}, while 6 gives {6, 6}.
    if ((at >= text.size() || text[at] == ' ') && at > 0 && text[at - 1] != ' ') {
        --at;
    }
    if (at >= text.size() || text[at] == ' ') {
        return {at, at};
    }
    std::size_t begin = at;
    while (begin > 0 && text[begin - 1] != ' ') {
        --begin;
    }
    std::size_t end = at;
    while (end < text.size() && text[end] != ' ') {
        ++end;
    }
    return {begin, end};
}

std::size_t nextWordStart(std::string_view text, std::size_t at)
{
    while (at < text.size() && text[at] != ' ') {
        ++at;
    }
    while (at < text.size() && text[at] == ' ') {
        ++at;
    }
    return at;
}

std::size_t previousWordStart(std::string_view text, std::size_t at)
{
    // Blanks go first, so a word's own start leads to the word before: 7 moves to 5, then 3.
    while (at > 0 && text[at - 1] == ' ') {
        --at;
    }
    while (at > 0 && text[at - 1] != ' ') {
        --at;
    }
    return at;
}

std::size_t utf16Length(std::string_view text)
{
    std::size_t units = 0;
    for (const char c : text) {
        units += isContinuation(c) ? 0 : unitsOfLead(c);
    }
    return units;
}

std::size_t byteOfUtf16(std::string_view text, std::size_t units)
{
    std::size_t at = 0;
    while (at < text.size() && units > 0) {
        const std::size_t step = unitsOfLead(text[at]);
        // With "a" and U+1F600, units = 2 leaves 1 after the "a", less than the pair's 2, so the
        // result is 1.
        if (step > units) {
            break;  // inside a surrogate pair: the character's start
        }
        units -= step;
        at = nextCharacter(text, at);
    }
    return at;
}

}  // namespace karvelo::listview
