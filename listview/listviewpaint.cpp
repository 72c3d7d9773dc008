// Painting of the list view: the rows in sight, each laid out on its own, with the selection and
// the caret drawn as a text box draws them.

#include <algorithm>

#include <QPaintEvent>
#include <QPainter>

#include "listview/listview.hpp"
#include "rowtext.hpp"

namespace karvelo::listview {

void ListView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const QRect area = event->rect();
    // Rows overlap when the font's leading is negative: start one row above the area.
    const std::int64_t first = std::max<std::int64_t>(rowAtY(area.top()) - 1, 0);
    for (std::int64_t row = first; row < rowCount() && rowTop(row) <= area.bottom(); ++row) {
        paintRow(painter, row);
    }
}

// The selection is highlighted under the selected glyphs, except for the blanks that end a row
// that wraps: they hang past the row's edge, and a text box leaves them out.
void ListView::paintRow(QPainter& painter, std::int64_t row) const
{
    const std::size_t begin = rowStart(row);
    std::size_t end = rowStart(row + 1);
    if (row < rowCount() - 1) {
        while (end > begin && text()[end - 1] == ' ') {
            --end;
        }
    }
    const auto [selectionBegin, selectionEnd] = selection();
    const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
    const QPointF origin(kMargin, rowTop(row));
    RowText line = rowText(row);

    QList<QTextLayout::FormatRange> selections;
    if (selectionBegin < end && selectionEnd > begin) {
        QTextLayout::FormatRange range;
        range.start = line.unitOf(std::max(selectionBegin, begin) - begin);
        range.length = line.unitOf(std::min(selectionEnd, end) - begin) - range.start;
        range.format.setBackground(palette().brush(group, QPalette::Highlight));
        range.format.setForeground(palette().brush(group, QPalette::HighlightedText));
        selections.append(range);
    }
    painter.setPen(palette().color(QPalette::Text));
    line.layout().draw(&painter, origin, selections);
    if (caretShown_ && rowOf(caret_) == row) {
        line.layout().drawCursor(&painter, origin, line.unitOf(caret_ - begin), 1);
    }
}

}  // namespace karvelo::listview
