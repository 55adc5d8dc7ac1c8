#pragma once

#include <QPoint>

// Left-button drag steps for the mouse action, at global screen points on any screen.
class QuartzMouse
{
public:
    enum EventType { LeftMouseDown = 1, LeftMouseUp = 2, LeftMouseDragged = 6 };

    static bool press(const QPoint &position);
    static bool release(const QPoint &position);
    static bool move(const QPoint &position);
    // Moves to the position, then presses or releases the left button for a down or an up.
    static bool postEvent(int type, const QPoint &position);
};
