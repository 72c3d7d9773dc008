#include "app/startup.hpp"

#include <QLocale>

#include "qttexts.hpp"

namespace karvelo::app {

Application::Application(int argc, char* argv[])
    : argv_{argc > 0 && argv[0] != nullptr ? argv[0] : programName_, nullptr}, application_(argc_, argv_)
{
    QApplication::setApplicationName(QStringLiteral("Karvelo"));
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    qtTexts_ = std::make_unique<QtTexts>();
    QApplication::installTranslator(qtTexts_.get());
}

Application::~Application() = default;

}  // namespace karvelo::app
