#include "keypressevents.h"

#include "keydata.h"
#include "keymodelgroups.h"
#include "ovactioncanvaslabel.h"
#include "ovpluginserver.h"
#include "utilities.h"

KeyPressEvents::KeyPressEvents(OVActionCanvasLabel &key, KeyData &data) : key(key), data(data) {}

void KeyPressEvents::keyDown()
{
    OVPluginServer::instance()->keyDown(key.getActionUUID(), key.getContext(), key.getCurrentDeviceUUID(),
                                        key.getController(), key.getSettings(-2), key.getColumn(), key.getRow(),
                                        key.getState(-2), data.hasItems(), key.getThisSerialNumber());
}

void KeyPressEvents::keyUp()
{
    OVPluginServer::instance()->keyUp(key.getActionUUID(), key.getContext(), key.getCurrentDeviceUUID(),
                                      key.getController(), key.getSettings(-2), key.getColumn(), key.getRow(),
                                      key.getState(-2), data.hasItems(), key.getThisSerialNumber());
}

void KeyPressEvents::dialDown()
{
    OVPluginServer::instance()->dialDown(key.getActionUUID(), key.getContext(), key.getCurrentDeviceUUID(),
                                         key.getController(), key.getSettings(-2), key.getColumn(), key.getRow(),
                                         key.getThisSerialNumber());
}

void KeyPressEvents::dialUp()
{
    OVPluginServer::instance()->dialUp(key.getActionUUID(), key.getContext(), key.getCurrentDeviceUUID(),
                                       key.getController(), key.getSettings(-2), key.getColumn(), key.getRow(),
                                       key.getThisSerialNumber());
}

void KeyPressEvents::dialRotate(int ticks, bool pressed)
{
    OVPluginServer::instance()->dialRotate(key.getActionUUID(), key.getContext(), key.getCurrentDeviceUUID(),
                                           key.getSettings(-2), key.getColumn(), key.getRow(), ticks, pressed,
                                           key.getThisSerialNumber());
}

void KeyPressEvents::touchTap(int x, int y, int row, bool hold)
{
    OVPluginServer::instance()->TouchTap(key.getActionUUID(), key.getContext(), key.getCurrentDeviceUUID(),
                                         key.getController(), key.getSettings(-2), key.getColumn(), row, x, y,
                                         key.getThisSerialNumber(), hold, QJsonObject());
}

void KeyPressEvents::deviceCoordinates(QPoint point, bool left)
{
    OVPluginServer::instance()->sendDeviceCoordinates(
        key.getActionUUID(), key.getContext(), key.getCurrentDeviceUUID(), key.getController(), key.getSettings(-2),
        key.getColumn(), key.getRow(), key.getState(-2), data.hasItems(), key.getThisSerialNumber(), point, left);
}

void KeyPressEvents::cord(bool down)
{
    const QString model = key.getCurrentDeviceUUID();
    if (!KeyModelGroups::isFullScreen(model))
        return;
    // The key's centre on the model's 854 x 480 screen of five columns of 163 pixels.
    const QSize size = Utilities::getDeviceSize(model, key.getController(), key.getTmpMotionGraphImage().size(),
                                                key.isListItem() ? 1 : 0);
    const int p = Utilities::mapToSoftwareLocation(QStringLiteral("Pestow"), key.getLocation());
    const int x = size.height() / 2 + ((p - 1) % 5) * 163 + 55;
    const int y = size.width() / 2 + ((p - 1) / 5) * 163 + 29;
    OVPluginServer *server = OVPluginServer::instance();
    if (down)
        server->keyDownCord(model, key.getController(), key.getSettings(-2), x, y, QSize(854, 480), data.hasItems(),
                            key.getThisSerialNumber());
    else
        server->keyUpCord(model, key.getController(), key.getSettings(-2), x, y, QSize(854, 480), data.hasItems(),
                          key.getThisSerialNumber());
}
