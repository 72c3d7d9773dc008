#pragma once
// The tab control SSTab1: one row of tabs, each as wide as its caption, over pages whose controls
// are placed from the control's own top-left corner (tab row included). Only the page shown is
// visible, so only its controls are in the Tab order.

#include <array>
#include <string_view>

#include <QWidget>

#include "ui/controlrecord.hpp"

class QKeyEvent;
class QTabBar;

namespace karvelo::app {

// The tab control's own record: where it lies, its tabs' captions and their font.
struct TabControlRecord {
    ui::ControlId id;
    ui::Twips place;
    std::array<std::u16string_view, 4> captions;
    double captionPoints;  // 宋体 at this size
    int tabIndex;
};

class TabControl : public QWidget {
    Q_OBJECT
public:
    TabControl(const TabControlRecord& record, QWidget* parent);

    QWidget* page(int index) const { return pages_.at(index); }
    QTabBar* tabBar() const { return tabBar_; }

    // The keys of a Windows tab control that turn its pages from anywhere in its window: +1 for
    // Ctrl+Tab and Ctrl+PgDn, -1 for Ctrl+Shift+Tab and Ctrl+PgUp, 0 for any other key.
    static int pageStepOf(const QKeyEvent& key);
    // Shows the page `step` pages on from the one shown, round from the last to the first and
    // back, with the focus on the tab strip, where a click on its tab puts it.
    void turnPages(int step);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showPage(int index);

    QTabBar* tabBar_;
    QList<QWidget*> pages_;
};

}  // namespace karvelo::app
