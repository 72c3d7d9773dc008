#pragma once
// The view's text wrapped in its font as a text box wraps it: by arithmetic when the text is a
// list and every digit of the font has the same advance, by a measured scan otherwise.

#include <memory>
#include <string_view>

#include <QFont>

#include "rowmap.hpp"

namespace karvelo::listview {

struct WrappedText {
    std::unique_ptr<RowMap> rows;
    bool ascii = false;  // every byte is ASCII, so that byte offsets are character offsets
};

// lineWidth in pixels: what a row may fill between the margins.
WrappedText wrapText(std::string_view text, const QFont& font, qreal lineWidth);

// How far apart the rows of a font lie, as a text box's layout sets its lines.
struct RowGeometry {
    qreal lineHeight = 0;  // a row's line, its leading included
    qreal pitch = 0;       // from a row's top to the next one's; a negative leading overlaps rows
};

RowGeometry rowGeometry(const QFont& font);

}  // namespace karvelo::listview
