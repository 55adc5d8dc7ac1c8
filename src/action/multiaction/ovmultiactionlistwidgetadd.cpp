// Adding items: a library action with its starting Settings, an action as it is, a dropped file.
#include "ovmultiactionlistwidget.h"

#include "devicedatasheet.h"
#include "droppedfile.h"
#include "multiactionkind.h"
#include "multiactionrows.h"
#include "multiactionstartsettings.h"
#include "openapplicationslist.h"
#include "ovactioncanvaslabel.h"
#include "ovpluginmanager.h"
#include "ovprofilemanager.h"
#include "utilities.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
// Names the action type by which the built-in plugin folder is looked up, and is also the UUID
// given to the action built for a dropped file.
const QString openType = QStringLiteral("com.verrow.orvane.system.open");
const QString openPluginFolder = QStringLiteral("com.verrow.orvane.system.open.ovPlugin");
const QString openApplicationsType = QStringLiteral("com.verrow.orvane.system.openApps");

// The folder of the installed program's built-in plugins.
QString builtInPluginsFolder()
{
    // The path found is that of one plugin's own folder, so absolutePath() gives the folder above
    // it: "/app/plugins/x.ovPlugin" yields "/app/plugins".
    const QString known = OVPluginManager::instance()->findPluginPathByUUID(openType);
    if (!known.isEmpty())
        return QDir::toNativeSeparators(QFileInfo(known).absolutePath());
    // Reached when the plugin manager knows no path for the type.
    return Utilities::getBuiltInPluginsPath();
}
}

void OVMultiActionListWidget::makeOnlyCurrent(int index)
{
    // ClearAndSelect drops the rest of a multiple selection. Copy and delete work on the
    // selection, so after this call they act on this one row.
    setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

// Rewrites the key's "Index" setting for the action kinds that keep one, then stops the running
// movie and sends the picture again. Other kinds are left untouched.
void OVMultiActionListWidget::keepIndexInRange(OVActionCanvasLabel *key)
{
    if (!MultiActionKind::keepsIndex(key->getThisActionUUID()))
        return;
    QJsonObject settings = key->getThisSettings();
    // A missing or non-numeric Index is read as 0 and a negative one is raised to 0: -1 becomes 0,
    // while 3 stays 3.
    settings.insert("Index", qMax(settings.value("Index").toInt(0), 0));
    key->setThisSettings(settings);
    key->tryToStopMotionGraphMovie();
    key->sendThisPixmap();
}

// Adds a library action with starting Settings, above the row under the point or else at the end.
// The parameters are copied because the ID, the Settings and perhaps the picture are changed
// before the record is built. Without an edited key the row is still added, but nothing is
// announced.
void OVMultiActionListWidget::addMultiActionItem(const PluginData &pluginData, const ActionData &actionData,
                                                 QPoint point)
{
    PluginData plugin = pluginData;
    ActionData action = actionData;
    OVActionCanvasLabel *key = editedKey();
    // The same library action can be added many times, so the ID is drawn anew for this item.
    action.ActionID = OVProfileManager::instance()->getTheUniqueActionID();
    // Whatever Settings came with the action are replaced here. A caller whose Settings must
    // survive has to use addWholeMultiActionItem.
    action.Settings = MultiActionStartSettings::forType(action.UUID);
    if (action.UUID == openApplicationsType)
        action.Settings = QJsonObject{{"appId", 0}, {"applications", OpenApplicationsList::entries()}};
    // This has to come before the text and the record below, since both are made from the action
    // as it stands then.
    if (key && MultiActionStartSettings::isHotkey(action.UUID)
        && MultiActionKind::isKnobOperationGroup(key->getThisActionUUID()))
        MultiActionStartSettings::applyKnobPicture(action, DeviceDatasheet::getOriginType(key->getCurrentDeviceUUID()));
    const MultiActionRowText text = MultiActionRowText::forAddedAction(plugin, action);
    const QJsonObject record = Utilities::getActionDataObject(action);

    // Read before the row is added, count() is the index an appended row will get: with three rows
    // the new one is row 3.
    int index = count();
    if (QListWidgetItem *under = itemAt(point)) {
        // The new item takes the place of the row under the point, which moves down by one. Row
        // and stored item go in at the same index, because copy and delete find the stored item by
        // its row number.
        index = row(under);
        insertCustomItemWidget(index, record, text.iconPath, text.heading, text.title);
        insertMultiActionItemData(index, record);
    } else {
        addCustomItemWidget(record, text.iconPath, text.heading, text.title);
        addMultiActionItemData(record);
    }
    makeOnlyCurrent(index);
    if (!key)
        return;
    // The index is set before willAppear(), so that the calls on the key that follow find it
    // pointing at the new item.
    key->multiActionItemIndex = index;
    key->willAppear();
    key->titleParametersDidChange();
    emit sigMultiActionCurrentItemChanged(index, action.UUID);
    keepIndexInRange(key);
    if (isRoutine())
        UpDateDelay();
}

// Appends an action with the Settings it already has and renews just its ID. The drop point is
// unnamed because it plays no part: the row goes to the end even when the drop was over another
// row.
void OVMultiActionListWidget::addWholeMultiActionItem(const PluginData &plugin, const ActionData &actionData, QPoint)
{
    ActionData action = actionData;
    OVActionCanvasLabel *key = editedKey();
    action.ActionID = OVProfileManager::instance()->getTheUniqueActionID();
    const MultiActionRowText text = MultiActionRowText::forAddedAction(plugin, action);
    const QJsonObject record = Utilities::getActionDataObject(action);
    QListWidgetItem *added = addCustomItemWidget(record, text.iconPath, text.heading, text.title);
    addMultiActionItemData(record);
    // The list is asked for the row, which serves both the selection and the signal below.
    const int index = row(added);
    makeOnlyCurrent(index);
    if (!key)
        return;
    key->willAppear();
    key->titleParametersDidChange();
    keepIndexInRange(key);
    if (isRoutine()) {
        UpDateDelay();
        // Role UserRole + 3 is the second text line that the delegate paints; for a routine it is
        // replaced by the state title taken from the record.
        added->setData(Qt::UserRole + 3, MultiActionRowText::stateTitle(record));
        emit sigMultiActionCurrentItemChanged(index, action.UUID);
    }
}

void OVMultiActionListWidget::useAddMultiActionItem(PluginData &plugin, ActionData &action, QPoint point)
{
    addWholeMultiActionItem(plugin, action, point);
}

// Fills plugin and action so that a file or link can be stored like a library item of the open
// type. For a link it also sets the icon in the caller's file, so that argument is changed too.
void OVMultiActionListWidget::constructDropExternalActionData(PluginData &plugin, ActionData &action, bool isLink,
                                                              FileInformation &file)
{
    action.ActionID = OVProfileManager::instance()->getTheUniqueActionID();
    QJsonObject settings{{"path", file.filePath}, {"delay", 1000}};
    if (isLink) {
        file.icon = Utilities::getApplicationIcon(file.filePath);
        settings.insert("isCmd", true);
    }
    action.Settings = settings;
    // State 0 is the single entry of the States array set next.
    action.State = 0;
    action.States = QJsonArray{QJsonObject{{"Image", "Images/btn_launch"},
                                           {"Title", file.baseName},
                                           {"ShowTitle", true},
                                           {"MultiActionImage", ""},
                                           {"Name", ""}}};
    action.Icon = QStringLiteral("Images/launch_white");
    action.Name = QStringLiteral("Open");
    action.Tooltip = QStringLiteral("Open an app, file or folder");
    action.UUID = openType;
    action.PropertyInspectorPath.clear();
    action.SupportedInMultiActions = true;
    action.DisableCaching = false;
    action.VisibleInActionsList = false;

    OVPluginManager *plugins = OVPluginManager::instance();
    // The whole plugin is assigned first and the two folder fields after it; the other way round
    // the assignment would overwrite them.
    plugin = PluginData(plugins->getPrivatePluginsData().value(openPluginFolder));
    plugin.pluginDirPath = builtInPluginsFolder();
    plugin.pluginFolderName = openPluginFolder;
}

void OVMultiActionListWidget::addDroppedFile(const DroppedFile &dropped, QPoint point)
{
    // A copy is needed because the dropped file is const, while constructDropExternalActionData
    // may write the icon into it.
    FileInformation file = dropped.file;
    PluginData plugin;
    ActionData action;
    constructDropExternalActionData(plugin, action, dropped.isLink, file);
    // addMultiActionItem would put starting Settings in place of the ones just built, and the path
    // of the file would be lost.
    addWholeMultiActionItem(plugin, action, point);
}
