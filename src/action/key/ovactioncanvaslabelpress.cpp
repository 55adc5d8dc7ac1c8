#include "ovactioncanvaslabel.h"

#include "ovdevice.h"
#include "ovpluginmanager.h"
#include "ovpluginserver.h"
#include "utilities.h"

// Key press and release of a device key: the entry checks, the built-in rows that only raise key
// signals, and the plugin events of every other action.

namespace {
const QString prefix = QStringLiteral("com.verrow.orvane.");

bool isCordModel(const QString &model)
{
    return model == QLatin1String("Pestow") || model == QLatin1String("KivvelE")
           || model == QLatin1String("PlaskirKivvel");
}

bool isPrivateObsAction(const QString &uuid)
{
    static const QStringList actions{"obsstudio.record",     "obsstudio.stream",  "obsstudio.virtualcamera",
                                     "obsstudio.scene",      "obsstudio.source",  "obsstudio.mixeraudio",
                                     "obsstudio.studiomode", "obsstudio.screenshot", "obsstudio.transition"};
    return uuid.startsWith(prefix) && actions.contains(uuid.mid(prefix.size()));
}

// Built-in actions whose press or release runs an executor of its own; they never reach a plugin.
bool isBuiltInExecutorAction(const QString &uuid)
{
    return uuid.startsWith(prefix + "system.") || uuid.startsWith(prefix + "hardware.")
           || uuid.startsWith(prefix + "hotkey") || uuid.startsWith(prefix + "super.hotkey")
           || uuid.startsWith(QStringLiteral("com.calvex.orvane.knob.hotkey"))
           || uuid.startsWith(prefix + "multiactions.") || uuid.startsWith(prefix + "touchbar.")
           || uuid.startsWith(prefix + "device.") || uuid.startsWith(prefix + "mouse.")
           || uuid.startsWith(prefix + "obsstudio.") || uuid.startsWith(prefix + "youtube.")
           || uuid.startsWith(prefix + "soundboard.") || uuid == prefix + "profile.rotate";
}
}

// Whether the key may act: its plugin is present. The view's disabled functions only skip the dispatch.
static bool mayAct(const OVActionCanvasLabel &key)
{
    return !OVPluginManager::isPluginRemoved(key.getCurrentDeviceUUID(), key.getThisActionUUID());
}

static bool functionsDisabled(const OVActionCanvasLabel &key)
{
    const OVDevice *device = key.getCurrentDevice();
    const QObject *view = device ? device->parent() : nullptr;
    return view && view->property("disabledFunction").toBool();
}

void OVActionCanvasLabel::performActionKeyDown()
{
    if (!mayAct(*this))
        return;
    const QString uuid = actionData.UUID;
    emit sigPrintLog("OVActionCanvasLabel::performActionKeyDown() " + uuid);
    if (!uuid.isEmpty() && !functionsDisabled(*this)) {
        if (uuid == prefix + "profile.backtoparent") {
            emit doubleClickedReturnAction(actionData, false);
            emit sigShowSelectActionTipsWidget();
        } else if (uuid == prefix + "profile.openchild") {
            emit doubleClickedFolderAction(actionData, false);
            emit sigShowSelectActionTipsWidget();
        } else if (uuid == prefix + "page.previous") {
            emit sigPreviousPage();
        } else if (uuid == prefix + "page.next") {
            emit sigNextPage();
        } else if (uuid == prefix + "page.goto") {
            emit sigGotoPage(getPageIndex());
        } else if (isPrivateObsAction(uuid)) {
            emit sigKeyDownForPrivatePluginAction(uuid, getContext(), getSettings(-2));
        } else if (!isBuiltInExecutorAction(uuid)) {
            keyDown();
        }
    }
    keyDownCord();
}

void OVActionCanvasLabel::performActionKeyUp()
{
    if (!mayAct(*this))
        return;
    const QString uuid = actionData.UUID;
    emit sigPrintLog("OVActionCanvasLabel::performActionKeyUp() " + uuid);
    if (!uuid.isEmpty() && !functionsDisabled(*this)) {
        if (uuid == prefix + "device.brightness" || uuid == prefix + "system.multimedia")
            holdFlag = false;
        else if (!isBuiltInExecutorAction(uuid) && !uuid.startsWith(prefix + "profile.")
                 && !uuid.startsWith(prefix + "page."))
            keyUp();
    }
    keyUpCord();
}

void OVActionCanvasLabel::performAction(bool keyDown, bool keyUp, int, QString, int)
{
    if (keyDown)
        performActionKeyDown();
    if (keyUp)
        performActionKeyUp();
}

void OVActionCanvasLabel::performActionKnob(KnobActionType type, bool pressed, QString)
{
    if (!mayAct(*this) || actionData.UUID.isEmpty() || functionsDisabled(*this))
        return;
    switch (type) {
    case KnobPress:
        dialDown();
        if (!pressed)
            dialUp();
        break;
    case KnobClockwise:
        dialRotate(1, pressed);
        break;
    case KnobAnticlockwise:
        dialRotate(-1, pressed);
        break;
    }
}

void OVActionCanvasLabel::onKeyDown(bool pressed) { isOnKeyDown = pressed; }

bool OVActionCanvasLabel::GetIsOnKeyDown() const { return isOnKeyDown; }

void OVActionCanvasLabel::keyDown()
{
    OVPluginServer::instance()->keyDown(getActionUUID(), getContext(), getCurrentDeviceUUID(), controller,
                                        getSettings(-2), column, row, getState(-2), !actionData.Actions.isEmpty(),
                                        thisSerialNumber);
}

void OVActionCanvasLabel::keyUp()
{
    OVPluginServer::instance()->keyUp(getActionUUID(), getContext(), getCurrentDeviceUUID(), controller,
                                      getSettings(-2), column, row, getState(-2), !actionData.Actions.isEmpty(),
                                      thisSerialNumber);
}

void OVActionCanvasLabel::dialDown()
{
    OVPluginServer::instance()->dialDown(getActionUUID(), getContext(), getCurrentDeviceUUID(), controller,
                                         getSettings(-2), column, row, thisSerialNumber);
}

void OVActionCanvasLabel::dialUp()
{
    OVPluginServer::instance()->dialUp(getActionUUID(), getContext(), getCurrentDeviceUUID(), controller,
                                       getSettings(-2), column, row, thisSerialNumber);
}

void OVActionCanvasLabel::dialRotate(int ticks, bool pressed)
{
    OVPluginServer::instance()->dialRotate(getActionUUID(), getContext(), getCurrentDeviceUUID(), getSettings(-2),
                                           column, row, ticks, pressed, thisSerialNumber);
}

void OVActionCanvasLabel::keyDownCord() { sendCordEvent(true); }

void OVActionCanvasLabel::keyUpCord() { sendCordEvent(false); }

void OVActionCanvasLabel::sendCordEvent(bool down)
{
    const QString model = getCurrentDeviceUUID();
    if (!isCordModel(model))
        return;
    // The key's centre on the model's 854 x 480 screen of five columns of 163 pixels.
    const QSize size = Utilities::getDeviceSize(model, controller, tmpMotionGraphImage.size(), isListItem ? 1 : 0);
    const int p = Utilities::mapToSoftwareLocation(QStringLiteral("Pestow"), location);
    const int x = size.height() / 2 + ((p - 1) % 5) * 163 + 55;
    const int y = size.width() / 2 + ((p - 1) / 5) * 163 + 29;
    OVPluginServer *server = OVPluginServer::instance();
    if (down)
        server->keyDownCord(model, controller, getSettings(-2), x, y, QSize(854, 480), !actionData.Actions.isEmpty(),
                            thisSerialNumber);
    else
        server->keyUpCord(model, controller, getSettings(-2), x, y, QSize(854, 480), !actionData.Actions.isEmpty(),
                          thisSerialNumber);
}
