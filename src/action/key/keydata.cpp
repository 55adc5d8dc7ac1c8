/*
 * Reads and changes the key's action record, directing most calls either to the key's own action
 * or to one item inside it. The choice is made anew on each call from the key's
 * multiActionItemIndex, where -1 stands for the key's own action. Items are JSON objects, so a
 * change to one copies it, edits the copy and hands it to setItem, which writes it back and stores
 * the whole action. Changes to the key's own fields are made in place and then go to store(),
 * which passes the record to OVProfileManager.
 */
#include "keydata.h"

#include "actionsettingvalue.h"
#include "devicedatasheet.h"
#include "ovactioncanvaslabel.h"
#include "ovprofilemanager.h"
#include "utilities.h"

namespace {
const QString routineUUID = QStringLiteral("com.verrow.orvane.multiactions.routine");
const QString randomUUID = QStringLiteral("com.verrow.orvane.multiactions.random");
const QString knobGroupUUID = QStringLiteral("com.verrow.orvane.system.KnobOperatingGroup");

// A whole JSON number as an int; fallback for anything else.
int wholeNumber(const QJsonValue &value, int fallback)
{
    // A stored 3 or 3.0 gives 3, while 3.5, the text "3" and a missing value give the fallback.
    if (!value.isDouble())
        return fallback;
    const double number = value.toDouble();
    return number == static_cast<int>(number) ? static_cast<int>(number) : fallback;
}
}

KeyData::KeyData(OVActionCanvasLabel &key) : key(key) {}

void KeyData::store()
{
    // For a trigger's slot key the change stays in this object's action and nothing is written to
    // the profile.
    if (key.getTriggerSlotIndex() != -1)
        return;
    OVProfileManager::instance()->onInsertAction(key.getCurrentProfileName(), key.getCurrentProfilePath(), action);
}

int KeyData::addressedIndex() const { return key.multiActionItemIndex; }

QJsonObject KeyData::item(int index) const
{
    // Indexes of -1 and below also end here, so addressedItem() is an empty object when the key's
    // own action is addressed.
    if (index < 0 || index >= action.Actions.size())
        return QJsonObject();
    return action.Actions.at(index).toObject();
}

void KeyData::setItem(const QJsonObject &item, int index)
{
    // With 2 items, index 1 replaces, index 2 appends, and 3 or -1 changes and stores nothing.
    if (index < 0 || index > action.Actions.size())
        return;
    if (index < action.Actions.size())
        action.Actions.replace(index, item);
    else
        action.Actions.append(item);
    store();
}

void KeyData::setItems(const QJsonArray &items)
{
    // The key is told of the new items while the action still holds the old ones.
    key.pruneMultiActionTmpDisplayImages(items);
    action.Actions = items;
    store();
}

QJsonObject KeyData::addressedItem() const { return item(addressedIndex()); }

void KeyData::setItemField(const QString &field, const QJsonObject &value, int index)
{
    // Reading an index just past the end gives an empty object, so setItem then appends an item
    // that holds this field alone.
    QJsonObject changed = item(index);
    changed.insert(field, value);
    setItem(changed, index);
}

bool KeyData::hasItems() const { return !action.Actions.isEmpty(); }

QJsonObject KeyData::settings(int index) const
{
    // An index of 0 or more names an item directly, whatever is addressed. Callers pass -1 or -2
    // for the addressed action, and both work the same.
    if (index >= 0)
        return item(index).value("Settings").toObject();
    if (addressedIndex() != -1)
        return addressedItem().value("Settings").toObject();
    return action.Settings;
}

void KeyData::setSettings(const QJsonObject &settings)
{
    if (addressedIndex() == -1) {
        setOwnSettings(settings);
        return;
    }
    QJsonObject changed = addressedItem();
    QJsonObject replacement = settings;
    // Replacing an item's settings must not lose its profile. If the old ones hold "ProfileUUID":
    // "A" and the new ones lack that key, "A" is carried over; a value in the new settings wins,
    // even an empty one. The key's own settings, handled above, are replaced whole.
    const QJsonValue profile = changed.value("Settings").toObject().value("ProfileUUID");
    if (!replacement.contains("ProfileUUID") && !profile.isUndefined())
        replacement.insert("ProfileUUID", profile);
    changed.insert("Settings", replacement);
    setItem(changed, addressedIndex());
}

void KeyData::setOwnSettings(const QJsonObject &settings)
{
    action.Settings = settings;
    store();
}

void KeyData::setSoftwareSettings(const QJsonObject &settings)
{
    action.SoftwareSettings = settings;
    store();
}

QString KeyData::addressedString(const QString &key) const
{
    // The parameter hides the member called key in these typed reads. The -2 selects the addressed
    // action.
    return ActionSettingValue::stringValue(settings(-2), key);
}

bool KeyData::addressedBool(const QString &key, bool fallback) const
{
    return ActionSettingValue::boolValue(settings(-2), key, fallback);
}

int KeyData::addressedInt(const QString &key, int fallback) const
{
    return ActionSettingValue::intValue(settings(-2), key, fallback);
}

int KeyData::ownInt(const QString &key, int fallback) const
{
    return ActionSettingValue::intValue(action.Settings, key, fallback);
}

QString KeyData::profileUUID() const { return settings(-1).value("ProfileUUID").toString(); }

void KeyData::setProfileUUID(const QString &uuid)
{
    QJsonObject changed = settings(-1);
    // An unchanged profile is not stored again. A missing one reads as empty, so setting an empty
    // profile there adds no field.
    if (changed.value("ProfileUUID").toString() == uuid)
        return;
    changed.insert("ProfileUUID", uuid);
    setSettings(changed);
}

int KeyData::pageIndex() const
{
    const QJsonValue value = action.Settings.value("PageIndex");
    // A missing page gives 1, but a value that is present and not a whole number, such as 2.5 or
    // "2", gives 0.
    return value.isUndefined() ? 1 : wholeNumber(value, 0);
}

void KeyData::setPageIndex(int index)
{
    action.Settings.insert("PageIndex", index);
    store();
}

int KeyData::touchbarWidth() const { return wholeNumber(action.Settings.value("touchbarWidth"), 0); }

int KeyData::state(int index) const
{
    if (index >= 0)
        return item(index).value("State").toInt(0);
    if (addressedIndex() == -1)
        return action.State;
    return addressedItem().value("State").toInt(0);
}

void KeyData::setState(int state, bool noRedraw)
{
    // The index is not checked against the states here, so code that looks a state up by it has to
    // check the range, as setOwnStateField does. The noRedraw flag matters for the key's own
    // action only.
    if (addressedIndex() == -1) {
        action.State = state;
        store();
        if (!noRedraw)
            key.tryToStartMotionGraphMovie();
        return;
    }
    QJsonObject changed = addressedItem();
    changed.insert("State", state);
    setItem(changed, addressedIndex());
}

QJsonArray KeyData::states(int index) const
{
    if (index >= 0)
        return item(index).value("States").toArray();
    if (addressedIndex() == -1)
        return action.States;
    return addressedItem().value("States").toArray();
}

void KeyData::setStates(const QJsonArray &states, int index)
{
    // Both tests are needed: an index of 0 or more means that item even while the key's own action
    // is addressed. Changing an item's states does not restart the movie from here.
    if (index < 0 && addressedIndex() == -1) {
        action.States = states;
        store();
        key.tryToStartMotionGraphMovie();
        return;
    }
    const int itemIndex = index >= 0 ? index : addressedIndex();
    QJsonObject changed = item(itemIndex);
    changed.insert("States", states);
    setItem(changed, itemIndex);
}

QList<StatesData> KeyData::statesData(const QJsonArray &states)
{
    // One record is appended per entry, also for an entry that is not an object, so position i in
    // the list matches state i. A missing "ShowTitle" counts as shown.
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

QJsonArray KeyData::defaultStates()
{
    return QJsonArray{QJsonObject{
        {"Image", ""},
        {"MultiActionImage", ""},
        {"Name", ""},
        {"Title", ""},
        {"ShowTitle", true},
        {"TitleColor", "#ffffff"},
        {"TitleAlignment", "bottom"},
        {"FontFamily", Utilities::getSoftwareDefaultFontFamily()},
        {"FontStyle", "Regular"},
        {"FontSize", 8},
        {"FontUnderline", false},
    }};
}

void KeyData::setOwnStateField(const QString &field, const QJsonValue &value)
{
    // The state number is that of the addressed action, but the field is written to the states of
    // the key's own action.
    const int current = state(-2);
    if (current >= 0 && current < action.States.size()) {
        QJsonObject changed = action.States.at(current).toObject();
        changed.insert(field, value);
        action.States.replace(current, changed);
    }
    // The action is stored even when the number was out of range and no field changed.
    store();
}

// name() gives "#rrggbb" without alpha; transparency is kept in a field of its own.
void KeyData::setBackgroundColour(const QColor &colour) { setOwnStateField("backgroundColor", colour.name()); }

QColor KeyData::backgroundColour(int state) const
{
    // The parameter hides the method state(), hence this->.
    const int index = state == -1 ? this->state(-2) : state;
    if (index >= 0 && index < action.States.size()) {
        const QColor colour(action.States.at(index).toObject().value("backgroundColor").toString());
        if (colour.isValid())
            return colour;
    }
    // Reached when the state is out of range or its colour is missing or unreadable. Without a
    // device the family is 0, which leads to "#aa00ff".
    const int family = key.getCurrentDevice() ? DeviceDatasheet::getOriginType(key.getCurrentDeviceUUID()) : 0;
    return QColor(family == 14 ? QStringLiteral("#000000") : QStringLiteral("#aa00ff"));
}

void KeyData::setBackgroundTransparency(int percent) { setOwnStateField("transparency", percent); }

int KeyData::backgroundTransparency(int state) const
{
    const int index = state == -1 ? this->state(-2) : state;
    if (index < 0 || index >= action.States.size())
        return 0;
    return wholeNumber(action.States.at(index).toObject().value("transparency"), 0);
}

QString KeyData::actionUUID() const
{
    return addressedIndex() == -1 ? action.UUID : addressedItem().value("UUID").toString();
}

QString KeyData::actionID() const
{
    return addressedIndex() == -1 ? action.ActionID : addressedItem().value("ActionID").toString();
}

void KeyData::setActionID(const QString &id)
{
    if (addressedIndex() == -1) {
        action.ActionID = id;
        store();
        return;
    }
    // setItem would append at an index equal to the item count. This check keeps a stale index
    // from adding an item that holds nothing but an id.
    if (addressedIndex() < 0 || addressedIndex() >= action.Actions.size())
        return;
    QJsonObject changed = addressedItem();
    changed.insert("ActionID", id);
    setItem(changed, addressedIndex());
}

QString KeyData::context()
{
    // The test is on the key's own action, even when an item is addressed: a key without an action
    // has no context.
    if (action.UUID.isEmpty())
        return QString();
    // Asking for a context can therefore change and store the action. The id is read again
    // afterwards because setActionID ignores an index past the last item.
    if (actionID().isEmpty())
        setActionID(OVProfileManager::instance()->getTheUniqueActionID());
    return contextOf(actionID());
}

// Unlike context(), this makes no id when there is none, so it can be const.
QString KeyData::ownContext() const { return action.UUID.isEmpty() ? QString() : contextOf(action.ActionID); }

QString KeyData::contextOf(const QString &actionID) { return ActionData::contextOf(actionID); }

bool KeyData::takesWebIcon() const
{
    // The key's own action decides, whichever item is addressed.
    const QString &uuid = action.UUID;
    return !uuid.isEmpty() && uuid != routineUUID && uuid != randomUUID && uuid != knobGroupUUID;
}
