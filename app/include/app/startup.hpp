#pragma once
// What the program sets up before its window: Qt started with the program's name alone, the
// names that tie its window to the desktop entry karvelo.desktop, Chinese (PRC) as the default
// locale, and Qt's own texts (message box buttons, context menus) in Chinese, whatever the user's
// environment says.

#include <memory>

#include <QApplication>

class QTranslator;

namespace karvelo::app {

class Application {
public:
    // argv as main() received it. The window reads no command line, so Qt is not shown it either:
    // its own options (-reverse, -style, ...) would change the window. The environment variables
    // Qt reads (QT_QPA_PLATFORM, QT_SCALE_FACTOR) still apply.
    Application(int argc, char* argv[]);
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    ~Application();

    int exec() { return QApplication::exec(); }

private:
    char programName_[9] = "Pellumor";  // for a start without argv[0]
    int argc_ = 1;
    char* argv_[2];
    QApplication application_;              // after argc_ and argv_, which it keeps references to
    std::unique_ptr<QTranslator> qtTexts_;  // Qt's own texts in Chinese (app/qttexts.hpp)
};

}  // namespace karvelo::app
