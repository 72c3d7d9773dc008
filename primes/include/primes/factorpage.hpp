#pragma once
// Page "因式分解": writes the number typed into 因式分解Text1 as the product of its prime factors.

#include <span>

#include "ui/controlrecord.hpp"
#include "ui/events.hpp"

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace karvelo::ui {
class ControlRegistry;
}

namespace karvelo::primes {

class FactorPage {
public:
    static constexpr ui::ControlName 因式分解Text1{u"因式分解Text1"};
    static constexpr ui::ControlName 因式分解{u"因式分解"};
    static constexpr ui::ControlName 因式分解Text2{u"因式分解Text2"};

    static std::span<const ui::ControlRecord> controls();
    // The events the page handles; building the page attaches them to its widgets.
    static std::span<const ui::EventRow<FactorPage>> events();

    // The page takes its widgets from the window's controls once they are built.
    FactorPage(QWidget& window, const ui::ControlRegistry& controls);

    void factorCommand();  // Click of 因式分解, Enter in 因式分解Text1

private:
    QWidget& window_;
    QLineEdit& input_;
    QPlainTextEdit& result_;
};

}  // namespace karvelo::primes
