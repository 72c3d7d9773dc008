#pragma once
// Page "日期计算": the days between two dates, and a date some days after and before a date.

#include <span>
#include <vector>

#include "ui/controlrecord.hpp"
#include "ui/events.hpp"

class QLineEdit;
class QWidget;

namespace karvelo::ui {
class ControlRegistry;
}

namespace karvelo::dates {

class DatePage {
public:
    static constexpr ui::ControlName Text1{u"Text1"};    // (0) (1) (2) (4) dates, (3) (5) results
    static constexpr ui::ControlName Label1{u"Label1"};  // (0) here; (1) and (2) are on the prime page
    static constexpr ui::ControlName Label12{u"Label12"};
    static constexpr ui::ControlName Text2{u"Text2"};  // (0) the day difference, (1) (2) day counts
    static constexpr ui::ControlName Label3{u"Label3"};
    static constexpr ui::ControlName Label4{u"Label4"};
    static constexpr ui::ControlName Label6{u"Label6"};
    static constexpr ui::ControlName Label5{u"Label5"};
    static constexpr ui::ControlName Command1{u"Command1"};
    static constexpr ui::ControlName MonthView1{u"MonthView1"};
    static constexpr ui::ControlName Text5{u"Text5"};

    static std::span<const ui::ControlRecord> controls();
    // The events the page handles; building the page attaches them to its widgets.
    static std::span<const ui::EventRow<DatePage>> events();

    // The page takes its widgets from the window's controls once they are built.
    DatePage(QWidget& window, const ui::ControlRegistry& controls);

    // Click of Command1. A failure keeps the results written before it and shows "?" in the
    // result boxes it did not reach.
    void dateCommand();

private:
    // Tells screen readers the sentences of the first `count` rows, as the command wrote them.
    void announceRows(int count);

    QWidget& window_;
    QLineEdit* text1_[6];
    QLineEdit* text2_[3];
    std::vector<const QWidget*> rows_[3];  // the boxes and labels of each row, left to right
};

}  // namespace karvelo::dates
