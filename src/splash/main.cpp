#include "splashwindow.h"

#include <QApplication>
#include <QScreen>
#include <QSocketNotifier>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Started by the program with a pipe as its input: when the program ends, by a crash as well, the
// pipe closes and the splash goes with it.
void quitWhenInputCloses(QApplication &application)
{
    struct stat input {};
    if (::fstat(STDIN_FILENO, &input) != 0 || !S_ISFIFO(input.st_mode))
        return;
    auto *watch = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, &application);
    QObject::connect(watch, &QSocketNotifier::activated, &application, [&application, watch] {
        char buffer[256];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN)) {
            watch->setEnabled(false);
            // Queued and by exit(): the input may close before exec() runs, where a direct call is
            // lost, and quit() waits on the windows agreeing to close.
            QMetaObject::invokeMethod(&application, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
        }
    });
}
}

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    quitWhenInputCloses(application);
    SplashWindow window(QCoreApplication::arguments().mid(1));
    if (QScreen *screen = QGuiApplication::primaryScreen())
        window.move(screen->geometry().center() - window.rect().center());
    window.show();
    return application.exec();
}
