#include "listaccessible.hpp"

#include <algorithm>
#include <optional>

#include <QAccessibleWidget>
#include <QScrollBar>

#include "listview/listview.hpp"
#include "textsteps.hpp"

namespace karvelo::listview {
namespace {

// A text up to this size is the accessible value whole; of a longer one, the rows in sight.
constexpr std::size_t kWholeValueBytes = 64 * 1024;
// No answer holds more of the text than this. A reader that asks for the whole of a list of half
// a gigabyte would otherwise have gigabytes built for it, and the accessibility bus drops a
// program whose reply outgrows the bus's limit.
constexpr std::size_t kMaxAnswerBytes = 256 * 1024;
// A unit longer than that (a sentence, a paragraph or the whole text: the list has no sentences
// and is one paragraph) is read a page at a time, page k starting near its byte k × kPageBytes.
constexpr std::size_t kPageBytes = kMaxAnswerBytes / 4 * 3;

using Range = std::pair<std::size_t, std::size_t>;

QString decoded(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The start of the character that holds the byte at `at` (at < size).
std::size_t characterStart(std::string_view text, std::size_t at)
{
    return previousCharacter(text, nextCharacter(text, at));
}

// Where the answer for [begin, end) ends: at end, or, for a range longer than kMaxAnswerBytes, at
// the last row start within reach of begin, or else at the last character within reach.
std::size_t answerEnd(const ListView& view, std::size_t begin, std::size_t end)
{
    if (end - begin <= kMaxAnswerBytes) {
        return end;
    }
    const std::size_t reach = begin + kMaxAnswerBytes;  // < end <= size
    const std::size_t row = view.rowStart(view.rowOf(reach));
    return row > begin ? row : characterStart(view.text(), reach);
}

// Where a page starts: at the row that holds its byte page × kPageBytes, when that row starts less
// than kMaxAnswerBytes - kPageBytes before it, or else at the character there. So every page
// starts after the one before it and is shorter than kMaxAnswerBytes, and pages end at rows.
std::size_t pageStart(const ListView& view, std::size_t page)
{
    const std::string_view text = view.text();
    if (page == 0) {
        return 0;
    }
    if (page >= (text.size() + kPageBytes - 1) / kPageBytes) {
        return text.size();
    }
    const std::size_t at = page * kPageBytes;  // < size
    const std::size_t row = view.rowStart(view.rowOf(at));
    return at - row < kMaxAnswerBytes - kPageBytes ? row : characterStart(text, at);
}

// The page that holds the byte at `at` (at < size).
Range pageAround(const ListView& view, std::size_t at)
{
    std::size_t page = at / kPageBytes;
    if (at >= pageStart(view, page + 1)) {
        ++page;
    }
    return {pageStart(view, page), pageStart(view, page + 1)};
}

// The unit of the given kind that holds the byte at `at` (at < size): a character, a word with
// the blanks after it, a row, or the whole text; of a unit longer than kMaxAnswerBytes, the part
// on the page that holds `at`.
Range unitAround(const ListView& view, std::size_t at, QAccessible::TextBoundaryType type)
{
    const std::string_view text = view.text();
    Range unit{0, text.size()};
    switch (type) {
        case QAccessible::CharBoundary: unit = {at, nextCharacter(text, at)}; break;
        case QAccessible::WordBoundary: {
            const std::size_t begin = previousWordStart(text, at + 1);
            unit = {begin, nextWordStart(text, begin)};
            break;
        }
        case QAccessible::LineBoundary: {
            const std::int64_t row = view.rowOf(at);
            unit = {view.rowStart(row), view.rowStart(row + 1)};
            break;
        }
        case QAccessible::SentenceBoundary:
        case QAccessible::ParagraphBoundary:
        case QAccessible::NoBoundary: break;
    }
    if (unit.second - unit.first <= kMaxAnswerBytes) {
        return unit;
    }
    const Range page = pageAround(view, at);
    return {std::max(unit.first, page.first), std::min(unit.second, page.second)};
}

class ListAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ListAccessible(ListView* view) : QAccessibleWidget(view, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.editable = false;
        state.multiLine = true;
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Value ? value() : QAccessibleWidget::text(kind);
    }

    int characterCount() const override { return offset(view().text().size()); }
    // The start of [start, end): a long range is cut to a bounded answer.
    QString text(int start, int end) const override
    {
        const std::size_t begin = position(start);
        const std::size_t finish = answerEnd(view(), begin, std::max(position(end), begin));
        return decoded(view().text().substr(begin, finish - begin));
    }

    int cursorPosition() const override { return offset(view().caretPosition()); }
    void setCursorPosition(int at) override
    {
        view().select(position(at), position(at));
        view().scrollToPosition(position(at));
    }

    int selectionCount() const override { return view().selection().first < view().selection().second ? 1 : 0; }
    void selection(int index, int* start, int* end) const override
    {
        const auto [begin, finish] = view().selection();
        const bool exists = index == 0 && begin < finish;
        *start = exists ? offset(begin) : 0;
        *end = exists ? offset(finish) : 0;
    }
    void setSelection(int index, int start, int end) override
    {
        if (index == 0) {
            view().select(position(start), position(end));
        }
    }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        if (index == 0) {
            view().select(view().caretPosition(), view().caretPosition());
        }
    }

    QString textAtOffset(int at, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        return answer(unitAt(at, type), start, end);
    }
    QString textBeforeOffset(int at, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        const std::optional<Range> current = unitAt(at, type);
        if (!current || current->first == 0) {
            return answer(std::nullopt, start, end);
        }
        return answer(unitAround(view(), previousCharacter(view().text(), current->first), type), start, end);
    }
    QString textAfterOffset(int at, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        const std::optional<Range> current = unitAt(at, type);
        if (!current || current->second >= view().text().size()) {
            return answer(std::nullopt, start, end);
        }
        return answer(unitAround(view(), current->second, type), start, end);
    }

    QRect characterRect(int at) const override
    {
        const QRect local = view().characterRect(position(at)).toAlignedRect();
        return local.isEmpty() ? QRect() : local.translated(view().viewport()->mapToGlobal(QPoint(0, 0)));
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        const QPoint local = view().viewport()->mapFromGlobal(point);
        return view().viewport()->rect().contains(local) ? offset(view().positionAt(local)) : -1;
    }
    void scrollToSubstring(int start, int end) override
    {
        view().scrollToPosition(position(end));
        view().scrollToPosition(position(start));
    }
    QString attributes(int, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }

private:
    ListView& view() const { return *static_cast<ListView*>(widget()); }
    int offset(std::size_t at) const { return view().characterOffset(at); }
    std::size_t position(int at) const { return view().positionOfCharacter(at); }

    QString value() const
    {
        const std::string_view text = view().text();
        if (text.size() <= kWholeValueBytes) {
            return decoded(text);
        }
        const std::int64_t top = view().firstVisibleRow();
        const std::size_t begin = view().rowStart(top);
        return decoded(text.substr(begin, view().rowStart(top + view().verticalScrollBar()->pageStep()) - begin));
    }

    // The unit at a character offset; at the end of the text, the last one (no character there).
    std::optional<Range> unitAt(int at, QAccessible::TextBoundaryType type) const
    {
        const std::size_t size = view().text().size();
        if (at < 0 || at > characterCount() || size == 0) {
            return std::nullopt;
        }
        const std::size_t byte = position(at);
        if (byte < size) {
            return unitAround(view(), byte, type);
        }
        if (type == QAccessible::CharBoundary) {
            return std::nullopt;
        }
        return unitAround(view(), previousCharacter(view().text(), size), type);
    }

    QString answer(std::optional<Range> range, int* start, int* end) const
    {
        if (!range) {
            *start = *end = -1;
            return {};
        }
        *start = offset(range->first);
        *end = offset(range->second);
        return decoded(view().text().substr(range->first, range->second - range->first));
    }
};

QAccessibleInterface* listAccessibleFactory(const QString& className, QObject* object)
{
    auto* view = qobject_cast<ListView*>(object);
    if (view == nullptr || className != QLatin1StringView(ListView::staticMetaObject.className())) {
        return nullptr;
    }
    return new ListAccessible(view);
}

}  // namespace

void installListAccessible()
{
    QAccessible::installFactory(listAccessibleFactory);
}

}  // namespace karvelo::listview
