#include "xtestinputbackend.h"

#include <QDebug>
#include <QMutexLocker>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

// Keysyms that can sit on borrowed key codes at one time; the oldest is given back first.
constexpr int kMaxBorrowed = 16;

int logXError(Display *display, XErrorEvent *event)
{
    char text[256] = {};
    XGetErrorText(display, event->error_code, text, sizeof text);
    qWarning() << "Simulated input: X error" << text << "in request" << event->request_code;
    return 0;
}


} // namespace

XTestInputBackend::XTestInputBackend(const QByteArray &displayName)
    : m_displayName(displayName)
{
}

XTestInputBackend::~XTestInputBackend()
{
    if (!m_display)
        return;
    for (const Borrowed &borrowed : std::as_const(m_borrowed)) {
        KeySym none[2] = {NoSymbol, NoSymbol};
        XChangeKeyboardMapping(m_display, int(borrowed.keycode), 2, none, 1);
    }
    XCloseDisplay(m_display);
}

bool XTestInputBackend::open()
{
    if (m_display)
        return true;
    const char *name = m_displayName.isEmpty() ? nullptr : m_displayName.constData();
    Display *display = XOpenDisplay(name);
    if (!display) {
        qWarning() << "Simulated input: cannot open the X display"
                   << (name ? name : qgetenv("DISPLAY").constData()) << "- no input is sent";
        return false;
    }
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor)) {
        qWarning() << "Simulated input: the X server has no XTEST extension - no input is sent";
        XCloseDisplay(display);
        return false;
    }
    XSetErrorHandler(logXError);
    m_display = display;
    return true;
}

XTestInputBackend::KeyPlace XTestInputBackend::place(quint32 keysym)
{
    int minCode = 0, maxCode = 0, perCode = 0;
    XDisplayKeycodes(m_display, &minCode, &maxCode);
    KeySym *map = XGetKeyboardMapping(m_display, KeyCode(minCode), maxCode - minCode + 1, &perCode);
    KeyPlace found;
    if (map) {
        const int levels = std::min(perCode, 2);
        for (int code = minCode; code <= maxCode && !found.keycode; ++code) {
            for (int level = 0; level < levels; ++level) {
                if (map[(code - minCode) * perCode + level] == keysym) {
                    found = {unsigned(code), level == 1};
                    break;
                }
            }
        }
        XFree(map);
    }
    if (!found.keycode)
        found.keycode = borrowSpareKeycode(keysym);
    return found;
}

unsigned int XTestInputBackend::borrowSpareKeycode(quint32 keysym)
{
    unsigned int keycode = 0;
    if (m_borrowed.size() >= kMaxBorrowed) {
        keycode = m_borrowed.takeFirst().keycode;
    } else {
        int minCode = 0, maxCode = 0, perCode = 0;
        XDisplayKeycodes(m_display, &minCode, &maxCode);
        KeySym *map = XGetKeyboardMapping(m_display, KeyCode(minCode), maxCode - minCode + 1, &perCode);
        if (!map)
            return 0;
        for (int code = maxCode; code >= minCode && !keycode; --code) {
            bool empty = true;
            for (int level = 0; level < perCode && empty; ++level)
                empty = map[(code - minCode) * perCode + level] == NoSymbol;
            if (empty)
                keycode = unsigned(code);
        }
        XFree(map);
    }
    if (!keycode) {
        qWarning() << "Simulated input: no spare X key code for" << InputBackend::keysymName(keysym);
        return 0;
    }
    KeySym syms[2] = {keysym, keysym};
    XChangeKeyboardMapping(m_display, int(keycode), 2, syms, 1);
    XSync(m_display, False);
    m_borrowed.append({keysym, keycode});
    return keycode;
}

void XTestInputBackend::sendKey(unsigned int keycode, bool press)
{
    XTestFakeKeyEvent(m_display, keycode, press ? True : False, CurrentTime);
}

bool XTestInputBackend::key(quint32 keysym, bool press)
{
    QMutexLocker lock(&m_mutex);
    if (!open())
        return false;
    const KeyPlace where = place(keysym);
    if (!where.keycode)
        return false;
    sendKey(where.keycode, press);
    XSync(m_display, False);
    return true;
}

bool XTestInputBackend::typeKeysym(quint32 keysym)
{
    QMutexLocker lock(&m_mutex);
    if (!open())
        return false;
    const KeyPlace where = place(keysym);
    if (!where.keycode)
        return false;
    KeyPlace shift;
    if (where.shifted) {
        shift = place(XK_Shift_L);
        if (!shift.keycode)
            return false;
        sendKey(shift.keycode, true);
    }
    sendKey(where.keycode, true);
    sendKey(where.keycode, false);
    if (where.shifted)
        sendKey(shift.keycode, false);
    XSync(m_display, False);
    return true;
}

bool XTestInputBackend::moveTo(const QPoint &position)
{
    QMutexLocker lock(&m_mutex);
    if (!open())
        return false;
    XTestFakeMotionEvent(m_display, -1, position.x(), position.y(), CurrentTime);
    XSync(m_display, False);
    return true;
}

bool XTestInputBackend::button(int button, bool press)
{
    QMutexLocker lock(&m_mutex);
    if (!open())
        return false;
    XTestFakeButtonEvent(m_display, unsigned(button), press ? True : False, CurrentTime);
    XSync(m_display, False);
    return true;
}
