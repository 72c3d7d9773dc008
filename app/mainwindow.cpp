/*
 * Builds the window from its control records, puts the controls into one registry and runs the
 * window until it closes. The constructor creates the widgets of the window and its four pages
 * first, since wiring the handlers, chaining the Tab order and loading the pages look them up or
 * need them built. After that the window works through events: clicks reach the attached handlers,
 * while key presses pass an application-wide filter that closes the window or turns a page before
 * the focused control sees them.
 */
#include "app/mainwindow.hpp"

#include <algorithm>
#include <vector>

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTabBar>

#include "app/tabcontrol.hpp"
#include "dates/datepage.hpp"
#include "idcheck/idcheckpage.hpp"
#include "primes/factorpage.hpp"
#include "primes/primelistpage.hpp"
#include "resources/resources.hpp"
#include "ui/colours.hpp"
#include "ui/controlfactory.hpp"
#include "ui/controlplace.hpp"
#include "ui/events.hpp"
#include "ui/messagebox.hpp"
#include "ui/songfont.hpp"

namespace karvelo::app {

// The window is built of the ui layer's records and services.
using namespace ui;

namespace {

// In twips, as are all places below. The tab control starts at 30 and is 5625 high, so it ends at
// 5655, 15 twips below this area, and its bottom edge is cut off by the window.
constexpr Twips kClientArea{0, 0, 6555, 5640};

// The window's own controls, front to back: 关于 overlaps the tab row and stays in front.
constexpr ControlRecord kAboutButton{.kind = ControlKind::CommandButton,
                                     .id = MainWindow::关于,
                                     .place = {5760, 30, 765, 300},
                                     .text = u"关于",
                                     .backColour = kLightGrey,
                                     .flags = kGraphical,
                                     .tabIndex = 11};
// The order of the captions is the order of the pages: a record's page number is an index into it,
// so moving a caption means renumbering the records of that page.
constexpr TabControlRecord kTabControl{.id = MainWindow::SSTab1,
                                       .place = {0, 30, 6555, 5625},
                                       .captions = {u"求质数", u"因式分解", u"身份证校验码", u"日期计算"},
                                       .captionPoints = 10.5,
                                       .tabIndex = 0};

// Label1 is the one control array on two pages: 至 and 之间的质数是: on 求质数, 至 on 日期计算.
constexpr ControlName kArraysAcrossPages[] = {primes::PrimeListPage::Label1};

// The window's own event; each page attaches its own as it is built.
constexpr EventRow<MainWindow> kEvents[] = {
    {MainWindow::关于, Event::Click, [](MainWindow& window, const EventArgs&) { window.aboutClick(); }},
};

constexpr std::u16string_view kAboutPrompt =
    u"Dravin·编制的免费小软件，谢谢大家使用！\r我的邮箱地址karvelo@example.com";

}  // namespace

MainWindow::MainWindow() : controls_(kArraysAcrossPages)
{
    setWindowTitle(QStringLiteral("Karvelo"));
    setWindowIcon(resources::applicationIcon());
    // CustomizeWindowHint turns off the default title bar buttons, so only those named here
    // appear; there is no maximize button, in keeping with the fixed size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // Set before the controls exist; a child without a font of its own inherits this one.
    setFont(songFont(9));
    setFixedSize(twipsToPixels(kClientArea.width), twipsToPixels(kClientArea.height));

    createControls();
    attachHandlers(controls_, *this, kEvents);
    chainTabOrder();
    load();
    tab_->tabBar()->setFocus(Qt::OtherFocusReason);
    // Key preview: the window sees every key before the control that has the focus.
    qApp->installEventFilter(this);
}

// Defined here, where the page classes are complete, because unique_ptr cannot delete a type that
// is only declared. The page objects go before the registry, and the widgets last, with the
// QWidget base.
MainWindow::~MainWindow() = default;

std::span<const EventRow<MainWindow>> MainWindow::events()
{
    return kEvents;
}

void MainWindow::createControls()
{
    tab_ = new TabControl(kTabControl, this);
    controls_.add(kTabControl.id, -1, *tab_);

    const std::span<const ControlRecord> pages[] = {primes::PrimeListPage::controls(), primes::FactorPage::controls(),
                                                    idcheck::IdCheckPage::controls(), dates::DatePage::controls()};
    // Two passes: linkLabel gets the registry only when the controls of every page are in it, so a
    // label may name a box whose record comes later.
    for (const std::span<const ControlRecord> records : pages) {
        for (const ControlRecord& record : records) {
            controls_.add(record.id, record.page, *createControl(record, tab_->page(record.page)));
        }
    }
    for (const std::span<const ControlRecord> records : pages) {
        for (const ControlRecord& record : records) {
            linkLabel(record, controls_);
        }
    }
    QWidget* about = createControl(kAboutButton, this);
    controls_.add(kAboutButton.id, kAboutButton.page, *about);
    about->raise();

    // The pages receive a filled registry, so their constructors can look up their widgets and
    // attach events to them.
    primeList_ = std::make_unique<primes::PrimeListPage>(*this, controls_);
    factor_ = std::make_unique<primes::FactorPage>(*this, controls_);
    idCheck_ = std::make_unique<idcheck::IdCheckPage>(*this, controls_);
    date_ = std::make_unique<dates::DatePage>(*this, controls_);
}

void MainWindow::chainTabOrder()
{
    std::vector<QWidget*> order;
    // The search is recursive, so it finds the controls inside the pages as well as the tab strip,
    // which carries the tab control's index. Widgets with a negative index or no focus stay out of
    // the chain.
    for (QWidget* widget : findChildren<QWidget*>()) {
        if (tabIndexOf(widget) >= 0 && widget->focusPolicy() != Qt::NoFocus) {
            order.push_back(widget);
        }
    }
    std::sort(order.begin(), order.end(),
              [](const QWidget* a, const QWidget* b) { return tabIndexOf(a) < tabIndexOf(b); });
    // Linking neighbours makes the chain: for a, b, c the calls are (a, b) and (b, c). With fewer
    // than two widgets nothing is done.
    for (std::size_t i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
}

void MainWindow::load()
{
    // Seeded from the clock before the pages load, so that random numbers drawn from then on
    // follow the new seed.
    rt::seed(rt::timer());
    primeList_->load();
    idCheck_->load();
}

void MainWindow::showCentred()
{
    // Centres within the area that taskbars leave free. On an area of 1920 by 1040 at the origin,
    // a window of 400 by 300 moves to (959 - 199, 519 - 149) = (760, 370). Without a screen it is
    // shown where the system puts it.
    if (const QScreen* screen = this->screen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    show();
}

void MainWindow::aboutClick()
{
    messageBox(this, kAboutPrompt, MessageIcon::Information, u"Pellumor");
}

void MainWindow::退出()
{
    close();
}

// Installed on the application, so it sees the events of every object. The widget test must come
// before the cast, as a key press also passes here on its way through the QWindow, which is no
// widget. Returning true ends the key's journey.
bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Only keys meant for this window: in a message box Esc just closes the box.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            退出();
            return true;
        }
        // The tab control's keys reach it from whichever control has the focus.
        if (const int step = TabControl::pageStepOf(*key)) {
            tab_->turnPages(step);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace karvelo::app
