#include "ovactioncanvaslabel.h"

#include "holdpictures.h"
#include "keymodelgroups.h"
#include "keypicturefiles.h"
#include "keyplacement.h"
#include "keypluginpictures.h"
#include "ovpluginmanager.h"
#include "ovprofilemanager.h"

#include <QSet>

namespace {
const QString routineUUID = QStringLiteral("com.verrow.orvane.multiactions.routine");
const QString randomUUID = QStringLiteral("com.verrow.orvane.multiactions.random");
const QString knobGroupUUID = QStringLiteral("com.verrow.orvane.system.KnobOperatingGroup");

QString contextOf(const QString &actionID)
{
    return QString(actionID).remove('-');
}
}

// Stores the key's action in its profile (the result is the store's to log).
void OVActionCanvasLabel::storeAction()
{
    // A trigger's slot key is on no page: its action is kept in the trigger's items only.
    if (getTriggerSlotIndex() != -1)
        return;
    OVProfileManager::instance()->onInsertAction(getCurrentProfileName(), getCurrentProfilePath(), actionData);
}

// The addressed action's item (empty when out of range), and the multi-action item at index.
QJsonObject OVActionCanvasLabel::addressedItem() const { return getMultiActionItemData(multiActionItemIndex); }

void OVActionCanvasLabel::setActionData(const ActionData &data, bool)
{
    if (getCurrentDevice())
        emit sigInstallingAction(this);
    const QJsonObject softwareSettings = actionData.SoftwareSettings;
    pruneMultiActionTmpDisplayImages(data.Actions);
    actionData = data;
    actionData.SoftwareSettings = softwareSettings;
    if (getLocation() != -10086) {
        const QString model = getCurrentDeviceUUID();
        m_placement->placeByLocation(model);
        actionData.coordinates = QString("%1,%2").arg(getColumn()).arg(getRow());

        setPluginFilePath(OVPluginManager::instance()->findPluginPathByUUID(actionData.UUID));
        refreshPluginFlags();
        loadHoldPictures();
        if (getLocation() != -1) {
            updateThisPixmap();
            tryToStartMotionGraphMovie();
            if (!actionData.UUID.isEmpty() && !OVPluginManager::isPluginRemoved(model, actionData.UUID))
                announceAppearance();
        }
    }
    if (!profileStorageCoordinates().isEmpty())
        actionData.coordinates = profileStorageCoordinates();
}

void OVActionCanvasLabel::setActionData2(const ActionData &data)
{
    actionData = data;
    const QString model = getCurrentDeviceUUID();
    m_placement->placeByLocation(model);
    if (getLocation() == -10086)
        return;
    setPluginFilePath(OVPluginManager::instance()->findPluginPathByUUID(actionData.UUID));
    refreshPluginFlags();
    updateThisPixmap();
    tryToStartMotionGraphMovie();
    if (!actionData.UUID.isEmpty() && !OVPluginManager::isPluginRemoved(model, actionData.UUID))
        announceAppearance();
}

void OVActionCanvasLabel::setThisActionData(const ActionData &data) { actionData = data; }

ActionData OVActionCanvasLabel::getActionData() const { return actionData; }

QString OVActionCanvasLabel::getThisActionUUID() const { return actionData.UUID; }

QJsonObject OVActionCanvasLabel::getSettings(int index) const
{
    if (index >= 0)
        return getMultiActionItemData(index).value("Settings").toObject();
    if (multiActionItemIndex != -1)
        return addressedItem().value("Settings").toObject();
    return actionData.Settings;
}

QJsonObject OVActionCanvasLabel::getThisSettings() const { return actionData.Settings; }

QJsonObject OVActionCanvasLabel::getThisSoftwareSettings() const { return actionData.SoftwareSettings; }

void OVActionCanvasLabel::setThisSettings(const QJsonObject &settings)
{
    actionData.Settings = settings;
    storeAction();
}

void OVActionCanvasLabel::setSettings(const QJsonObject &settings)
{
    if (multiActionItemIndex == -1) {
        actionData.Settings = settings;
        storeAction();
        return;
    }
    QJsonObject item = addressedItem();
    QJsonObject replacement = settings;
    const QJsonValue profile = item.value("Settings").toObject().value("ProfileUUID");
    if (!replacement.contains("ProfileUUID") && !profile.isUndefined())
        replacement.insert("ProfileUUID", profile);
    item.insert("Settings", replacement);
    setMultiActionItemData(item, multiActionItemIndex);
}

void OVActionCanvasLabel::setThisSoftwareSettings(const QJsonObject &settings)
{
    actionData.SoftwareSettings = settings;
    storeAction();
}

bool OVActionCanvasLabel::isInMultiAction() const { return !actionData.Actions.isEmpty(); }

void OVActionCanvasLabel::setState(int state) { setState(state, false); }

void OVActionCanvasLabel::setState(int state, bool noRedraw)
{
    if (multiActionItemIndex == -1) {
        actionData.State = state;
        storeAction();
        if (!noRedraw)
            tryToStartMotionGraphMovie();
        return;
    }
    QJsonObject item = addressedItem();
    item.insert("State", state);
    setMultiActionItemData(item, multiActionItemIndex);
}

int OVActionCanvasLabel::getState(int index) const
{
    if (index >= 0)
        return getMultiActionItemData(index).value("State").toInt(0);
    if (multiActionItemIndex == -1)
        return actionData.State;
    return addressedItem().value("State").toInt(0);
}

void OVActionCanvasLabel::setStates(const QJsonArray &states, int index)
{
    if (index < 0 && multiActionItemIndex == -1) {
        actionData.States = states;
        storeAction();
        tryToStartMotionGraphMovie();
        return;
    }
    const int itemIndex = index >= 0 ? index : multiActionItemIndex;
    QJsonObject item = getMultiActionItemData(itemIndex);
    item.insert("States", states);
    setMultiActionItemData(item, itemIndex);
}

QJsonArray OVActionCanvasLabel::getStates(int index) const
{
    if (index >= 0)
        return getMultiActionItemData(index).value("States").toArray();
    if (multiActionItemIndex == -1)
        return actionData.States;
    return addressedItem().value("States").toArray();
}

QList<StatesData> OVActionCanvasLabel::StatesJsonArrayToStatesData(const QJsonArray &states)
{
    QList<StatesData> list;
    for (const QJsonValue &value : states) {
        const QJsonObject state = value.toObject();
        StatesData data;
        data.Image = state.value("Image").toString();
        data.MultiActionImage = state.value("MultiActionImage").toString();
        data.Name = state.value("Name").toString();
        data.Title = state.value("Title").toString();
        data.ShowTitle = state.value("ShowTitle").toBool(true);
        data.TitleColor = state.value("TitleColor").toString();
        data.TitleAlignment = state.value("TitleAlignment").toString();
        data.FontFamily = state.value("FontFamily").toString();
        data.FontStyle = state.value("FontStyle").toString();
        data.FontUnderline = state.value("FontUnderline").toBool(false);
        list.append(data);
    }
    return list;
}

void OVActionCanvasLabel::setTarget(int newTarget) { m_pluginPictures->setTarget(newTarget); }

int OVActionCanvasLabel::getTarget() const { return m_pluginPictures->target(); }

QString OVActionCanvasLabel::getActionUUID() const
{
    if (multiActionItemIndex == -1)
        return actionData.UUID;
    return addressedItem().value("UUID").toString();
}

QString OVActionCanvasLabel::getActionID() const
{
    if (multiActionItemIndex == -1)
        return actionData.ActionID;
    return addressedItem().value("ActionID").toString();
}

void OVActionCanvasLabel::setActionID(const QString &id)
{
    if (multiActionItemIndex == -1) {
        actionData.ActionID = id;
        storeAction();
        return;
    }
    if (multiActionItemIndex < 0 || multiActionItemIndex >= actionData.Actions.size())
        return;
    QJsonObject item = addressedItem();
    item.insert("ActionID", id);
    setMultiActionItemData(item, multiActionItemIndex);
}

QString OVActionCanvasLabel::getContext()
{
    if (actionData.UUID.isEmpty())
        return QString();
    if (getActionID().isEmpty())
        setActionID(OVProfileManager::instance()->getTheUniqueActionID());
    return contextOf(getActionID());
}

QString OVActionCanvasLabel::getThisContext() const
{
    return actionData.UUID.isEmpty() ? QString() : contextOf(actionData.ActionID);
}

void OVActionCanvasLabel::setPropertyInspectorContext(const QString &context)
{
    if (!getPropertyInspectorContext().isEmpty())
        propertyInspectorDidDisappear();
    m_placement->setPropertyInspectorContext(context);
}

QString OVActionCanvasLabel::getPropertyInspectorContext() const { return m_placement->propertyInspectorContext(); }

QJsonArray OVActionCanvasLabel::getMultiActionData() const { return actionData.Actions; }

void OVActionCanvasLabel::setMultiActionData(const QJsonArray &items)
{
    pruneMultiActionTmpDisplayImages(items);
    actionData.Actions = items;
    storeAction();
}

QJsonObject OVActionCanvasLabel::getMultiActionItemData(int index) const
{
    if (index < 0 || index >= actionData.Actions.size())
        return QJsonObject();
    return actionData.Actions.at(index).toObject();
}

void OVActionCanvasLabel::setMultiActionItemData(const QJsonObject &item, int index)
{
    // Only existing items are replaced; the index just past the end appends.
    if (index < 0 || index > actionData.Actions.size())
        return;
    if (index < actionData.Actions.size())
        actionData.Actions.replace(index, item);
    else
        actionData.Actions.append(item);
    storeAction();
}

QJsonObject OVActionCanvasLabel::getMultiActionItemSettingsData(int index) const
{
    return getMultiActionItemData(index).value("Settings").toObject();
}

void OVActionCanvasLabel::setMultiActionItemSettingsData(const QJsonObject &settings, int index)
{
    QJsonObject item = getMultiActionItemData(index);
    item.insert("Settings", settings);
    setMultiActionItemData(item, index);
}

QJsonObject OVActionCanvasLabel::getMultiActionItemDelaysData(int index) const
{
    return getMultiActionItemData(index).value("MultiActionDelays").toObject();
}

void OVActionCanvasLabel::setMultiActionItemDelaysData(const QJsonObject &delays, int index)
{
    QJsonObject item = getMultiActionItemData(index);
    item.insert("MultiActionDelays", delays);
    setMultiActionItemData(item, index);
}

void OVActionCanvasLabel::pruneMultiActionTmpDisplayImages(const QJsonArray &items)
{
    QSet<QString> kept;
    for (const QJsonValue &item : items) {
        const QString context = contextOf(item.toObject().value("ActionID").toString());
        if (!context.isEmpty())
            kept.insert(context);
    }
    m_pluginPictures->keepItemImages(kept);
}

void OVActionCanvasLabel::setTouchbarItemOrder(int order)
{
    m_placement->setTouchbarItemOrder(order);
    const QString section = actionData.coordinates.section(',', 0, 0);
    if (section.startsWith("touchbar") && section.endsWith("Subitems")) {
        actionData.coordinates = section + "," + QString::number(order);
        m_placement->setStorageCoordinates(actionData.coordinates);
    }
}

bool OVActionCanvasLabel::isSupportGetWebIcon() const
{
    const QString &uuid = actionData.UUID;
    return !uuid.isEmpty() && uuid != routineUUID && uuid != randomUUID && uuid != knobGroupUUID;
}

void OVActionCanvasLabel::setKnobLabelisMask(bool mask) { m_pluginPictures->setKnobLabelIsMask(mask); }

// Keyboard keys read the hold pictures of every state of a new action (not on a press).
void OVActionCanvasLabel::loadHoldPictures()
{
    if (!KeyModelGroups::isSibrowPro(getCurrentDeviceUUID()) || getPluginFilePath().isEmpty())
        return;
    for (int state = 0; state < actionData.States.size(); ++state) {
        const QString image = getImage(state, false, -2);
        if (!image.isEmpty())
            HoldPictures::picture(
                KeyPictureFiles::insidePluginFolder(getPluginFilePath(), image + QStringLiteral("_hold.jpg")));
    }
}
