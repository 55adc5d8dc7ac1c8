#include "importedmanifests.h"

#include "actiondata.h"
#include "manifestvalues.h"
#include "profilepaths.h"

#include <QHash>
#include <QJsonArray>
#include <QSet>

namespace {
const QLatin1String actionsKey("Actions");
const QLatin1String idKey("ActionID");

using Visit = std::function<void(QJsonObject &record, bool topLevel)>;

// The records in the record's "Actions" array, depth first: the items of multi-actions, touch
// strips and the card list's cards, and the items of those.
void visitItems(QJsonObject &record, const Visit &visit)
{
    if (!record.value(actionsKey).isArray())
        return;
    QJsonArray items = record.value(actionsKey).toArray();
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (!items.at(i).isObject())
            continue;
        QJsonObject item = items.at(i).toObject();
        visit(item, false);
        visitItems(item, visit);
        items.replace(i, item);
    }
    record.insert(actionsKey, items);
}

// Every record of the manifest's "Actions" object, then its items.
void visitRecords(QJsonObject &manifest, const Visit &visit)
{
    if (!manifest.value(actionsKey).isObject())
        return;
    QJsonObject actions = manifest.value(actionsKey).toObject();
    for (auto it = actions.begin(); it != actions.end(); ++it) {
        if (!it.value().isObject())
            continue; // "widgetCurrX" and the like are not records
        QJsonObject record = it.value().toObject();
        visit(record, true);
        visitItems(record, visit);
        it.value() = record;
    }
    manifest.insert(actionsKey, actions);
}
}

namespace ImportedManifests {

QList<bool> renewActionIds(QList<QJsonObject> &manifests, const Taken &taken, const Draw &draw)
{
    // Identifiers are compared as the plugin contexts they give, so two that differ only in their
    // dashes are one. Every context the manifests hold, so that a new one repeats none still to come.
    QSet<QString> present;
    for (QJsonObject manifest : std::as_const(manifests)) {
        visitRecords(manifest, [&present](QJsonObject &record, bool) {
            const QString id = record.value(idKey).toString();
            if (!id.isEmpty())
                present.insert(ActionData::contextOf(id));
        });
    }
    const auto fresh = [&] {
        QString id;
        do {
            id = draw();
        } while (present.contains(ActionData::contextOf(id)));
        present.insert(ActionData::contextOf(id));
        return id;
    };

    QSet<QString> seen;                     // contexts
    QHash<QString, QString> pageChangeIds; // the page-change key's context -> the identifier it keeps
    QList<bool> changed;
    for (QJsonObject &manifest : manifests) {
        bool renewed = false;
        QSet<QString> pageChangesHere;
        visitRecords(manifest, [&](QJsonObject &record, bool topLevel) {
            const QString id = record.value(idKey).toString();
            if (id.isEmpty())
                return;
            const QString context = ActionData::contextOf(id);
            const bool pageChange =
                topLevel && record.value(QLatin1String("UUID")).toString() == ManifestValues::pageChangeKey;
            const auto known = pageChangeIds.constFind(context);
            if (pageChange && known != pageChangeIds.cend() && !pageChangesHere.contains(context)) {
                pageChangesHere.insert(context);
                if (known.value() != id) {
                    record.insert(idKey, known.value());
                    renewed = true;
                }
                return;
            }
            QString kept = id;
            if (seen.contains(context) || taken(id)) {
                kept = fresh();
                record.insert(idKey, kept);
                renewed = true;
            }
            seen.insert(context);
            seen.insert(ActionData::contextOf(kept));
            if (pageChange && known == pageChangeIds.cend()) {
                pageChangeIds.insert(context, kept);
                pageChangesHere.insert(context);
            }
        });
        changed.append(renewed);
    }
    return changed;
}

QString foreignChildFolder(const QJsonObject &manifest)
{
    QString foreign;
    QJsonObject walked = manifest;
    visitRecords(walked, [&foreign](QJsonObject &record, bool) {
        if (!foreign.isEmpty() || record.value(QLatin1String("UUID")).toString() != ManifestValues::folderKey)
            return;
        const QString child =
            record.value(QLatin1String("Settings")).toObject().value(QLatin1String("ProfileUUID")).toString();
        if (!child.isEmpty() && !ProfilePaths::isProfileFolderName(child))
            foreign = child;
    });
    return foreign;
}
}
