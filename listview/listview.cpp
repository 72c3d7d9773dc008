/*
 * Shows a large read-only text and maps between its bytes, its wrapped rows and points on the
 * screen. Each change of text goes through replaceText(), which stores the shared bytes and resets
 * caret and selection; relayout() then derives the rows, the line metrics and the scroll bar's
 * range from text, font and width. The scroll bar counts rows, not pixels, and its value is the
 * only record of the scroll position. Positions are byte offsets throughout and become UTF-16
 * offsets only for screen readers. Copies share the view's bytes, so a text may outlive its stay
 * in the view.
 */
#include "listview/listview.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <new>
#include <utility>

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QScrollBar>

#include "listaccessible.hpp"
#include "listmimedata.hpp"
#include "listwrap.hpp"
#include "rowtext.hpp"
#include "textsteps.hpp"
#ifdef Q_OS_WIN
#include "windowsclipboard.hpp"
#endif

namespace karvelo::listview {
namespace {

// Texts up to this size are handed whole to screen readers when they change.
constexpr std::size_t kAnnouncedBytes = 64 * 1024;

std::shared_ptr<const char[]> copyOf(const QByteArray& utf8)
{
    auto bytes = std::make_shared<char[]>(std::size_t(utf8.size()));
    std::memcpy(bytes.get(), utf8.constData(), std::size_t(utf8.size()));
    return bytes;
}

QString decoded(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// The text is set even when it is empty, because replaceText() is what first fills rows_, and
// rowCount(), rowStart() and rowOf() dereference it unchecked.
ListView::ListView(const QString& initialParagraph, QWidget* parent) : QAbstractScrollArea(parent)
{
    installListAccessible();
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    // The bar's unit is a row, so one step scrolls by one row.
    verticalScrollBar()->setSingleStep(1);
    const QByteArray utf8 = initialParagraph.toUtf8();
    replaceText(copyOf(utf8), std::size_t(utf8.size()));
}

ListView::~ListView() = default;

void ListView::clearText()
{
    replaceText(nullptr, 0);
}

// The view keeps two handles on one buffer: bytes_ for reading, and list_ so that takeListText()
// can give the buffer back.
void ListView::setListText(rt::PageBuffer bytes)
{
    auto list = std::make_shared<rt::PageBuffer>(std::move(bytes));
    const std::size_t size = list->size();
    // The text shares the buffer's ownership: a copy that holds the text holds the buffer.
    replaceText(std::shared_ptr<const char[]>(list, list->data()), size);
    // Set only after replaceText(), which resets list_ and would drop the handle again.
    list_ = std::move(list);
}

// Empties the view and hands its buffer back without copying. The result is an empty buffer when
// the text did not come from setListText() or when something else, such as a clipboard copy of the
// whole text, still shares it; the view is cleared in either case.
rt::PageBuffer ListView::takeListText()
{
    // Moved out before clearText(), which resets list_ and could otherwise free the buffer.
    // Clearing also drops the share in bytes_, so a count of 1 below means that this local handle
    // is the last owner.
    const std::shared_ptr<rt::PageBuffer> list = std::move(list_);
    clearText();
    if (list == nullptr || list.use_count() != 1) return {};
    return std::move(*list);
}

void ListView::replaceText(std::shared_ptr<const char[]> bytes, std::size_t size)
{
    const bool announce = QAccessible::isActive();
    const bool small = size_ <= kAnnouncedBytes && size <= kAnnouncedBytes;
    // Decoded before bytes_ is replaced, since the old text may be gone afterwards. Both texts
    // must be small, as the event carries both.
    const QString before = announce && small ? decoded(text()) : QString();
    bytes_ = std::move(bytes);
    size_ = size;
    list_.reset();
    anchor_ = caret_ = 0;
    goalX_ = -1;
    // The rows must fit the new text before the scroll bar is moved or a screen reader is told,
    // because a reader may ask for rows at once.
    relayout();
    verticalScrollBar()->setValue(0);
    if (announce && small) {
        QAccessibleTextUpdateEvent changed(this, 0, before, decoded(text()));
        QAccessible::updateAccessibility(&changed);
    } else if (announce) {
        // A reader is not sent a text of millions of characters: it reads the rows it wants.
        QAccessibleEvent changed(this, QAccessible::VisibleDataChanged);
        QAccessible::updateAccessibility(&changed);
    }
    emit selectionChanged();
}

// Must run after each change of text, font or viewport width, since rows_ holds offsets that fit
// only the combination it was made from.
void ListView::relayout()
{
    WrappedText wrapped = wrapText(text(), font(), lineWidth());
    rows_ = std::move(wrapped.rows);
    ascii_ = wrapped.ascii;
    const RowGeometry geometry = rowGeometry(font());
    lineHeight_ = geometry.lineHeight;
    pitch_ = geometry.pitch;
    updateScrollBar();
    viewport()->update();
}

// The range a text box gives its scroll bar: the last value shows the last row with the bottom
// margin below it, and a page is the rows that then fit.
void ListView::updateScrollBar()
{
    const std::int64_t rows = rowCount();
    const qreal visible = viewport()->height() - kMargin - 1;
    const qreal height = qreal(rows - 1) * pitch_ + lineHeight_ + kMargin;
    std::int64_t hidden = 0;
    if (height > visible && pitch_ > 0) {
        // For example, 100 rows with pitch and line height 20 and a margin of 4 are 2004 high; a
        // viewport of 205 leaves 200 visible, so ceil(1804 / 20) = 91 rows are hidden and a page
        // is 9 rows.
        hidden = std::min(rows, std::int64_t(std::ceil((height - visible) / pitch_)));
    }
    QScrollBar* bar = verticalScrollBar();
    bar->setRange(0, int(std::min<std::int64_t>(hidden, INT_MAX)));
    bar->setPageStep(int(std::clamp<std::int64_t>(rows - hidden, 1, INT_MAX)));
}

qreal ListView::lineWidth() const
{
    return viewport()->width() - 2 * kMargin;
}

// The pair holds copies in ascending order, not references to the members, so select() can compare
// the old range with the new one.
std::pair<std::size_t, std::size_t> ListView::selection() const
{
    return std::minmax(anchor_, caret_);
}

// Takes any two offsets: those past the end become the end, and one inside a multi-byte character
// moves back to its first byte, by a step forward and a step back.
void ListView::select(std::size_t anchor, std::size_t caret)
{
    const auto atCharacter = [this](std::size_t at) {
        at = std::min(at, size_);
        return at < size_ ? previousCharacter(text(), nextCharacter(text(), at)) : at;
    };
    const auto before = selection();
    const std::size_t oldCaret = caret_;
    anchor_ = atCharacter(anchor);
    caret_ = atCharacter(caret);
    // The caret is compared as well because the ends can swap: going from anchor 3, caret 8 to
    // anchor 8, caret 3 leaves the range alone, so readers hear of the caret but
    // selectionChanged() is not emitted.
    if (selection() != before || caret_ != oldCaret) {
        announceSelection(before);
        viewport()->update();
    }
    if (selection() != before) {
        emit selectionChanged();
    }
}

void ListView::selectAll()
{
    select(0, size_);
}

void ListView::copy()
{
    const auto [begin, end] = selection();
    if (begin >= end) {
        return;
    }
    try {
        // A program pasting the copy that cannot get memory for it is told through copyFailed().
        const auto selectionCopy = [this, from = begin, to = end] {
            // The copy is built completely before a clipboard sees it, so a std::bad_alloc here
            // leaves the clipboard's contents as they were.
            auto copied = std::make_unique<ListMimeData>(bytes_, size_, from, to, maxCopyBytes_);
            connect(copied.get(), &ListMimeData::pasteFailed, this, &ListView::copyFailed);
            return copied;
        };
#ifdef Q_OS_WIN
        if (WindowsClipboardOwner::available()) {
            if (!windowsClipboard_) windowsClipboard_ = std::make_unique<WindowsClipboardOwner>();
            // When the offer is not taken, a second copy is made for Qt's clipboard below, as the
            // first was given away.
            if (windowsClipboard_->offer(selectionCopy())) return;
        }
#endif
        QGuiApplication::clipboard()->setMimeData(selectionCopy().release());
        return;
    } catch (const std::bad_alloc&) {
        // Only the copy's own memory failed, before the clipboard got anything: the view's bytes
        // and selection are never changed by a copy.
    }
    emit copyFailed();  // outside the handler: whoever listens may open a modal box
}

QMenu* ListView::createContextMenu()
{
    auto* menu = new QMenu(this);
    QAction* copyAction = menu->addAction(QStringLiteral("复制"), this, &ListView::copy);
    copyAction->setShortcut(QKeySequence::Copy);
    copyAction->setEnabled(selection().first < selection().second);
    QAction* selectAllAction = menu->addAction(QStringLiteral("全选"), this, &ListView::selectAll);
    selectAllAction->setShortcut(QKeySequence::SelectAll);
    selectAllAction->setEnabled(size_ > 0);
    return menu;
}

// Expects the new selection to be stored already; before is the old one. The early return also
// spares the counting of UTF-16 units when nobody listens.
void ListView::announceSelection(std::pair<std::size_t, std::size_t> before) const
{
    if (!QAccessible::isActive()) {
        return;
    }
    auto* self = const_cast<ListView*>(this);
    QAccessibleTextCursorEvent moved(self, characterOffset(caret_));
    QAccessible::updateAccessibility(&moved);
    if (selection() != before) {
        const auto [begin, end] = selection();
        QAccessibleTextSelectionEvent selected(self, characterOffset(begin), characterOffset(end));
        selected.setCursorPosition(characterOffset(caret_));
        QAccessible::updateAccessibility(&selected);
    }
}

// An ASCII text has one UTF-16 unit a byte; otherwise the units are counted from the text's start,
// which takes longer the further the position is. A two-byte é, for instance, counts as one unit.
int ListView::characterOffset(std::size_t position) const
{
    position = std::min(position, size_);
    const std::size_t units = ascii_ ? position : utf16Length(text().substr(0, position));
    return int(std::min<std::size_t>(units, INT_MAX));
}

std::size_t ListView::positionOfCharacter(int offset) const
{
    const std::size_t units = std::size_t(std::max(offset, 0));
    return ascii_ ? std::min(units, size_) : byteOfUtf16(text(), units);
}

// A text box scrolls by rows: the top row sits in the top margin, and any other row at the top
// sits where the row above it ends.
qreal ListView::scrollOffset() const
{
    const int top = verticalScrollBar()->value();
    // With pitch 20 and line height 18, a value of 3 gives 2 * 20 + 18 = 58.
    return top == 0 ? -kMargin : qreal(top - 1) * pitch_ + lineHeight_;
}

std::int64_t ListView::rowAtY(qreal y) const
{
    const auto row = std::int64_t(std::floor((y + scrollOffset()) / pitch_));
    // Clamped because a drag passes points above and below the viewport, which then select up to
    // the nearest existing row.
    return std::clamp<std::int64_t>(row, 0, rowCount() - 1);
}

std::int64_t ListView::rowCount() const
{
    return rows_->rowCount();
}

std::size_t ListView::rowStart(std::int64_t row) const
{
    return rows_->rowStart(row);
}

std::int64_t ListView::rowOf(std::size_t position) const
{
    return rows_->rowOf(position);
}

std::int64_t ListView::firstVisibleRow() const
{
    return verticalScrollBar()->value();
}

std::int64_t ListView::pageRows() const
{
    return verticalScrollBar()->pageStep();
}

RowText ListView::rowText(std::int64_t row) const
{
    const std::size_t begin = rowStart(row);
    // The row after the last starts at the text's end, so the last row needs no case of its own.
    return RowText(text().substr(begin, rowStart(row + 1) - begin), ascii_, font());
}

std::size_t ListView::rowEnd(std::int64_t row) const
{
    const std::size_t end = rowStart(row + 1);
    const bool last = row == rowCount() - 1;
    // In "2 3 5 7 " wrapped after "5 ", the first row ends at 5, before its blank, as 6 already
    // belongs to the next row. The last row has no successor, so its end is the text's end.
    return last || end == rowStart(row) ? end : previousCharacter(text(), end);
}

// Past the end of a row that wraps, the position is before its last character, the blank: after
// it would be the next row's start.
std::size_t ListView::positionInRow(std::int64_t row, qreal x) const
{
    const std::size_t position = rowStart(row) + rowText(row).byteAtX(x - kMargin);
    return std::min(position, rowEnd(row));
}

std::size_t ListView::positionAt(QPointF point) const
{
    return positionInRow(rowAtY(point.y()), point.x());
}

qreal ListView::caretX() const
{
    const std::int64_t row = rowOf(caret_);
    return kMargin + rowText(row).xOfByte(caret_ - rowStart(row));
}

QRectF ListView::characterRect(std::size_t position) const
{
    position = std::min(position, size_);
    const std::int64_t row = rowOf(position);
    const qreal top = rowTop(row);
    // A row out of sight gives an empty rectangle before any of its text is laid out.
    if (top + lineHeight_ <= 0 || top >= viewport()->height()) {
        return {};
    }
    const RowText line = rowText(row);
    const qreal left = line.xOfByte(position - rowStart(row));
    const qreal right = line.xOfByte(nextCharacter(text(), position) - rowStart(row));
    // At least 1 wide, so that a position with no character to measure, such as the text's end,
    // still gives a visible rectangle.
    return {kMargin + left, top, std::max<qreal>(right - left, 1), lineHeight_};
}

// Scrolls no further than needed: a row above the view becomes the top row, one below it the last
// of the page. With 10 rows a page and the bar at 0, row 25 sets the bar to 16.
void ListView::scrollToPosition(std::size_t position)
{
    const std::int64_t row = rowOf(std::min(position, size_));
    QScrollBar* bar = verticalScrollBar();
    if (row < bar->value()) {
        bar->setValue(int(row));
    } else if (row >= bar->value() + pageRows()) {
        bar->setValue(int(std::min<std::int64_t>(row - pageRows() + 1, INT_MAX)));
    }
}

void ListView::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        relayout();
    }
}

void ListView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

void ListView::scrollContentsBy(int, int)
{
    // Rows are placed from the bar's value through scrollOffset(), so a repaint is enough and no
    // pixels are shifted.
    viewport()->update();
}

}  // namespace karvelo::listview
