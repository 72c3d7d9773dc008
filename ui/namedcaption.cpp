/*
 * Makes a label report its caption to assistive technology as value and text, apart from its
 * accessible name. Building a label installs a factory with Qt; when Qt needs an interface for
 * such a label, the factory makes one that reads the caption, font and geometry from the live
 * label at each call, so it holds no copy that could go stale.
 */
#include "namedcaption.hpp"

#include <QAccessibleWidget>
#include <QFontMetrics>

namespace karvelo::ui {
namespace {

class CaptionAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit CaptionAccessible(NamedCaption* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast matters: the text interface is the second base class, at another address than
        // the object itself, and a void pointer can't be adjusted later.
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        // A request for the name goes to the base class, which takes it from the widget's
        // accessible name.
        return kind == QAccessible::Value ? caption() : QAccessibleWidget::text(kind);
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        auto related = QAccessibleWidget::relations(match);
        // The plain widget interface knows nothing of a label's buddy, so the link to the control
        // it labels is added here.
        if ((match & QAccessible::Labelled) && label().buddy() != nullptr) {
            related.append({QAccessible::queryAccessibleInterface(label().buddy()), QAccessible::Labelled});
        }
        return related;
    }

    // QAccessibleTextInterface: the caption, one run of one font, nothing selectable.
    QString text(int start, int end) const override
    {
        // With start 3 and end 2 the length would be -1, which mid() reads as "to the end".
        return start <= end ? caption().mid(start, end - start) : QString();
    }
    int characterCount() const override { return int(caption().size()); }
    QString attributes(int offset, int* start, int* end) const override
    {
        // The place after the last character counts as inside: for "X", offsets 0 and 1 both give
        // the run 0 to 1, and offset 2 gives -1 and -1.
        const bool inside = offset >= 0 && offset <= characterCount();
        *start = inside ? 0 : -1;
        *end = inside ? characterCount() : -1;
        return {};
    }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    int selectionCount() const override { return 0; }
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    void setSelection(int, int, int) override {}
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    QRect characterRect(int offset) const override
    {
        if (offset < 0 || offset >= characterCount()) return {};
        // One line, centred or from the left as the label aligns it, from the top.
        const QFontMetrics metrics(label().font());
        const QRect inside = label().contentsRect();
        const int line = metrics.horizontalAdvance(caption());
        // In a room 100 pixels wide from x = 10, a centred caption of 40 pixels starts at 10 + 30
        // = 40.
        const int left =
            (label().alignment() & Qt::AlignHCenter) ? inside.left() + (inside.width() - line) / 2 : inside.left();
        const QRect local(left + metrics.horizontalAdvance(caption().left(offset)), inside.top(),
                          metrics.horizontalAdvance(caption().at(offset)), metrics.height());
        // Accessibility clients expect screen coordinates, not the label's own.
        return {label().mapToGlobal(local.topLeft()), local.size()};
    }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}

private:
    // The cast holds because the constructor accepts nothing but a NamedCaption.
    const NamedCaption& label() const { return *static_cast<const NamedCaption*>(widget()); }
    QString caption() const { return label().text(); }
};

QAccessibleInterface* captionAccessibleFactory(const QString& className, QObject* object)
{
    auto* label = qobject_cast<NamedCaption*>(object);
    // Qt may ask by the name of a base class too; null leaves the object to other factories.
    if (label == nullptr || className != QLatin1StringView(NamedCaption::staticMetaObject.className())) {
        return nullptr;
    }
    return new CaptionAccessible(label);
}

}  // namespace

NamedCaption::NamedCaption(const QString& caption, QWidget* parent) : QLabel(caption, parent)
{
    // Qt keeps a factory once, so repeating this for each label adds nothing.
    QAccessible::installFactory(captionAccessibleFactory);
}

}  // namespace karvelo::ui
