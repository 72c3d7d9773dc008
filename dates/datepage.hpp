#pragma once
// Page "日期计算": the days between two dates, and a date some days after and before a date.

#include <span>

#include "app/controlrecord.hpp"

class QLineEdit;
class QWidget;

namespace karvelo {

class DatePage {
public:
    static std::span<const ControlRecord> controls();

    explicit DatePage(QWidget& window);

    void dateCommand();  // Click of Command1

private:
    QWidget& window_;
    QLineEdit* text1_[6];
    QLineEdit* text2_[3];
};

}  // namespace karvelo
