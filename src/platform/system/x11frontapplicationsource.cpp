#include "x11frontapplicationsource.h"

#include "processlist.h"
#include "systemlog.h"

#include <QDebug>
#include <QSocketNotifier>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {
// A window can vanish between the notice and the query; Xlib's default handler would end the program.
int ignoreXError(Display *, XErrorEvent *)
{
    return 0;
}

bool readCardinal(Display *display, Window window, Atom property, unsigned long &value)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char *data = nullptr;
    const int status = XGetWindowProperty(display, window, property, 0, 1, False, AnyPropertyType, &type, &format,
                                          &count, &remaining, &data);
    const bool found = status == Success && data && count == 1 && format == 32;
    if (found)
        value = *reinterpret_cast<unsigned long *>(data);
    if (data)
        XFree(data);
    return found;
}

}

X11FrontApplicationSource::X11FrontApplicationSource(const QByteArray &displayName, QObject *parent)
    : FrontApplicationSource(parent)
    , m_displayName(displayName)
{
}

X11FrontApplicationSource::~X11FrontApplicationSource()
{
    stop();
}

bool X11FrontApplicationSource::start()
{
    if (m_display)
        return true;
    m_display = XOpenDisplay(m_displayName.isEmpty() ? nullptr : m_displayName.constData());
    if (!m_display) {
        qCWarning(lcSystem) << "No X display; the front application is not followed.";
        return false;
    }
    XSetErrorHandler(ignoreXError);
    m_activeWindowAtom = XInternAtom(m_display, "_NET_ACTIVE_WINDOW", False);
    m_pidAtom = XInternAtom(m_display, "_NET_WM_PID", False);
    XSelectInput(m_display, DefaultRootWindow(m_display), PropertyChangeMask);
    XFlush(m_display);
    m_notifier = new QSocketNotifier(ConnectionNumber(m_display), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &X11FrontApplicationSource::onReadable);
    reportActiveWindow();
    onReadable();
    return true;
}

void X11FrontApplicationSource::stop()
{
    delete m_notifier;
    m_notifier = nullptr;
    if (m_display)
        XCloseDisplay(m_display);
    m_display = nullptr;
    m_lastWindow = 0;
}

void X11FrontApplicationSource::onReadable()
{
    // Reading the active window's properties makes round trips, which can take a later change off the
    // socket into Xlib's queue, where the notifier never sees it: look again until none is left.
    while (takeActiveWindowChange())
        reportActiveWindow();
}

bool X11FrontApplicationSource::takeActiveWindowChange()
{
    bool activeChanged = false;
    while (XPending(m_display)) {
        XEvent event;
        XNextEvent(m_display, &event);
        if (event.type == PropertyNotify && event.xproperty.atom == m_activeWindowAtom)
            activeChanged = true;
    }
    return activeChanged;
}

void X11FrontApplicationSource::reportActiveWindow()
{
    unsigned long window = 0;
    if (!readCardinal(m_display, DefaultRootWindow(m_display), m_activeWindowAtom, window) || window == 0
        || window == m_lastWindow)
        return;
    m_lastWindow = window;

    RunningApplication application;
    unsigned long pid = 0;
    if (readCardinal(m_display, window, m_pidAtom, pid) && pid > 0) {
        application.pid = qint64(pid);
        application.executable = ProcessList::executableOf(application.pid);
    }
    XClassHint hint{nullptr, nullptr};
    if (XGetClassHint(m_display, window, &hint)) {
        for (const char *name : {hint.res_name, hint.res_class}) {
            if (name && *name)
                application.classNames << QString::fromUtf8(name);
        }
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    if (!application.isEmpty())
        emit frontApplicationChanged(application);
}
