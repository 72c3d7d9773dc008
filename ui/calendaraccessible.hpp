#pragma once
// What screen readers hear of the month calendar.

class QCalendarWidget;

namespace karvelo::ui {

// The calendar's table of days speaks as the calendar shows it: its columns are named by the
// weekdays over them ("周一"; Qt 6.4 numbers them "1" to "7"), and the table by the calendar's
// name and the selected date ("月历 2008年5月3日 星期六"), which a screen reader says when the
// table takes the focus; when the keyboard turns the month, the new date is announced. The
// buttons that turn the month are named 上个月 and 下个月.
void makeCalendarAccessible(QCalendarWidget& calendar);

}  // namespace karvelo::ui
