// The keyboard and the mouse on the list view: a caret that moves by characters, words, rows and
// pages, and a selection from an anchor to the caret. The text itself never changes.

#include <new>
#include <optional>

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QStyleHints>

#include "listmimedata.hpp"
#include "listview/listview.hpp"
#include "textsteps.hpp"

namespace karvelo::listview {
namespace {

enum class Step {
    NextCharacter,
    PreviousCharacter,
    NextWord,
    PreviousWord,
    RowDown,
    RowUp,
    PageDown,
    PageUp,
    RowStart,
    RowEnd,
    TextStart,
    TextEnd,
};

// The platform's keys for each step: one that moves the caret, one that extends the selection.
struct CaretKey {
    QKeySequence::StandardKey move;
    QKeySequence::StandardKey extend;
    Step step;
};

constexpr CaretKey kCaretKeys[] = {
    {QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar, Step::NextCharacter},
    {QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar, Step::PreviousCharacter},
    {QKeySequence::MoveToNextWord, QKeySequence::SelectNextWord, Step::NextWord},
    {QKeySequence::MoveToPreviousWord, QKeySequence::SelectPreviousWord, Step::PreviousWord},
    {QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine, Step::RowDown},
    {QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine, Step::RowUp},
    {QKeySequence::MoveToNextPage, QKeySequence::SelectNextPage, Step::PageDown},
    {QKeySequence::MoveToPreviousPage, QKeySequence::SelectPreviousPage, Step::PageUp},
    {QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine, Step::RowStart},
    {QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine, Step::RowEnd},
    {QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument, Step::TextStart},
    {QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument, Step::TextEnd},
};

struct CaretMove {
    Step step;
    bool extend;
};

std::optional<CaretMove> caretMoveOf(QKeyEvent* event)
{
    for (const CaretKey& key : kCaretKeys) {
        if (event->matches(key.move)) {
            return CaretMove{key.step, false};
        }
        if (event->matches(key.extend)) {
            return CaretMove{key.step, true};
        }
    }
    return std::nullopt;
}

bool isViewKey(QKeyEvent* event)
{
    return event == QKeySequence::Copy || event == QKeySequence::SelectAll || caretMoveOf(event).has_value();
}

constexpr int kDragScrollMilliseconds = 50;

}  // namespace

bool ListView::event(QEvent* event)
{
    // The view's own keys reach it even where the window has a shortcut on them.
    if (event->type() == QEvent::ShortcutOverride && isViewKey(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QAbstractScrollArea::event(event);
}

void ListView::keyPressEvent(QKeyEvent* event)
{
    if (event == QKeySequence::Copy) {
        copy();
    } else if (event == QKeySequence::SelectAll) {
        selectAll();
    } else if (!handleMove(event)) {
        event->ignore();  // typing changes nothing; the key goes on to the window
    }
}

bool ListView::handleMove(QKeyEvent* event)
{
    const std::optional<CaretMove> move = caretMoveOf(event);
    if (!move) {
        return false;
    }
    const auto [begin, end] = selection();
    const bool collapse = !move->extend && begin < end;
    switch (move->step) {
        case Step::NextCharacter: moveCaret(collapse ? end : nextCharacter(text(), caret_), move->extend); break;
        case Step::PreviousCharacter:
            moveCaret(collapse ? begin : previousCharacter(text(), caret_), move->extend);
            break;
        case Step::NextWord: moveCaret(nextWordStart(text(), caret_), move->extend); break;
        case Step::PreviousWord: moveCaret(previousWordStart(text(), caret_), move->extend); break;
        case Step::RowDown: moveRows(1, move->extend); break;
        case Step::RowUp: moveRows(-1, move->extend); break;
        case Step::PageDown:
            scrollRows(pageRows());
            moveRows(pageRows(), move->extend);
            break;
        case Step::PageUp:
            scrollRows(-pageRows());
            moveRows(-pageRows(), move->extend);
            break;
        case Step::RowStart: moveCaret(rowStart(rowOf(caret_)), move->extend); break;
        case Step::RowEnd: moveCaret(rowEnd(rowOf(caret_)), move->extend); break;
        case Step::TextStart: moveCaret(0, move->extend); break;
        case Step::TextEnd: moveCaret(text().size(), move->extend); break;
    }
    return true;
}

void ListView::moveCaret(std::size_t position, bool extend)
{
    select(extend ? anchor_ : position, position);
    goalX_ = -1;
    ensureCaretVisible();
    restartCaretBlink();
}

// Up and down keep the x where the caret was before the first of them; past the first or the last
// row the caret goes to the start or the end of the text.
void ListView::moveRows(std::int64_t rows, bool extend)
{
    const qreal x = goalX_ >= 0 ? goalX_ : caretX();
    const std::int64_t row = rowOf(caret_) + rows;
    const std::size_t target = row < 0 ? 0 : row >= rowCount() ? text().size() : positionInRow(row, x);
    moveCaret(target, extend);
    goalX_ = x;
}

void ListView::scrollRows(std::int64_t rows)
{
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(int(std::clamp<std::int64_t>(bar->value() + rows, bar->minimum(), bar->maximum())));
}

void ListView::ensureCaretVisible()
{
    scrollToPosition(caret_);
}

void ListView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const std::size_t at = positionAt(event->position());
    select(event->modifiers() & Qt::ShiftModifier ? anchor_ : at, at);
    goalX_ = -1;
    dragging_ = true;
    restartCaretBlink();
}

void ListView::mouseMoveEvent(QMouseEvent* event)
{
    if (dragging_ && (event->buttons() & Qt::LeftButton)) {
        dragTo(event->position().toPoint());
    }
}

// Dragged above or below the rows in sight, the view scrolls on by itself while the mouse stays.
void ListView::dragTo(QPoint point)
{
    dragPoint_ = point;
    select(anchor_, positionAt(point));
    if (point.y() < 0 || point.y() >= viewport()->height()) {
        if (!dragScroll_.isActive()) {
            dragScroll_.start(kDragScrollMilliseconds, this);
        }
    } else {
        dragScroll_.stop();
    }
}

// The X11 selection gets what the mouse selected, as in any text box. It is made in passing, by no
// command: when its copy cannot get memory, it holds nothing rather than an older selection, and
// no box interrupts the mouse.
void ListView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !dragging_) {
        return;
    }
    dragging_ = false;
    dragScroll_.stop();
    const auto [begin, end] = selection();
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (begin < end && clipboard->supportsSelection()) {
        try {
            clipboard->setMimeData(new ListMimeData(bytes_, size_, begin, end, maxCopyBytes_), QClipboard::Selection);
        } catch (const std::bad_alloc&) {
            clipboard->clear(QClipboard::Selection);
        }
    }
}

void ListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const auto [begin, end] = wordAround(text(), positionAt(event->position()));
    select(begin, end);
    goalX_ = -1;
    restartCaretBlink();
}

void ListView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void ListView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    restartCaretBlink();
}

void ListView::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    caretBlink_.stop();
    caretShown_ = false;
    viewport()->update();  // the selection takes the colours of an inactive box
}

void ListView::restartCaretBlink()
{
    caretShown_ = hasFocus();
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    if (caretShown_ && flash >= 2) {
        caretBlink_.start(flash / 2, this);
    } else {
        caretBlink_.stop();
    }
    viewport()->update();
}

void ListView::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == caretBlink_.timerId()) {
        caretShown_ = !caretShown_;
        const qreal top = rowTop(rowOf(caret_));
        viewport()->update(QRectF(0, top, viewport()->width(), lineHeight_).toAlignedRect());
    } else if (event->timerId() == dragScroll_.timerId()) {
        scrollRows(dragPoint_.y() < 0 ? -1 : 1);
        select(anchor_, positionAt(dragPoint_));
    } else {
        QAbstractScrollArea::timerEvent(event);
    }
}

}  // namespace karvelo::listview
