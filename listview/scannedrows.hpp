#pragma once
// The rows of any text, found by measuring it word by word from its start: the way when the
// digits of the font differ in width, or the text is not a list (the view's first paragraph).

#include <string_view>
#include <vector>

#include "rowmap.hpp"

namespace karvelo::listview {

// Widths of the pieces of a UTF-8 text in the view's font.
class WordMeasure {
public:
    virtual ~WordMeasure() = default;
    virtual Width64 blank() const = 0;
    virtual Width64 width(std::string_view word) const = 0;
    // The bytes of the longest start of word, cut between characters, no wider than room; at
    // least one character, as a row always takes something.
    virtual std::size_t fit(std::string_view word, Width64 room) const = 0;
};

// Wrapped greedily at blanks as Qt wraps a paragraph: a row takes the next word while the row's
// words and the blanks between them fit the line width, blanks after its last word hanging past
// the edge; a word wider than a whole row is cut between characters.
class ScannedRows final : public RowMap {
public:
    ScannedRows(std::string_view text, Width64 lineWidth, const WordMeasure& measure);

    std::int64_t rowCount() const override { return std::int64_t(starts_.size()); }
    std::size_t rowStart(std::int64_t row) const override;
    std::int64_t rowOf(std::size_t offset) const override;

private:
    std::vector<std::size_t> starts_;  // the first byte of every row, ascending, starts_[0] == 0
    std::size_t size_;
};

}  // namespace karvelo::listview
