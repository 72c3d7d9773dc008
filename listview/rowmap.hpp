#pragma once
// Where the rows of a wrapped text start: the one thing the list view needs to know about its
// layout to paint, scroll and hit-test any part of a text of any length.

#include <cstddef>
#include <cstdint>

namespace karvelo::listview {

// Rows are numbered from 0 and cover the text's bytes in order, without gaps. Every text has at
// least one row: an empty text has one empty row, as an empty text box has one empty line.
class RowMap {
public:
    virtual ~RowMap() = default;

    virtual std::int64_t rowCount() const = 0;  // >= 1
    // The byte where row starts, row in [0, rowCount]; rowStart(rowCount) is the text's size.
    virtual std::size_t rowStart(std::int64_t row) const = 0;
    // The row holding the byte at offset, offset in [0, size]; the end of the text is on the last row.
    virtual std::int64_t rowOf(std::size_t offset) const = 0;
};

// Widths in 1/64 pixel: the unit in which Qt's text layout adds advances and compares them with
// the width of a line, so that sums made here round exactly as the layout's do.
using Width64 = std::int64_t;

}  // namespace karvelo::listview
