#include "Pelko/app/PelkoApp.h"

#include <QApplication>
#include <QMainWindow>

namespace pelko {

int PelkoApp::run(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Pelko");
    QApplication::setOrganizationName("Pelko");
    QMainWindow window;
    window.setWindowTitle("Pelko");
    window.setMinimumSize(900, 500);
    window.show();
    return app.exec();
}

}  // namespace pelko
