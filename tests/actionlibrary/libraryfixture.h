#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

class OVActionTreeWidget;
class QTreeWidgetItem;

// Plugin folders on disk for the action library tests, and look-ups of the library's rows.
namespace LibraryFixture {
// An action with a name, one state and the controllers given.
QJsonObject action(const QString &uuid, const QString &name, const QStringList &controllers = {});
QJsonObject manifest(const QJsonArray &actions, const QString &category = QString());
// Writes <AppData>/plugins/<folder>/manifest.json and files the plugin with the plugin manager.
QString installUserPlugin(const QString &folder, const QJsonObject &manifest);
QTreeWidgetItem *category(OVActionTreeWidget *tree, const QString &name);
// The top-level row holding a row of the plugin folder.
QTreeWidgetItem *categoryOfPlugin(OVActionTreeWidget *tree, const QString &folder);
// Display names of the visible action rows, in tree order.
QStringList visibleActions(OVActionTreeWidget *tree);
QStringList categoryNames(OVActionTreeWidget *tree);
}
