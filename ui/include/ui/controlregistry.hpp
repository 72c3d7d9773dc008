#pragma once
// The window's controls by name and index: building the window registers the widget of each
// control here, and the pages and their event tables take their widgets from here. Nothing
// searches the window for a name: a widget's objectName is for tests and accessibility tools only.
// Names are kept as views: their texts, the pages' constants, outlive the registry.

#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <QWidget>

#include "ui/controlrecord.hpp"

namespace karvelo::ui {

class ControlRegistry {
public:
    // The control arrays whose members may lie on more than one page, kept as a view; any other
    // array keeps its members on one page.
    explicit ControlRegistry(std::span<const ControlName> arraysAcrossPages = {});

    // Records the widget of a control on a page (-1: on the window itself). A name taken twice is
    // a fault of the records, std::logic_error: the same control or member again, one name for a
    // single control and an array, or an array's members on two pages when it may not.
    void add(ControlId id, int page, QWidget& widget);

    // The widget of a control. A control never registered, or one of another kind than asked
    // for, is a fault of the records: std::logic_error.
    QWidget& widget(ControlId id) const;
    template <class Widget>
    Widget& get(ControlId id) const;

    // A single control (index -1), or every member of the array of that name in index order;
    // empty when the name was never registered.
    struct Member {
        int index;
        QWidget* widget;
    };
    std::vector<Member> members(ControlName name) const;

private:
    // Every control or array member of one name, by index (-1 for a single control).
    struct Named {
        int page;
        std::map<int, QWidget*> byIndex;
    };

    [[noreturn]] static void fault(ControlId id, const char* what);

    std::span<const ControlName> arraysAcrossPages_;
    std::map<std::u16string_view, Named> named_;
};

template <class Widget>
Widget& ControlRegistry::get(ControlId id) const
{
    auto* typed = qobject_cast<Widget*>(&widget(id));
    if (typed == nullptr) fault(id, "is not of the kind asked for");
    return *typed;
}

}  // namespace karvelo::ui
