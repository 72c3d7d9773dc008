#pragma once
// Results reach screen readers: a command that writes its result tells assistive technology,
// which speaks it where the focus is (Orca on Linux, Narrator on Windows), for the focus stays on
// the box or button the user pressed Enter in.

#include <QString>

class QWidget;

namespace karvelo::ui {

// Announces `result`, named by `subject` ("校验码", "X"), as written into `source`, a control of
// the window: a notification that Orca speaks through AT-SPI ("notification 校验码. X."), and on
// Windows a UI Automation notification event from `source`.
void announce(QWidget& source, const QString& subject, const QString& result);

}  // namespace karvelo::ui
