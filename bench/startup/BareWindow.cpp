// The yardstick of the start-up benchmark: the least a Qt Widgets program does to show a main
// window of the size Pelko opens with.

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(1200, 760);
    window.show();
    return app.exec();
}
