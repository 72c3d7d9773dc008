#include "singlelinebox.hpp"

#include <algorithm>

#include <QFocusEvent>
#include <QFontMetrics>
#include <QMouseEvent>

#include "boxaccessible.hpp"

namespace karvelo::ui {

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
    installBoxAccessible();
    setValidator(new FirstLineOnly(this));
}

QRect SingleLineBox::characterRect(int offset) const
{
    const QString shown = displayText();
    if (offset < 0 || offset >= shown.size()) return {};
    // The caret's place carries the text's horizontal scroll: measure the character from it.
    const QFontMetrics metrics(font());
    const QRect caret = cursorRect();
    const int x = caret.left() + 1 + metrics.horizontalAdvance(shown.left(offset)) -
                  metrics.horizontalAdvance(shown.left(cursorPosition()));
    return {x, caret.top(), metrics.horizontalAdvance(shown.at(offset)), caret.height()};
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

}  // namespace karvelo::ui
