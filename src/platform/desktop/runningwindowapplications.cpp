#include "runningwindowapplications.h"

#include "processlist.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {
int ignoreXError(Display *, XErrorEvent *)
{
    return 0;
}

// The 32-bit items of a window property; empty when it is missing.
QList<unsigned long> cardinals(Display *display, Window window, Atom property, Atom type)
{
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char *data = nullptr;
    QList<unsigned long> items;
    if (XGetWindowProperty(display, window, property, 0, 4096, False, type, &actualType, &format, &count, &remaining,
                           &data)
            == Success
        && data && format == 32) {
        const auto *values = reinterpret_cast<const unsigned long *>(data);
        for (unsigned long i = 0; i < count; ++i)
            items.append(values[i]);
    }
    if (data)
        XFree(data);
    return items;
}
}

QStringList RunningWindowApplications::executables(const QByteArray &displayName)
{
    Display *display = XOpenDisplay(displayName.isEmpty() ? nullptr : displayName.constData());
    if (!display)
        return {};
    // A window may close between the list and the query.
    const auto previous = XSetErrorHandler(ignoreXError);
    const Atom clientList = XInternAtom(display, "_NET_CLIENT_LIST", False);
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    QStringList found;
    for (const unsigned long window : cardinals(display, DefaultRootWindow(display), clientList, XA_WINDOW)) {
        const QList<unsigned long> pid = cardinals(display, Window(window), pidAtom, XA_CARDINAL);
        if (pid.isEmpty() || pid.first() == 0)
            continue;
        const QString executable = ProcessList::executableOf(qint64(pid.first()));
        if (!executable.isEmpty() && !found.contains(executable))
            found.append(executable);
    }
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return found;
}
