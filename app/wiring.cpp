#include "app/wiring.hpp"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QMouseEvent>

#include "app/controlfactory.hpp"
#include "app/mainwindow.hpp"
#include "dates/datepage.hpp"
#include "idcheck/idcheckpage.hpp"
#include "primes/factorpage.hpp"
#include "primes/primelistpage.hpp"

namespace karvelo {
namespace {

constexpr int kEnter = 13;

// The main window's Load and KeyPress are not here: the window runs them itself.
constexpr WiringRow kWiring[] = {
    {u"关于", Event::Click, [](MainWindow& w, const EventArgs&) { w.aboutClick(); }},
    {u"开始", Event::Click, [](MainWindow& w, const EventArgs&) { w.primeListPage().listCommand(); }},
    {u"输入", Event::GotFocus, [](MainWindow& w, const EventArgs& e) { w.primeListPage().selectRange(e.index); }},
    {u"输入", Event::KeyPress,
     [](MainWindow& w, const EventArgs& e) {
         if (e.keyCode == kEnter) w.primeListPage().listCommand();
     }},
    {u"因式分解", Event::Click, [](MainWindow& w, const EventArgs&) { w.factorPage().factorCommand(); }},
    {u"因式分解Text1", Event::KeyPress,
     [](MainWindow& w, const EventArgs& e) {
         if (e.keyCode == kEnter) w.factorPage().factorCommand();
     }},
    {u"身份证Command1", Event::Click, [](MainWindow& w, const EventArgs&) { w.idCheckPage().checkCommand(); }},
    {u"身份证Command1", Event::MouseDown, [](MainWindow& w, const EventArgs&) { w.idCheckPage().randomFace(); }},
    {u"身份证Command1", Event::MouseUp, [](MainWindow& w, const EventArgs&) { w.idCheckPage().greyFace(); }},
    {u"身份证Text1", Event::KeyDown,
     [](MainWindow& w, const EventArgs& e) {
         if (e.keyCode == kEnter) w.idCheckPage().checkCommand();
     }},
    {u"Command1", Event::Click, [](MainWindow& w, const EventArgs&) { w.datePage().dateCommand(); }},
};

int shiftOf(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

int keyCodeOf(const QKeyEvent& key)
{
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
        return kEnter;
    }
    return key.key() & 0xFFFF;
}

int buttonOf(Qt::MouseButton button)
{
    switch (button) {
        case Qt::LeftButton: return 1;
        case Qt::RightButton: return 2;
        case Qt::MiddleButton: return 4;
        default: return 0;
    }
}

// Turns the Qt events of one control into calls of one handler.
class Dispatcher : public QObject {
public:
    Dispatcher(MainWindow& window, const WiringRow& row, int index, QWidget* control)
        : QObject(control), window_(window), row_(row), index_(index)
    {
        control->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        EventArgs args{.index = index_};
        switch (row_.event) {
            case Event::GotFocus:
                if (event->type() != QEvent::FocusIn) return false;
                break;
            case Event::KeyPress: {
                if (event->type() != QEvent::KeyPress) return false;
                const auto* key = static_cast<QKeyEvent*>(event);
                if (key->text().isEmpty()) return false;  // only keys that type a character
                args.keyCode = key->text().at(0).unicode();
                break;
            }
            case Event::KeyDown: {
                if (event->type() != QEvent::KeyPress) return false;
                const auto* key = static_cast<QKeyEvent*>(event);
                args.keyCode = keyCodeOf(*key);
                args.shift = shiftOf(key->modifiers());
                break;
            }
            case Event::MouseDown:
            case Event::MouseUp: {
                const QEvent::Type wanted =
                    row_.event == Event::MouseDown ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease;
                if (event->type() != wanted) return false;
                const auto* mouse = static_cast<QMouseEvent*>(event);
                args.button = buttonOf(mouse->button());
                args.shift = shiftOf(mouse->modifiers());
                break;
            }
            case Event::Click: return false;
        }
        row_.handler(window_, args);
        return false;  // no handler consumes or changes a key: it goes on to the control
    }

private:
    MainWindow& window_;
    const WiringRow& row_;
    int index_;
};

void attach(MainWindow& window, const WiringRow& row, int index, QWidget* control)
{
    if (row.event == Event::Click) {
        QObject::connect(static_cast<QAbstractButton*>(control), &QAbstractButton::clicked, &window,
                         [&window, &row, index] { row.handler(window, EventArgs{.index = index}); });
        return;
    }
    new Dispatcher(window, row, index, control);
}

}  // namespace

void attachHandlers(MainWindow& window)
{
    for (const WiringRow& row : kWiring) {
        const QString name = controlObjectName(row.control);
        const QString arrayPrefix = name + QLatin1Char('(');
        for (QWidget* control : window.findChildren<QWidget*>()) {
            const QString objectName = control->objectName();
            if (objectName == name) {
                attach(window, row, -1, control);
            } else if (objectName.startsWith(arrayPrefix)) {
                attach(window, row, objectName.mid(arrayPrefix.size()).chopped(1).toInt(), control);
            }
        }
    }
}

}  // namespace karvelo
