#pragma once
// Page "日期计算": the days between two dates, and a date some days after and before a date.

#include <span>
#include <vector>

#include "ui/controlrecord.hpp"

class QLineEdit;
class QWidget;

namespace karvelo {

class ControlRegistry;

class DatePage {
public:
    static constexpr ControlName Text1{u"Text1"};    // (0) (1) (2) (4) dates, (3) (5) results
    static constexpr ControlName Label1{u"Label1"};  // (0) here; (1) and (2) are on the prime page
    static constexpr ControlName Label12{u"Label12"};
    static constexpr ControlName Text2{u"Text2"};  // (0) the day difference, (1) (2) day counts
    static constexpr ControlName Label3{u"Label3"};
    static constexpr ControlName Label4{u"Label4"};
    static constexpr ControlName Label6{u"Label6"};
    static constexpr ControlName Label5{u"Label5"};
    static constexpr ControlName Command1{u"Command1"};
    static constexpr ControlName MonthView1{u"MonthView1"};
    static constexpr ControlName Text5{u"Text5"};

    static std::span<const ControlRecord> controls();

    // The page takes its widgets from the window's controls once they are built.
    DatePage(QWidget& window, const ControlRegistry& controls);

    void dateCommand();  // Click of Command1

private:
    // Tells screen readers the sentences of the first `count` rows, as the command wrote them.
    void announceRows(int count);

    QWidget& window_;
    QLineEdit* text1_[6];
    QLineEdit* text2_[3];
    std::vector<const QWidget*> rows_[3];  // the boxes and labels of each row, left to right
};

}  // namespace karvelo
