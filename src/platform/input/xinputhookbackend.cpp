#include "xinputhookbackend.h"

#include "hotkeykeyvaluehandler.h"
#include "inputlog.h"

#include <QDebug>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

std::unique_ptr<XInputHookBackend> XInputHookBackend::open()
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return nullptr;
    int opcode = 0;
    int event = 0;
    int error = 0;
    int major = 2;
    int minor = 0;
    if (!XQueryExtension(display, "XInputExtension", &opcode, &event, &error)
        || XIQueryVersion(display, &major, &minor) != Success) {
        qCWarning(lcInput) << "Global hook: the X server has no XInput 2; keys and mouse are not watched";
        XCloseDisplay(display);
        return nullptr;
    }
    return std::unique_ptr<XInputHookBackend>(new XInputHookBackend(display, opcode));
}

XInputHookBackend::XInputHookBackend(Display *display, int opcode)
    : m_display(display)
    , m_opcode(opcode)
    , m_notifier(ConnectionNumber(display), QSocketNotifier::Read)
{
    connect(&m_notifier, &QSocketNotifier::activated, this, &XInputHookBackend::readEvents);
    XkbGetAutoRepeatRate(m_display, XkbUseCoreKbd, &m_repeatDelay, &m_repeatInterval);
    connect(&m_repeat, &QTimer::timeout, this, [this] {
        m_repeat.setInterval(static_cast<int>(m_repeatInterval));
        const unsigned short code = tableCode(m_repeatKeycode);
        if (code != HotkeyKeyValueHandler::NoKey)
            reportKey(code, true);
    });
}

XInputHookBackend::~XInputHookBackend()
{
    m_notifier.setEnabled(false);
    XCloseDisplay(m_display);
}

void XInputHookBackend::setKeyboardEnabled(bool enabled)
{
    if (m_keyboard == enabled)
        return;
    m_keyboard = enabled;
    if (!enabled) {
        m_repeat.stop();
        forgetHeldKeys();
    }
    select();
}

void XInputHookBackend::setMouseEnabled(bool enabled)
{
    if (m_mouse == enabled)
        return;
    m_mouse = enabled;
    m_lastX = m_lastY = -1;
    select();
}

// Selects the raw events asked for on the root window, for the master devices only, so that a
// key is reported once whichever keyboard typed it.
void XInputHookBackend::select()
{
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    if (m_keyboard) {
        XISetMask(bits, XI_RawKeyPress);
        XISetMask(bits, XI_RawKeyRelease);
    }
    if (m_mouse) {
        XISetMask(bits, XI_RawButtonPress);
        XISetMask(bits, XI_RawMotion);
    }
    XIEventMask mask;
    mask.deviceid = XIAllMasterDevices;
    mask.mask_len = sizeof bits;
    mask.mask = bits;
    XISelectEvents(m_display, DefaultRootWindow(m_display), &mask, 1);
    XFlush(m_display);
}

void XInputHookBackend::readEvents()
{
    while (XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
        XGenericEventCookie *cookie = &event.xcookie;
        if (cookie->type != GenericEvent || cookie->extension != m_opcode || !XGetEventData(m_display, cookie))
            continue;
        const auto *raw = static_cast<const XIRawEvent *>(cookie->data);
        switch (cookie->evtype) {
        case XI_RawKeyPress:
        case XI_RawKeyRelease:
            if (m_keyboard)
                onKey(static_cast<unsigned int>(raw->detail), cookie->evtype == XI_RawKeyPress);
            break;
        case XI_RawButtonPress:
            // Buttons 4 to 7 are wheel steps, not presses. A warped pointer makes no motion events,
            // so the position is brought up to date first.
            if (m_mouse && (raw->detail < 4 || raw->detail > 7)) {
                reportPointer();
                emit buttonPressed(static_cast<unsigned int>(raw->detail));
            }
            break;
        case XI_RawMotion:
            if (m_mouse)
                reportPointer();
            break;
        default:
            break;
        }
        XFreeEventData(m_display, cookie);
    }
}

// The hotkey-table code of an X key code through its keysym: the unshifted one first, the
// shifted one for keys such as the keypad digits, whose unshifted keysym is a movement key.
unsigned short XInputHookBackend::tableCode(unsigned int keycode) const
{
    const HotkeyKeyValueHandler &table = *HotkeyKeyValueHandler::instance();
    for (int level = 0; level < 2; ++level) {
        const KeySym keysym = XkbKeycodeToKeysym(m_display, static_cast<KeyCode>(keycode), 0, level);
        const unsigned short code = table.codeForKeysym(static_cast<quint32>(keysym));
        if (code != HotkeyKeyValueHandler::NoKey)
            return code;
    }
    return HotkeyKeyValueHandler::NoKey;
}

void XInputHookBackend::onKey(unsigned int keycode, bool down)
{
    const unsigned short code = tableCode(keycode);
    if (down && serverRepeats(keycode)) {
        m_repeatKeycode = keycode;
        m_repeat.start(static_cast<int>(m_repeatDelay));
    } else if (!down && keycode == m_repeatKeycode) {
        m_repeat.stop();
    }
    if (code != HotkeyKeyValueHandler::NoKey)
        reportKey(code, down);
}

void XInputHookBackend::reportPointer()
{
    Window root = 0;
    Window child = 0;
    int x = 0;
    int y = 0;
    int windowX = 0;
    int windowY = 0;
    unsigned int buttons = 0;
    if (!XQueryPointer(m_display, DefaultRootWindow(m_display), &root, &child, &x, &y, &windowX, &windowY, &buttons)
        || (x == m_lastX && y == m_lastY))
        return;
    m_lastX = x;
    m_lastY = y;
    emit pointerMoved(x, y);
}

// Whether the server repeats the key while it is held (global auto-repeat on and on for the key).
bool XInputHookBackend::serverRepeats(unsigned int keycode) const
{
    XKeyboardState state;
    XGetKeyboardControl(m_display, &state);
    return state.global_auto_repeat == AutoRepeatModeOn && keycode < 256
           && (state.auto_repeats[keycode / 8] & (1 << (keycode % 8))) != 0;
}
