#include "multilinebox.hpp"

#include <algorithm>

#include <QEvent>

namespace karvelo::ui {

MultiLineBox::MultiLineBox(const QString& text, QWidget* parent) : QPlainTextEdit(text, parent)
{
    fitTextRoom();
}

void MultiLineBox::changeEvent(QEvent* event)
{
    QPlainTextEdit::changeEvent(event);
    // A new style draws another frame: the text keeps its room.
    if (event->type() == QEvent::StyleChange) fitTextRoom();
}

void MultiLineBox::fitTextRoom()
{
    const int margin = std::max(0, kEdge + kMargin - frameWidth());
    if (document()->documentMargin() != margin) document()->setDocumentMargin(margin);
}

}  // namespace karvelo::ui
