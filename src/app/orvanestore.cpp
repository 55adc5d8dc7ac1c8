// Store content installed, updated and removed: each report goes to the panel that shows it.
#include "applog.h"
#include "orvane.h"

#include "actionlibrarywiring.h"
#include "folderchild.h"
#include "iconlibrarywiring.h"
#include "inspectorwiring.h"
#include "ovactioncanvaswidget.h"
#include "ovactiontreewidget.h"
#include "ovcontroller.h"
#include "ovglobalsettingsmanager.h"
#include "oviconlibrary.h"
#include "ovpropertyinspectorwidget.h"
#include "ovsetting.h"
#include "ovstore.h"
#include "ovstorecachehandler.h"
#include "storeaccountwiring.h"
#include "utilities.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonObject>

namespace {
// The first store cache entry with that file name; empty when there is none. A plugin is looked up
// among the current model's; an icon pack, music or a sound wherever it was recorded, as its files
// serve every model.
QJsonObject storeEntry(const QString &module, const QString &fileName)
{
    const QString model = module == QLatin1String("plugins") ? Utilities::getCurrentDevice() : QString();
    const QJsonArray entries = OVStoreCacheHandler::getDownloadedStoreCacheData(module, model);
    for (const QJsonValue &value : entries) {
        // An array element that is not an object turns into an empty one, whose file name is
        // empty, so it is passed over for any real fileName.
        if (value.toObject().value("fileName").toString() == fileName)
            return value.toObject();
    }
    return {};
}

// The item's path when it is an entry directly inside root; logs why not otherwise, and gives the
// reason to whyNot.
QString removableItem(const QString &root, const QString &folder, const QString &name, QString *whyNot = nullptr)
{
    QString reason;
    const QString path = FolderChild::path(root, folder, name, &reason);
    if (path.isEmpty())
        qCWarning(lcApp) << "Uninstall refused for" << folder << name << "-" << reason;
    // Set on success as well as refusal; the callers read it only when the returned path is empty.
    if (whyNot)
        *whyNot = reason;
    return path;
}
}

void Orvane::tellNothingUninstalled(const QString &name, const QString &reason)
{
    // The reason lands in mid-sentence before a full stop, so it should be a fragment without its
    // own. Both values go into one arg call, which replaces the markers in a single pass: a name
    // containing "%2" is shown as it is and does not swallow the reason.
    notice(tr("Nothing uninstalled"), tr("%1 was not uninstalled: %2.").arg(name, reason));
}

// Called from createSettingWindow once m_setting is set, and needs m_actionLibrary as well. A
// second call would double the connections, and one uninstall click would then run uninstallPlugin
// twice.
void Orvane::connectStoreRelays()
{
    OVActionTreeWidget *library = m_actionLibrary->library();
    connect(library, &OVActionTreeWidget::sigClickUninstallPlugin, this, &Orvane::uninstallPlugin);
    connect(library, &OVActionTreeWidget::sigUpdateOrvaneStoreDownloadedData, this,
            &Orvane::onUninstallUpdateOrvaneStoreDownloadedData);
    connect(m_setting, &OVSetting::sigLoadPlugin, this, &Orvane::loadPlugin);
    connect(m_setting, &OVSetting::sigUpdateActionList, library, &OVActionTreeWidget::onUpdateActionList);
    // The test keeps the plain library pointer, so the library must live as long as the settings
    // window may ask.
    m_setting->setPluginOfferedTest([library](const QString &pluginFolder, const QString &model) {
        return library->offersPlugin(pluginFolder, model);
    });
    // A plugin installed or removed: the inspector drops its form, the keys learn whether it is gone.
    const auto recheckKeys = [this](const QString &pluginName, const QString &pluginPath) {
        m_inspector->panel()->showSelectActionTipsWidget();
        m_canvas->isPluginHaveBeenDeleted(QString(), pluginName, pluginPath);
    };
    connect(library, &OVActionTreeWidget::sigInstallPlugin, this, recheckKeys);
    // An uninstalled plugin's global settings go with it; an upgrade keeps them.
    OVController::instance(nullptr, nullptr)->setKeyStore(&OVGlobalSettingsManager::removeData);
    // recheckKeys is captured by copy, since the local lambda is gone by the time the signal
    // fires.
    connect(library, &OVActionTreeWidget::sigUninstallPlugin, this,
            [recheckKeys](const QString &pluginName, const QString &pluginPath, bool deleteKey) {
                recheckKeys(pluginName, pluginPath);
                // deleteKey tells a real uninstall from a removal that is part of an upgrade; when
                // it is false, the settings stay for the new version.
                if (deleteKey)
                    OVController::instance(nullptr, nullptr)->deleteKey(pluginName);
            });
}

void Orvane::loadPlugin(const QString &pluginName, const QString &pluginPath)
{
    if (m_actionLibrary)
        m_actionLibrary->library()->requestShowPlugin(pluginName, pluginPath);
}

void Orvane::updatePlugin(const QString &pluginName, const QString &pluginPath)
{
    if (m_actionLibrary)
        m_actionLibrary->library()->requestUpdatePlugin(pluginName, pluginPath);
}

void Orvane::loadIconPack(const QString &iconPackName, const QString &iconPackPath)
{
    // Either the wiring or its library may be null, and in both cases the request is dropped
    // without a message. uninstallIconPack handles the same case differently, by deleting the pack
    // itself.
    if (OVIconLibrary *library = m_iconLibrary ? m_iconLibrary->library() : nullptr)
        library->loadIconPack(iconPackName, iconPackPath, false);
}

void Orvane::updateIconPack(const QString &iconPackName, const QString &iconPackPath)
{
    if (OVIconLibrary *library = m_iconLibrary ? m_iconLibrary->library() : nullptr)
        library->requestUpadteIconPack(iconPackName, iconPackPath);
}

// Checks first, then records, then removes. A refused path returns before the store cache is
// touched, so a plugin that stays on disk is not recorded as uninstalled. The path from
// removableItem serves as a test here; the library receives the original name and path.
void Orvane::uninstallPlugin(const QString &pluginName, const QString &pluginPath)
{
    if (!m_actionLibrary)
        return;
    QString reason;
    if (removableItem(Utilities::getOrvanePluginsPath(), pluginPath, pluginName, &reason).isEmpty())
        return tellNothingUninstalled(pluginName, reason);
    // Read before the next call, which rewrites the cache record the title comes from;
    // isDeletePluginDir still needs the title afterwards.
    const QString title = storeEntry(QStringLiteral("plugins"), pluginName).value("title").toString();
    onUninstallUpdateOrvaneStoreDownloadedData(QStringLiteral("plugins"), pluginName);
    OVActionTreeWidget *library = m_actionLibrary->library();
    // Decides between removing the plugin and merely hiding it in the library, where its folder
    // stays.
    if (OVStoreCacheHandler::isDeletePluginDir(title, pluginName))
        library->requestUninstallPlugin(pluginName, pluginPath);
    else
        library->requestHidePlugin(pluginName, pluginPath);
}

void Orvane::uninstallIconPack(const QString &iconPackName, const QString &iconPackPath)
{
    // With a library at hand, the removal is left to it, and the direct deletion below is not
    // reached.
    if (OVIconLibrary *library = m_iconLibrary ? m_iconLibrary->library() : nullptr) {
        library->requestUninstallIconPack(iconPackName, iconPackPath);
        return;
    }
    QString reason;
    // What gets deleted is the path that removableItem returns, not iconPackPath itself. An empty
    // path means refusal and must never reach deleteFileOrFolder.
    const QString path = removableItem(Utilities::getOrvaneIconsPath(), iconPackPath, iconPackName, &reason);
    if (path.isEmpty())
        tellNothingUninstalled(iconPackName, reason);
    else
        Utilities::deleteFileOrFolder(path);
}

void Orvane::uninstallScenes(const QString &scenesName, const QString &scenesPath)
{
    QString reason;
    // The same rule as for icon packs, with the profile folder as root: the item must be a direct
    // entry there, so neither the root itself nor something deeper is deleted.
    const QString path = removableItem(Utilities::getOrvaneProfilePath(), scenesPath, scenesName, &reason);
    if (path.isEmpty())
        tellNothingUninstalled(scenesName, reason);
    else
        Utilities::deleteFileOrFolder(path);
}

// Reached from uninstallPlugin and straight from the action library's signal. Without a store
// object it returns early, and then the cache is left unchanged too.
void Orvane::onUninstallUpdateOrvaneStoreDownloadedData(const QString &module, const QString &name)
{
    OVStore *store = m_storeAccount ? m_storeAccount->store() : nullptr;
    if (!store)
        return;
    // An item without a cache entry gives an empty object, so title and file fields are empty
    // strings. The cache call below is still made with them, but the store page is not told.
    const QJsonObject entry = storeEntry(module, name);
    const QString title = entry.value("title").toString();
    OVStoreCacheHandler::updateStoreCacheData(module, title, name, entry.value("localFile").toString(),
                                              entry.value("serverFile").toString(), QStringLiteral("uninstall"));
    // The page identifies the item by title, so a message without one would be useless, and a
    // hidden store gets none. For module "plugins" and title "Clock", it receives the module
    // "plugins", the event "uninstall" and a payload whose title is "Clock".
    if (store->isVisible() && !title.isEmpty())
        store->sendMessage(QJsonObject{{"orvaneStoreModule", module},
                                       {"orvaneStoreEvent", "uninstall"},
                                       {"payload", QJsonObject{{"title", title}}}});
}
