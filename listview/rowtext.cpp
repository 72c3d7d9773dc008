#include "rowtext.hpp"

#include "textsteps.hpp"

namespace karvelo::listview {
namespace {

QString decode(std::string_view bytes, bool ascii)
{
    const auto size = static_cast<qsizetype>(bytes.size());
    return ascii ? QString::fromLatin1(bytes.data(), size) : QString::fromUtf8(bytes.data(), size);
}

}  // namespace

RowText::RowText(std::string_view bytes, bool ascii, const QFont& font)
    : bytes_(bytes), ascii_(ascii), layout_(decode(bytes, ascii), font)
{
    // The row was cut to fit its width already: laid out again it must stay one line.
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout_.setTextOption(option);
    // Painted right after it is laid out: keep the shaped glyphs for draw() and drawCursor().
    layout_.setCacheEnabled(true);
    layout_.beginLayout();
    QTextLine line = layout_.createLine();
    line.setLeadingIncluded(true);
    layout_.endLayout();
}

int RowText::unitOf(std::size_t byte) const
{
    return static_cast<int>(ascii_ ? byte : utf16Length(bytes_.substr(0, byte)));
}

std::size_t RowText::byteOf(int unit) const
{
    return ascii_ ? std::size_t(unit) : byteOfUtf16(bytes_, std::size_t(unit));
}

std::size_t RowText::byteAtX(qreal x) const
{
    return byteOf(line().xToCursor(x, QTextLine::CursorBetweenCharacters));
}

qreal RowText::xOfByte(std::size_t byte) const
{
    return line().cursorToX(unitOf(byte));
}

}  // namespace karvelo::listview
