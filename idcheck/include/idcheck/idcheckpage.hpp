#pragma once
// Page "身份证校验码": the check character of the identity number typed into 身份证Text1.

#include <span>

#include "runtime/runtime.hpp"
#include "ui/controlrecord.hpp"
#include "ui/events.hpp"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace karvelo::ui {
class ControlRegistry;
}

namespace karvelo::idcheck {

class IdCheckPage {
public:
    static constexpr ui::ControlName 身份证Label2{u"身份证Label2"};
    static constexpr ui::ControlName 身份证Text1{u"身份证Text1"};
    static constexpr ui::ControlName 身份证Label1{u"身份证Label1"};
    static constexpr ui::ControlName 身份证Label3{u"身份证Label3"};
    static constexpr ui::ControlName 身份证Command1{u"身份证Command1"};
    static constexpr ui::ControlName Text4{u"Text4"};

    static std::span<const ui::ControlRecord> controls();
    // The events the page handles; building the page attaches them to its widgets.
    static std::span<const ui::EventRow<IdCheckPage>> events();

    // The page takes its widgets from the window's controls once they are built.
    IdCheckPage(QWidget& window, const ui::ControlRegistry& controls);

    void load();          // the help text of Text4
    void checkCommand();  // Click of 身份证Command1, Enter in 身份证Text1
    void randomFace();    // MouseDown of 身份证Command1
    void greyFace();      // MouseUp of 身份证Command1

    // The check character, or "?" after its message box has been dismissed.
    rt::Text 求校验码(rt::TextView number);

private:
    void setFace(ui::Colour colour);

    QWidget& window_;
    QLineEdit& number_;
    QLabel& result_;
    QPushButton& button_;
    QPlainTextEdit& help_;
};

}  // namespace karvelo::idcheck
