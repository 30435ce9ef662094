// The floor of the start-up benchmark: a Qt program that shows an empty main window of the main
// window's size and ends once it is painted.
#include "startupprobe.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    StartupProbe::arm("BareMainWindow");
    QApplication app(argc, argv);
    QMainWindow window;
    window.setObjectName(QStringLiteral("BareMainWindow"));
    window.resize(1072, 639);
    window.show();
    return app.exec();
}
