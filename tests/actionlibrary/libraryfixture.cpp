/*
 * Builds the surroundings for the action library tests and reads rows back from the tree. Prepared
 * state lives in process-wide singletons and in files on disk, so it lasts from one test to the
 * next. Manifests are assembled as JSON, written and filed with the plugin manager, and a tree
 * built afterwards lists them. The look-ups walk two levels, categories and their action rows, and
 * read item roles from column 0.
 */
#include "libraryfixture.h"

#include "actiontreeroles.h"
#include "languageutilities.h"
#include "ovcoreconfiguration.h"
#include "ovactiontreewidget.h"
#include "ovpluginmanager.h"
#include "utilities.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

using namespace ActionTreeRoles;

bool ScriptedPrompts::confirm(const QString &title, const QString &text)
{
    ++questions;
    asked.append(title + " | " + text);
    return answer;
}

void ScriptedPrompts::tell(const QString &, const QString &text)
{
    told.append(text);
}

namespace LibraryFixture {
void prepare(const QString &model)
{
    OVCoreConfiguration::setBuildEdition("HEMBRAST");
    OVPluginManager *plugins = OVPluginManager::instance(LanguageUtilities::instance());
    plugins->getPrivatePluginsData();
    plugins->getThirdPartyPluginsData();
    plugins->getThemePluginsData();
    Utilities::saveCurrentDevice(model);
}

QJsonObject action(const QString &uuid, const QString &name, const QStringList &controllers)
{
    QJsonObject object{{"UUID", uuid}, {"Name", name}, {"Icon", "icon"}, {"States", QJsonArray{QJsonObject{}}}};
    if (!controllers.isEmpty())
        object.insert("Controllers", QJsonArray::fromStringList(controllers));
    return object;
}

QJsonObject manifest(const QJsonArray &actions, const QString &category)
{
    QJsonObject object{{"Name", "Fixture"}, {"Version", "1.0.0"}, {"Actions", actions}};
    if (!category.isEmpty())
        object.insert("Category", category);
    return object;
}

// The return value is the folder that holds the plugins, not the plugin's own folder, so callers
// append the folder name themselves. Calling it again with the same folder overwrites the manifest
// and files the new one, which is how the tests stage a restart or an update.
QString installUserPlugin(const QString &folder, const QJsonObject &manifest)
{
    const QString pluginsFolder = QDir::toNativeSeparators(Utilities::getOrvanePluginsPath());
    QDir().mkpath(pluginsFolder + '/' + folder);
    QFile file(pluginsFolder + '/' + folder + "/manifest.json");
    if (file.open(QIODevice::WriteOnly))
        file.write(QJsonDocument(manifest).toJson());
    OVPluginManager::instance()->addUserPlugin(folder, manifest);
    return pluginsFolder;
}

QTreeWidgetItem *category(OVActionTreeWidget *tree, const QString &name)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        if (tree->topLevelItem(i)->data(0, DisplayNameRole).toString() == name)
            return tree->topLevelItem(i);
    }
    return nullptr;
}

// Searching by plugin folder tells apart two categories with the same display name, where
// category() would return the first of them. The result is null when no row belongs to the folder.
QTreeWidgetItem *categoryOfPlugin(OVActionTreeWidget *tree, const QString &folder)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = tree->topLevelItem(i);
        for (int r = 0; r < row->childCount(); ++r) {
            if (row->child(r)->data(0, PluginNameRole).toString() == folder)
                return row;
        }
    }
    return nullptr;
}

QStringList visibleActions(OVActionTreeWidget *tree)
{
    QStringList names;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = tree->topLevelItem(i);
        for (int r = 0; r < row->childCount(); ++r) {
            // Hiding a category does not set the hidden flag of its children, so both flags have
            // to be checked.
            if (!row->isHidden() && !row->child(r)->isHidden())
                names.append(row->child(r)->data(0, DisplayNameRole).toString());
        }
    }
    return names;
}

QStringList categoryNames(OVActionTreeWidget *tree)
{
    QStringList names;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        names.append(tree->topLevelItem(i)->data(0, DisplayNameRole).toString());
    return names;
}
}
