// The built-in categories of the action library and the rows of one built-in plugin.
#include "ovactiontreewidget.h"

#include "actionlibrarymodels.h"
#include "actiontreeroles.h"
#include "builtinactionallowlist.h"
#include "configfile.h"
#include "ovcoreconfiguration.h"
#include "ovpluginmanager.h"
#include "ovstorecachehandler.h"
#include "utilities.h"

#include <QDir>
#include <QJsonArray>

using namespace ActionTreeRoles;

namespace {
constexpr int categoryHeight = 50;
constexpr int actionHeight = 40;
const char obsFolder[] = "com.verrow.orvane.obsstudio.ovPlugin";

// Names a rule for the models of a category. The lists themselves are worked out in
// loadPrivatePlugins, because they depend on the model groups and on whether the store enables
// OBS.
enum class Models { All, System, ACD, Multi, Obs, Pelkon, Dialpod, GroupE };

// One built-in category as fixed data: how its row looks and is named, which models it is for and
// which plugin folders fill it.
struct Category
{
    const char *icon;
    const char *nameFolder; // the folder whose category look-up names the row; null: the edition's
    Models models;
    std::initializer_list<const char *> folders;
    const char *tutorial; // path on the maker's site, or null
};

// The order here is the order on screen: rows are appended at the top level as the table is
// walked, and each category's actions follow the order of its folders.
const Category categories[] = {
    {":/images/CategoryIcon/orvane.png", nullptr, Models::All,
     {"com.verrow.orvane.profile.openchild.ovPlugin", "com.verrow.orvane.profile.rotate.ovPlugin",
      "com.verrow.orvane.page.ovPlugin", "com.verrow.orvane.device.brightness.ovPlugin"},
     "/blogs/tutorial/orvane-core-features-guide"},
    {":/images/CategoryIcon/system.png", "com.verrow.orvane.system.website.ovPlugin", Models::System,
     {"com.verrow.orvane.system.website.ovPlugin", "com.verrow.orvane.system.hotkey.ovPlugin",
      "com.verrow.orvane.system.hotkeySwitch.ovPlugin", "com.verrow.orvane.system.super.hotkey.ovPlugin",
      "com.verrow.orvane.mouse.event.ovPlugin", "com.verrow.orvane.system.open.ovPlugin",
      "com.verrow.orvane.system.close.ovPlugin", "com.verrow.orvane.system.text.ovPlugin",
      "com.verrow.orvane.system.password.ovPlugin"},
     "/blogs/tutorial/orvane-toolbox-feature-overview"},
    {":/images/CategoryIcon/soundboard.png", "com.verrow.orvane.soundboard.ovPlugin", Models::ACD,
     {"com.verrow.orvane.soundboard.ovPlugin"}, "/blogs/tutorial/how-to-use-the-audio-player-feature-on-orvane"},
    {":/images/CategoryIcon/pluginIcon.png", "com.verrow.orvane.system.monitor.ovPlugin", Models::ACD,
     {"com.verrow.orvane.system.monitor.ovPlugin"}, nullptr},
    {":/images/CategoryIcon/touchbar.png", "com.verrow.orvane.touchbar.ovPlugin", Models::All,
     {"com.verrow.orvane.touchbar.ovPlugin"}, nullptr},
    {":/images/CategoryIcon/multiAction.png", "com.verrow.orvane.multiactions.ovPlugin", Models::Multi,
     {"com.verrow.orvane.multiactions.ovPlugin", "com.verrow.orvane.system.KnobOperatingGroup.ovPlugin"},
     "/blogs/tutorial/how-to-use-operation-flow"},
    {":/images/CategoryIcon/obsstudio.png", "com.verrow.orvane.obsstudio.ovPlugin", Models::Obs,
     {"com.verrow.orvane.obsstudio.ovPlugin"}, nullptr},
    {":/images/CategoryIcon/network.png", "com.verrow.orvane.network.ovPlugin", Models::Pelkon,
     {"com.verrow.orvane.network.ovPlugin"}, nullptr},
    {":/images/OrbelkDevices/Ring.png", "com.verrow.orvane.actionRing.ovPlugin", Models::Dialpod,
     {"com.verrow.orvane.actionRing.ovPlugin"}, nullptr},
    {":/images/CategoryIcon/plainText.png", "com.verrow.orvane.plain.text.ovPlugin", Models::GroupE,
     {"com.verrow.orvane.plain.text.ovPlugin"}, nullptr},
    {":/images/CategoryIcon/plainText.png", "com.verrow.orvane.device.sibrowproLED+-.ovPlugin", Models::All,
     {"com.verrow.orvane.device.sibrowproLED+-.ovPlugin"}, nullptr},
    // The live-chat and viewer keys; their own lists keep them off the models that cannot show them.
    {":/images/CategoryIcon/videolive.png", "com.verrow.orvane.youtube.ovPlugin", Models::All,
     {"com.verrow.orvane.youtube.ovPlugin"}, nullptr},
};

// Whether the edition leaves the folder out of its category.
bool editionSkips(const QString &edition, const QString &folder)
{
    // The folder stays in the table for every edition and is dropped at load time, here for
    // VENDROSK_DECK only; OBS is dropped the same way for Dwimmel. The category row itself is
    // still added.
    if (folder == QLatin1String("com.verrow.orvane.device.brightness.ovPlugin"))
        return edition == QLatin1String("VENDROSK_DECK");
    if (folder == QLatin1String(obsFolder))
        return edition == QLatin1String("Dwimmel");
    return false;
}

// The store enables OBS for the current device when an entry of the built-in OBS plugin names it.
bool obsEnabledForCurrentDevice()
{
    return OVStoreCacheHandler::isPluginEnabled(QStringLiteral("OBS Studio"), QLatin1String(obsFolder));
}
}

// Walks the category table once: works out the models, names and appends the row, fills it from
// its plugin folders, then sets its tutorial. It needs the model groups, so the constructor calls
// it after setting them.
void OVActionTreeWidget::loadPrivatePlugins()
{
    if (privatePluginsLoaded)
        return;
    // Set before the work starts, so a second call, even one made during loading, returns at once
    // instead of appending every category again.
    privatePluginsLoaded = true;
    const QString pluginsFolder = builtInPluginsFolder();
    OVPluginManager *plugins = OVPluginManager::instance();
    // Without a plugin manager the hash is empty: the category rows are still added, but
    // loadPrivatePluginActions returns false for each folder and they get no actions.
    QHash<QString, QJsonObject> manifests = plugins ? plugins->getPrivatePluginsData() : QHash<QString, QJsonObject>();
    const QString editionCategory = OVCoreConfiguration::getCategory();
    const QString edition = OVCoreConfiguration::getSoftwareUUID();
    // Read once, for the device that is current during loading. The answer is baked into the OBS
    // category's model list and is not worked out again here when the device changes.
    const bool obsEnabled = obsEnabledForCurrentDevice();
    const QString site = tutorialSite();

    using ActionLibraryModels::List;
    for (const Category &category : categories) {
        QStringList models;
        switch (category.models) {
        case Models::All: models = allModels; break;
        case Models::System:
            // Group B is missing on purpose of the rule, not of the filter: the row carries groups
            // A, C and D plus the extra system models.
            models = modelGroupA + modelGroupC + modelGroupD + ActionLibraryModels::list(List::SystemExtra);
            break;
        case Models::ACD: models = modelGroupA + modelGroupC + modelGroupD; break;
        case Models::Multi:
            models = allModels;
            // removeOne takes out the first match only, so this relies on the model being in just
            // one of the four joined groups.
            models.removeOne(QStringLiteral("Orvane[QuibelD]"));
            break;
        case Models::Obs:
            // When the store enables OBS the category is open to all four groups; otherwise the
            // models on the exclusion list are taken out of them.
            models = obsEnabled ? allModels
                                : ActionLibraryModels::without(allModels,
                                                               ActionLibraryModels::list(List::ObsStoreExclusions));
            break;
        case Models::Pelkon: models = {QStringLiteral("Orvane[Pelkon]")}; break;
        case Models::Dialpod: models = {QStringLiteral("Qeltra-Orbelk-Dialpod")}; break;
        case Models::GroupE: models = modelGroupE; break;
        }
        QString name;
        // The category is named by looking up one of its folders, so the row's title follows the
        // edition and need not match anything in the table.
        if (category.nameFolder)
            name = Utilities::getPluginCategory(QString::fromLatin1(category.nameFolder), pluginsFolder, editionCategory,
                                                edition);
        else
            name = edition == QLatin1String("PlaskirWistel") ? QStringLiteral("Orvane") : editionCategory;
        // The row is added before its plugins are read and is not taken back if none of them
        // yields an action.
        QTreeWidgetItem *row = addCategoryRow(QString::fromLatin1(category.icon), name, models);
        for (const char *folder : category.folders) {
            const QString folderName = QString::fromLatin1(folder);
            if (!editionSkips(edition, folderName))
                loadPrivatePluginActions(row, manifests, pluginsFolder, folderName);
        }
        // Set after the folders are loaded, because loadPrivatePluginActions also applies each
        // manifest's tutorial to this row; the table's address is the one written last.
        // tutorialSite() has no closing slash and the paths begin with one, so the two join with a
        // single slash.
        if (category.tutorial) {
            const QJsonObject tutorial{{"SupportTutorial", true}, {"Tutorial", site + category.tutorial}};
            row->setData(0, TutorialRole, tutorial);
        }
    }
}

QTreeWidgetItem *OVActionTreeWidget::addCategoryRow(const QString &icon, const QString &name, const QStringList &models)
{
    auto *row = new QTreeWidgetItem;
    row->setData(0, Qt::SizeHintRole, QSize(width(), categoryHeight));
    row->setData(0, CategoryRowRole, true);
    row->setData(0, IconPathRole, icon);
    row->setData(0, DisplayNameRole, name);
    // A category has no action. The false here reads back as an empty object through
    // toJsonObject(), so code that treats the row as an action finds no UUID or name.
    row->setData(0, ActionJsonRole, false);
    row->setData(0, SupportedModelsRole, models);
    // From here the tree owns the row.
    addTopLevelItem(row);
    return row;
}

// Builds the row from three sources: the translation file for the texts, the manifest entry for
// what the translation lacks, and the folder for the icon path. The row has no parent yet, so the
// caller must add it to a category or delete it.
QTreeWidgetItem *OVActionTreeWidget::makeActionRow(const QJsonObject &action, const QJsonObject &manifest,
                                                   const QString &pluginsFolder, const QString &folderName,
                                                   const QString &translationFile, const QStringList &models) const
{
    const QString uuid = action.value("UUID").toString();
    QString name = Utilities::getActionTranslatedText(translationFile, uuid, QStringLiteral("Name"));
    // The fallback is made per text: an action with a translated name but no translated tooltip
    // shows the manifest's own tooltip.
    if (name.isEmpty())
        name = action.value("Name").toString();
    QString tooltip = Utilities::getActionTranslatedText(translationFile, uuid, QStringLiteral("Tooltip"));
    if (tooltip.isEmpty())
        tooltip = action.value("Tooltip").toString();
    auto *row = new QTreeWidgetItem;
    row->setData(0, Qt::SizeHintRole, width() < 0 ? QVariant() : QVariant(QSize(width(), actionHeight)));
    row->setData(0, CategoryRowRole, false);
    // The icon is relative to the plugin's folder: "icons/a.png" in folder F becomes the plugins
    // folder, then F, then icons/a.png, with the platform's separators.
    row->setData(0, IconPathRole,
                 QDir::toNativeSeparators(pluginsFolder + '/' + folderName + '/' + action.value("Icon").toString()));
    row->setData(0, DisplayNameRole, name);
    row->setData(0, ActionJsonRole, action);
    // Each row carries the whole manifest and its folder, so a drag or a menu can work from the
    // row alone.
    row->setData(0, PluginManifestRole, manifest);
    row->setData(0, PluginDirRole, pluginsFolder);
    row->setData(0, PluginNameRole, folderName);
    row->setData(0, SupportedModelsRole, models);
    row->setData(0, Qt::ToolTipRole, tooltip);
    return row;
}

// An action must be visible, named and have at least one state. A missing or non-boolean
// VisibleInActionsList counts as true: a name and one state are enough to pass, while an explicit
// false, an empty name or an empty States array fails.
bool OVActionTreeWidget::isListable(const QJsonObject &action)
{
    return action.value("VisibleInActionsList").toBool(true) && !action.value("Name").toString().isEmpty()
        && !action.value("States").toArray().isEmpty();
}

bool OVActionTreeWidget::hasListableAction(const QJsonObject &manifest)
{
    const QJsonArray actions = manifest.value("Actions").toArray();
    // A missing or empty Actions array gives false, since any_of finds nothing in an empty range.
    return std::any_of(actions.begin(), actions.end(), [](const QJsonValue &v) { return isListable(v.toObject()); });
}

QJsonObject OVActionTreeWidget::listableManifest(const QString &pluginName) const
{
    OVPluginManager *plugins = OVPluginManager::instance();
    const QJsonObject manifest = plugins ? plugins->getThirdPartyPluginData(pluginName) : QJsonObject();
    // An empty object covers three cases the caller cannot tell apart: no plugin manager, no data
    // for the plugin, and a plugin whose actions all fail isListable.
    return hasListableAction(manifest) ? manifest : QJsonObject();
}

// Adds one built-in plugin's actions under the given category. The result is true once any action
// passes isListable, even if the row is then left out as never listed, so true does not promise
// that a row was added.
bool OVActionTreeWidget::loadPrivatePluginActions(QTreeWidgetItem *categoryRow, QHash<QString, QJsonObject> &manifests,
                                                  const QString &pluginsFolder, const QString &folderName)
{
    if (!categoryRow || manifests.isEmpty() || !manifests.contains(folderName))
        return false;
    const QJsonObject manifest = manifests.value(folderName);
    // The flag must be present and true; a manifest without it is turned away before the category
    // row is touched.
    if (!manifest.value("PrivateAPI").toBool(false))
        return false;
    applyPluginTutorialToTopItem(categoryRow, manifest);
    const QString edition = OVCoreConfiguration::getSoftwareUUID();
    const QString translationFile = Utilities::getTranslatedFilePath(edition, pluginsFolder, folderName);
    // These folders are also handed to the plugin manager to be loaded, and that happens even if
    // none of their actions ends up listed.
    if (folderName == QLatin1String("com.verrow.orvane.system.monitor.ovPlugin")
        || folderName == QLatin1String("com.calvex.orvane.discord.ovPlugin")) {
        if (OVPluginManager *plugins = OVPluginManager::instance())
            plugins->LoadPrivatePlugin(pluginsFolder + '/' + folderName);
    }
    static const QStringList neverListed = {QStringLiteral("com.verrow.orvane.quicktool.mail"),
                                            QStringLiteral("com.verrow.orvane.quicktool.music"),
                                            QStringLiteral("com.verrow.orvane.quicktool.homepage")};
    // Worked out with the same look-up that loadPrivatePlugins uses to name the website category,
    // so the comparison with the row's display name below holds in every edition and language.
    const QString toolbox = Utilities::getPluginCategory(QStringLiteral("com.verrow.orvane.system.website.ovPlugin"),
                                                         pluginsFolder, OVCoreConfiguration::getCategory(), edition);
    bool listed = false;
    for (const QJsonValue &value : manifest.value("Actions").toArray()) {
        const QJsonObject action = value.toObject();
        if (!isListable(action))
            continue;
        // Set before the never-listed check, which is why a skipped action still counts towards
        // the result.
        listed = true;
        const QString uuid = action.value("UUID").toString();
        if (neverListed.contains(uuid))
            continue;
        QStringList models;
        // An action the catalogue does not name keeps an empty list, which the visibility switch
        // reads as "any device". The two cases below replace whatever was found here.
        if (const std::optional<QStringList> allowed = BuiltinActionAllowList::modelsFor(uuid, edition))
            models = *allowed;
        // The microphone action gets its own list only under the toolbox category; in any other
        // category it keeps the one from the catalogue.
        if (uuid == QLatin1String("com.verrow.orvane.quickcontrol.microphone")
            && categoryRow->data(0, DisplayNameRole).toString() == toolbox)
            models = ActionLibraryModels::list(ActionLibraryModels::List::ToolboxMicrophone);
        // The volume action is tied to group D whatever the catalogue says and whichever category
        // it is in.
        if (uuid == QLatin1String("com.verrow.orvane.system.volume"))
            models = modelGroupD;
        QTreeWidgetItem *row = makeActionRow(action, manifest, pluginsFolder, folderName, translationFile, models);
        categoryRow->addChild(row);
        // The view holds the hidden flag, so this call has an effect only once addChild has put
        // the row in the tree.
        row->setHidden(false);
    }
    return listed;
}
