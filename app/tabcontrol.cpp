#include "app/tabcontrol.hpp"

#include <QKeyEvent>
#include <QPainter>
#include <QTabBar>

#include "ui/controlplace.hpp"
#include "ui/qtext.hpp"
#include "ui/songfont.hpp"

namespace karvelo::app {

// The window is built of the ui layer's records and services.
using namespace ui;

namespace {

constexpr int kTabRowTwips = 295;  // 520 hundredths of a millimetre

// Tabs as wide as their captions, in a row of the tab control's fixed height.
class TabRow : public QTabBar {
public:
    using QTabBar::QTabBar;

protected:
    QSize tabSizeHint(int index) const override
    {
        return {QTabBar::tabSizeHint(index).width(), twipsToPixels(kTabRowTwips)};
    }
};

}  // namespace

TabControl::TabControl(const TabControlRecord& record, QWidget* parent) : QWidget(parent), tabBar_(new TabRow(this))
{
    setObjectName(controlObjectName(record.id));
    setGeometry(pixelRect(record.place));
    setTabIndex(*tabBar_, record.tabIndex);

    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::Button, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    white.setColor(QPalette::ButtonText, Qt::black);
    setPalette(white);
    setAutoFillBackground(true);

    for (std::size_t i = 0; i < record.captions.size(); ++i) {
        auto* page = new QWidget(this);
        page->setObjectName(objectName() + QStringLiteral("Page%1").arg(i));
        page->setVisible(i == 0);
        pages_.append(page);
    }

    tabBar_->setFont(songFont(record.captionPoints));
    tabBar_->setExpanding(false);
    tabBar_->setDrawBase(false);
    tabBar_->setUsesScrollButtons(false);
    tabBar_->setElideMode(Qt::ElideNone);
    // Clicking a tab gives the tab strip the focus, so that the arrow keys then change pages.
    tabBar_->setFocusPolicy(Qt::StrongFocus);
    for (const std::u16string_view caption : record.captions) {
        tabBar_->addTab(toQString(caption));
    }
    tabBar_->move(0, 0);
    tabBar_->raise();
    setFocusProxy(tabBar_);
    connect(tabBar_, &QTabBar::currentChanged, this, &TabControl::showPage);
}

void TabControl::showPage(int index)
{
    for (int i = 0; i < pages_.size(); ++i) {
        pages_[i]->setVisible(i == index);
    }
}

int TabControl::pageStepOf(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier) {
        if (key.key() == Qt::Key_Tab || key.key() == Qt::Key_PageDown) return 1;
        if (key.key() == Qt::Key_PageUp) return -1;
    }
    // With Shift, X11 and Windows name the key Backtab; Tab with both modifiers is the same press.
    if (modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) {
        if (key.key() == Qt::Key_Backtab || key.key() == Qt::Key_Tab) return -1;
    }
    return 0;
}

void TabControl::turnPages(int step)
{
    const int count = tabBar_->count();
    // The focus first, as a click gives it before the tab changes: the focus never lands on a
    // control of the page that is going away.
    tabBar_->setFocus(Qt::TabFocusReason);
    tabBar_->setCurrentIndex(((tabBar_->currentIndex() + step) % count + count) % count);
}

void TabControl::resizeEvent(QResizeEvent*)
{
    for (QWidget* page : pages_) {
        page->setGeometry(rect());
    }
    tabBar_->adjustSize();
    tabBar_->raise();
}

void TabControl::paintEvent(QPaintEvent*)
{
    // The frame of the page area, just below the tab row.
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    const int top = tabBar_->height() - 1;
    painter.drawRect(QRect(0, top, width() - 1, height() - top - 1));
}

}  // namespace karvelo::app
