#include "ovactioncanvaslabel.h"

#include "keyknob.h"
#include "keymodelgroups.h"
#include "keyplacement.h"
#include "keypluginpictures.h"
#include "keypress.h"
#include "ovdevice.h"
#include "ovpluginserver.h"
#include "utilities.h"

// Key press, release and click (keypress.cpp, the knob's in keyknob.cpp), and the plugin events of
// every action without a built-in row.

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

void OVActionCanvasLabel::keyDown()
{
    OVPluginServer::instance()->keyDown(getActionUUID(), getContext(), getCurrentDeviceUUID(), getController(),
                                        getSettings(-2), getColumn(), getRow(), getState(-2),
                                        !actionData.Actions.isEmpty(), m_placement->serialNumber());
}

void OVActionCanvasLabel::keyUp()
{
    OVPluginServer::instance()->keyUp(getActionUUID(), getContext(), getCurrentDeviceUUID(), getController(),
                                      getSettings(-2), getColumn(), getRow(), getState(-2),
                                      !actionData.Actions.isEmpty(), m_placement->serialNumber());
}

void OVActionCanvasLabel::dialDown()
{
    OVPluginServer::instance()->dialDown(getActionUUID(), getContext(), getCurrentDeviceUUID(), getController(),
                                         getSettings(-2), getColumn(), getRow(), m_placement->serialNumber());
}

void OVActionCanvasLabel::dialUp()
{
    OVPluginServer::instance()->dialUp(getActionUUID(), getContext(), getCurrentDeviceUUID(), getController(),
                                       getSettings(-2), getColumn(), getRow(), m_placement->serialNumber());
}

void OVActionCanvasLabel::dialRotate(int ticks, bool pressed)
{
    OVPluginServer::instance()->dialRotate(getActionUUID(), getContext(), getCurrentDeviceUUID(), getSettings(-2),
                                           getColumn(), getRow(), ticks, pressed, m_placement->serialNumber());
}

void OVActionCanvasLabel::TouchTap(int x, int y, int row, bool hold)
{
    OVPluginServer::instance()->TouchTap(getActionUUID(), getContext(), getCurrentDeviceUUID(), getController(),
                                         getSettings(-2), getColumn(), row, x, y, m_placement->serialNumber(), hold,
                                         QJsonObject());
}

void OVActionCanvasLabel::keyDownCord() { sendCordEvent(true); }

void OVActionCanvasLabel::keyUpCord() { sendCordEvent(false); }

// The keyDownCord or keyUpCord event of the three models with a touch screen.
void OVActionCanvasLabel::sendCordEvent(bool down)
{
    const QString model = getCurrentDeviceUUID();
    if (!KeyModelGroups::isFullScreen(model))
        return;
    // The key's centre on the model's 854 x 480 screen of five columns of 163 pixels.
    const QSize size = Utilities::getDeviceSize(model, getController(), getTmpMotionGraphImage().size(),
                                                isListItem() ? 1 : 0);
    const int p = Utilities::mapToSoftwareLocation(QStringLiteral("Pestow"), getLocation());
    const int x = size.height() / 2 + ((p - 1) % 5) * 163 + 55;
    const int y = size.width() / 2 + ((p - 1) / 5) * 163 + 29;
    OVPluginServer *server = OVPluginServer::instance();
    if (down)
        server->keyDownCord(model, getController(), getSettings(-2), x, y, QSize(854, 480),
                            !actionData.Actions.isEmpty(), m_placement->serialNumber());
    else
        server->keyUpCord(model, getController(), getSettings(-2), x, y, QSize(854, 480), !actionData.Actions.isEmpty(),
                          m_placement->serialNumber());
}

void OVActionCanvasLabel::sendDeviceCoordinates(QPoint point, bool left)
{
    OVPluginServer::instance()->sendDeviceCoordinates(
        getActionUUID(), getContext(), getCurrentDeviceUUID(), getController(), getSettings(-2), getColumn(), getRow(),
        getState(-2), !actionData.Actions.isEmpty(), m_placement->serialNumber(), point, left);
}

// Stops the hold repeat of a brightness or volume key.
void OVActionCanvasLabel::stopHoldRepeat() { m_press->stopHoldRepeat(); }
