#pragma once

#include "libraryprompts.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

class OVActionTreeWidget;
class QTreeWidgetItem;

// Answers every confirmation with the answer set, counts the questions and keeps what was told.
class ScriptedPrompts : public LibraryPrompts
{
public:
    bool answer = true;
    int questions = 0;
    QStringList asked; // "title | text" of each question
    QStringList told;
    bool confirm(const QString &, const QString &) override;
    void tell(const QString &, const QString &text) override;
};

// Plugin folders on disk for the action library tests, and look-ups of the library's rows.
namespace LibraryFixture {
// The edition, the plugin manager with its folders scanned once (before fixtures are filed by
// hand) and the selected model.
void prepare(const QString &model = QStringLiteral("TavrikV3"));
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
