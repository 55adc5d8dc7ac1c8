#include "xtestinputbackend.h"

#include "inputlog.h"

#include <QDebug>
#include <QMutexLocker>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <atomic>

namespace {

// Keysyms that can sit on borrowed key codes at one time; the oldest is given back first.
constexpr int kMaxBorrowed = 16;

std::atomic<bool> g_xFailed{false};

int logXError(Display *display, XErrorEvent *event)
{
    char text[256] = {};
    XGetErrorText(display, event->error_code, text, sizeof text);
    qCWarning(lcInput) << "Simulated input: the X server refused request" << event->request_code << "-" << text;
    g_xFailed = true;
    return 0;
}

// Catches the X errors of one step instead of the default handler, which ends the process.
class ErrorTrap
{
public:
    explicit ErrorTrap(Display *display)
        : m_display(display)
        , m_previous(XSetErrorHandler(logXError))
    {
        g_xFailed = false;
    }

    ~ErrorTrap() { XSetErrorHandler(m_previous); }

    // Waits until the server has handled every request; false when it refused one.
    bool succeeded()
    {
        XSync(m_display, False);
        return !g_xFailed;
    }

private:
    Display *m_display;
    XErrorHandler m_previous;
};

// The core keyboard mapping: perCode keysyms for each key code from minCode to maxCode.
class KeyboardMapping
{
public:
    explicit KeyboardMapping(Display *display)
    {
        XDisplayKeycodes(display, &m_minCode, &m_maxCode);
        m_map = XGetKeyboardMapping(display, KeyCode(m_minCode), m_maxCode - m_minCode + 1, &m_perCode);
    }
    ~KeyboardMapping()
    {
        if (m_map)
            XFree(m_map);
    }
    KeyboardMapping(const KeyboardMapping &) = delete;
    KeyboardMapping &operator=(const KeyboardMapping &) = delete;

    int minCode() const { return m_map ? m_minCode : 0; }
    int maxCode() const { return m_map ? m_maxCode : -1; }
    int levels() const { return m_perCode; }
    KeySym at(int code, int level) const { return m_map[(code - m_minCode) * m_perCode + level]; }

private:
    int m_minCode = 0;
    int m_maxCode = 0;
    int m_perCode = 0;
    KeySym *m_map = nullptr;
};

} // namespace

XTestInputBackend::XTestInputBackend(const QByteArray &displayName)
    : m_displayName(displayName)
{
}

XTestInputBackend::~XTestInputBackend()
{
    if (!m_display)
        return;
    ErrorTrap trap(m_display);
    for (const Borrowed &borrowed : std::as_const(m_borrowed)) {
        KeySym none[2] = {NoSymbol, NoSymbol};
        XChangeKeyboardMapping(m_display, int(borrowed.keycode), 2, none, 1);
    }
    trap.succeeded();
    XCloseDisplay(m_display);
}

bool XTestInputBackend::open()
{
    if (m_display)
        return true;
    const char *name = m_displayName.isEmpty() ? nullptr : m_displayName.constData();
    Display *display = XOpenDisplay(name);
    if (!display) {
        qCWarning(lcInput) << "Simulated input: cannot open the X display"
                   << (name ? name : qgetenv("DISPLAY").constData()) << "- no input is sent";
        return false;
    }
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor)) {
        qCWarning(lcInput) << "Simulated input: the X server has no XTEST extension - no input is sent";
        XCloseDisplay(display);
        return false;
    }
    m_display = display;
    return true;
}

XTestInputBackend::KeyPlace XTestInputBackend::place(quint32 keysym)
{
    {
        const KeyboardMapping mapping(m_display);
        const int levels = std::min(mapping.levels(), 2);
        for (int code = mapping.minCode(); code <= mapping.maxCode(); ++code) {
            for (int level = 0; level < levels; ++level) {
                if (mapping.at(code, level) == keysym)
                    return {unsigned(code), level == 1};
            }
        }
    }
    return {borrowSpareKeycode(keysym), false};
}

unsigned int XTestInputBackend::borrowSpareKeycode(quint32 keysym)
{
    unsigned int keycode = 0;
    if (m_borrowed.size() >= kMaxBorrowed) {
        keycode = m_borrowed.takeFirst().keycode;
    } else {
        const KeyboardMapping mapping(m_display);
        for (int code = mapping.maxCode(); code >= mapping.minCode() && !keycode; --code) {
            bool empty = true;
            for (int level = 0; level < mapping.levels() && empty; ++level)
                empty = mapping.at(code, level) == NoSymbol;
            if (empty)
                keycode = unsigned(code);
        }
    }
    if (!keycode) {
        qCWarning(lcInput) << "Simulated input: no spare X key code for" << InputBackend::keysymName(keysym);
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

bool XTestInputBackend::prepare()
{
    QMutexLocker lock(&m_mutex);
    return open();
}

bool XTestInputBackend::key(quint32 keysym, bool press)
{
    QMutexLocker lock(&m_mutex);
    if (!open())
        return false;
    ErrorTrap trap(m_display);
    const KeyPlace where = place(keysym);
    if (!where.keycode)
        return false;
    sendKey(where.keycode, press);
    return trap.succeeded();
}

bool XTestInputBackend::typeKeysym(quint32 keysym)
{
    QMutexLocker lock(&m_mutex);
    if (!open())
        return false;
    ErrorTrap trap(m_display);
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
    return trap.succeeded();
}

bool XTestInputBackend::moveTo(const QPoint &position)
{
    QMutexLocker lock(&m_mutex);
    if (!open())
        return false;
    ErrorTrap trap(m_display);
    XTestFakeMotionEvent(m_display, -1, position.x(), position.y(), CurrentTime);
    return trap.succeeded();
}

bool XTestInputBackend::button(int button, bool press)
{
    QMutexLocker lock(&m_mutex);
    if (!open())
        return false;
    ErrorTrap trap(m_display);
    XTestFakeButtonEvent(m_display, unsigned(button), press ? True : False, CurrentTime);
    return trap.succeeded();
}
