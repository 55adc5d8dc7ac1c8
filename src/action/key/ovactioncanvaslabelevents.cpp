#include "ovactioncanvaslabel.h"

#include "keyplacement.h"
#include "ovdevice.h"
#include "ovpluginmanager.h"
#include "ovpluginserver.h"
#include "utilities.h"

#include <QFileInfo>
#include <QSet>

namespace {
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
    const QJsonObject state = index >= 0 && index < states.size() ? states.at(index).toObject() : QJsonObject();
    ItemTitle t;
    t.title = state.value("Title").toString();
    t.fontFamily = state.value("FontFamily").toString();
    if (t.fontFamily.isEmpty())
        t.fontFamily = Utilities::getSoftwareDefaultFontFamily();
    const QJsonValue size = state.value("FontSize");
    t.fontSize = size.isString() ? size.toString().toInt(nullptr, 10) : size.toInt(0);
    if (t.fontSize == 0)
        t.fontSize = 8;
    const QString style = state.value("FontStyle").toString();
    t.bold = style.contains("Bold");
    t.italic = style.contains("Italic");
    t.underline = state.value("FontUnderline").toBool(false);
    t.showTitle = state.value("ShowTitle").toBool(true);
    t.alignment = state.value("TitleAlignment").toString();
    if (t.alignment.isEmpty())
        t.alignment = "bottom";
    const QColor colour(state.value("TitleColor").toString());
    t.colour = colour.isValid() ? colour.name() : QStringLiteral("#ffffff");
    return t;
}
}

// The private-plugin signal, willAppear, titleParametersDidChange and both item events.
void OVActionCanvasLabel::announceAppearance()
{
    emit sigWillAppearForPrivatePluginAction(getActionUUID(), getContext(), getSettings(-1));
    willAppear();
    titleParametersDidChange();
    willAppearMultiActionItems({});
    titleParametersDidChangeMultiActionItems({});
}

// The multi-action, caching, list and user-title flags and the states' titles from the plugin's
// action description.
void OVActionCanvasLabel::refreshPluginFlags()
{
    if (actionData.UUID.isEmpty() || !QFileInfo::exists(getPluginFilePath()))
        return;
    const QJsonObject description = OVPluginManager::instance()->findActionDataFromPluginByUUID(actionData.UUID);
    actionData.SupportedInMultiActions = description.value("SupportedInMultiActions").toBool(true);
    actionData.DisableCaching = description.value("DisableCaching").toBool(false);
    actionData.VisibleInActionsList = description.value("VisibleInActionsList").toBool(true);
    actionData.UserTitleEnabled = description.value("UserTitleEnabled").toBool(true);
    actionData.ManifestTitles.clear();
    for (const QJsonValue &state : description.value("States").toArray())
        actionData.ManifestTitles.append(state.toObject().value("Title").toString());
}

void OVActionCanvasLabel::willAppear()
{
    const QString action = getActionUUID();
    const QString context = getContext();
    OVPluginServer::instance()->willAppear(action, context, getCurrentDeviceUUID(), getSettings(-1), getColumn(),
                                           getRow(), getController(), getState(-1), isInMultiAction(),
                                           m_placement->serialNumber());
}

void OVActionCanvasLabel::willDisappear()
{
    const QString action = getActionUUID();
    const QString context = getContext();
    OVPluginServer::instance()->willDisappear(action, context, getCurrentDeviceUUID(), getSettings(-1), getColumn(),
                                              getRow(), getState(-1), isInMultiAction(), getController(),
                                              m_placement->serialNumber());
}

void OVActionCanvasLabel::pluginDeleteAction()
{
    const QString action = getActionUUID();
    const QString context = getContext();
    OVPluginServer::instance()->deleteAction(action, context, getCurrentDeviceUUID(), getSettings(-1), getColumn(),
                                             getRow(), getState(-1), isInMultiAction(), getController(),
                                             m_placement->serialNumber());
}

void OVActionCanvasLabel::titleParametersDidChange()
{
    const QString action = getActionUUID();
    const QString context = getContext();
    OVPluginServer::instance()->titleParametersDidChange(
        action, context, getCurrentDeviceUUID(), getSettings(-1), getColumn(), getRow(), getState(-1), getTitle(-1, -2),
        getTitleFontFramily(-1, -2), getTitleFontSize(-1, -2), getTitleItalicState(-1, -2),
        getTitleBoldState(-1, -2), getTitleUnderlineState(-1, -2), getShowTitleState(-1, -2),
        getTitleAlignment(-1, -2), getTitleColor(-1, -2).name(), getController(), m_placement->serialNumber());
}

namespace {
// The items an item event goes to: all with a "UUID", or those named in the list, on multi-actions.
QList<QJsonObject> eventItems(const QString &ownUUID, const QJsonArray &items, const QList<QString> &uuids)
{
    QList<QJsonObject> chosen;
    if (!uuids.isEmpty() && !isMultiActionOwner(ownUUID))
        return chosen;
    for (const QJsonValue &value : items) {
        const QJsonObject item = value.toObject();
        const QString uuid = item.value("UUID").toString();
        if (uuid.isEmpty() || (!uuids.isEmpty() && !uuids.contains(uuid)))
            continue;
        chosen.append(item);
    }
    return chosen;
}

QString itemContext(const QJsonObject &item)
{
    return item.value("ActionID").toString().remove('-');
}
}

void OVActionCanvasLabel::willAppearMultiActionItems(const QList<QString> &uuids)
{
    for (const QJsonObject &item : eventItems(actionData.UUID, actionData.Actions, uuids)) {
        OVPluginServer::instance()->willAppear(
            item.value("UUID").toString(), itemContext(item), getCurrentDeviceUUID(), item.value("Settings").toObject(),
            getColumn(), getRow(), getController(), item.value("State").toInt(0), true, m_placement->serialNumber());
    }
}

void OVActionCanvasLabel::willDisappearMultiActionItems(const QList<QString> &uuids)
{
    for (const QJsonObject &item : eventItems(actionData.UUID, actionData.Actions, uuids)) {
        OVPluginServer::instance()->willDisappear(
            item.value("UUID").toString(), itemContext(item), getCurrentDeviceUUID(), item.value("Settings").toObject(),
            getColumn(), getRow(), item.value("State").toInt(0), true, getController(), m_placement->serialNumber());
    }
}

void OVActionCanvasLabel::titleParametersDidChangeMultiActionItems(const QList<QString> &uuids)
{
    for (const QJsonObject &item : eventItems(actionData.UUID, actionData.Actions, uuids)) {
        const ItemTitle t = itemTitle(item);
        OVPluginServer::instance()->titleParametersDidChange(
            item.value("UUID").toString(), itemContext(item), getCurrentDeviceUUID(), item.value("Settings").toObject(),
            getColumn(), getRow(), item.value("State").toInt(0), t.title, t.fontFamily, t.fontSize, t.italic, t.bold,
            t.underline, t.showTitle, t.alignment, t.colour, getController(), m_placement->serialNumber());
    }
}

void OVActionCanvasLabel::propertyInspectorDidAppear()
{
    const QString action = getActionUUID();
    const QString context = getContext();
    OVPluginServer::instance()->propertyInspectorDidAppear(action, context, getCurrentDeviceUUID(),
                                                           m_placement->serialNumber());
}

void OVActionCanvasLabel::propertyInspectorDidDisappear()
{
    const QString action = getActionUUID();
    const QString context = getContext();
    OVPluginServer::instance()->propertyInspectorDidDisappear(action, context, getCurrentDeviceUUID(),
                                                              m_placement->serialNumber());
}

void OVActionCanvasLabel::sendToPlugin(const QString &message)
{
    const QString action = getActionUUID();
    OVPluginServer::instance()->sendToPlugin(action, getContext(), message);
}

void OVActionCanvasLabel::sendToPropertyInspector(const QString &message)
{
    OVPluginServer::instance()->sendToPropertyInspector(getPropertyInspectorContext(), getContext(), message);
}

void OVActionCanvasLabel::sendToDevice(const QString &text)
{
    if (getCurrentDevice() && getCurrentDevice()->isHidDeviceOpen())
        getCurrentDevice()->sendTextCommand(text, true);
}

void OVActionCanvasLabel::sendToDevice(const QByteArray &bytes)
{
    if (getCurrentDevice() && getCurrentDevice()->isHidDeviceOpen())
        getCurrentDevice()->sendByteCommand(bytes, true);
}

void OVActionCanvasLabel::thePluginHaveBeenRemoved(bool removed, bool notify)
{
    if (notify && removed) {
        emit sigWillDisappearForPrivatePluginAction(getActionUUID(), getContext());
        willDisappear();
        willDisappearMultiActionItems({});
    } else if (notify) {
        announceAppearance();
    }
    if (!removed) {
        if (getPluginFilePath().isEmpty() || !QFileInfo::exists(getPluginFilePath()))
            setPluginFilePath(OVPluginManager::instance()->findPluginPathByUUID(actionData.UUID));
        refreshPluginFlags();
    }
    updateThisPixmap();
    tryToStartMotionGraphMovie();
    sendThisPixmap();
    emit tryToUpdateChoosingLabelPixmap(this);
}
