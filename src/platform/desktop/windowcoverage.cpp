#include "windowcoverage.h"

#include "desktoplog.h"

#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QSocketNotifier>
#include <QWindow>

#include <X11/Xlib.h>

namespace {
// The window may be gone when its notices are asked for; Xlib's default handler would end the program.
int ignoreXError(Display *, XErrorEvent *)
{
    return 0;
}
}

WindowCoverage *WindowCoverage::of(QWindow *window)
{
    if (!window)
        return nullptr;
    if (auto *known = window->findChild<WindowCoverage *>(QString(), Qt::FindDirectChildrenOnly))
        return known;
    return new WindowCoverage(window);
}

WindowCoverage::WindowCoverage(QWindow *window)
    : QObject(window)
    , m_window(window)
{
    const auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->display())
        return;
    m_display = XOpenDisplay(DisplayString(x11->display()));
    if (!m_display) {
        qCWarning(lcDesktop) << "No second connection to the X display: a covered window is taken as in sight.";
        return;
    }
    XSetErrorHandler(ignoreXError);
    m_notifier = new QSocketNotifier(ConnectionNumber(m_display), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &WindowCoverage::onReadable);
    m_window->installEventFilter(this);
    watch();
}

WindowCoverage::~WindowCoverage()
{
    delete m_notifier;
    if (m_display)
        XCloseDisplay(m_display);
}

bool WindowCoverage::covered() const { return m_covered; }

bool WindowCoverage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::PlatformSurface
        && static_cast<QPlatformSurfaceEvent *>(event)->surfaceEventType()
               == QPlatformSurfaceEvent::SurfaceCreated)
        // The native window is made after this notice: asked for once the loop turns.
        QMetaObject::invokeMethod(this, &WindowCoverage::watch, Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}

void WindowCoverage::watch()
{
    // Only a window Qt has made has a native one; asking for its id would make it.
    if (!m_display || !m_window->handle())
        return;
    const unsigned long window = m_window->winId();
    if (window == m_watched)
        return;
    m_watched = window;
    if (m_covered) {
        m_covered = false;
        emit coveredChanged(false);
    }
    XSelectInput(m_display, window, VisibilityChangeMask);
    XFlush(m_display);
}

void WindowCoverage::onReadable()
{
    while (XPending(m_display)) {
        XEvent event;
        XNextEvent(m_display, &event);
        if (event.type != VisibilityNotify || event.xvisibility.window != m_watched)
            continue;
        const bool covered = event.xvisibility.state == VisibilityFullyObscured;
        if (covered != m_covered) {
            m_covered = covered;
            emit coveredChanged(covered);
        }
    }
}
