/*
 * Translates button and wheel indexes into X pointer buttons and sends them, with any pointer
 * move, to the current InputBackend. Wheel turns are button clicks too, because X reports
 * scrolling as buttons 4 to 7. A sequence stops at the first step the back end refuses.
 */
#include "simulatedmouseevent.h"

#include "inputbackend.h"
#include "inputlog.h"

#include <QDebug>
#include <QPoint>

namespace {
// A stored wheel amount is clicks; more than this in one call is cut so a bad value cannot hang.
constexpr int kMaxWheelClicks = 1000;
} // namespace

SimulatedMouseEvent::SimulatedMouseEvent(QObject *parent)
    : QObject(parent)
{
}

int SimulatedMouseEvent::xButton(int button)
{
    // X knows one wheel button, the middle one.
    static const int buttons[] = {1, 3, 2, 2, 8, 9};
    // Zero can stand for an unknown index because X numbers its buttons from 1.
    return button >= 0 && button < 6 ? buttons[button] : 0;
}

bool SimulatedMouseEvent::simulateMouseClick(int button, int x, int y, bool press, bool release, bool)
{
    const int xbutton = xButton(button);
    if (!xbutton) {
        qCWarning(lcInput) << "Simulated mouse: unknown button" << button;
        return false;
    }
    InputBackend &input = InputBackend::current();
    if (!input.moveTo(QPoint(x, y)))
        return false;
    // With both flags false only the pointer moves; with one of them, a press and its release can
    // come from separate calls.
    if (press && !input.button(xbutton, true))
        return false;
    return !release || input.button(xbutton, false);
}

bool SimulatedMouseEvent::simulateMouseDoubleClick(int button, int x, int y, bool)
{
    return simulateMouseClick(button, x, y, true, true) && simulateMouseClick(button, x, y, true, true);
}

bool SimulatedMouseEvent::simulateMouseMove(int x, int y, bool)
{
    return InputBackend::current().moveTo(QPoint(x, y));
}

bool SimulatedMouseEvent::simulateMouseWheelMovement(int wheel, int amount)
{
    int xbutton = 0;
    // The sign picks the direction: wheel 2 with amount -3 gives three clicks of button 5. An
    // amount of 0 sends nothing and still returns true.
    if (wheel == 2)
        xbutton = amount > 0 ? 4 : 5;
    else if (wheel == 3)
        xbutton = amount > 0 ? 6 : 7;
    if (!xbutton) {
        qCWarning(lcInput) << "Simulated mouse: unknown wheel" << wheel;
        return false;
    }
    const int clicks = std::min(std::abs(amount), kMaxWheelClicks);
    InputBackend &input = InputBackend::current();
    for (int i = 0; i < clicks; ++i) {
        if (!input.button(xbutton, true) || !input.button(xbutton, false))
            return false;
    }
    return true;
}
