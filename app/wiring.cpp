#include "app/wiring.hpp"

#include <stdexcept>

#include <QAbstractButton>
#include <QKeyEvent>

#include "app/mainwindow.hpp"
#include "dates/datepage.hpp"
#include "idcheck/idcheckpage.hpp"
#include "primes/factorpage.hpp"
#include "primes/primelistpage.hpp"
#include "ui/controlfactory.hpp"
#include "ui/controlregistry.hpp"

namespace karvelo::app {

// The window is built of the ui layer's records and services.
using namespace ui;

namespace {

constexpr int kEnter = 13;

// A row's control is the constant its page declares, the very one its record was built under:
// attachHandlers() takes the widgets of 开始 from window.controls(), which MainWindow filled as it
// built each record's widget.
constexpr WiringRow kWiring[] = {
    {MainWindow::关于, Event::Click, [](MainWindow& w, const EventArgs&) { w.aboutClick(); }},
    {primes::PrimeListPage::开始, Event::Click,
     [](MainWindow& w, const EventArgs&) { w.primeListPage().listCommand(); }},
    {primes::PrimeListPage::输入, Event::GotFocus,
     [](MainWindow& w, const EventArgs& e) { w.primeListPage().selectRange(e.index); }},
    {primes::PrimeListPage::输入, Event::KeyPress,
     [](MainWindow& w, const EventArgs& e) {
         if (e.keyCode == kEnter) w.primeListPage().listCommand();
     }},
    {primes::FactorPage::因式分解, Event::Click,
     [](MainWindow& w, const EventArgs&) { w.factorPage().factorCommand(); }},
    {primes::FactorPage::因式分解Text1, Event::KeyPress,
     [](MainWindow& w, const EventArgs& e) {
         if (e.keyCode == kEnter) w.factorPage().factorCommand();
     }},
    {idcheck::IdCheckPage::身份证Command1, Event::Click,
     [](MainWindow& w, const EventArgs&) { w.idCheckPage().checkCommand(); }},
    {idcheck::IdCheckPage::身份证Command1, Event::MouseDown,
     [](MainWindow& w, const EventArgs&) { w.idCheckPage().randomFace(); }},
    {idcheck::IdCheckPage::身份证Command1, Event::MouseUp,
     [](MainWindow& w, const EventArgs&) { w.idCheckPage().greyFace(); }},
    {idcheck::IdCheckPage::身份证Text1, Event::KeyDown,
     [](MainWindow& w, const EventArgs& e) {
         if (e.keyCode == kEnter) w.idCheckPage().checkCommand();
     }},
    {dates::DatePage::Command1, Event::Click, [](MainWindow& w, const EventArgs&) { w.datePage().dateCommand(); }},
};

int keyCodeOf(const QKeyEvent& key)
{
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
        return kEnter;
    }
    return key.key() & 0xFFFF;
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
                args.keyCode = keyCodeOf(*static_cast<QKeyEvent*>(event));
                break;
            }
            case Event::MouseDown:
                // Qt delivers the second press of a double-click as a double-click: a press too.
                if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick) {
                    return false;
                }
                break;
            case Event::MouseUp:
                if (event->type() != QEvent::MouseButtonRelease) return false;
                break;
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

[[noreturn]] void faultOf(const WiringRow& row, const char* what)
{
    throw std::logic_error("wiring: " + controlObjectName(row.control).toStdString() + " " + what);
}

void attach(MainWindow& window, const WiringRow& row, int index, QWidget* control)
{
    if (row.event == Event::Click) {
        auto* button = qobject_cast<QAbstractButton*>(control);
        if (button == nullptr) faultOf(row, "has a Click row but is no button");
        QObject::connect(button, &QAbstractButton::clicked, &window,
                         [&window, &row, index] { row.handler(window, EventArgs{.index = index}); });
        return;
    }
    new Dispatcher(window, row, index, control);
}

}  // namespace

std::span<const WiringRow> wiringTable()
{
    return kWiring;
}

void attachHandlers(MainWindow& window, std::span<const WiringRow> rows)
{
    for (const WiringRow& row : rows) {
        // The widgets the window built for the row's control: the control, or each array member.
        const std::vector<ControlRegistry::Member> members = window.controls().members(row.control);
        if (members.empty()) faultOf(row, "names no control of the window");
        for (const ControlRegistry::Member& member : members) attach(window, row, member.index, member.widget);
    }
}

}  // namespace karvelo::app
