#include "keymultiaction.h"

#include "actionkeylog.h"
#include "actionsettingvalue.h"
#include "keycarousel.h"
#include "keydata.h"
#include "keyhotkeys.h"
#include "keyplacement.h"
#include "keypress.h"
#include "multiactionrunner.h"
#include "ovactioncanvaslabel.h"
#include "ovdevice.h"
#include "ovpluginserver.h"
#include "ovprofilemanager.h"
#include "routinestartcheck.h"

#include <QDebug>
#include <QFileInfo>
#include <QMetaObject>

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

KeyMultiAction::KeyMultiAction(OVActionCanvasLabel &key, KeyData &data, KeyPlacement &placement, KeyHotkeys &hotkeys,
                               KeyCarousel &carousel, KeyPress &press)
    : key(key), data(data), placement(placement), hotkeys(hotkeys), carousel(carousel), keyPress(press)
{
}

KeyMultiAction::~KeyMultiAction() = default;

MultiActionRunner &KeyMultiAction::runner()
{
    if (!m_runner) {
        // The hooks run on runner threads: they only queue work on the key, which drops it once
        // the key is gone (the key's destructor joins the runners first).
        MultiActionRunner::Hooks hooks;
        hooks.runItem = [this](const QJsonObject &item, int position) {
            QMetaObject::invokeMethod(&key, [this, item, position] { runItem(item, position); }, Qt::QueuedConnection);
        };
        hooks.sendPluginEvent = [this](const QJsonObject &item, int, bool down) {
            QMetaObject::invokeMethod(&key, [this, item, down] { sendPluginEvent(item, down); }, Qt::QueuedConnection);
        };
        hooks.isPluginItem = isPluginIdentifier;
        hooks.toggleAdvanced = [this](int index) {
            QMetaObject::invokeMethod(&key, [this, index] { storeToggleStep(index); }, Qt::QueuedConnection);
        };
        hooks.sendDeviceKeys = [this](const QJsonObject &item, bool down) {
            QMetaObject::invokeMethod(&key, [this, item, down] { hotkeys.sendSuperItemKeys(item, down); },
                                      Qt::QueuedConnection);
        };
        hooks.pressedByDevice = &KeyHotkeys::superItemPressedByDevice;
        m_runner = std::make_unique<MultiActionRunner>(hooks);
    }
    return *m_runner;
}

void KeyMultiAction::start(int index)
{
    fillItemIDs();
    MultiActionRunner &runs = runner();
    const ActionData &action = data.action;
    runs.publish({action.UUID, action.Actions, action.Settings,
                  placement.device() && placement.device()->isHidDeviceOpen()});
    runs.start(index);
}

bool KeyMultiAction::stopOldest() { return m_runner && m_runner->stopOldest(); }

bool KeyMultiAction::stopAll() { return m_runner && m_runner->stopAll(); }

void KeyMultiAction::endRunners() { m_runner.reset(); }

void KeyMultiAction::fillItemIDs()
{
    QJsonArray items = data.action.Actions;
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
        data.setItems(items);
}

void KeyMultiAction::press(bool click)
{
    const ActionData &action = data.action;
    const QString uuid = action.UUID;
    if (uuid == carouselUUID) {
        if (click && !action.Actions.isEmpty())
            start(carousel.shownItem());
        return;
    }
    if (uuid != routineUUID && uuid != toggleUUID)
        return;
    if (data.ownInt("enablingCycle", 0) == 1 && stopOldest())
        return;
    if (uuid == routineUUID) {
        if (RoutineStartCheck::allows(&key))
            start(-1);
        return;
    }
    // The toggle picks its item and stores the next one here, so presses in a row never race; a
    // cycling toggle's runner steps on from it.
    const int count = int(action.Actions.size());
    if (count == 0)
        return;
    int index = ActionSettingValue::intValue(action.Settings, "Index", 0);
    if (index <= 0 || index >= count)
        index = 0;
    if (!storeToggleStep(index) || data.ownInt("enablingCycle", 0) == 1)
        start(index);
}

bool KeyMultiAction::storeToggleStep(int index)
{
    ActionData &action = data.action;
    const int count = int(action.Actions.size());
    if (action.UUID != toggleUUID || index < 0 || index >= count)
        return true;
    QJsonObject settings = action.Settings;
    settings.insert("Index", index + 1 < count ? index + 1 : 0);
    action.Settings = settings;
    data.store();
    emit key.sigUpdatePropertyInspectorStep(&key);
    if (action.Actions.at(index).toObject().value("UUID").toString() == delayUUID)
        return true;
    key.updateMultiActionThisSendImage();
    return false;
}

void KeyMultiAction::release()
{
    const ActionData &action = data.action;
    if (action.UUID == carouselUUID) {
        if (!action.Actions.isEmpty())
            start(carousel.shownItem());
        return;
    }
    if (action.UUID == routineUUID && data.ownInt("enablingCycle", 0) == 1 && data.ownInt("cycleMode", 0) == 1)
        stopAll();
}

void KeyMultiAction::runItem(const QJsonObject &item, int position)
{
    const QString uuid = item.value("UUID").toString();
    // The items may have changed since the runner copied them: act only on the item it meant.
    if (data.item(position).value("UUID").toString() != uuid || runsNothingAsItem(uuid))
        return;
    if (uuid == soundUUID) {
        const QFileInfo file(item.value("Settings").toObject().value("path").toString());
        if (!file.exists())
            qCCritical(lcActionKey).noquote() << "the audio file does not exist";
        else if (!file.isFile())
            qCCritical(lcActionKey).noquote() << "cannot identify the current audio file path!";
        else
            emit key.sigStartAudioPlay(&key, position);
        return;
    }
    if (isHotkeyItem(uuid)) {
        hotkeys.playItem(uuid, item.value("Settings").toObject());
        return;
    }
    if (uuid == superHotkeyUUID || uuid.startsWith(QLatin1String("com.verrow.orvane.super.hotkey"))) {
        hotkeys.playSuperItem(uuid, item.value("Settings").toObject());
        return;
    }
    if (uuid == profileRotateUUID) {
        keyPress.switchProfile(item.value("Settings").toObject(), true, 0);
        return;
    }
    const int saved = key.multiActionItemIndex;
    key.multiActionItemIndex = position;
    keyPress.runBuiltIn(KeyPress::Phase::Click, uuid);
    key.multiActionItemIndex = saved;
}

void KeyMultiAction::sendPluginEvent(const QJsonObject &item, bool down)
{
    const QString uuid = item.value("UUID").toString();
    const QString context = KeyData::contextOf(item.value("ActionID").toString());
    const QJsonObject settings = item.value("Settings").toObject();
    const int state = item.value("State").toInt(0);
    OVPluginServer *server = OVPluginServer::instance();
    const QString model = placement.model();
    const QString controller = placement.controller();
    if (down)
        server->keyDown(uuid, context, model, controller, settings, placement.column(), placement.row(), state, true,
                        placement.serialNumber());
    else
        server->keyUp(uuid, context, model, controller, settings, placement.column(), placement.row(), state, true,
                      placement.serialNumber());
}
