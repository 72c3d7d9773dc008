#include "app/tabcontrol.hpp"

#include <QPainter>
#include <QTabBar>

#include "app/controlrecord.hpp"
#include "app/songfont.hpp"

namespace karvelo {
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

TabControl::TabControl(const QStringList& captions, QWidget* parent) : QWidget(parent), tabBar_(new TabRow(this))
{
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::Button, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    white.setColor(QPalette::ButtonText, Qt::black);
    setPalette(white);
    setAutoFillBackground(true);

    for (int i = 0; i < captions.size(); ++i) {
        auto* page = new QWidget(this);
        page->setObjectName(QStringLiteral("SSTab1Page%1").arg(i));
        page->setVisible(i == 0);
        pages_.append(page);
    }

    tabBar_->setFont(songFont(10.5));
    tabBar_->setExpanding(false);
    tabBar_->setDrawBase(false);
    tabBar_->setUsesScrollButtons(false);
    tabBar_->setElideMode(Qt::ElideNone);
    // Clicking a tab gives it the focus, as the tab control of the original window does.
    tabBar_->setFocusPolicy(Qt::StrongFocus);
    for (const QString& caption : captions) {
        tabBar_->addTab(caption);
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

}  // namespace karvelo
