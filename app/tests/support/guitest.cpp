/*
 * Drives the window for the GUI tests through simulated mouse and key events, so that its own
 * handlers run as they would for a person. Modal boxes are answered from a timer, because the
 * action that opens one does not return until it is closed. The remaining helpers supply test rows
 * per page, cut the varying time out of a caption and swap the application's style for a while.
 */
#include "support/guitest.hpp"

#include <algorithm>
#include <stdexcept>

#include <QAbstractButton>
#include <QApplication>
#include <QStyle>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include "app/tabcontrol.hpp"

namespace karvelo::app::test {

std::vector<SeenBox> runDismissingBoxes(const std::function<void()>& action, const std::function<void()>& check,
                                        Dismiss dismiss)
{
    std::vector<SeenBox> seen;
    QTimer poll;
    poll.setInterval(10);
    // The timer keeps firing inside the box's own event loop, which is how the box is reached
    // while action() is blocked. Ticks without a visible message box do nothing.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            return;
        }
        seen.push_back({box->windowTitle(), box->text(), box->icon(), int(box->buttons().size())});
        if (check) {
            check();
        }
        if (dismiss == Dismiss::WithEscape) {
            QTest::keyClick(box, Qt::Key_Escape);
        } else {
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        }
    });
    poll.start();
    action();
    poll.stop();
    return seen;
}

std::unique_ptr<MainWindow> showWindow()
{
    auto window = std::make_unique<MainWindow>();
    window->showCentred();
    window->activateWindow();
    if (!QTest::qWaitForWindowExposed(window.get())) {
        throw std::runtime_error("the main window was never exposed");
    }
    return window;
}

void clickTab(MainWindow& window, int index)
{
    QTabBar* bar = window.tabControl().tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

void addPageRows()
{
    QTest::addColumn<int>("page");
    int page = 0;
    for (const char* tab : {"求质数", "因式分解", "身份证校验码", "日期计算"}) QTest::newRow(tab) << page++;
}

// In "OK，共25个质数，用时0秒" the digits are what stands between the last 用时 and the closing 秒, here "0",
// and the text is cut before 用时. With no digits there, or anything else among them, the caption is
// returned unchanged.
QString withoutSeconds(const QString& caption)
{
    const QString seconds = QStringLiteral("用时");
    const qsizetype at = caption.lastIndexOf(seconds);
    if (at < 0 || !caption.endsWith(QStringLiteral("秒"))) return caption;
    const QStringView digits = QStringView(caption).mid(at + seconds.size()).chopped(1);
    const bool allDigits =
        !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); });
    return allDigits ? caption.left(at) : caption;
}

// Keeps the name, not the pointer: setStyle() deletes the style it replaces.
StyleGuard::StyleGuard(const QString& name) : former_(QApplication::style()->name())
{
    QApplication::setStyle(name);
}

StyleGuard::~StyleGuard()
{
    QApplication::setStyle(former_);
}

}  // namespace karvelo::app::test
