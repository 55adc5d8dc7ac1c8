/*
 * Feeds made-up key, button and pointer events into the HookBackend reporting, gated by two flags
 * that both start off.
 */
#include "recordinghookbackend.h"

RecordingHookBackend::RecordingHookBackend(QObject *parent)
    : HookBackend(parent)
{
}

void RecordingHookBackend::setKeyboardEnabled(bool enabled)
{
    m_keyboard = enabled;
    // While the keyboard is off, key() drops releases too, so the release of a key held now would
    // go unreported.
    if (!enabled)
        forgetHeldKeys();
}

void RecordingHookBackend::setMouseEnabled(bool enabled) { m_mouse = enabled; }
bool RecordingHookBackend::keyboardEnabled() const { return m_keyboard; }
bool RecordingHookBackend::mouseEnabled() const { return m_mouse; }

void RecordingHookBackend::key(unsigned short code, bool down)
{
    if (m_keyboard)
        reportKey(code, down);
}

void RecordingHookBackend::click(unsigned int button)
{
    if (m_mouse)
        emit buttonPressed(button);
}

void RecordingHookBackend::move(int x, int y)
{
    if (m_mouse)
        emit pointerMoved(x, y);
}
