#include "keypressevents.h"

#include "keydata.h"
#include "keymodelgroups.h"
#include "keyplacement.h"
#include "keypluginpictures.h"
#include "keypointer.h"
#include "ovpluginserver.h"
#include "utilities.h"

KeyPressEvents::KeyPressEvents(KeyData &data, KeyPlacement &placement, const KeyPluginPictures &pluginPictures,
                               const KeyPointer &pointer)
    : data(data), placement(placement), pluginPictures(pluginPictures), pointer(pointer)
{
}

void KeyPressEvents::keyDown()
{
    OVPluginServer::instance()->keyDown(data.actionUUID(), data.context(), placement.model(),
                                        placement.controller(), data.settings(-2), placement.column(), placement.row(),
                                        data.state(-2), data.hasItems(), placement.serialNumber());
}

void KeyPressEvents::keyUp()
{
    OVPluginServer::instance()->keyUp(data.actionUUID(), data.context(), placement.model(),
                                      placement.controller(), data.settings(-2), placement.column(), placement.row(),
                                      data.state(-2), data.hasItems(), placement.serialNumber());
}

void KeyPressEvents::dialDown()
{
    OVPluginServer::instance()->dialDown(data.actionUUID(), data.context(), placement.model(),
                                         placement.controller(), data.settings(-2), placement.column(), placement.row(),
                                         placement.serialNumber());
}

void KeyPressEvents::dialUp()
{
    OVPluginServer::instance()->dialUp(data.actionUUID(), data.context(), placement.model(),
                                       placement.controller(), data.settings(-2), placement.column(), placement.row(),
                                       placement.serialNumber());
}

void KeyPressEvents::dialRotate(int ticks, bool pressed)
{
    OVPluginServer::instance()->dialRotate(data.actionUUID(), data.context(), placement.model(),
                                           data.settings(-2), placement.column(), placement.row(), ticks, pressed,
                                           placement.serialNumber());
}

void KeyPressEvents::touchTap(int x, int y, int row, bool hold)
{
    OVPluginServer::instance()->TouchTap(data.actionUUID(), data.context(), placement.model(),
                                         placement.controller(), data.settings(-2), placement.column(), row, x, y,
                                         placement.serialNumber(), hold, QJsonObject());
}

void KeyPressEvents::deviceCoordinates(QPoint point, bool left)
{
    OVPluginServer::instance()->sendDeviceCoordinates(
        data.actionUUID(), data.context(), placement.model(), placement.controller(), data.settings(-2),
        placement.column(), placement.row(), data.state(-2), data.hasItems(), placement.serialNumber(), point, left);
}

void KeyPressEvents::cord(bool down)
{
    const QString model = placement.model();
    if (!KeyModelGroups::isFullScreen(model))
        return;
    // The key's centre on the model's 854 x 480 screen of five columns of 163 pixels.
    const QSize size = Utilities::getDeviceSize(model, placement.controller(), pluginPictures.motionGraphImage().size(),
                                                pointer.isListItem() ? 1 : 0);
    const int p = Utilities::mapToSoftwareLocation(QStringLiteral("Pestow"), placement.location());
    const int x = size.height() / 2 + ((p - 1) % 5) * 163 + 55;
    const int y = size.width() / 2 + ((p - 1) / 5) * 163 + 29;
    OVPluginServer *server = OVPluginServer::instance();
    if (down)
        server->keyDownCord(model, placement.controller(), data.settings(-2), x, y, QSize(854, 480), data.hasItems(),
                            placement.serialNumber());
    else
        server->keyUpCord(model, placement.controller(), data.settings(-2), x, y, QSize(854, 480), data.hasItems(),
                          placement.serialNumber());
}
