// Pellumor: the executable of Karvelo. It builds the window and runs it.

#include "app/mainwindow.hpp"
#include "app/startup.hpp"

int main(int argc, char* argv[])
{
    karvelo::Application application(argc, argv);
    karvelo::MainWindow window;
    window.showCentred();
    return application.exec();
}
