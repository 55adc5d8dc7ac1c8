// User plugins and themes in the action library: their categories, rows and "new" marks.
#include "actionlibrarylog.h"
#include "ovactiontreewidget.h"

#include "ovbackgroundlibrarykivvel.h"

#include "actiontreeroles.h"
#include "languageutilities.h"
#include "ovcoreconfiguration.h"
#include "ovpluginmanager.h"
#include "ovstorecachehandler.h"
#include "utilities.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>

using namespace ActionTreeRoles;

namespace {
constexpr int themeHeight = 70;
const char themeModel[] = "Tovrin75";

QString customCategoryName()
{
    return LanguageUtilities::instance()->getTranslation(QStringLiteral("Custom"), QStringLiteral("自定义"));
}

// An action that names operating systems is offered only when one of them is ours.
bool runsHere(const QJsonObject &action)
{
    const QJsonArray systems = action.value("OS").toArray();
    return systems.isEmpty() || systems.contains(QStringLiteral("linux")) || systems.contains(QStringLiteral("mac"));
}

QString pluginCategoryText(const QJsonObject &manifest, const QString &translationFile)
{
    const QString translated = Utilities::getPluginOrLocalizationTranslatedText(translationFile, QStringLiteral("Category"));
    return translated.isEmpty() ? manifest.value("Category").toString() : translated;
}
}

bool OVActionTreeWidget::isPluginFolderName(const QString &name)
{
    return name.endsWith(QLatin1String(".ovPlugin")) || name.endsWith(QLatin1String(".gruvelPlugin"));
}

// The shared category of user plugins without one of their own; a built-in category whose name
// falls back to the same text (its plugin missing) is not it.
bool OVActionTreeWidget::isCustomCategory(const QTreeWidgetItem *category)
{
    return category && category->data(0, DisplayNameRole).toString() == customCategoryName()
        && !category->data(0, PluginNameRole).toString().isEmpty() && !category->data(0, OwnCategoryRole).toBool();
}

void OVActionTreeWidget::loadThirdPartyPlugins()
{
    OVPluginManager *plugins = OVPluginManager::instance();
    if (!plugins)
        return;
    const QString pluginsFolder = QDir::toNativeSeparators(Utilities::getOrvanePluginsPath());
    for (const auto &entry : plugins->getThirdPartyPluginsData()) {
        if (isPluginFolderName(entry.first) && !entry.second.isEmpty())
            loadThirdPartyPluginActions(entry.second, pluginsFolder, entry.first);
    }
}

void OVActionTreeWidget::loadThemePlugins()
{
    OVPluginManager *plugins = OVPluginManager::instance();
    if (!plugins)
        return;
    const QString folder = themesFolder();
    for (const auto &entry : plugins->getThemePluginsData()) {
        if (entry.first.endsWith(QLatin1String(".zembralTheme")) && !entry.second.isEmpty())
            loadThemePluginActions(entry.second, folder, entry.first);
    }
}

// Execute permission only for a suffix-less code file that lies inside the plugin folder.
void OVActionTreeWidget::setCodeFileExecutable(const QJsonObject &manifest, const QString &pluginsFolder,
                                               const QString &folderName)
{
    QString codePath = manifest.value("CodePathMac").toString();
    if (codePath.isEmpty())
        codePath = manifest.value("CodePath").toString();
    if (codePath.isEmpty())
        return;
    const QString pluginFolder = QFileInfo(pluginsFolder + '/' + folderName).canonicalFilePath();
    const QFileInfo code(pluginsFolder + '/' + folderName + '/' + codePath);
    const QString canonical = code.canonicalFilePath();
    if (pluginFolder.isEmpty() || canonical.isEmpty() || !code.isFile() || !code.suffix().isEmpty())
        return;
    if (!canonical.startsWith(pluginFolder + '/')) {
        qCWarning(lcActionLibrary) << "Plugin code path outside its folder, left unchanged:" << code.filePath();
        return;
    }
    const QFileDevice::Permissions before = QFile::permissions(canonical);
    const QFileDevice::Permissions after = before | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    if (after == before)
        return;
    const bool done = QFile::setPermissions(canonical, after);
    qCCritical(lcActionLibrary) << "to plugin: " << canonical << "permission state: " << (done ? "true" : "false");
}

bool OVActionTreeWidget::loadThirdPartyPluginActions(const QJsonObject &manifest, const QString &pluginsFolder,
                                                     const QString &folderName)
{
    const QJsonArray actions = manifest.value("Actions").toArray();
    setCodeFileExecutable(manifest, pluginsFolder, folderName);
    if (manifest.value("InteractiveBackground").toBool(false))
        OVBackgroundLibraryKivvel::addInteractivePluginActionBackgroundData(manifest, pluginsFolder, folderName);
    if (!hasListableAction(manifest))
        return false;
    const QString edition = OVCoreConfiguration::getSoftwareUUID();
    const QString translationFile = Utilities::getTranslatedFilePath(edition, pluginsFolder, folderName);
    const QString categoryText = pluginCategoryText(manifest, translationFile);
    const QStringList storeModels = OVStoreCacheHandler::getDeviceArrayByPluginName(folderName);
    const QString categoryName =
        Utilities::getPluginCategory(folderName, pluginsFolder, OVCoreConfiguration::getCategory(), edition);

    QTreeWidgetItem *category = nullptr;
    if (!categoryText.isEmpty()) {
        category = addCategoryRow(
            QDir::toNativeSeparators(pluginsFolder + '/' + folderName + '/' + manifest.value("CategoryIcon").toString()),
            categoryName, storeModels);
        category->setData(0, PluginNameRole, folderName);
        category->setData(0, OwnCategoryRole, true);
    } else {
        for (int i = 0; i < topLevelItemCount() && !category; ++i) {
            if (isCustomCategory(topLevelItem(i)))
                category = topLevelItem(i);
        }
        if (!category) {
            category = addCategoryRow(QStringLiteral(":/images/CategoryIcon/customplugin.png"), categoryName, allModels);
            category->setData(0, PluginNameRole, folderName);
        }
    }
    applyPluginTutorialToTopItem(category, manifest);

    for (const QJsonValue &value : actions) {
        const QJsonObject action = value.toObject();
        if (!isListable(action) || !runsHere(action))
            continue;
        QTreeWidgetItem *row = makeActionRow(action, manifest, pluginsFolder, folderName, translationFile, storeModels);
        row->setData(0, FilteredOutRole, true);
        row->setData(0, OwnCategoryRole, m_newMarks.markUnseen(folderName, action.value("UUID").toString()));
        category->addChild(row);
        row->setHidden(false);
    }
    return true;
}

bool OVActionTreeWidget::loadThemePluginActions(const QJsonObject &manifest, const QString &themesFolder,
                                                const QString &folderName)
{
    auto *row = new QTreeWidgetItem;
    row->setData(0, Qt::SizeHintRole, QSize(width(), themeHeight));
    row->setData(0, CategoryRowRole, false);
    row->setData(0, ThemeModelRole, QString::fromLatin1(themeModel));
    row->setData(0, IconPathRole,
                 themesFolder + '/' + folderName + QStringLiteral("/Images")
                     + manifest.value("ThemeBackgroundIcon").toString());
    row->setData(0, DisplayNameRole, manifest.value("Name").toString());
    row->setData(0, ActionJsonRole, manifest);
    row->setData(0, PluginDirRole, QDir::toNativeSeparators(themesFolder + '/' + folderName));
    row->setData(0, PluginNameRole, folderName);
    row->setData(0, SupportedModelsRole, QStringList{QString::fromLatin1(themeModel)});
    addTopLevelItem(row);
    return true;
}

void OVActionTreeWidget::loadPlugin(const QString &ovPluginName, const QString &ovPluginPath)
{
    if (!isPluginFolderName(ovPluginName))
        return;
    const QString path = QDir::toNativeSeparators(ovPluginPath + '/' + ovPluginName);
    OVPluginManager *plugins = OVPluginManager::instance();
    if (!plugins || !QFileInfo::exists(path))
        return;
    const QPair<QString, QJsonObject> loaded = plugins->loadPlugin(path);
    if (loadThirdPartyPluginActions(loaded.second, ovPluginPath, loaded.first)) {
        updatePluginsDisplay(Utilities::getCurrentDevice());
        emit sigInstallPlugin(ovPluginName, ovPluginPath);
    }
}
