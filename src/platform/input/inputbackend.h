#pragma once

#include <QPoint>
#include <QString>
#include <QtGlobal>

// The door to the machine's simulated keyboard and pointer: X on a desktop, a recorder in tests.
// Points are global screen coordinates; buttons are X pointer buttons (1 left, 2 middle, 3 right,
// 4/5 wheel up/down, 6/7 wheel left/right, 8/9 side buttons).
class InputBackend
{
public:
    virtual ~InputBackend();

    // Presses or releases the key that carries the keysym, whatever the shift state gives.
    virtual bool key(quint32 keysym, bool press) = 0;
    // Types the keysym as a character: with Shift when the keymap puts it on the shifted level.
    virtual bool typeKeysym(quint32 keysym) = 0;
    virtual bool moveTo(const QPoint &position) = 0;
    virtual bool button(int button, bool press) = 0;
    // Makes the connection to the machine's input ready before the first key; false when there is none.
    virtual bool prepare() = 0;

    // The back end every simulated-input object uses; X unless a test put another in place.
    static InputBackend &current();
    // Puts a back end in place (not owned); nullptr returns to X.
    static void setCurrent(InputBackend *backend);
    // The X name of a keysym ("eacute"), or its number in hex when X has no name for it.
    static QString keysymName(quint32 keysym);
};
