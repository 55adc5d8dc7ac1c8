/*
 * Shows two collapsible sections in one window: thumbnails of videos from folders, and icons of
 * plugin actions from a static list shared by all windows of this class.
 * addInteractivePluginActionBackgroundData fills that list, and a window builds its action labels
 * from it on construction. A label is tied to its entry by position alone, so labels, grid items
 * and list have to keep the same order. Deleting a plugin therefore rebuilds the interactive
 * section from the list.
 */
#include "ovbackgroundlibrarykivvel.h"

#include "backgroundlibraryprompts.h"
#include "datafolders.h"
#include "folderchild.h"
#include "ovcoreconfiguration.h"
#include "ovpluginmanager.h"
#include "utilities.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Outlives the windows and is read and changed without a lock, so its users have to stay on one
// thread.
QList<InteractivePluginActionBackgroundData> OVBackgroundLibraryKivvel::InteractivePluginActionList;

namespace {
const QString videoFolder = QStringLiteral("videoBackground");

// The icon's path when it lies inside the plugin's folder; empty when it leaves it.
QString iconInside(const QString &pluginFolder, const QString &icon)
{
    // canonicalFilePath resolves links and ".." and is empty for a missing file, so an icon such
    // as "../other/icon.png" is seen where it really lies.
    const QString folder = QFileInfo(pluginFolder).canonicalFilePath();
    const QString path = QFileInfo(pluginFolder + "/" + icon).canonicalFilePath();
    // The added slash keeps a neighbouring folder out: "plugins/clock2/a.png" starts with
    // "plugins/clock" but not with "plugins/clock/".
    if (icon.isEmpty() || folder.isEmpty() || path.isEmpty() || !path.startsWith(folder + "/"))
        return QString();
    return QDir::toNativeSeparators(pluginFolder + "/" + icon);
}
}

OVBackgroundLibraryKivvel::OVBackgroundLibraryKivvel(QWidget *parent, int mode)
    : BackgroundLibraryWindow(parent, 2)
{
    setMode(mode);
    QHBoxLayout *bar = buttonBar();
    bar->addWidget(m_apply);
    auto *content = new QVBoxLayout(m_content);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(0);
    m_dynamic = makeSection(content, translated("DynamicBackground", "动态背景"));
    m_interactive = makeSection(content, translated("InteractiveBackground", "交互背景"));
    content->addStretch();
    m_dynamic.header->setObjectName(QStringLiteral("DynamicBackground"));
    m_interactive.header->setObjectName(QStringLiteral("InteractiveBackground"));
    connect(m_dynamic.header, &QPushButton::clicked, this, [this] { toggleSection(m_dynamic); });
    connect(m_interactive.header, &QPushButton::clicked, this, [this] { toggleSection(m_interactive); });
    // The sections must exist by now, as these calls add to their grids. The plugin icons come
    // after the built-in scan, which may change the thumbnail size they are scaled to.
    initLocalIconsWidget();
    initCustomIconsWidget();
    initInteractivePlugin();
    finishLayout(bar);
    setStyleSheet(QStringLiteral("QWidget { background-color: rgb(48, 48, 48); }"
                                 "QLabel { color: white; qproperty-alignment: AlignCenter; }"
                                 "QCheckBox { color: white; }"));
}

void OVBackgroundLibraryKivvel::initLocalIconsWidget()
{
    const QString folder = builtInFolder(videoFolder);
    // Replaces the size from setMode before a thumbnail is made; without the built-in folder the
    // mode's size stays, for the user's videos and the plugin icons too.
    if (QDir(folder).exists())
        m_thumbnailSize = QSize(80, 80);
    scanFolder(folder, [this](const QString &name, const QString &path) { loadBackgroundVideo(name, path); });
}

void OVBackgroundLibraryKivvel::initCustomIconsWidget()
{
    scanFolder(userFolder(videoFolder), [this](const QString &name, const QString &path) { loadBackgroundVideo(name, path); });
}

void OVBackgroundLibraryKivvel::loadBackgroundVideo(const QString &fileName, const QString &folderPath)
{
    // The picture takes 0.9 of the label, 72 of 80 pixels, which leaves a margin around it.
    addThumbnail(m_dynamic.container, m_dynamic.grid, m_dynamic.count, folderPath + "/" + fileName, 0.9, true);
}

void OVBackgroundLibraryKivvel::initInteractivePlugin()
{
    // The index moves on only past an entry that is kept: once entry 1 is removed, the former
    // entry 2 is at position 1 and is looked at next.
    for (int index = 0; index < InteractivePluginActionList.size();) {
        const InteractivePluginActionBackgroundData &entry = InteractivePluginActionList.at(index);
        // Entries whose plugin folder is gone leave the shared list itself, not just this window;
        // merely skipping them would shift the later labels against their entries.
        if (!QDir(QDir::toNativeSeparators(entry.pluginDirectory + "/" + entry.pluginFolderName)).exists()) {
            InteractivePluginActionList.removeAt(index);
            continue;
        }
        QPixmap icon(entry.iconPath);
        // An icon that cannot be loaded stays null, and its action still gets a label, which keeps
        // labels and entries in step.
        if (!icon.isNull())
            icon = icon.scaled(m_thumbnailSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QLabel *label = addPictureThumbnail(m_interactive.container, m_interactive.grid, m_interactive.count,
                                            entry.iconPath, entry.iconPath.isEmpty() ? QPixmap() : icon);
        label->setAlignment(Qt::AlignCenter);
        m_interactiveThumbnails.append(label);
        ++index;
    }
}

void OVBackgroundLibraryKivvel::rearrangeInteractiveLabels() { rearrange(m_interactive.grid, m_interactiveThumbnails); }

QList<QLabel *> OVBackgroundLibraryKivvel::getAllLabel() const { return m_thumbnails + m_interactiveThumbnails; }
QList<QLabel *> OVBackgroundLibraryKivvel::selectableThumbnails() const { return getAllLabel(); }
QList<QLabel *> OVBackgroundLibraryKivvel::interactiveThumbnails() const { return m_interactiveThumbnails; }
QWidget *OVBackgroundLibraryKivvel::dynamicHeader() const { return m_dynamic.header; }
QWidget *OVBackgroundLibraryKivvel::interactiveHeader() const { return m_interactive.header; }

QString OVBackgroundLibraryKivvel::ownPluginFolder(const InteractivePluginActionBackgroundData &entry)
{
    // The callers take an empty result to mean that the plugin is not in the user's plugin folder
    // and must not be deleted.
    return FolderChild::path(DataFolders::plugins(), entry.pluginDirectory, entry.pluginFolderName);
}

bool OVBackgroundLibraryKivvel::thumbnailDeletable(QLabel *label) const
{
    // A label that is not an action's is a video, for which the base class's test of the file
    // decides.
    const int index = int(m_interactiveThumbnails.indexOf(label));
    if (index < 0)
        return BackgroundLibraryWindow::thumbnailDeletable(label);
    // A plugin can be uninstalled when its folder is one of the user's plugins, whatever its icon says.
    return index < InteractivePluginActionList.size() && !ownPluginFolder(InteractivePluginActionList.at(index)).isEmpty();
}

void OVBackgroundLibraryKivvel::onApply()
{
    QLabel *label = m_selected;
    const QString path = label->property("videoPath").toString();
    // The position in the grid is also the position in the action list. For a video it is -1 here,
    // but the first branch below takes videos without using it.
    const int index = int(m_interactive.grid->indexOf(label));
    // The number tells the receiver what was chosen: 0 a video, 1 a plugin action with its record,
    // -1 a thumbnail of neither section or without a matching entry. Except with 1, the record is
    // a default one.
    if (label->parentWidget() == m_dynamic.container)
        emit sigSelectVideoPath(path, 0, {});
    else if (label->parentWidget() == m_interactive.container && index >= 0 && index < InteractivePluginActionList.size())
        emit sigSelectVideoPath(path, 1, InteractivePluginActionList.at(index));
    else
        emit sigSelectVideoPath(path, -1, {});
    close();
}

void OVBackgroundLibraryKivvel::onDelete()
{
    if (!m_interactiveThumbnails.contains(m_selected)) {
        deleteSelectedFile();
        return;
    }
    // Has to run while the label is still in the grid, because the plugin's entry is found by the
    // label's position.
    uninstallThisIconLibraryTriggered(m_selected);
    // Comes before the labels are deleted, so that none of them stays selected.
    clearSelection();
    for (QLabel *label : std::as_const(m_interactiveThumbnails))
        label->deleteLater();
    m_interactiveThumbnails.clear();
    // Going from the end keeps the remaining indexes right. takeAt hands over the layout item but
    // not its label, which is why the labels are deleted separately above.
    for (int i = m_interactive.grid->count() - 1; i >= 0; --i)
        delete m_interactive.grid->takeAt(i);
    // Drops the entries of a plugin whose folder is now gone: one with three actions loses all
    // three, since they share the folder. After a cancelled uninstall the same entries come back.
    initInteractivePlugin();
    rearrangeInteractiveLabels();
}

void OVBackgroundLibraryKivvel::uninstallThisIconLibraryTriggered(QLabel *thumbnail)
{
    const int index = int(m_interactive.grid->indexOf(thumbnail));
    if (index < 0 || index >= InteractivePluginActionList.size())
        return;
    // A copy, so the record stays valid even if the shared list changes while the prompt is open
    // or the plugin is being uninstalled.
    const InteractivePluginActionBackgroundData entry = InteractivePluginActionList.at(index);
    const QString title = translated("UninstallTitle", "卸载插件");
    const QString text = translated("UninstallInfo", "确定要卸载插件“%1”？").arg(entry.pluginName);
    if (!BackgroundLibraryPrompts::current().confirm(title, text))
        return;
    const QString folder = ownPluginFolder(entry);
    // Checked even after the user agreed: a folder outside the user's plugins is neither reported
    // to the manager nor deleted.
    if (folder.isEmpty())
        return;
    // The manager is told while the plugin's files still exist; without a manager the folder is
    // deleted all the same.
    if (OVPluginManager *plugins = OVPluginManager::instance())
        plugins->onUninstallPlugin(entry.pluginFolderName, entry.pluginDirectory);
    Utilities::deleteFileOrFolder(folder);
}

void OVBackgroundLibraryKivvel::addInteractivePluginActionBackgroundData(const QJsonObject &manifest,
                                                                         const QString &pluginDirectory,
                                                                         const QString &pluginFolderName)
{
    // A plugin loaded again (updated, reinstalled) brings its actions anew.
    InteractivePluginActionList.erase(std::remove_if(InteractivePluginActionList.begin(), InteractivePluginActionList.end(),
                                                     [&](const InteractivePluginActionBackgroundData &entry) {
                                                         // Both parts have to match, so a plugin with the
                                                         // same folder name in another directory keeps its
                                                         // actions.
                                                         return entry.pluginDirectory == pluginDirectory
                                                                && entry.pluginFolderName == pluginFolderName;
                                                     }),
                                      InteractivePluginActionList.end());
    const QString pluginName = manifest.value("Name").toString();
    const QString translationFile =
        Utilities::getTranslatedFilePath(OVCoreConfiguration::getSoftwareUUID(), pluginDirectory, pluginFolderName);
    const QString pluginFolder = pluginDirectory + "/" + pluginFolderName;
    for (const QJsonValue &value : manifest.value("Actions").toArray()) {
        const QJsonObject action = value.toObject();
        // An action without a name or without states is left out. The manifest's
        // "InteractiveBackground" value is not tested here, so the caller passes only plugins that
        // qualify.
        if (action.value("Name").toString().isEmpty() || action.value("States").toArray().isEmpty())
            continue;
        InteractivePluginActionBackgroundData entry;
        // Empty when the icon is missing or lies outside the plugin's folder; the action is listed
        // anyway, with an empty picture.
        entry.iconPath = iconInside(pluginFolder, action.value("Icon").toString());
        entry.actionName = Utilities::getActionTranslatedText(translationFile, action.value("UUID").toString(), "Name");
        // Without a translation the name from the manifest serves, which the check above found not
        // to be empty.
        if (entry.actionName.isEmpty())
            entry.actionName = action.value("Name").toString();
        // Action and manifest are stored whole, so a receiver of the record need not read the
        // plugin's files again for them.
        entry.actionObject = action;
        entry.pluginManifest = manifest;
        entry.pluginDirectory = pluginDirectory;
        entry.pluginFolderName = pluginFolderName;
        entry.pluginName = pluginName;
        InteractivePluginActionList.append(entry);
    }
}
