// Renders the main window to PNG files, offscreen: each page as at start, and each page after its
// command has run on the preset inputs. Usage: karvelo_screenshot [output folder]

#include <QApplication>
#include <QDir>
#include <QTabBar>
#include <QTest>

#include "app/mainwindow.hpp"
#include "app/startup.hpp"
#include "app/tabcontrol.hpp"
#include "dates/datepage.hpp"
#include "idcheck/idcheckpage.hpp"
#include "primes/factorpage.hpp"
#include "primes/primelistpage.hpp"

namespace {

void save(karvelo::app::MainWindow& window, const QDir& folder, const QString& name)
{
    QApplication::processEvents();
    const QString path = folder.filePath(name + QStringLiteral(".png"));
    window.grab().save(path);
    qInfo("%s", qPrintable(path));
}

}  // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    karvelo::app::Application application(argc, argv);  // set up as the program is
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("shots"));
    QDir().mkpath(folder.path());

    karvelo::app::MainWindow window;
    window.showCentred();
    if (!QTest::qWaitForWindowExposed(&window)) {
        qCritical("the window was never exposed");
        return 1;
    }
    QTabBar* tabs = window.tabControl().tabBar();
    for (int page = 0; page < tabs->count(); ++page) {
        tabs->setCurrentIndex(page);
        save(window, folder, QStringLiteral("page-%1").arg(page));
    }
    const std::function<void()> commands[] = {
        [&] { window.primeListPage().listCommand(); },
        [&] { window.factorPage().factorCommand(); },
        [&] { window.idCheckPage().checkCommand(); },
        [&] { window.datePage().dateCommand(); },
    };
    for (int page = 0; page < tabs->count(); ++page) {
        tabs->setCurrentIndex(page);
        commands[page]();
        save(window, folder, QStringLiteral("page-%1-result").arg(page));
    }
    return 0;
}
