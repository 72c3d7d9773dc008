#include "boxaccessible.hpp"

#include <QAccessibleWidget>

#include "singlelinebox.hpp"

namespace karvelo::ui {
namespace {

// A one-line box as screen readers read it: its text, caret and selection, edited through the
// box as a person would edit it. What Qt's own line-edit interface does, but for two faults of
// Qt 6.4 that made Orca misread the boxes: its runs of text attributes were empty (from `offset`
// to `offset`), and a read-only box was also said to be editable.
class BoxAccessible final : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface {
public:
    explicit BoxAccessible(SingleLineBox* box) : QAccessibleWidget(box, QAccessible::EditableText)
    {
        addControllingSignal(QStringLiteral("textChanged(QString)"));
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        // A locked box offers nothing to edit.
        if (type == QAccessible::EditableTextInterface) {
            return box().isReadOnly() ? nullptr : static_cast<QAccessibleEditableTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = box().isReadOnly();
        state.editable = !box().isReadOnly();
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Value ? box().text() : QAccessibleWidget::text(kind);
    }
    void setText(QAccessible::Text kind, const QString& text) override
    {
        if (kind != QAccessible::Value) {
            QAccessibleWidget::setText(kind, text);
        } else if (!box().isReadOnly()) {
            box().setText(text);
        }
    }

    // QAccessibleTextInterface
    // One run over the whole text, without attributes of its own: the box draws all of it in one
    // font and colour. Offsets -1 (the end) and -2 (the caret) are IAccessible2's.
    QString attributes(int offset, int* start, int* end) const override
    {
        const int count = characterCount();
        if (offset == -2) offset = cursorPosition();
        if (offset == -1) offset = count;
        const bool inside = offset >= 0 && offset <= count;
        *start = inside ? 0 : -1;
        *end = inside ? count : -1;
        return {};
    }
    int characterCount() const override { return int(box().text().size()); }
    QString text(int start, int end) const override
    {
        return start <= end ? box().text().mid(start, end - start) : QString();
    }
    int cursorPosition() const override { return box().cursorPosition(); }
    void setCursorPosition(int position) override { box().setCursorPosition(position); }
    int selectionCount() const override { return box().hasSelectedText() ? 1 : 0; }
    void selection(int index, int* start, int* end) const override
    {
        const bool exists = index == 0 && box().hasSelectedText();
        *start = exists ? box().selectionStart() : 0;
        *end = exists ? box().selectionEnd() : 0;
    }
    void setSelection(int index, int start, int end) override
    {
        if (index == 0) box().setSelection(start, end - start);
    }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        if (index == 0) box().deselect();
    }
    QRect characterRect(int offset) const override
    {
        const QRect local = box().characterRect(offset);
        return local.isEmpty() ? QRect() : QRect(box().mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override { return box().cursorPositionAt(box().mapFromGlobal(point)); }
    void scrollToSubstring(int start, int end) override
    {
        box().setCursorPosition(end);
        box().setCursorPosition(start);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        return QAccessibleTextInterface::textBeforeOffset(atCaret(offset), type, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        return QAccessibleTextInterface::textAfterOffset(atCaret(offset), type, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        return QAccessibleTextInterface::textAtOffset(atCaret(offset), type, start, end);
    }

    // QAccessibleEditableTextInterface
    void deleteText(int start, int end) override { box().setText(box().text().remove(start, end - start)); }
    void insertText(int offset, const QString& text) override { box().setText(box().text().insert(offset, text)); }
    void replaceText(int start, int end, const QString& text) override
    {
        box().setText(box().text().replace(start, end - start, text));
    }

private:
    SingleLineBox& box() const { return *static_cast<SingleLineBox*>(widget()); }
    int atCaret(int offset) const { return offset == -2 ? cursorPosition() : offset; }
};

QAccessibleInterface* boxAccessibleFactory(const QString& className, QObject* object)
{
    auto* box = qobject_cast<SingleLineBox*>(object);
    if (box == nullptr || className != QLatin1StringView(SingleLineBox::staticMetaObject.className())) {
        return nullptr;
    }
    return new BoxAccessible(box);
}

}  // namespace

void installBoxAccessible()
{
    QAccessible::installFactory(boxAccessibleFactory);
}

}  // namespace karvelo::ui
