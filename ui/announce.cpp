#include "ui/announce.hpp"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace karvelo::ui {
namespace {

// The window's notification: a hidden widget whose accessible role is Notification. Orca speaks a
// notification (its role, name and description) when it shows; Qt 6.4 passes neither its Alert
// event nor a name change of an unfocused object on to AT-SPI in a form that Orca speaks.
class AnnouncementNote final : public QWidget {
    Q_OBJECT
public:
    explicit AnnouncementNote(QWidget* window) : QWidget(window)
    {
        setObjectName(QStringLiteral("karveloAnnouncement"));
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

    QString subject, result;
};

class NoteAccessible final : public QAccessibleWidget {
public:
    explicit NoteAccessible(AnnouncementNote* note) : QAccessibleWidget(note, QAccessible::Notification) {}

    QString text(QAccessible::Text kind) const override
    {
        const auto& note = *static_cast<AnnouncementNote*>(widget());
        switch (kind) {
            case QAccessible::Name: return note.subject;
            case QAccessible::Description: return note.result;
            default: return QAccessibleWidget::text(kind);
        }
    }
};

QAccessibleInterface* noteAccessibleFactory(const QString& className, QObject* object)
{
    auto* note = qobject_cast<AnnouncementNote*>(object);
    if (note == nullptr || className != QLatin1StringView(AnnouncementNote::staticMetaObject.className())) {
        return nullptr;
    }
    return new NoteAccessible(note);
}

AnnouncementNote& noteOf(QWidget& window)
{
    if (auto* note = window.findChild<AnnouncementNote*>(QString(), Qt::FindDirectChildrenOnly)) return *note;
    QAccessible::installFactory(noteAccessibleFactory);
    return *new AnnouncementNote(&window);
}

}  // namespace

void announce(QWidget& source, const QString& subject, const QString& result)
{
    AnnouncementNote& note = noteOf(*source.window());
    note.subject = subject;
    note.result = result;
    QAccessibleEvent shown(&note, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
#ifdef Q_OS_WIN
    // UI Automation turns a value change that carries a text into a notification event, which
    // Narrator reads out.
    QAccessibleValueChangeEvent told(&source, QVariant(subject + QLatin1Char(' ') + result));
    QAccessible::updateAccessibility(&told);
#endif
}

}  // namespace karvelo::ui

#include "announce.moc"
