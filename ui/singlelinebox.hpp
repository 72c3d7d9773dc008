#pragma once
// A single-line text box that the mouse and the clipboard treat as on Windows:
// - text pasted, dropped or typed in keeps only what comes before its first line break (CR or
//   LF), as a single-line edit control keeps it; the box's length limit applies as usual;
// - the mouse press that gives the box the focus keeps the selection the box's focus handler
//   made (so a click into 输入 selects its text, and typing replaces it); a press into a box that
//   already has the focus places the caret as usual;
// - screen readers read it whole (its accessible text reports one run of attributes over all of
//   it; Qt's own reports an empty run at every offset, from which Orca rebuilt the text without its
//   last character) and a locked box as read-only, not also as editable.

#include <QLineEdit>
#include <QValidator>

namespace karvelo::ui {

// Cuts what was just put into a text at the first line break in it; the text around stays.
class FirstLineOnly : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override;
};

class SingleLineBox : public QLineEdit {
    Q_OBJECT
public:
    SingleLineBox(const QString& text, QWidget* parent);

    // Where the character at `offset` of the text is drawn, in the box's coordinates; empty
    // outside the text.
    QRect characterRect(int offset) const;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool focusedByMouse_ = false;  // the focus came with the press being delivered
};

}  // namespace karvelo::ui
