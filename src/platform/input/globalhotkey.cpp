#include "globalhotkey.h"

#include "inputlog.h"

#include <QDebug>
#include <QKeySequence>
#include <QSocketNotifier>

#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {
// Set while a grab is checked: the X server refused it (another program holds the key).
bool grabRefused = false;

int recordError(Display *, XErrorEvent *error)
{
    if (error->error_code == BadAccess)
        grabRefused = true;
    return 0;
}

// The keysym of a Qt key, for the keys a hot key is made of.
KeySym keySymOf(int key)
{
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return KeySym(QChar(char16_t(key)).toLower().unicode());
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
        return XK_F1 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Space:
        return XK_space;
    case Qt::Key_Return:
        return XK_Return;
    case Qt::Key_Escape:
        return XK_Escape;
    case Qt::Key_Tab:
        return XK_Tab;
    default:
        return NoSymbol;
    }
}

unsigned int modifiersOf(Qt::KeyboardModifiers modifiers)
{
    unsigned int mask = 0;
    if (modifiers & Qt::ControlModifier)
        mask |= ControlMask;
    if (modifiers & Qt::ShiftModifier)
        mask |= ShiftMask;
    if (modifiers & Qt::AltModifier)
        mask |= Mod1Mask;
    if (modifiers & Qt::MetaModifier)
        mask |= Mod4Mask;
    return mask;
}

// Num Lock and Caps Lock do not change the hot key.
const unsigned int lockCombinations[] = {0, LockMask, Mod2Mask, LockMask | Mod2Mask};
}

struct GlobalHotKey::X11Grab
{
    Display *display = nullptr;
    Window root = 0;
    int keycode = 0;
    unsigned int modifiers = 0;
    std::unique_ptr<QSocketNotifier> notifier;
};

GlobalHotKey::GlobalHotKey(QObject *parent)
    : QObject(parent)
{
}

GlobalHotKey::~GlobalHotKey()
{
    release();
}

void GlobalHotKey::release()
{
    if (!m_grab)
        return;
    if (m_grab->keycode != 0) {
        for (unsigned int locks : lockCombinations)
            XUngrabKey(m_grab->display, m_grab->keycode, m_grab->modifiers | locks, m_grab->root);
    }
    m_grab->notifier.reset();
    XCloseDisplay(m_grab->display);
    m_grab.reset();
}

bool GlobalHotKey::setShortcut(const QString &shortcut)
{
    release();
    m_shortcut = shortcut;
    const QKeySequence sequence(shortcut, QKeySequence::PortableText);
    if (sequence.isEmpty()) {
        qCWarning(lcInput) << "Hot key" << shortcut << "is not a key combination";
        return false;
    }
    const QKeyCombination combination = sequence[0];
    const KeySym symbol = keySymOf(combination.key());
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        qCWarning(lcInput) << "Hot key" << shortcut << "not grabbed: no X display";
        return false;
    }
    auto grab = std::make_unique<X11Grab>();
    grab->display = display;
    grab->root = DefaultRootWindow(display);
    grab->keycode = symbol == NoSymbol ? 0 : XKeysymToKeycode(display, symbol);
    grab->modifiers = modifiersOf(combination.keyboardModifiers());
    if (grab->keycode == 0) {
        qCWarning(lcInput) << "Hot key" << shortcut << "has no key on this keyboard";
        XCloseDisplay(display);
        return false;
    }
    grabRefused = false;
    XErrorHandler previous = XSetErrorHandler(recordError);
    for (unsigned int locks : lockCombinations)
        XGrabKey(display, grab->keycode, grab->modifiers | locks, grab->root, False, GrabModeAsync, GrabModeAsync);
    XSync(display, False);
    XSetErrorHandler(previous);
    if (grabRefused) {
        qCWarning(lcInput) << "Hot key" << shortcut << "not grabbed: another program holds it";
        grab->keycode = 0;
        XCloseDisplay(display);
        return false;
    }
    grab->notifier = std::make_unique<QSocketNotifier>(ConnectionNumber(display), QSocketNotifier::Read);
    connect(grab->notifier.get(), &QSocketNotifier::activated, this, &GlobalHotKey::readEvents);
    m_grab = std::move(grab);
    return true;
}

void GlobalHotKey::readEvents()
{
    if (!m_grab)
        return;
    bool pressed = false;
    while (XPending(m_grab->display) > 0) {
        XEvent event;
        XNextEvent(m_grab->display, &event);
        if (event.type == KeyPress && int(event.xkey.keycode) == m_grab->keycode
            && (event.xkey.state & ~(LockMask | Mod2Mask)) == m_grab->modifiers)
            pressed = true;
    }
    if (pressed)
        emit activated();
}
