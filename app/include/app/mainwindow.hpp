#pragma once
// The program's one window: the tab control SSTab1 with its four pages and the About button 关于,
// built from the control records of the window and of each page into one registry of its
// controls. Each page attaches its own events as it is built; the window attaches 关于's.

#include <memory>

#include <QWidget>

#include "ui/controlrecord.hpp"
#include "ui/controlregistry.hpp"
#include "ui/events.hpp"

namespace karvelo::primes {
class PrimeListPage;
class FactorPage;
}  // namespace karvelo::primes
namespace karvelo::idcheck {
class IdCheckPage;
}
namespace karvelo::dates {
class DatePage;
}

namespace karvelo::app {

class TabControl;

class MainWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr ui::ControlName 关于{u"关于"};
    static constexpr ui::ControlName SSTab1{u"SSTab1"};

    MainWindow();
    ~MainWindow() override;

    // The window's own events: the Click of 关于.
    static std::span<const ui::EventRow<MainWindow>> events();

    void showCentred();

    primes::PrimeListPage& primeListPage() { return *primeList_; }
    primes::FactorPage& factorPage() { return *factor_; }
    idcheck::IdCheckPage& idCheckPage() { return *idCheck_; }
    dates::DatePage& datePage() { return *date_; }
    TabControl& tabControl() { return *tab_; }
    // Every control of the window, by name and index, as the window built it.
    const ui::ControlRegistry& controls() const { return controls_; }

    void aboutClick();  // the About box
    void 退出();        // unloads the window, which ends the program

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void chainTabOrder();
    void load();

    ui::ControlRegistry controls_;
    TabControl* tab_ = nullptr;
    std::unique_ptr<primes::PrimeListPage> primeList_;
    std::unique_ptr<primes::FactorPage> factor_;
    std::unique_ptr<idcheck::IdCheckPage> idCheck_;
    std::unique_ptr<dates::DatePage> date_;
};

// A control of the window, of the kind asked for: how tests and tools reach its widgets.
template <class Widget>
Widget& control(const MainWindow& window, ui::ControlId id)
{
    return window.controls().get<Widget>(id);
}

}  // namespace karvelo::app
