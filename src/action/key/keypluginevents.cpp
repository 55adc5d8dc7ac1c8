/*
 * Turns the current state of a key into events for the plugin server, and carries a plugin's
 * commands to the device. Events about the key itself take their values from KeyData, KeyPlacement
 * and KeyTitles at the moment of the call, while item events are read straight from the JSON
 * objects in the record's Actions. No copy of earlier values is kept here, so a disappearance or
 * deletion must be sent while the record still holds the action concerned. announceAppearance
 * sends the full set for an arriving action, and pluginRemoved combines events, folder, flags and
 * pictures when a plugin goes or returns.
 */
#include "keypluginevents.h"

#include "keydata.h"
#include "keyplacement.h"
#include "keytitles.h"
#include "ovactioncanvaslabel.h"
#include "ovdevice.h"
#include "ovpluginmanager.h"
#include "ovpluginserver.h"
#include "utilities.h"

#include <QFileInfo>
#include <QSet>

namespace {
// Exact match on the action's UUID. It matters only when an item event names particular items;
// events to all items skip this test.
bool isMultiActionOwner(const QString &uuid)
{
    static const QSet<QString> owners = {
        QStringLiteral("com.verrow.orvane.system.KnobOperatingGroup"),
        QStringLiteral("com.verrow.orvane.multiactions.routine"),
        QStringLiteral("com.verrow.orvane.multiactions.toggle"),
        QStringLiteral("com.verrow.orvane.multiactions.ActionWheel"),
        QStringLiteral("com.verrow.orvane.multiactions.ActionTrigger"),
        QStringLiteral("com.verrow.orvane.multiactions.random"),
    };
    return owners.contains(uuid);
}

// Title parameters of a multi-action item's current state.
struct ItemTitle
{
    QString title;
    QString fontFamily;
    int fontSize = 8;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool showTitle = true;
    QString alignment;
    QString colour;
};

ItemTitle itemTitle(const QJsonObject &item)
{
    const QJsonArray states = item.value("States").toArray();
    const int index = item.value("State").toInt(0);
    // A state index outside the array, such as 2 with two states, gives an empty object, so each
    // value below falls back to its default: no title text, size 8, bottom, white, shown.
    const QJsonObject state = index >= 0 && index < states.size() ? states.at(index).toObject() : QJsonObject();
    ItemTitle t;
    t.title = state.value("Title").toString();
    t.fontFamily = state.value("FontFamily").toString();
    if (t.fontFamily.isEmpty())
        t.fontFamily = Utilities::getSoftwareDefaultFontFamily();
    const QJsonValue size = state.value("FontSize");
    // The size may be stored as text or as a number. "12" and 12 both give 12; a missing value or
    // text that is no number gives 0, which the next step turns into 8.
    t.fontSize = size.isString() ? size.toString().toInt(nullptr, 10) : size.toInt(0);
    if (t.fontSize == 0)
        t.fontSize = 8;
    // Substring tests, so "Bold Italic" sets both flags.
    const QString style = state.value("FontStyle").toString();
    t.bold = style.contains("Bold");
    t.italic = style.contains("Italic");
    t.underline = state.value("FontUnderline").toBool(false);
    t.showTitle = state.value("ShowTitle").toBool(true);
    t.alignment = state.value("TitleAlignment").toString();
    if (t.alignment.isEmpty())
        t.alignment = "bottom";
    // Named and hex colours leave in one form: "red" becomes "#ff0000". Empty or unreadable text
    // gives white.
    const QColor colour(state.value("TitleColor").toString());
    t.colour = colour.isValid() ? colour.name() : QStringLiteral("#ffffff");
    return t;
}

// The items an item event goes to: all with a "UUID", or those named in the list, on multi-actions.
QList<QJsonObject> eventItems(const QString &ownUUID, const QJsonArray &items, const QList<QString> &uuids)
{
    QList<QJsonObject> chosen;
    // A list of names on a key that is no multi-action selects nothing, whereas an empty list
    // passes on to the loop for any key.
    if (!uuids.isEmpty() && !isMultiActionOwner(ownUUID))
        return chosen;
    for (const QJsonValue &value : items) {
        const QJsonObject item = value.toObject();
        const QString uuid = item.value("UUID").toString();
        // Duplicates are kept: for items A, B, A and the list [A], both A items are chosen, each
        // later addressed by its own context.
        if (uuid.isEmpty() || (!uuids.isEmpty() && !uuids.contains(uuid)))
            continue;
        chosen.append(item);
    }
    return chosen;
}

// Built from the item's own ActionID rather than the key's, so that two items with the same UUID
// can be told apart.
QString itemContext(const QJsonObject &item) { return KeyData::contextOf(item.value("ActionID").toString()); }
}

// The four objects are held by reference and not owned; they must outlive this one.
KeyPluginEvents::KeyPluginEvents(OVActionCanvasLabel &key, KeyData &data, KeyPlacement &placement, KeyTitles &titles)
    : m_key(key), m_data(data), m_placement(placement), m_titles(titles)
{
}

// The key's own appearance goes out before its title, and both before the items' events. The empty
// lists mean all items with a "UUID". Each step reads the record afresh, so it must be completely
// filled in before this is called.
void KeyPluginEvents::announceAppearance()
{
    emit m_key.sigWillAppearForPrivatePluginAction(m_data.actionUUID(), m_data.context(), m_data.settings(-1));
    willAppear();
    titleParametersDidChange();
    willAppearItems({});
    titleParametersDidChangeItems({});
}

void KeyPluginEvents::refreshPluginFlags()
{
    ActionData &action = m_data.action;
    // Without a UUID or an existing plugin folder the flags and titles stay as they were, so a key
    // whose plugin is gone keeps the last known ones.
    if (action.UUID.isEmpty() || !QFileInfo::exists(m_placement.pluginFilePath()))
        return;
    const QJsonObject description = OVPluginManager::instance()->findActionDataFromPluginByUUID(action.UUID);
    // A field missing from the description takes the default given here, not the previous value:
    // only DisableCaching falls back to false.
    action.SupportedInMultiActions = description.value("SupportedInMultiActions").toBool(true);
    action.DisableCaching = description.value("DisableCaching").toBool(false);
    action.VisibleInActionsList = description.value("VisibleInActionsList").toBool(true);
    action.UserTitleEnabled = description.value("UserTitleEnabled").toBool(true);
    // Cleared first so repeated calls don't pile up titles. A state without a title still adds an
    // empty string, which keeps the list index equal to the state index.
    action.ManifestTitles.clear();
    for (const QJsonValue &state : description.value("States").toArray())
        action.ManifestTitles.append(state.toObject().value("Title").toString());
}

void KeyPluginEvents::willAppear()
{
    const QString action = m_data.actionUUID();
    const QString context = m_data.context();
    // The serial number is the one the view has set in the placement, not the one read from the
    // device. The controller comes right after the row here; willDisappear and deleteAction pass
    // it after the items flag instead.
    OVPluginServer::instance()->willAppear(action, context, m_placement.model(), m_data.settings(-1),
                                           m_placement.column(), m_placement.row(), m_placement.controller(),
                                           m_data.state(-1), m_data.hasItems(), m_placement.serialNumber());
}

void KeyPluginEvents::willDisappear()
{
    const QString action = m_data.actionUUID();
    const QString context = m_data.context();
    OVPluginServer::instance()->willDisappear(action, context, m_placement.model(), m_data.settings(-1),
                                              m_placement.column(), m_placement.row(), m_data.state(-1),
                                              m_data.hasItems(), m_placement.controller(),
                                              m_placement.serialNumber());
}

// Only sends the event; the record is left for the caller to clear, and has to be intact until
// this returns.
void KeyPluginEvents::deleteAction()
{
    const QString action = m_data.actionUUID();
    const QString context = m_data.context();
    OVPluginServer::instance()->deleteAction(action, context, m_placement.model(), m_data.settings(-1),
                                             m_placement.column(), m_placement.row(), m_data.state(-1),
                                             m_data.hasItems(), m_placement.controller(),
                                             m_placement.serialNumber());
}

void KeyPluginEvents::titleParametersDidChange()
{
    const QString action = m_data.actionUUID();
    const QString context = m_data.context();
    // Italic comes before bold in this call. Both are flags, so swapping them would compile
    // without complaint. The colour is sent as its name text, the same form itemTitle produces for
    // items.
    OVPluginServer::instance()->titleParametersDidChange(
        action, context, m_placement.model(), m_data.settings(-1), m_placement.column(), m_placement.row(),
        m_data.state(-1), m_titles.title(-1, -2), m_titles.fontFamily(-1, -2), m_titles.fontSize(-1, -2),
        m_titles.italic(-1, -2), m_titles.bold(-1, -2), m_titles.underline(-1, -2), m_titles.showTitle(-1, -2),
        m_titles.alignment(-1, -2), m_titles.colour(-1, -2).name(), m_placement.controller(),
        m_placement.serialNumber());
}

void KeyPluginEvents::willAppearItems(const QList<QString> &uuids)
{
    // Items have no place of their own: they report the key's column, row and controller, with the
    // multi-action flag fixed to true. Their settings and state come from the item's JSON.
    for (const QJsonObject &item : eventItems(m_data.action.UUID, m_data.action.Actions, uuids)) {
        OVPluginServer::instance()->willAppear(item.value("UUID").toString(), itemContext(item),
                                               m_placement.model(), item.value("Settings").toObject(),
                                               m_placement.column(), m_placement.row(), m_placement.controller(),
                                               item.value("State").toInt(0), true, m_placement.serialNumber());
    }
}

void KeyPluginEvents::willDisappearItems(const QList<QString> &uuids)
{
    // eventItems returns its own list, so the loop is not disturbed if the record's Actions change
    // while the events go out.
    for (const QJsonObject &item : eventItems(m_data.action.UUID, m_data.action.Actions, uuids)) {
        OVPluginServer::instance()->willDisappear(item.value("UUID").toString(), itemContext(item),
                                                  m_placement.model(), item.value("Settings").toObject(),
                                                  m_placement.column(), m_placement.row(), item.value("State").toInt(0),
                                                  true, m_placement.controller(), m_placement.serialNumber());
    }
}

void KeyPluginEvents::titleParametersDidChangeItems(const QList<QString> &uuids)
{
    for (const QJsonObject &item : eventItems(m_data.action.UUID, m_data.action.Actions, uuids)) {
        // Worked out anew for each item from that item's current state; KeyTitles, which serves
        // the key's own title event, isn't asked.
        const ItemTitle t = itemTitle(item);
        OVPluginServer::instance()->titleParametersDidChange(
            item.value("UUID").toString(), itemContext(item), m_placement.model(),
            item.value("Settings").toObject(), m_placement.column(), m_placement.row(), item.value("State").toInt(0),
            t.title, t.fontFamily, t.fontSize, t.italic, t.bold, t.underline, t.showTitle, t.alignment, t.colour,
            m_placement.controller(), m_placement.serialNumber());
    }
}

void KeyPluginEvents::propertyInspectorDidAppear()
{
    const QString action = m_data.actionUUID();
    const QString context = m_data.context();
    OVPluginServer::instance()->propertyInspectorDidAppear(action, context, m_placement.model(),
                                                           m_placement.serialNumber());
}

void KeyPluginEvents::propertyInspectorDidDisappear()
{
    const QString action = m_data.actionUUID();
    const QString context = m_data.context();
    OVPluginServer::instance()->propertyInspectorDidDisappear(action, context, m_placement.model(),
                                                              m_placement.serialNumber());
}

void KeyPluginEvents::sendToPlugin(const QString &message)
{
    const QString action = m_data.actionUUID();
    OVPluginServer::instance()->sendToPlugin(action, m_data.context(), message);
}

void KeyPluginEvents::sendToPropertyInspector(const QString &message)
{
    // The target is the inspector context stored in the placement, so that has to be set before
    // messages are forwarded; the key's own context goes along as the second argument.
    OVPluginServer::instance()->sendToPropertyInspector(m_placement.propertyInspectorContext(), m_data.context(),
                                                        message);
}

void KeyPluginEvents::sendToDevice(const QString &text)
{
    // Fetched once, and null when the device is gone. With no device or a closed one the command
    // is dropped without being queued or reported.
    OVDevice *device = m_placement.device();
    if (device && device->isHidDeviceOpen())
        device->sendTextCommand(text, true);
}

void KeyPluginEvents::sendToDevice(const QByteArray &bytes)
{
    OVDevice *device = m_placement.device();
    if (device && device->isHidDeviceOpen())
        device->sendByteCommand(bytes, true);
}

void KeyPluginEvents::pluginRemoved(bool removed, bool notify)
{
    // Departure sends the private-plugin signal, the key's event and then the items' events, in
    // the order announceAppearance uses, but without title events. With notify false no events go
    // out, yet the folder, flags and pictures below are still handled.
    if (notify && removed) {
        emit m_key.sigWillDisappearForPrivatePluginAction(m_data.actionUUID(), m_data.context());
        willDisappear();
        willDisappearItems({});
    } else if (notify) {
        announceAppearance();
    }
    if (!removed) {
        // A folder that still exists is kept; the lookup runs only for an empty or vanished one.
        // This has to precede refreshPluginFlags, which returns at once when the folder doesn't
        // exist.
        const QString folder = m_placement.pluginFilePath();
        if (folder.isEmpty() || !QFileInfo::exists(folder))
            m_placement.setPluginFilePath(OVPluginManager::instance()->findPluginPathByUUID(m_data.action.UUID));
        refreshPluginFlags();
    }
    // Runs for removal and return alike, whether or not events were sent, so the key's look
    // follows the plugin's state in either case.
    m_key.updateThisPixmap();
    m_key.tryToStartMotionGraphMovie();
    m_key.sendThisPixmap();
    emit m_key.tryToUpdateChoosingLabelPixmap(&m_key);
}
