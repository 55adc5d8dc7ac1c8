/*
 * Gives the rest of the program its access to the key's action. Reading and writing mostly go
 * through m_data, putting in a whole action through m_install, the target through
 * m_pluginPictures, and the inspector context and touch bar order through m_placement. Methods
 * with "This" in their name that read settings or the identifier take them straight from
 * actionData, while their counterparts let m_data choose by index.
 */
#include "ovactioncanvaslabel.h"

#include "keydata.h"
#include "keyinstall.h"
#include "keyplacement.h"
#include "keypluginpictures.h"

void OVActionCanvasLabel::storeAction() { m_data->store(); }

QJsonObject OVActionCanvasLabel::addressedItem() const { return m_data->addressedItem(); }

// The second argument is ignored; both values lead to the same installation.
void OVActionCanvasLabel::setActionData(const ActionData &data, bool) { m_install->install(data); }

void OVActionCanvasLabel::setActionData2(const ActionData &data) { m_install->installAsGiven(data); }

// Only replaces the data in memory: unlike setActionData, it calls neither the install part nor
// the data part.
void OVActionCanvasLabel::setThisActionData(const ActionData &data) { actionData = data; }

// Returns a copy, so a change to the result reaches the key only when it is set again.
ActionData OVActionCanvasLabel::getActionData() const { return actionData; }

QString OVActionCanvasLabel::getThisActionUUID() const { return actionData.UUID; }

QJsonObject OVActionCanvasLabel::getSettings(int index) const { return m_data->settings(index); }

QJsonObject OVActionCanvasLabel::getThisSettings() const { return actionData.Settings; }

QJsonObject OVActionCanvasLabel::getThisSoftwareSettings() const { return actionData.SoftwareSettings; }

void OVActionCanvasLabel::setThisSettings(const QJsonObject &settings) { m_data->setOwnSettings(settings); }

void OVActionCanvasLabel::setSettings(const QJsonObject &settings) { m_data->setSettings(settings); }

void OVActionCanvasLabel::setThisSoftwareSettings(const QJsonObject &settings)
{
    m_data->setSoftwareSettings(settings);
}

bool OVActionCanvasLabel::isInMultiAction() const { return m_data->hasItems(); }

void OVActionCanvasLabel::setState(int state) { m_data->setState(state, false); }

void OVActionCanvasLabel::setState(int state, bool noRedraw) { m_data->setState(state, noRedraw); }

int OVActionCanvasLabel::getState(int index) const { return m_data->state(index); }

void OVActionCanvasLabel::setStates(const QJsonArray &states, int index) { m_data->setStates(states, index); }

QJsonArray OVActionCanvasLabel::getStates(int index) const { return m_data->states(index); }

QList<StatesData> OVActionCanvasLabel::StatesJsonArrayToStatesData(const QJsonArray &states)
{
    return KeyData::statesData(states);
}

void OVActionCanvasLabel::setTarget(int newTarget) { m_pluginPictures->setTarget(newTarget); }

int OVActionCanvasLabel::getTarget() const { return m_pluginPictures->target(); }

QString OVActionCanvasLabel::getActionUUID() const { return m_data->actionUUID(); }

QString OVActionCanvasLabel::getActionID() const { return m_data->actionID(); }

void OVActionCanvasLabel::setActionID(const QString &id) { m_data->setActionID(id); }

QString OVActionCanvasLabel::getContext() { return m_data->context(); }

QString OVActionCanvasLabel::getThisContext() const { return m_data->ownContext(); }

void OVActionCanvasLabel::setPropertyInspectorContext(const QString &context)
{
    // A context that is still set must be told that it disappears before the new one replaces it,
    // because afterwards the old one can no longer be read here. This also happens when the same
    // context is set twice; with an empty one the notice is skipped.
    if (!getPropertyInspectorContext().isEmpty())
        propertyInspectorDidDisappear();
    m_placement->setPropertyInspectorContext(context);
}

QString OVActionCanvasLabel::getPropertyInspectorContext() const { return m_placement->propertyInspectorContext(); }

QJsonArray OVActionCanvasLabel::getMultiActionData() const { return actionData.Actions; }

void OVActionCanvasLabel::setMultiActionData(const QJsonArray &items) { m_data->setItems(items); }

QJsonObject OVActionCanvasLabel::getMultiActionItemData(int index) const { return m_data->item(index); }

void OVActionCanvasLabel::setMultiActionItemData(const QJsonObject &item, int index) { m_data->setItem(item, index); }

QJsonObject OVActionCanvasLabel::getMultiActionItemSettingsData(int index) const
{
    // An item without this field, or with a value that is not an object, gives an empty object, so
    // callers need no check of their own.
    return m_data->item(index).value("Settings").toObject();
}

void OVActionCanvasLabel::setMultiActionItemSettingsData(const QJsonObject &settings, int index)
{
    m_data->setItemField("Settings", settings, index);
}

QJsonObject OVActionCanvasLabel::getMultiActionItemDelaysData(int index) const
{
    return m_data->item(index).value("MultiActionDelays").toObject();
}

void OVActionCanvasLabel::setMultiActionItemDelaysData(const QJsonObject &delays, int index)
{
    m_data->setItemField("MultiActionDelays", delays, index);
}

void OVActionCanvasLabel::pruneMultiActionTmpDisplayImages(const QJsonArray &items)
{
    m_pluginPictures->keepItemImagesOf(items);
}

void OVActionCanvasLabel::setTouchbarItemOrder(int order) { m_placement->setTouchbarItemOrder(order); }

bool OVActionCanvasLabel::isSupportGetWebIcon() const { return m_data->takesWebIcon(); }

void OVActionCanvasLabel::setKnobLabelisMask(bool mask) { m_pluginPictures->setKnobLabelIsMask(mask); }

void OVActionCanvasLabel::loadHoldPictures() { m_install->loadHoldPictures(); }
