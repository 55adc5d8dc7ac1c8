/*
 * Turns the steps of a left-button drag into pointer moves and button changes on the current
 * InputBackend.
 */
#include "quartzmouse.h"

#include "inputbackend.h"
#include "inputlog.h"

#include <QDebug>

bool QuartzMouse::press(const QPoint &position)
{
    return postEvent(LeftMouseDown, position);
}

bool QuartzMouse::release(const QPoint &position)
{
    return postEvent(LeftMouseUp, position);
}

bool QuartzMouse::move(const QPoint &position)
{
    return postEvent(LeftMouseDragged, position);
}

bool QuartzMouse::postEvent(int type, const QPoint &position)
{
    if (type != LeftMouseDown && type != LeftMouseUp && type != LeftMouseDragged) {
        qCWarning(lcInput) << "Simulated mouse: unknown drag event" << type;
        return false;
    }
    InputBackend &input = InputBackend::current();
    // A failed move ends the event here, so the button does not change at the old position.
    if (!input.moveTo(position))
        return false;
    // A drag step is complete once the pointer has moved.
    return type == LeftMouseDragged || input.button(1, type == LeftMouseDown);
}
