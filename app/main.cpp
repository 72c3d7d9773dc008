// Pellumor: the executable of Karvelo. It builds the window and runs it.

#include "app/mainwindow.hpp"
#include "app/startup.hpp"

int main(int argc, char* argv[])
{
    karvelo::app::Application application(argc, argv);
    karvelo::app::MainWindow window;
    window.showCentred();
    return application.exec();
}
