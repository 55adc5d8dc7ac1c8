#include "ovactioncanvaslabel.h"

#include "keymodelgroups.h"
#include "keyplacement.h"
#include "keypluginpictures.h"
#include "ovdevice.h"
#include "ovpluginmanager.h"
#include "ovpluginserver.h"
#include "utilities.h"

#include <QMetaProperty>
#include <QTimer>

// Key press, release and click: the entry checks, the built-in rows (ovactioncanvaslabelbuiltins.cpp)
// and the plugin events of every other action.

// Whether the key may act: its plugin is present. The view's disabled functions only skip the dispatch.
static bool mayAct(const OVActionCanvasLabel &key)
{
    return !OVPluginManager::isPluginRemoved(key.getCurrentDeviceUUID(), key.getThisActionUUID());
}

static bool functionsDisabled(const OVActionCanvasLabel &key)
{
    const OVDevice *device = key.getCurrentDevice();
    const QObject *view = device ? device->parent() : nullptr;
    if (!view)
        return false;
    // The declared property, found once per class of view rather than by name on every press.
    thread_local const QMetaObject *viewClass = nullptr;
    thread_local QMetaProperty declared;
    if (view->metaObject() != viewClass) {
        viewClass = view->metaObject();
        const int index = viewClass->indexOfProperty("disabledFunction");
        declared = index >= 0 ? viewClass->property(index) : QMetaProperty();
    }
    return declared.isValid() ? declared.read(view).toBool() : view->property("disabledFunction").toBool();
}

void OVActionCanvasLabel::performActionKeyDown()
{
    if (!mayAct(*this))
        return;
    const QString uuid = actionData.UUID;
    emit sigPrintLog("OVActionCanvasLabel::performActionKeyDown() " + uuid);
    skipCordOnce = false;
    if (!uuid.isEmpty() && !functionsDisabled(*this) && !runBuiltIn(Phase::Press, uuid))
        keyDown();
    if (!skipCordOnce)
        keyDownCord();
}

void OVActionCanvasLabel::performActionKeyUp()
{
    if (!mayAct(*this))
        return;
    const QString uuid = actionData.UUID;
    emit sigPrintLog("OVActionCanvasLabel::performActionKeyUp() " + uuid);
    skipCordOnce = false;
    if (!uuid.isEmpty() && !functionsDisabled(*this) && !runBuiltIn(Phase::Release, uuid))
        keyUp();
    if (!skipCordOnce)
        keyUpCord();
}

void OVActionCanvasLabel::performAction(bool press, bool release, int delayMs, QString identifier, int itemIndex)
{
    if (!mayAct(*this))
        return;
    const QString uuid = identifier.isEmpty() ? actionData.UUID : identifier;
    if (uuid.isEmpty() || functionsDisabled(*this))
        return;
    if (!press && release) {
        keyUp();
        return;
    }
    clickItemIndex = itemIndex;
    if (runBuiltIn(Phase::Click, uuid))
        return;
    keyDown();
    if (actionData.Settings.value("longpress").toBool(false))
        delayMs = 3015;
    // The release goes to the action the press went to, whatever the key addresses by then.
    const int addressed = multiActionItemIndex;
    if (release)
        QTimer::singleShot(delayMs, this, [this, addressed] {
            const int saved = multiActionItemIndex;
            multiActionItemIndex = addressed;
            keyUp();
            multiActionItemIndex = saved;
        });
}

void OVActionCanvasLabel::performActionKnob(KnobActionType type, bool pressed, QString actionUUID)
{
    if (m_pluginPictures->knobLabelIsMask() || !mayAct(*this) || functionsDisabled(*this))
        return;
    // Turns are gathered for 65 ms from the first detent and then run once (onKnobTurnWindowEnd);
    // a press, and a turn passed on while a window runs, run at once.
    if ((type == KnobClockwise || type == KnobAnticlockwise) && !knobCoalesceRunning) {
        knobCoalesceSteps += type == KnobClockwise ? 1 : -1;
        knobCoalescePressed = pressed;
        knobCoalesceActionUUID = actionUUID;
        if (!knobCoalesceTimer->isActive())
            knobCoalesceTimer->start();
        return;
    }
    runKnob(type, pressed, actionUUID, qAbs(knobCoalesceRunSteps));
}

bool OVActionCanvasLabel::GetIsOnKeyDown() const { return isOnKeyDown; }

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
