#pragma once

#include <QList>
#include <QObject>
#include <QStringList>

// Presses keys, key combinations, media keys and text on the computer. Key codes are those of the
// hotkey table; made per use, on any thread. Every call returns false, and logs why, when nothing
// could be pressed.
class SimulatedKeyboardEvent : public QObject
{
    Q_OBJECT
public:
    explicit SimulatedKeyboardEvent(QObject *parent = nullptr);

    // Presses the keys in order and releases them in reverse order; the flag says the overload
    // (false for codes, true for key names).
    bool implementSimulateKeyboardInput(const QList<unsigned short> &codes, bool byName = false);
    bool implementSimulateKeyboardInput(const QStringList &names, bool byName = true);

    bool sendKeyDown(unsigned short code);
    // A release of a code that is no key (the start-up's 255) sends nothing and readies the input
    // connection for the keys to come.
    bool sendKeyUp(unsigned short code);
    // All keys down, or all keys up, in the order given.
    bool sendKeysDown(const QList<unsigned short> &codes, bool all = true);
    bool sendKeysUp(const QList<unsigned short> &codes, bool all = true);
    // With isKeyCode a key of the table is pressed and released; otherwise code is a media key:
    // 173 mute, 174 softer, 175 louder, 176 next, 177 previous, 178 stop, 179 play/pause.
    bool sendKey(unsigned short code, bool isKeyCode);
    // Types the text character by character, whatever the keyboard layout.
    bool sendString(const QString &text);

private:
    bool sendCode(unsigned short code, bool press);
};
