#pragma once
// RichTextBox1: the read-only view of the prime list. It holds the text once, as the bytes the
// listing command built, wraps it at its blanks as a multi-line text box would, and lays out and
// paints only the rows in sight, so that a list of half a gigabyte shows, scrolls, is selected
// and copied at once. The rows come from RowMap; a row is laid out only to be painted or hit.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>
#include <utility>

#include <QAbstractScrollArea>
#include <QBasicTimer>

#include "runtime/pagebuffer.hpp"

class QMenu;

namespace karvelo::listview {

class RowMap;
class RowText;
class WindowsClipboardOwner;

class ListView : public QAbstractScrollArea {
    Q_OBJECT
public:
    ListView(const QString& initialParagraph, QWidget* parent);
    ~ListView() override;

    // The listing command's clear and write; each replaces the whole content.
    void clearText();
    // Takes the list's bytes (ASCII digits and blanks) over without copying them.
    void setListText(rt::PageBuffer bytes);
    // Clears the view and hands the list's buffer back, for the next list to be written into.
    // While a copy on the clipboard still shares the bytes, the copy keeps them and the buffer
    // handed back is empty.
    rt::PageBuffer takeListText();
    std::string_view text() const { return {bytes_.get(), size_}; }  // UTF-8

    // The selection runs from the anchor to the caret; positions are byte offsets in [0, size]
    // at the start of a character.
    std::size_t anchorPosition() const { return anchor_; }
    std::size_t caretPosition() const { return caret_; }
    std::pair<std::size_t, std::size_t> selection() const;  // [begin, end)
    void select(std::size_t anchor, std::size_t caret);
    void selectAll();
    // The selection to the clipboard, sharing the bytes. A copy that cannot get memory leaves the
    // clipboard, the text and the selection as they were, and says so through copyFailed(); so
    // does, once, a copy whose bytes another program pasting asks for and cannot get memory for.
    void copy();
    QMenu* createContextMenu();  // "复制" and "全选", owned by the caller
    // A copy takes at most this many bytes of memory of its own: for a part of the text copied
    // into a buffer, for the text handed to a program that pastes, for the block of the Windows
    // clipboard. Beyond it, it fails as if memory had run out. No limit unless one is set.
    void setMaxCopyBytes(std::size_t bytes) { maxCopyBytes_ = bytes; }

    // The layout, in the viewport's coordinates.
    std::int64_t rowCount() const;
    std::size_t rowStart(std::int64_t row) const;
    std::int64_t rowOf(std::size_t position) const;
    std::int64_t firstVisibleRow() const;
    QRectF characterRect(std::size_t position) const;  // empty when out of sight
    std::size_t positionAt(QPointF point) const;
    void scrollToPosition(std::size_t position);

    // Qt's character offsets (UTF-16 units) and byte positions.
    int characterOffset(std::size_t position) const;
    std::size_t positionOfCharacter(int offset) const;

signals:
    void selectionChanged();
    void copyFailed();  // for want of memory: nothing changed, or a paste got nothing

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    // The margin a text box keeps around its text (the default margin of a QTextDocument).
    static constexpr qreal kMargin = 4;

    void replaceText(std::shared_ptr<const char[]> bytes, std::size_t size);
    void relayout();
    void updateScrollBar();
    void announceSelection(std::pair<std::size_t, std::size_t> before) const;

    // listviewpaint.cpp
    void paintRow(QPainter& painter, std::int64_t row) const;

    // rows and pixels
    RowText rowText(std::int64_t row) const;
    qreal scrollOffset() const;  // the content's y at the viewport's top
    qreal rowTop(std::int64_t row) const { return qreal(row) * pitch_ - scrollOffset(); }
    std::int64_t rowAtY(qreal y) const;
    std::int64_t pageRows() const;
    qreal lineWidth() const;
    std::size_t rowEnd(std::int64_t row) const;  // where End puts the caret
    std::size_t positionInRow(std::int64_t row, qreal x) const;
    qreal caretX() const;

    // listviewinput.cpp
    bool handleMove(QKeyEvent* event);
    void moveCaret(std::size_t position, bool extend);
    void moveRows(std::int64_t rows, bool extend);
    void scrollRows(std::int64_t rows);
    void ensureCaretVisible();
    void dragTo(QPoint point);
    void restartCaretBlink();

    std::shared_ptr<const char[]> bytes_;
    std::size_t size_ = 0;
    std::shared_ptr<rt::PageBuffer> list_;  // the buffer bytes_ point into, when they are a list
    std::size_t maxCopyBytes_ = std::numeric_limits<std::size_t>::max();
#ifdef Q_OS_WIN
    std::unique_ptr<WindowsClipboardOwner> windowsClipboard_;  // made at the first copy
#endif
    // The text wrapped in the view's font and width (listwrap.hpp), and how far apart its rows lie.
    std::unique_ptr<RowMap> rows_;
    bool ascii_ = false;    // every byte is ASCII, so that byte offsets are character offsets
    qreal lineHeight_ = 0;  // a row's line, its leading included
    qreal pitch_ = 0;       // from a row's top to the next one's
    std::size_t anchor_ = 0;
    std::size_t caret_ = 0;
    qreal goalX_ = -1;  // the x that up and down keep; negative when the caret's own
    bool caretShown_ = false;
    bool dragging_ = false;
    QPoint dragPoint_;
    QBasicTimer caretBlink_;
    QBasicTimer dragScroll_;
};

}  // namespace karvelo::listview
