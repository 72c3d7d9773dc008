#pragma once
// Builds the widget of one control record: kind, objectName, geometry, texts, font, colours,
// flags and tab index (ui/controlplace.hpp names and places it, ui/captionfit.hpp sizes its
// auto-sized label). The widgets belong to the window, which registers each one in its
// ControlRegistry; the pages take theirs from there.

#include <QWidget>

#include "ui/controlrecord.hpp"

namespace karvelo::ui {

class ControlRegistry;

QWidget* createControl(const ControlRecord& record, QWidget* parent);

// Links a label to the box it names (its record's labelFor), once both are registered: screen
// readers then read the box as labelled by it, as a Windows label with an access key labels the
// box after it.
void linkLabel(const ControlRecord& record, const ControlRegistry& controls);

}  // namespace karvelo::ui
