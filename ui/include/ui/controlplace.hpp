#pragma once
// Where a control of the records stands: the name tests and accessibility tools know its widget
// by, its rectangle in pixels, and its place in the window's tab order.

#include <QRect>
#include <QString>

#include "ui/controlrecord.hpp"

class QWidget;

namespace karvelo::ui {

// The widget's objectName, by which tests and accessibility tools know it: "输入(0)" for an array
// member, the bare name otherwise. The program itself never looks a widget up by it.
QString controlObjectName(ControlId id);

// A place in twips as pixels, 15 twips to the pixel.
QRect pixelRect(const Twips& place);

// The window-wide tab index, kept as a property so that the window can chain the focus order.
void setTabIndex(QWidget& widget, int tabIndex);
int tabIndexOf(const QWidget* widget);  // -1 when the widget has none

}  // namespace karvelo::ui
