#pragma once

#include "hookbackend.h"

#include <QSocketNotifier>
#include <QTimer>

#include <memory>

typedef struct _XDisplay Display;

// Global key and mouse events from XInput2 raw events on the root window of its own display
// connection: listen-only, nothing is grabbed; the pointer position by a pointer query. Raw events
// carry no repeats: a held key repeats at the server's auto-repeat delay and rate, as the server
// repeats it to the focused window.
class XInputHookBackend : public HookBackend
{
    Q_OBJECT
public:
    // A back end on $DISPLAY; null without an X server with XInput 2.
    static std::unique_ptr<XInputHookBackend> open();
    ~XInputHookBackend() override;

    void setKeyboardEnabled(bool enabled) override;
    void setMouseEnabled(bool enabled) override;

private:
    XInputHookBackend(Display *display, int opcode);
    void select();
    void readEvents();
    unsigned short tableCode(unsigned int keycode) const;
    void onKey(unsigned int keycode, bool down);
    void reportPointer();
    bool serverRepeats(unsigned int keycode) const;

    Display *m_display;
    int m_opcode;
    bool m_keyboard = false;
    bool m_mouse = false;
    int m_lastX = -1;
    int m_lastY = -1;
    unsigned int m_repeatDelay = 660;
    unsigned int m_repeatInterval = 40;
    unsigned int m_repeatKeycode = 0;
    QTimer m_repeat;
    QSocketNotifier m_notifier;
};
