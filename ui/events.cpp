#include "ui/events.hpp"

#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QKeyEvent>

#include "ui/controlplace.hpp"
#include "ui/controlregistry.hpp"

namespace karvelo::ui {
namespace {

using Handler = std::function<void(const EventArgs&)>;

int keyCodeOf(const QKeyEvent& key)
{
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
        return kEnterKey;
    }
    return key.key() & 0xFFFF;
}

// The arguments of `event` when it is an occurrence of `kind`; nothing when it is not.
std::optional<EventArgs> argsOf(Event kind, const QEvent& event, int index)
{
    EventArgs args{.index = index};
    switch (kind) {
        case Event::GotFocus:
            if (event.type() != QEvent::FocusIn) return std::nullopt;
            break;
        case Event::KeyPress: {
            if (event.type() != QEvent::KeyPress) return std::nullopt;
            const auto& key = static_cast<const QKeyEvent&>(event);
            if (key.text().isEmpty()) return std::nullopt;  // only keys that type a character
            args.keyCode = key.text().at(0).unicode();
            break;
        }
        case Event::KeyDown:
            if (event.type() != QEvent::KeyPress) return std::nullopt;
            args.keyCode = keyCodeOf(static_cast<const QKeyEvent&>(event));
            break;
        case Event::MouseDown:
            // Qt delivers the second press of a double-click as a double-click: a press too.
            if (event.type() != QEvent::MouseButtonPress && event.type() != QEvent::MouseButtonDblClick) {
                return std::nullopt;
            }
            break;
        case Event::MouseUp:
            if (event.type() != QEvent::MouseButtonRelease) return std::nullopt;
            break;
        case Event::Click: return std::nullopt;
    }
    return args;
}

// Turns the Qt events of one control into calls of one handler.
class Dispatcher : public QObject {
public:
    Dispatcher(QWidget& control, Event event, int index, Handler handler)
        : QObject(&control), event_(event), index_(index), handler_(std::move(handler))
    {
        control.installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (const std::optional<EventArgs> args = argsOf(event_, *event, index_)) {
            handler_(*args);
        }
        return false;  // no handler consumes or changes a key: it goes on to the control
    }

private:
    Event event_;
    int index_;
    Handler handler_;
};

[[noreturn]] void faultOf(ControlName control, const char* what)
{
    throw std::logic_error("events: " + controlObjectName(control).toStdString() + " " + what);
}

}  // namespace

void attachHandler(const ControlRegistry& controls, ControlName control, Event event, Handler handler)
{
    const std::vector<ControlRegistry::Member> members = controls.members(control);
    if (members.empty()) faultOf(control, "names no control of the window");
    for (const ControlRegistry::Member& member : members) {
        const int index = member.index;
        if (event != Event::Click) {
            new Dispatcher(*member.widget, event, index, handler);
            continue;
        }
        auto* button = qobject_cast<QAbstractButton*>(member.widget);
        if (button == nullptr) faultOf(control, "has a Click row but is no button");
        QObject::connect(button, &QAbstractButton::clicked, button,
                         [handler, index] { handler(EventArgs{.index = index}); });
    }
}

}  // namespace karvelo::ui
