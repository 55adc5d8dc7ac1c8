#pragma once

#include "hookbackend.h"

// A hook back end for tests: they press keys and buttons and move the pointer through it.
class RecordingHookBackend : public HookBackend
{
    Q_OBJECT
public:
    explicit RecordingHookBackend(QObject *parent = nullptr);

    void setKeyboardEnabled(bool enabled) override;
    void setMouseEnabled(bool enabled) override;
    bool keyboardEnabled() const;
    bool mouseEnabled() const;

    // Each is reported only while its kind of event is enabled, as the X back end does.
    void key(unsigned short code, bool down);
    void click(unsigned int button);
    void move(int x, int y);

private:
    bool m_keyboard = false;
    bool m_mouse = false;
};
