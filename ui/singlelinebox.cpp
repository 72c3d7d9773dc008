#include "ui/singlelinebox.hpp"

#include <algorithm>

#include <QFocusEvent>
#include <QMouseEvent>

namespace karvelo {

QValidator::State FirstLineOnly::validate(QString& input, int& position) const
{
    // The box never holds a line break, so the first one in `input` lies in what was just put
    // in, which ends at `position`: drop from the break to there.
    qsizetype lineBreak = -1;
    for (qsizetype i = 0; i < input.size(); ++i) {
        if (input[i] == QLatin1Char('\r') || input[i] == QLatin1Char('\n')) {
            lineBreak = i;
            break;
        }
    }
    if (lineBreak >= 0) {
        const qsizetype end = std::max<qsizetype>(position, lineBreak);
        input.remove(lineBreak, end - lineBreak);
        position = int(lineBreak);
    }
    return Acceptable;
}

SingleLineBox::SingleLineBox(const QString& text, QWidget* parent) : QLineEdit(text, parent)
{
    setValidator(new FirstLineOnly(this));
}

void SingleLineBox::focusInEvent(QFocusEvent* event)
{
    focusedByMouse_ = event->reason() == Qt::MouseFocusReason;
    QLineEdit::focusInEvent(event);
}

void SingleLineBox::mousePressEvent(QMouseEvent* event)
{
    const bool keepSelection = focusedByMouse_ && hasSelectedText() && event->button() == Qt::LeftButton;
    focusedByMouse_ = false;
    if (keepSelection) {
        event->accept();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

}  // namespace karvelo
