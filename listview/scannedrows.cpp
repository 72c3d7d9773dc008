/*
 * Measures and wraps the whole text once, in the constructor, and keeps only the byte where each
 * row starts. Afterwards rowStart() reads that ascending list by index and rowOf() searches it by
 * halves, so neither needs the text or the measure again. The last row has no following start and
 * ends at size_. An empty text never enters the loop and keeps the single start 0.
 */
#include "scannedrows.hpp"

#include <algorithm>

#include "textsteps.hpp"

namespace karvelo::listview {
namespace {

std::size_t findOr(std::size_t found, std::size_t size)
{
    return found == std::string_view::npos ? size : found;
}

}  // namespace

ScannedRows::ScannedRows(std::string_view text, Width64 lineWidth, const WordMeasure& measure)
    : starts_{0}, size_(text.size())
{
    bool rowEmpty = true;
    Width64 used = 0;     // the row's words and the blanks between them
    Width64 hanging = 0;  // the blanks after the row's last word
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t wordEnd = findOr(text.find(' ', at), text.size());
        const std::string_view word = text.substr(at, wordEnd - at);
        const Width64 width = measure.width(word);
        if (!rowEmpty && used + hanging + width > lineWidth) {
            starts_.push_back(at);
            rowEmpty = true;
        }
        // On a line three units wide, "abcdefg hi" is cut at 3 and 6; the leftover "g" fits and is
        // then followed by blanks and words as usual.
        if (rowEmpty && width > lineWidth) {
            // A row takes at least one character, whatever the measure says.
            const std::size_t piece = std::max(measure.fit(word, lineWidth), nextCharacter(word, 0));
            if (piece < word.size()) {
                at += piece;
                starts_.push_back(at);
                continue;
            }
        }
        used = (rowEmpty ? 0 : used + hanging) + width;
        rowEmpty = false;
        const std::size_t next = findOr(text.find_first_not_of(' ', wordEnd), text.size());
        hanging = Width64(next - wordEnd) * measure.blank();
        at = next;
    }
}

std::size_t ScannedRows::rowStart(std::int64_t row) const
{
    return row < rowCount() ? starts_[std::size_t(row)] : size_;
}

std::int64_t ScannedRows::rowOf(std::size_t offset) const
{
    if (offset >= size_) {
        return rowCount() - 1;
    }
    // The first start past offset is the next row's: with starts 0, 3, 6, offset 4 finds index 2,
    // hence row 1.
    return std::int64_t(std::upper_bound(starts_.begin(), starts_.end(), offset) - starts_.begin()) - 1;
}

}  // namespace karvelo::listview
