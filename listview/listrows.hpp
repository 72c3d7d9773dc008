#pragma once
// The rows of a list text ("2 3 5 7 11 13 ": numbers whose digit count never decreases, each
// followed by one blank) in a font whose digits all have the same advance, found by arithmetic:
// numbers of the same digit count are all as wide, so the rows of each digit count hold the same
// count of numbers, and only the rows where the digit count changes need to be filled one by one.

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "rowmap.hpp"

namespace karvelo::listview {

struct DigitMetrics {
    Width64 digit = 0;      // the advance of every digit
    Width64 blank = 0;      // the advance of the blank
    Width64 lineWidth = 0;  // the width a row may fill
};

// A run of numbers of one digit count: the text [start, start + count * (digits + 1)).
struct DigitGroup {
    std::size_t start = 0;
    std::size_t count = 0;
    int digits = 0;

    friend bool operator==(const DigitGroup&, const DigitGroup&) = default;
};

// The digit groups of a list text, found by bisection without reading the numbers between the
// boundaries (the text is taken to be a list there); nothing when the bytes probed are not such
// a list. An empty text has no group.
std::optional<std::vector<DigitGroup>> digitGroups(std::string_view text);

// Wrapped as Qt's text layout wraps a paragraph at its blanks: a row takes the next number while
// its numbers and the blanks between them fit the line width, and the blank after its last number
// hangs past the edge.
class ListRows final : public RowMap {
public:
    // Nothing when the text is not a list or a number is wider than a row (Qt then cuts it).
    static std::unique_ptr<ListRows> wrap(std::string_view text, const DigitMetrics& metrics);

    std::int64_t rowCount() const override;
    std::size_t rowStart(std::int64_t row) const override;
    std::int64_t rowOf(std::size_t offset) const override;

    // Rows [firstRow, firstRow + rows) start every rowBytes bytes from start: either rows that
    // each hold the same count of numbers of one digit count, or one row where the count changes.
    // (Public for the builder of the runs, inside listrows.cpp.)
    struct Run {
        std::int64_t firstRow = 0;
        std::int64_t rows = 0;
        std::size_t start = 0;
        std::size_t rowBytes = 0;
    };

private:
    ListRows(std::vector<Run> runs, std::size_t size) : runs_(std::move(runs)), size_(size) {}

    std::vector<Run> runs_;  // in text order, never empty
    std::size_t size_;
};

}  // namespace karvelo::listview
