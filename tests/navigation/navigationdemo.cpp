// Opens the navigation window as the program would and closes the program after the given milliseconds.
#include "plaskirnavigation.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName("Verrow");
    QCoreApplication::setApplicationName("Orvane");
    const int quitAfterMs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000;
    auto *window = new PlaskirNavigation(100, 100, 1200, 800);
    window->show();
    QTimer::singleShot(quitAfterMs, &app, [window] {
        window->close();
        QCoreApplication::quit();
    });
    return app.exec();
}
