// The yardstick for start-up: a plain but real Qt 6 program window, in the style
// the suite's programs use, with a menu and a line of text.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStyleFactory>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QMainWindow window;
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&Plik"));
    file->addAction(QStringLiteral("&Koniec"), &app, &QApplication::quit);
    window.setCentralWidget(new QLabel(QStringLiteral("Okno")));
    window.show();
    return QApplication::exec();
}
