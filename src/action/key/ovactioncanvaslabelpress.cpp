#include "ovactioncanvaslabel.h"

#include "keyknob.h"
#include "keypressevents.h"
#include "keypluginpictures.h"
#include "keypress.h"

// Key press, release and click (keypress.cpp, the knob in keyknob.cpp), and the plugin events of
// every action without a built-in row (keypressevents.cpp).

void OVActionCanvasLabel::performActionKeyDown() { m_press->press(); }

void OVActionCanvasLabel::performActionKeyUp() { m_press->release(); }

void OVActionCanvasLabel::performAction(bool press, bool release, int delayMs, QString identifier, int itemIndex)
{
    m_press->click(press, release, delayMs, identifier, itemIndex);
}

void OVActionCanvasLabel::performActionKnob(KnobActionType type, bool pressed, QString actionUUID)
{
    if (m_pluginPictures->knobLabelIsMask() || !m_press->knobMayRun())
        return;
    m_knob->take(type, pressed, actionUUID);
}

bool OVActionCanvasLabel::GetIsOnKeyDown() const { return m_press->isKeyDown(); }

void OVActionCanvasLabel::keyDown() { m_pressEvents->keyDown(); }

void OVActionCanvasLabel::keyUp() { m_pressEvents->keyUp(); }

void OVActionCanvasLabel::dialDown() { m_pressEvents->dialDown(); }

void OVActionCanvasLabel::dialUp() { m_pressEvents->dialUp(); }

void OVActionCanvasLabel::dialRotate(int ticks, bool pressed) { m_pressEvents->dialRotate(ticks, pressed); }

void OVActionCanvasLabel::TouchTap(int x, int y, int row, bool hold) { m_pressEvents->touchTap(x, y, row, hold); }

void OVActionCanvasLabel::keyDownCord() { m_pressEvents->cord(true); }

void OVActionCanvasLabel::keyUpCord() { m_pressEvents->cord(false); }

void OVActionCanvasLabel::sendCordEvent(bool down) { m_pressEvents->cord(down); }

void OVActionCanvasLabel::sendDeviceCoordinates(QPoint point, bool left) { m_pressEvents->deviceCoordinates(point, left); }

// Stops the hold repeat of a brightness or volume key.
void OVActionCanvasLabel::stopHoldRepeat() { m_press->stopHoldRepeat(); }
