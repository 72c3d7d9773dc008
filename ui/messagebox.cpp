/*
 * Shows a modal message with a single OK button and waits until it is closed.
 */
#include "ui/messagebox.hpp"

#include <QMessageBox>

#include "ui/qtext.hpp"

namespace karvelo::ui {

void messageBox(QWidget* parent, rt::TextView prompt, MessageIcon icon, rt::TextView title)
{
    QMessageBox box(icon == MessageIcon::Critical ? QMessageBox::Critical : QMessageBox::Information, toQString(title),
                    toQString(prompt), QMessageBox::Ok, parent);
    // Qt could otherwise take a prompt that holds tags for rich text.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace karvelo::ui
