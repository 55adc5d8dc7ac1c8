#pragma once

#include "actiondata.h"
#include "statesdata.h"

#include <QColor>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

class OVActionCanvasLabel;

// The key's action record: its action, states, settings and items, read and changed for the addressed action, stored.
class KeyData
{
public:
    // The addressed action is the key's own, or the item the key's multiActionItemIndex names.
    explicit KeyData(OVActionCanvasLabel &key);

    ActionData action;

    // Stores the action in the key's profile; a trigger's slot key is kept in the trigger's items only.
    void store();

    // Multi-action items: empty when out of range; only existing items are replaced, the index just
    // past the end appends.
    QJsonObject item(int index) const;
    void setItem(const QJsonObject &item, int index);
    void setItems(const QJsonArray &items);
    QJsonObject addressedItem() const;
    // A field object of item index ("Settings", "MultiActionDelays") replaced.
    void setItemField(const QString &field, const QJsonObject &value, int index);
    // Whether the key's own action is a multi-action with items.
    bool hasItems() const;

    // Settings of item index (>= 0) or of the addressed action; set on the addressed action, where an
    // item keeps its "ProfileUUID" unless the new settings give one.
    QJsonObject settings(int index) const;
    void setSettings(const QJsonObject &settings);
    void setOwnSettings(const QJsonObject &settings);
    void setSoftwareSettings(const QJsonObject &settings);
    // Typed reads of one key of the addressed action's settings, and of the key's own.
    QString addressedString(const QString &key) const;
    bool addressedBool(const QString &key, bool fallback) const;
    int addressedInt(const QString &key, int fallback) const;
    int ownInt(const QString &key, int fallback) const;
    // The profile a switch or folder action names, of the addressed action.
    QString profileUUID() const;
    void setProfileUUID(const QString &uuid);
    // The page of a page-goto key (1 when unset), and the width of a touch-strip item.
    int pageIndex() const;
    void setPageIndex(int index);
    int touchbarWidth() const;

    // State and states of item index (>= 0) or of the addressed action; the key's own are redrawn
    // when they change (the state unless noRedraw).
    int state(int index) const;
    void setState(int state, bool noRedraw);
    QJsonArray states(int index) const;
    void setStates(const QJsonArray &states, int index);
    static QList<StatesData> statesData(const QJsonArray &states);
    // The key's states as a new action has them: one with default title style.
    static QJsonArray defaultStates();
    // Background colour and transparency of a state of the key's own action (-1: the addressed
    // state); the colour falls back to the family's default.
    void setBackgroundColour(const QColor &colour);
    QColor backgroundColour(int state) const;
    void setBackgroundTransparency(int percent);
    int backgroundTransparency(int state) const;

    // The addressed action's UUID and action id; its context is the id without dashes, made and
    // stored first when the action has none.
    QString actionUUID() const;
    QString actionID() const;
    void setActionID(const QString &id);
    QString context();
    QString ownContext() const;
    static QString contextOf(const QString &actionID);
    // Whether the key's action may take an icon from the web (not the multi-actions or knob groups).
    bool takesWebIcon() const;

private:
    // A state field of the addressed state replaced, and the action stored.
    void setOwnStateField(const QString &field, const QJsonValue &value);
    int addressedIndex() const;

    OVActionCanvasLabel &key;
};
