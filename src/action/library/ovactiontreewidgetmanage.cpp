// Plugins shown, hidden, updated and uninstalled: the rows follow what happens to the plugin.
#include "actionlibrarylog.h"
#include "ovactiontreewidget.h"

#include "actiontreeroles.h"
#include "folderchild.h"
#include "languageutilities.h"
#include "libraryprompts.h"
#include "ovcoreconfiguration.h"
#include "ovpluginmanager.h"
#include "ovstorecachehandler.h"
#include "plugindata.h"
#include "actionlibraryhost.h"
#include "utilities.h"

#include <QDebug>
#include <QDir>
#include <QJsonArray>

using namespace ActionTreeRoles;

namespace {
QString categoryTextOf(const QJsonObject &manifest, const QString &translationFile)
{
    const QString translated = Utilities::getPluginOrLocalizationTranslatedText(translationFile, QStringLiteral("Category"));
    return translated.isEmpty() ? manifest.value("Category").toString() : translated;
}
}

bool OVActionTreeWidget::belongsTo(const QTreeWidgetItem *row, const QString &pluginName, const QString &pluginPath)
{
    return row->data(0, PluginNameRole).toString() == pluginName
        && QDir::toNativeSeparators(row->data(0, PluginDirRole).toString()) == QDir::toNativeSeparators(pluginPath);
}

QTreeWidgetItem *OVActionTreeWidget::scanPlugin(const QString &pluginName, const QString &pluginPath, Scan scan)
{
    const QStringList storeModels = OVStoreCacheHandler::getDeviceArrayByPluginName(pluginName);
    for (int c = 0; c < topLevelItemCount(); ++c) {
        QTreeWidgetItem *category = topLevelItem(c);
        bool found = false;
        for (int r = 0; r < category->childCount(); ++r) {
            QTreeWidgetItem *row = category->child(r);
            if (!belongsTo(row, pluginName, pluginPath))
                continue;
            row->setData(0, SupportedModelsRole, storeModels);
            if (scan == Scan::Hide || isListed(row->data(0, ActionJsonRole).toJsonObject()))
                found = true;
        }
        if (found) {
            if (!isCustomCategory(category))
                category->setData(0, SupportedModelsRole, storeModels);
            return category;
        }
    }
    return nullptr;
}

bool OVActionTreeWidget::hasAnyRow(const QString &pluginName, const QString &pluginPath) const
{
    for (int c = 0; c < topLevelItemCount(); ++c) {
        const QTreeWidgetItem *category = topLevelItem(c);
        for (int r = 0; r < category->childCount(); ++r) {
            if (belongsTo(category->child(r), pluginName, pluginPath))
                return true;
        }
    }
    return false;
}

void OVActionTreeWidget::refreshAndAnnounce(const QString &pluginName, const QString &pluginPath)
{
    updatePluginsDisplay(Utilities::getCurrentDevice());
    emit sigInstallPlugin(pluginName, pluginPath);
}

void OVActionTreeWidget::requestShowPlugin(const QString &ovPluginName, const QString &ovPluginPath)
{
    if (!isPluginFolderName(ovPluginName)) {
        refreshAndAnnounce(ovPluginName, ovPluginPath);
    } else if (!scanPlugin(ovPluginName, ovPluginPath, Scan::ShowOrUpdate)) {
        // Started again only when the plugin has no row at all, not when its rows are just not listed.
        if (hasAnyRow(ovPluginName, ovPluginPath))
            refreshAndAnnounce(ovPluginName, ovPluginPath);
        else
            loadPlugin(ovPluginName, ovPluginPath);
    } else {
        refreshAndAnnounce(ovPluginName, ovPluginPath);
    }
    if (m_host)
        m_host->updateActionState();
}

void OVActionTreeWidget::requestHidePlugin(const QString &ovPluginName, const QString &ovPluginPath)
{
    if (isPluginFolderName(ovPluginName))
        scanPlugin(ovPluginName, ovPluginPath, Scan::Hide);
    refreshAndAnnounce(ovPluginName, ovPluginPath);
}

void OVActionTreeWidget::requestUpdatePlugin(const QString &ovPluginName, const QString &ovPluginPath)
{
    if (!isPluginFolderName(ovPluginName)) {
        refreshAndAnnounce(ovPluginName, ovPluginPath);
        return;
    }
    QTreeWidgetItem *category = scanPlugin(ovPluginName, ovPluginPath, Scan::ShowOrUpdate);
    if (!category) {
        if (hasAnyRow(ovPluginName, ovPluginPath))
            category = scanPlugin(ovPluginName, ovPluginPath, Scan::Hide);
        else
            loadPlugin(ovPluginName, ovPluginPath);
        if (!category)
            return;
    }
    const QJsonObject manifest = listableManifest(ovPluginName);
    if (manifest.isEmpty())
        return;
    rebuildPluginRows(category, ovPluginName, ovPluginPath, manifest);
    refreshAndAnnounce(ovPluginName, ovPluginPath);
}

// Takes the plugin's rows out of the category and lists its manifest's actions anew; a plugin that
// now names a category leaves the shared custom category for a row of its own.
void OVActionTreeWidget::rebuildPluginRows(QTreeWidgetItem *category, const QString &pluginName,
                                           const QString &pluginPath, const QJsonObject &manifest)
{
    const QString edition = OVCoreConfiguration::getSoftwareUUID();
    const QString translationFile = Utilities::getTranslatedFilePath(edition, pluginPath, pluginName);
    const QString categoryText = categoryTextOf(manifest, translationFile);
    const QStringList storeModels = OVStoreCacheHandler::getDeviceArrayByPluginName(pluginName);
    for (int r = category->childCount() - 1; r >= 0; --r) {
        if (belongsTo(category->child(r), pluginName, pluginPath))
            delete category->takeChild(r);
    }
    if (!categoryText.isEmpty()) {
        const QString icon =
            QDir::toNativeSeparators(pluginPath + '/' + pluginName + '/' + manifest.value("CategoryIcon").toString());
        const QString name =
            Utilities::getPluginCategory(pluginName, pluginPath, OVCoreConfiguration::getCategory(), edition);
        if (isCustomCategory(category)) {
            if (category->childCount() == 0)
                delete takeTopLevelItem(indexOfTopLevelItem(category));
            category = addCategoryRow(icon, name, storeModels);
            category->setData(0, PluginNameRole, pluginName);
            category->setData(0, OwnCategoryRole, true);
        } else {
            category->setData(0, IconPathRole, icon);
            category->setData(0, DisplayNameRole, name);
        }
    }
    applyPluginTutorialToTopItem(category, manifest);
    for (const QJsonValue &value : manifest.value("Actions").toArray()) {
        const QJsonObject action = value.toObject();
        if (!isListable(action))
            continue;
        QTreeWidgetItem *row = makeActionRow(action, manifest, pluginPath, pluginName, translationFile, storeModels);
        category->addChild(row);
        row->setHidden(false);
    }
}

bool OVActionTreeWidget::takePluginRows(const QString &pluginName, const QString &pluginPath)
{
    const QString builtIn = QDir::toNativeSeparators(builtInPluginsFolder());
    for (int c = 0; c < topLevelItemCount(); ++c) {
        QTreeWidgetItem *category = topLevelItem(c);
        bool taken = false;
        for (int r = category->childCount() - 1; r >= 0; --r) {
            QTreeWidgetItem *row = category->child(r);
            if (QDir::toNativeSeparators(row->data(0, PluginDirRole).toString()) == builtIn
                || !belongsTo(row, pluginName, pluginPath))
                continue;
            delete category->takeChild(r);
            taken = true;
        }
        if (!taken)
            continue;
        if (!isCustomCategory(category) || category->childCount() == 0)
            delete takeTopLevelItem(c);
        return true;
    }
    return false;
}

void OVActionTreeWidget::requestUninstallPlugin(const QString &ovPluginName, const QString &ovPluginPath)
{
    if (!isPluginFolderName(ovPluginName) || !takePluginRows(ovPluginName, ovPluginPath))
        return;
    if (OVPluginManager *plugins = OVPluginManager::instance())
        plugins->onUninstallPlugin(ovPluginName, ovPluginPath);
    QString reason;
    const QString folder = FolderChild::path(Utilities::getOrvanePluginsPath(), ovPluginPath, ovPluginName, &reason);
    if (folder.isEmpty())
        qCWarning(lcActionLibrary) << "Not a folder of the user plugins folder, left on disk:" << ovPluginPath << ovPluginName << reason;
    else if (!Utilities::deleteFileOrFolder(folder))
        qCWarning(lcActionLibrary) << "Could not delete the plugin folder" << folder;
    emit sigUpdateOrvaneStoreDownloadedData(QStringLiteral("plugins"), ovPluginName);
    emit sigUninstallPlugin(ovPluginName, ovPluginPath, true);
}

void OVActionTreeWidget::onUpdateActionList(const QString &pluginName, const QString &pluginPath, bool isEnable)
{
    if (isEnable)
        requestShowPlugin(pluginName, pluginPath);
    else
        requestHidePlugin(pluginName, pluginPath);
}

void OVActionTreeWidget::displayConfirmationUninstallPluginWindow(const PluginData &plugin)
{
    LanguageUtilities *language = LanguageUtilities::instance();
    const QString title = language->getTranslation(QStringLiteral("UninstallTitle"), QStringLiteral("卸载插件"));
    const QString text =
        language->getTranslation(QStringLiteral("UninstallInfo"), QStringLiteral("确定要卸载插件“%1”？")).arg(plugin.Name);
    if (!m_prompts->confirm(title, text))
        return;
    m_newMarks.removePlugin(plugin.pluginFolderName);
    emit sigClickUninstallPlugin(plugin.pluginFolderName, plugin.pluginDirPath);
}
