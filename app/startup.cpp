#include "app/startup.hpp"

#include <QLocale>

#include "resources/resources.hpp"

namespace karvelo::app {

Application::Application(int argc, char* argv[])
    : argv_{argc > 0 && argv[0] != nullptr ? argv[0] : programName_, nullptr}, application_(argc_, argv_)
{
    QApplication::setApplicationName(QStringLiteral("Karvelo"));
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    if (qtTexts_.load(resources::qtTranslationFile())) {
        QApplication::installTranslator(&qtTexts_);
    }
}

}  // namespace karvelo::app
