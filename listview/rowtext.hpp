#pragma once
// One row of the view laid out on its own, for painting and hit-testing: its bytes as a QString
// in a one-line QTextLayout, and the map between the row's bytes and the string's units.

#include <string_view>

#include <QTextLayout>

namespace karvelo::listview {

class RowText {
public:
    // bytes: the row's bytes; ascii when they are all ASCII (a unit per byte).
    RowText(std::string_view bytes, bool ascii, const QFont& font);

    QTextLayout& layout() { return layout_; }
    QTextLine line() const { return layout_.lineAt(0); }

    int unitOf(std::size_t byte) const;  // byte offset in the row to a string index
    std::size_t byteOf(int unit) const;  // and back

    // The byte offset in the row nearest to x, measured from the line's left end.
    std::size_t byteAtX(qreal x) const;
    qreal xOfByte(std::size_t byte) const;

private:
    std::string_view bytes_;
    bool ascii_;
    QTextLayout layout_;
};

}  // namespace karvelo::listview
