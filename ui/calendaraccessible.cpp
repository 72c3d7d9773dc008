/*
 * Gives the day grid of a QCalendarWidget an accessible table that screen readers can walk cell by
 * cell. The factory installed by makeCalendarAccessible answers Qt's query for the grid's
 * interface with a DaysTable, which makes header and day cells when they are first asked for. A
 * cell keeps the view and a row and column, and reads the view's model at each question. The table
 * holds the ids of its registered cells and drops them when the page or the model changes. A
 * change of selection renames the table, and may also be announced.
 */
#include "calendaraccessible.hpp"

#include <map>

#include <QAccessibleWidget>
#include <QCalendarWidget>
#include <QTableView>
#include <QToolButton>

#include "ui/announce.hpp"

namespace karvelo::ui {
namespace {

// The view of the days inside QCalendarWidget (a private class of Qt) and its navigation buttons.
constexpr const char* kDaysViewClass = "QCalendarView";
// Object names by which the month buttons are found among the calendar's children.
constexpr const char* kPreviousMonth = "qt_calendar_prevmonth";
constexpr const char* kNextMonth = "qt_calendar_nextmonth";
// Dynamic property on the view that carries the month last seen from one selection change to the
// next.
constexpr const char* kToldMonth = "karveloToldMonth";

// "2008年5月3日 星期六"
QString dateText(const QCalendarWidget& calendar, QDate date)
{
    // The weekday follows the calendar's locale; 年, 月 and 日 are not format letters, so they pass
    // through unquoted.
    return calendar.locale().toString(date, QStringLiteral("yyyy年M月d日 dddd"));
}

QAccessibleInterface* tableOf(QTableView* view)
{
    return QAccessible::queryAccessibleInterface(view);
}

QRect onScreen(const QTableView& view, const QModelIndex& index)
{
    // visualRect answers in the viewport's coordinates, so the viewport does the mapping; the
    // view's own origin can differ by its frame and headers.
    const QRect local = view.visualRect(index);
    return {view.viewport()->mapToGlobal(local.topLeft()), local.size()};
}

// The children are laid out as Qt lays out a table view's, for Qt's focus events name a day by
// that place: a corner, a header over each column, then each row with its header first.
struct Place {
    int row, column;  // -1 for the header row and the header column
};

// What every cell of the days' table is: a leaf of the table, in its window, at a place.
class Cell : public QAccessibleInterface {
public:
    Cell(QTableView* view, Place place) : view_(view), place_(place) {}

    // With no QObject behind it, a cell cannot be found through an object, so DaysTable::child
    // registers it by id.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_->window()->windowHandle(); }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return tableOf(view_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}

protected:
    // Turns null when the view is destroyed, which isValid reports; the methods that read the view
    // or its model need it alive.
    QPointer<QTableView> view_;
    Place place_;
};

// A header: over a column, the weekday that the calendar's first row shows there; before a row,
// or in the corner, nothing (the calendar shows no week numbers).
class HeaderCell final : public Cell {
public:
    using Cell::Cell;

    bool isValid() const override { return view_ != nullptr; }
    QString text(QAccessible::Text kind) const override
    {
        // The header at {-1, 2} reads model cell (0, 2), since the model's first row holds the
        // weekday names.
        if (kind != QAccessible::Name || place_.column < 0 || place_.row >= 0) return {};
        return view_->model()->index(0, place_.column).data().toString();
    }
    QRect rect() const override
    {
        return place_.column >= 0 && place_.row < 0 ? onScreen(*view_, view_->model()->index(0, place_.column))
                                                    : QRect();
    }
    QAccessible::Role role() const override
    {
        // The corner, {-1, -1}, counts as a row header.
        return place_.row < 0 && place_.column >= 0 ? QAccessible::ColumnHeader : QAccessible::RowHeader;
    }
    QAccessible::State state() const override { return {}; }
};

// A day (or, in the first row, a weekday name) as the calendar shows it.
class DayCell final : public Cell, public QAccessibleTableCellInterface {
public:
    using Cell::Cell;

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // With two base classes, the cast picks the address of the right one before it becomes a
        // void pointer.
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }
    bool isValid() const override { return view_ != nullptr && index().isValid(); }
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? index().data().toString() : QString();
    }
    QRect rect() const override { return onScreen(*view_, index()); }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        const QModelIndex day = index();
        state.selectable = (day.flags() & Qt::ItemIsSelectable) != 0;
        state.focusable = state.selectable;
        state.selected = isSelected();
        // The current day counts as focused only while the view itself has the keyboard focus.
        state.focused = view_->hasFocus() && view_->currentIndex() == day;
        state.disabled = (day.flags() & Qt::ItemIsEnabled) == 0;
        state.invisible = !view_->isVisible();
        return state;
    }

    // QAccessibleTableCellInterface
    bool isSelected() const override { return view_->selectionModel()->isSelected(index()); }
    QList<QAccessibleInterface*> columnHeaderCells() const override
    {
        // Child 0 is the corner, so the header of column 2 is child 3.
        return {tableOf(view_)->child(place_.column + 1)};
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return place_.column; }
    int rowIndex() const override { return place_.row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return tableOf(view_); }

private:
    // Looked up afresh each time, because a QModelIndex is not meant to be kept across model
    // changes; it is invalid if the place lies outside the model.
    QModelIndex index() const { return view_->model()->index(place_.row, place_.column); }
};

class DaysTable final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    DaysTable(QTableView* view, QCalendarWidget* calendar)
        : QAccessibleWidget(view, QAccessible::Table), calendar_(calendar)
    {
    }
    // The cells live in QAccessible's registry, not in this object, and would outlast the table if
    // not deleted here.
    ~DaysTable() override { forgetChildren(); }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // "月历 2008年5月3日 星期六": the calendar's name and the selected date.
    QString text(QAccessible::Text kind) const override
    {
        // Once the calendar is gone, or for other kinds of text, Qt's own answer for the widget
        // serves.
        if (kind != QAccessible::Name || calendar_ == nullptr) return QAccessibleWidget::text(kind);
        const QString date = dateText(*calendar_, calendar_->selectedDate());
        return calendar_->accessibleName().isEmpty() ? date : calendar_->accessibleName() + QLatin1Char(' ') + date;
    }

    int childCount() const override { return (rowCount() + 1) * (columnCount() + 1); }
    // Makes a cell on the first request and returns the same one for that index until
    // forgetChildren runs. An index out of range gives null.
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount()) return nullptr;
        if (auto known = children_.find(index); known != children_.end()) {
            return QAccessible::accessibleInterface(known->second);
        }
        // Undoes the sum in cellAt. With 7 columns a row takes 8 children: 3 gives {-1, 2}, a
        // column header; 8 gives {0, -1}, a row header; 17 gives {1, 0}, the first cell under the
        // weekday names.
        const Place place{index / (columnCount() + 1) - 1, index % (columnCount() + 1) - 1};
        QAccessibleInterface* made = place.row >= 0 && place.column >= 0
                                         ? static_cast<QAccessibleInterface*>(new DayCell(view(), place))
                                         : new HeaderCell(view(), place);
        // Registering hands the cell to QAccessible, which owns it until its id is deleted.
        children_[index] = QAccessible::registerAccessibleInterface(made);
        return made;
    }
    // Searches the cells made so far; an interface that did not come from child gives -1.
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (const auto& [index, id] : children_) {
            if (QAccessible::accessibleInterface(id) == child) return index;
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // The point is in screen coordinates. Over the weekday names this finds the cell in model
        // row 0, not the column header that shares its rectangle.
        const QModelIndex day = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
        return day.isValid() ? cellAt(day.row(), day.column()) : nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        const QModelIndex day = view()->currentIndex();
        return day.isValid() ? cellAt(day.row(), day.column()) : nullptr;
    }

    // The days of another month are other days: their cells, whose names screen readers may
    // keep, are made anew.
    void forgetChildren()
    {
        // Destroys the interfaces, so a pointer got earlier from child must not be used after
        // this.
        for (const auto& [index, id] : children_) QAccessible::deleteAccessibleInterface(id);
        children_.clear();
    }

    // QAccessibleTableInterface
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        // Adds one row and one column for the headers: with 7 columns, cellAt(1, 0) is child 2 * 8
        // + 0 + 1 = 17.
        return child((row + 1) * (columnCount() + 1) + column + 1);
    }
    int selectedCellCount() const override { return int(view()->selectionModel()->selectedIndexes().size()); }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> cells;
        for (const QModelIndex& day : view()->selectionModel()->selectedIndexes()) {
            cells << cellAt(day.row(), day.column());
        }
        return cells;
    }
    QString columnDescription(int column) const override { return view()->model()->index(0, column).data().toString(); }
    QString rowDescription(int) const override { return {}; }
    // Selection is told by cell; whole rows and columns are reported as unselected, and requests
    // to change them are refused.
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return view()->model()->columnCount(); }
    int rowCount() const override { return view()->model()->rowCount(); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // Child indexes depend on the column count, so after a change of the model a stored index
    // could stand for another place.
    void modelChange(QAccessibleTableModelChangeEvent*) override { forgetChildren(); }

private:
    QTableView* view() const { return static_cast<QTableView*>(widget()); }

    QPointer<QCalendarWidget> calendar_;
    // Child index to registered id; mutable because the const method child fills it on demand.
    mutable std::map<int, QAccessible::Id> children_;
};

QTableView* daysViewOf(const QCalendarWidget& calendar)
{
    // The view's class is private to Qt, so it is recognised by its class name and used as a
    // QTableView.
    for (QTableView* view : calendar.findChildren<QTableView*>()) {
        if (QLatin1StringView(view->metaObject()->className()) == QLatin1StringView(kDaysViewClass)) return view;
    }
    return nullptr;
}

// Returning null leaves the object to other factories or to Qt. The view must be a direct child of
// a QCalendarWidget, since the table needs the calendar for its date and name.
QAccessibleInterface* daysTableFactory(const QString& className, QObject* object)
{
    if (className != QLatin1StringView(kDaysViewClass)) return nullptr;
    auto* view = qobject_cast<QTableView*>(object);
    auto* calendar = view != nullptr ? qobject_cast<QCalendarWidget*>(view->parentWidget()) : nullptr;
    return calendar != nullptr ? new DaysTable(view, calendar) : nullptr;
}

void nameButton(QCalendarWidget& calendar, const char* objectName, const QString& name)
{
    // A button that is not found is passed over.
    if (auto* button = calendar.findChild<QToolButton*>(QLatin1StringView(objectName))) {
        button->setAccessibleName(name);
    }
}

}  // namespace

void makeCalendarAccessible(QCalendarWidget& calendar)
{
    // Must come before anything asks for the view's interface: Qt keeps the first one it makes for
    // an object.
    QAccessible::installFactory(daysTableFactory);
    nameButton(calendar, kPreviousMonth, QStringLiteral("上个月"));
    nameButton(calendar, kNextMonth, QStringLiteral("下个月"));
    QTableView* view = daysViewOf(calendar);
    if (view == nullptr) return;

    // With the view as context, the connection ends when the view is destroyed, so the captured
    // pointer stays valid. The cast skips an interface that is not a DaysTable.
    QObject::connect(&calendar, &QCalendarWidget::currentPageChanged, view, [view] {
        if (auto* table = dynamic_cast<DaysTable*>(tableOf(view))) table->forgetChildren();
    });
    // The table's name changes with the selected date. When the keys take the selection into
    // another month, the new date is announced: the focus stays in the table, on a day cell that
    // names only its day.
    const auto monthOf = [](QDate date) { return QDate(date.year(), date.month(), 1); };
    // Months are compared by their first day: 2008-05-03 becomes 2008-05-01. Storing the starting
    // month keeps the first move within it from being taken for a change.
    view->setProperty(kToldMonth, monthOf(calendar.selectedDate()));
    QObject::connect(&calendar, &QCalendarWidget::selectionChanged, view, [view, &calendar, monthOf] {
        QAccessibleEvent renamed(view, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
        const QDate month = monthOf(calendar.selectedDate());
        // From 31 May to 1 June the months differ and the date is announced; from 3 to 10 May the
        // table is just renamed. Without focus in the view, a new month is not announced.
        if (month != view->property(kToldMonth).toDate() && view->hasFocus()) {
            announce(*view, calendar.accessibleName(), dateText(calendar, calendar.selectedDate()));
        }
        // Stored even when nothing was announced, so that a later key press within the same month
        // is not mistaken for a move into it.
        view->setProperty(kToldMonth, month);
    });
}

}  // namespace karvelo::ui
