// Pellumor: the executable of Karvelo. It reads no command line; it builds the window and runs it.

#include <QApplication>

#include "app/mainwindow.hpp"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Karvelo"));
    karvelo::MainWindow window;
    window.showCentred();
    return QApplication::exec();
}
