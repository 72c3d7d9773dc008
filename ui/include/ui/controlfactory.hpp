#pragma once
// Builds the widget of one control record: kind, objectName, geometry, texts, font, colours,
// flags and tab index. The widgets belong to the window, which registers each one in its
// ControlRegistry; the pages take theirs from there.

#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QWidget>

#include "ui/controlrecord.hpp"

class QLabel;

namespace karvelo::ui {

class ControlRegistry;

// The widget's objectName, by which tests and accessibility tools know it: "输入(0)" for an array
// member, the bare name otherwise. The program itself never looks a widget up by it.
QString controlObjectName(ControlId id);

QWidget* createControl(const ControlRecord& record, QWidget* parent);

// Links a label to the box it names (its record's labelFor), once both are registered: screen
// readers then read the box as labelled by it, as a Windows label with an access key labels the
// box after it.
void linkLabel(const ControlRecord& record, const ControlRegistry& controls);

// A colour of the records as Qt draws it; system colours come from the application's palette.
QColor toQColor(Colour colour);

// An auto-sized label fits its caption: one line in its font, inside its border, top-left fixed.
// Call it again after each change of caption.
void fitToCaption(QLabel& label);

// A caption in a font: the advance of its line, the font's ascent and descent, and the ink of its
// glyphs relative to the line's origin on the baseline (ink may reach past the advance or the
// descent, as the serifs of a Song-style "X" can).
struct CaptionExtent {
    qreal advance = 0, ascent = 0, descent = 0;
    QRectF ink;
};

// The size an auto-sized label takes for a caption: every glyph's ink inside, whichever way the
// caption is aligned across the width, plus the border on each side. A caption whose ink stays
// within its advance and the font's height (宋体 always) gets exactly the advance by the height.
QSize autoSize(const CaptionExtent& caption, int frameWidth);

// A place in twips as pixels, 15 twips to the pixel.
QRect pixelRect(const Twips& place);

// The window-wide tab index, kept as a property so that the window can chain the focus order.
void setTabIndex(QWidget& widget, int tabIndex);
int tabIndexOf(const QWidget* widget);  // -1 when the widget has none

}  // namespace karvelo::ui
