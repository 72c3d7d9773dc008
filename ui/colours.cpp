/*
 * Unpacks a packed colour, red in its lowest byte, or asks the application's palette for a system
 * one.
 */
#include "ui/colours.hpp"

#include <QApplication>
#include <QColor>
#include <QPalette>

namespace karvelo::ui {

QColor toQColor(Colour colour)
{
    // Callers filter out kNoColour first; here it would come out white.
    switch (colour) {
        case kSystemWindowBackground: return QApplication::palette().color(QPalette::Base);
        case kSystemButtonFace: return QApplication::palette().color(QPalette::Button);
        default: return QColor(int(colour & 0xFF), int(colour >> 8 & 0xFF), int(colour >> 16 & 0xFF));
    }
}

}  // namespace karvelo::ui
