#include "actionkeylog.h"
#include "ovactioncanvaslabel.h"

#include "actionsettingvalue.h"
#include "keycarousel.h"
#include "keyhotkeys.h"
#include "keyplacement.h"
#include "keypress.h"
#include "multiactionrunner.h"
#include "ovdevice.h"
#include "ovpluginserver.h"
#include "ovprofilemanager.h"
#include "routinestartcheck.h"

#include <QDebug>
#include <QFileInfo>

// Routine, toggle and carousel keys: what a press, a click and a release start, the runners'
// hand-over of each item to this thread, and the stops.

namespace {
const QString routineUUID = QStringLiteral("com.verrow.orvane.multiactions.routine");
const QString toggleUUID = QStringLiteral("com.verrow.orvane.multiactions.toggle");
const QString carouselUUID = QStringLiteral("com.verrow.orvane.multiactions.LunBo");
const QString delayUUID = QStringLiteral("com.verrow.orvane.multiactions.delay");
const QString soundUUID = QStringLiteral("com.verrow.orvane.soundboard.playaudio");
const QString superHotkeyUUID = QStringLiteral("com.verrow.orvane.system.super.hotkey");
const QString profileRotateUUID = QStringLiteral("com.verrow.orvane.profile.rotate");

bool isHotkeyItem(const QString &uuid)
{
    static const QStringList whole{"com.verrow.orvane.system.hotkey", "com.verrow.orvane.system.hotkeySwitch",
                                   "com.verrow.orvane.hardware.system.hotkey", "com.verrow.orvane.obsstudio.shortcutup",
                                   "com.verrow.orvane.obsstudio.shortcutdn"};
    return whole.contains(uuid) || uuid.startsWith(QLatin1String("com.verrow.orvane.hotkey"))
           || uuid.startsWith(QLatin1String("com.calvex.orvane.knob.hotkey"));
}

bool isPluginIdentifier(const QString &uuid)
{
    return !uuid.startsWith(QLatin1String("com.verrow.orvane.")) && !uuid.startsWith(QLatin1String("com.calvex.orvane."));
}

// Built-in actions that do nothing as an item: navigation, other multi-actions, knob-only kinds.
bool runsNothingAsItem(const QString &uuid)
{
    static const QStringList starts{"com.verrow.orvane.page.",
                                    "com.verrow.orvane.multiactions.",
                                    "com.verrow.orvane.profile.openchild",
                                    "com.verrow.orvane.profile.backtoparent",
                                    "com.verrow.orvane.system.multimedia",
                                    "com.verrow.orvane.system.volume",
                                    "com.verrow.orvane.system.KnobOperatingGroup",
                                    "com.verrow.orvane.actionRing"};
    for (const QString &start : starts) {
        if (uuid.startsWith(start))
            return true;
    }
    return false;
}
}

MultiActionRunner &OVActionCanvasLabel::runner()
{
    if (!multiActionRunner) {
        // The hooks run on runner threads: they only queue work on this key, which drops it once
        // the key is gone (the key's destructor joins the runners first).
        MultiActionRunner::Hooks hooks;
        hooks.runItem = [this](const QJsonObject &item, int position) {
            QMetaObject::invokeMethod(this, [this, item, position] { runMultiActionItem(item, position); },
                                      Qt::QueuedConnection);
        };
        hooks.sendPluginEvent = [this](const QJsonObject &item, int, bool down) {
            QMetaObject::invokeMethod(this, [this, item, down] { sendMultiActionPluginEvent(item, down); },
                                      Qt::QueuedConnection);
        };
        hooks.isPluginItem = isPluginIdentifier;
        hooks.toggleAdvanced = [this](int index) {
            QMetaObject::invokeMethod(this, [this, index] { storeToggleStep(index); }, Qt::QueuedConnection);
        };
        hooks.sendDeviceKeys = [this](const QJsonObject &item, bool down) {
            QMetaObject::invokeMethod(this, [this, item, down] { m_hotkeys->sendSuperItemKeys(item, down); },
                                      Qt::QueuedConnection);
        };
        hooks.pressedByDevice = &KeyHotkeys::superItemPressedByDevice;
        multiActionRunner = std::make_unique<MultiActionRunner>(hooks);
    }
    return *multiActionRunner;
}

// Starts a multi-action runner: index -1 runs the items as the key's kind says, else that item.
void OVActionCanvasLabel::startPerformMultiAction(int index)
{
    fillMultiActionItemIDs();
    MultiActionRunner &runs = runner();
    runs.publish({actionData.UUID, actionData.Actions, actionData.Settings,
                  getCurrentDevice() && getCurrentDevice()->isHidDeviceOpen()});
    runs.start(index);
}

bool OVActionCanvasLabel::stopMultiThreadControlList()
{
    return multiActionRunner && multiActionRunner->stopOldest();
}

bool OVActionCanvasLabel::clearMultiThreadControlList()
{
    return multiActionRunner && multiActionRunner->stopAll();
}

void OVActionCanvasLabel::stopPerformMultiAction() { clearMultiThreadControlList(); }

// Gives plugin items without an ActionID one and stores them; before a runner reads the items.
void OVActionCanvasLabel::fillMultiActionItemIDs()
{
    QJsonArray items = actionData.Actions;
    bool changed = false;
    for (int i = 0; i < items.size(); ++i) {
        QJsonObject item = items.at(i).toObject();
        if (!isPluginIdentifier(item.value("UUID").toString()) || !item.value("ActionID").toString().isEmpty())
            continue;
        item.insert("ActionID", OVProfileManager::instance()->getTheUniqueActionID());
        items.replace(i, item);
        changed = true;
    }
    if (changed)
        setMultiActionData(items);
}

// The multi-action press, click and release a built-in row starts (keypress.cpp).
void OVActionCanvasLabel::multiActionPress(bool click)
{
    const QString uuid = actionData.UUID;
    if (uuid == carouselUUID) {
        if (click && !actionData.Actions.isEmpty())
            startPerformMultiAction(m_carousel->shownItem());
        return;
    }
    if (uuid != routineUUID && uuid != toggleUUID)
        return;
    if (getmultiactionCycleIndex() == 1 && stopMultiThreadControlList())
        return;
    if (uuid == routineUUID) {
        if (RoutineStartCheck::allows(this))
            startPerformMultiAction(-1);
        return;
    }
    // The toggle picks its item and stores the next one here, so presses in a row never race; a
    // cycling toggle's runner steps on from it.
    const int count = int(actionData.Actions.size());
    if (count == 0)
        return;
    int index = ActionSettingValue::intValue(actionData.Settings, "Index", 0);
    if (index <= 0 || index >= count)
        index = 0;
    if (!storeToggleStep(index) || getmultiactionCycleIndex() == 1)
        startPerformMultiAction(index);
}

// The toggle's item at index runs now: the next one is stored as "Index"; true for a delay item.
bool OVActionCanvasLabel::storeToggleStep(int index)
{
    const int count = int(actionData.Actions.size());
    if (actionData.UUID != toggleUUID || index < 0 || index >= count)
        return true;
    QJsonObject settings = actionData.Settings;
    settings.insert("Index", index + 1 < count ? index + 1 : 0);
    actionData.Settings = settings;
    storeAction();
    emit sigUpdatePropertyInspectorStep(this);
    if (actionData.Actions.at(index).toObject().value("UUID").toString() == delayUUID)
        return true;
    updateMultiActionThisSendImage();
    return false;
}

void OVActionCanvasLabel::multiActionRelease()
{
    const QString uuid = actionData.UUID;
    if (uuid == carouselUUID) {
        if (!actionData.Actions.isEmpty())
            startPerformMultiAction(m_carousel->shownItem());
        return;
    }
    if (uuid == routineUUID && getmultiactionCycleIndex() == 1 && getmultiactionCycleModeIndex() == 1)
        clearMultiThreadControlList();
}

void OVActionCanvasLabel::runMultiActionItem(const QJsonObject &item, int position)
{
    const QString uuid = item.value("UUID").toString();
    // The items may have changed since the runner copied them: act only on the item it meant.
    if (getMultiActionItemData(position).value("UUID").toString() != uuid || runsNothingAsItem(uuid))
        return;
    if (uuid == soundUUID) {
        const QFileInfo file(item.value("Settings").toObject().value("path").toString());
        if (!file.exists())
            qCCritical(lcActionKey).noquote() << "the audio file does not exist";
        else if (!file.isFile())
            qCCritical(lcActionKey).noquote() << "cannot identify the current audio file path!";
        else
            emit sigStartAudioPlay(this, position);
        return;
    }
    if (isHotkeyItem(uuid)) {
        m_hotkeys->playItem(uuid, item.value("Settings").toObject());
        return;
    }
    if (uuid == superHotkeyUUID || uuid.startsWith(QLatin1String("com.verrow.orvane.super.hotkey"))) {
        m_hotkeys->playSuperItem(uuid, item.value("Settings").toObject());
        return;
    }
    if (uuid == profileRotateUUID) {
        switchProfile(item.value("Settings").toObject(), true, 0);
        return;
    }
    const int saved = multiActionItemIndex;
    multiActionItemIndex = position;
    m_press->runBuiltIn(KeyPress::Phase::Click, uuid);
    multiActionItemIndex = saved;
}

void OVActionCanvasLabel::sendMultiActionPluginEvent(const QJsonObject &item, bool down)
{
    const QString uuid = item.value("UUID").toString();
    const QString context = item.value("ActionID").toString().remove('-');
    const QJsonObject settings = item.value("Settings").toObject();
    const int state = item.value("State").toInt(0);
    OVPluginServer *server = OVPluginServer::instance();
    if (down)
        server->keyDown(uuid, context, getCurrentDeviceUUID(), getController(), settings, getColumn(), getRow(), state,
                        true, m_placement->serialNumber());
    else
        server->keyUp(uuid, context, getCurrentDeviceUUID(), getController(), settings, getColumn(), getRow(), state,
                      true, m_placement->serialNumber());
}

void OVActionCanvasLabel::updateMultiActionThisSendImage() { tryToStartMotionGraphMovie(); }
