#pragma once
// A label whose caption is a value rather than its own name, such as the check character of
// 身份证Label3: screen readers get the label's accessible name ("校验码") as its name, and the
// caption ("X") as its value and its text.

#include <QLabel>

namespace karvelo::ui {

class NamedCaption final : public QLabel {
    Q_OBJECT
public:
    NamedCaption(const QString& caption, QWidget* parent);
};

}  // namespace karvelo::ui
