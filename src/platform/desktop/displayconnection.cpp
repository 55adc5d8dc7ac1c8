#include "displayconnection.h"

#include <QByteArray>

#include <X11/Xlib.h>

#include <cstring>

namespace {
// The platform asked for, from the command line first, then the environment.
QByteArray chosenPlatform(int argc, char **argv)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return QByteArray(argv[i + 1]);
    }
    return qgetenv("QT_QPA_PLATFORM");
}
}

QString DisplayConnection::unavailableReason(int argc, char **argv)
{
    const QByteArray platform = chosenPlatform(argc, argv);
    // Only the X11 platform, Qt's default here, is checked; others report their own failures.
    if (!platform.isEmpty() && !platform.startsWith("xcb"))
        return {};
    const QByteArray display = qgetenv("DISPLAY");
    // A Wayland session may be chosen by Qt itself.
    if (display.isEmpty() && platform.isEmpty() && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return {};
    if (display.isEmpty()) {
        return QStringLiteral("no display to show the window on: DISPLAY is not set (run inside a desktop "
                              "session, or under xvfb-run)");
    }
    Display *connection = XOpenDisplay(display.constData());
    if (!connection)
        return QStringLiteral("cannot connect to the X display \"%1\"").arg(QString::fromLocal8Bit(display));
    XCloseDisplay(connection);
    return {};
}

bool DisplayConnection::compositing()
{
    static const bool drawn = [] {
        const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
        const QByteArray display = qgetenv("DISPLAY");
        if ((!platform.isEmpty() && !platform.startsWith("xcb")) || display.isEmpty())
            return false;
        Display *connection = XOpenDisplay(display.constData());
        if (!connection)
            return false;
        const QByteArray selection = "_NET_WM_CM_S" + QByteArray::number(DefaultScreen(connection));
        const bool owned = XGetSelectionOwner(connection, XInternAtom(connection, selection.constData(), False)) != None;
        XCloseDisplay(connection);
        return owned;
    }();
    return drawn;
}
