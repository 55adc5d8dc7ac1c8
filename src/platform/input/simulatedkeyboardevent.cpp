/*
 * Turns key codes, key names and text into keysyms for the current InputBackend. Names are
 * resolved to codes, and codes get their keysym in sendCode() from the hotkey table, while text
 * skips that table and uses characterKeysym(). Media codes go to TouchBarControl or MediaBackend
 * instead.
 */
#include "simulatedkeyboardevent.h"

#include "hotkeykeyvaluehandler.h"
#include "inputbackend.h"
#include "inputlog.h"
#include "mediabackend.h"
#include "touchbarcontrol.h"

#include <QDebug>

#include <X11/keysym.h>

namespace {

// The keysym that types a character: Latin-1 keysyms are the code point, every other character
// has the Unicode keysym range; 0 for control characters that type nothing.
quint32 characterKeysym(char32_t character)
{
    // These three lie below 0x20, so they must be picked out before the range test drops control
    // characters.
    switch (character) {
    case '\n':
        return XK_Return;
    case '\t':
        return XK_Tab;
    case '\b':
        return XK_BackSpace;
    default:
        break;
    }
    if (character < 0x20 || (character >= 0x7F && character < 0xA0))
        return 0;
    if (character <= 0xFF)
        return quint32(character);
    // U+20AC, the euro sign, becomes 0x010020AC, while U+00E9 has already returned as 0xE9.
    return 0x01000000 | quint32(character);
}

} // namespace

SimulatedKeyboardEvent::SimulatedKeyboardEvent(QObject *parent)
    : QObject(parent)
{
}

bool SimulatedKeyboardEvent::sendCode(unsigned short code, bool press)
{
    const quint32 keysym = HotkeyKeyValueHandler::instance()->keysym(code);
    if (!keysym) {
        qCWarning(lcInput) << "Simulated keyboard: key code" << code << "has no key on this system";
        return false;
    }
    return InputBackend::current().key(keysym, press);
}

bool SimulatedKeyboardEvent::implementSimulateKeyboardInput(const QList<unsigned short> &codes, bool)
{
    // Stops at the first key that fails, and releases only what went down.
    qsizetype pressed = 0;
    // The count grows only after a successful press. If the third of three keys fails, pressed is
    // 2 and the loop below releases indexes 1 and 0.
    while (pressed < codes.size() && sendCode(codes.at(pressed), true))
        ++pressed;
    bool released = true;
    for (qsizetype i = pressed - 1; i >= 0; --i)
        released = sendCode(codes.at(i), false) && released;
    // An empty list counts as a failure, since nothing was pressed.
    return !codes.isEmpty() && pressed == codes.size() && released;
}

bool SimulatedKeyboardEvent::implementSimulateKeyboardInput(const QStringList &names, bool)
{
    QList<unsigned short> codes;
    // All names are resolved before the first press, so an unknown name at the end leaves no key
    // touched.
    for (const QString &name : names) {
        const unsigned short code = HotkeyKeyValueHandler::instance()->getValue_Show(name);
        if (code == HotkeyKeyValueHandler::NoKey) {
            qCWarning(lcInput) << "Simulated keyboard: unknown key name" << name;
            return false;
        }
        codes.append(code);
    }
    return implementSimulateKeyboardInput(codes, false);
}

bool SimulatedKeyboardEvent::sendKeyDown(unsigned short code)
{
    return sendCode(code, true);
}

bool SimulatedKeyboardEvent::sendKeyUp(unsigned short code)
{
    // Checked before sendCode(), which would log a warning and return false for a code without a
    // keysym.
    if (!HotkeyKeyValueHandler::instance()->keysym(code))
        return InputBackend::current().prepare();
    return sendCode(code, false);
}

bool SimulatedKeyboardEvent::sendKeysDown(const QList<unsigned short> &codes, bool)
{
    bool ok = true;
    // Goes on after a failure and releases nothing, so the keys that did go down stay down until
    // the caller sends them up.
    for (unsigned short code : codes)
        ok = sendCode(code, true) && ok;
    return ok;
}

bool SimulatedKeyboardEvent::sendKeysUp(const QList<unsigned short> &codes, bool)
{
    bool ok = true;
    for (unsigned short code : codes)
        ok = sendCode(code, false) && ok;
    return ok;
}

bool SimulatedKeyboardEvent::sendKey(unsigned short code, bool isKeyCode)
{
    if (isKeyCode)
        return implementSimulateKeyboardInput(QList<unsigned short>{code}, false);
    switch (code) {
    case 173:
        return TouchBarControl::mute();
    case 174:
        return TouchBarControl::volumeDown();
    case 175:
        return TouchBarControl::volumeUp();
    case 176:
        return TouchBarControl::nextTrack();
    case 177:
        return TouchBarControl::previousTrack();
    case 178:
        return MediaBackend::current().send(MediaCommand::Stop);
    case 179:
        return TouchBarControl::playpause();
    default:
        qCWarning(lcInput) << "Simulated keyboard: unknown media key" << code;
        return false;
    }
}

bool SimulatedKeyboardEvent::sendString(const QString &text)
{
    // UCS-4 gives one whole code point per step, so a character stored as two UTF-16 units is
    // typed as a single keysym.
    for (char32_t character : text.toUcs4()) {
        const quint32 keysym = characterKeysym(character);
        // A character without a keysym is skipped and does not count as a failure. A failing back
        // end stops the text, with the characters before it already entered.
        if (keysym && !InputBackend::current().typeKeysym(keysym))
            return false;
    }
    return true;
}
