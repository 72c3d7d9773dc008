/*
 * Turns a record's identifier and twips into an objectName and a pixel rectangle, and keeps the
 * tab index on the widget itself as a dynamic property.
 */
#include "ui/controlplace.hpp"

#include <QVariant>
#include <QWidget>

#include "ui/qtext.hpp"

namespace karvelo::ui {
namespace {

constexpr const char* kTabIndexProperty = "karveloTabIndex";

}  // namespace

QString controlObjectName(ControlId id)
{
    QString objectName = toQString(id.name.text);
    if (id.index >= 0) {
        objectName += QLatin1Char('(') + QString::number(id.index) + QLatin1Char(')');
    }
    return objectName;
}

QRect pixelRect(const Twips& place)
{
    // Each value is rounded on its own: left 8 and width 8 give 1 and 1, so the right edge is 2,
    // though 16 twips alone round to 1.
    return {twipsToPixels(place.left), twipsToPixels(place.top), twipsToPixels(place.width),
            twipsToPixels(place.height)};
}

void setTabIndex(QWidget& widget, int tabIndex)
{
    widget.setProperty(kTabIndexProperty, tabIndex);
}

int tabIndexOf(const QWidget* widget)
{
    const QVariant value = widget->property(kTabIndexProperty);
    return value.isValid() ? value.toInt() : -1;
}

}  // namespace karvelo::ui
