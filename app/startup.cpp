#include "app/startup.hpp"

#include <QLocale>

#include "qttexts.hpp"

namespace karvelo::app {

Application::Application(int argc, char* argv[])
    : argv_{argc > 0 && argv[0] != nullptr ? argv[0] : programName_, nullptr}, application_(argc_, argv_)
{
    // The name is the class of the window (WM_CLASS "Pellumor", "Karvelo" on X11), which the
    // desktop entry names as StartupWMClass; the desktop file name is the application id that
    // Wayland compositors match with karvelo.desktop. So the dock shows the launcher's icon for
    // the window rather than a second one of its own.
    QApplication::setApplicationName(QStringLiteral("Karvelo"));
    QGuiApplication::setDesktopFileName(QStringLiteral("karvelo"));
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    qtTexts_ = std::make_unique<QtTexts>();
    QApplication::installTranslator(qtTexts_.get());
}

Application::~Application() = default;

}  // namespace karvelo::app
