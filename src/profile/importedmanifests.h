#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>

// The manifests of a profile that arrives from elsewhere (an archive, a default profile), made its
// own before it is cached: the main manifest first, then every profile in its "profiles" folder.
namespace ImportedManifests {
// Whether a cached profile uses the identifier; a new identifier no cached profile uses.
using Taken = std::function<bool(const QString &id)>;
using Draw = std::function<QString()>;

// Gives every record and item (multi-action, touch-strip and card items) whose ActionID a record
// before it in these manifests holds, or a cached profile uses, an ActionID of its own, so that no
// two keys share one plugin context; ActionIDs that differ only in their dashes give one context
// and count as one (taken is asked in the same way). The page-change key that every page carries is one key: on
// other pages it keeps the identity it has on the first. The result tells, manifest by manifest,
// which ones changed.
QList<bool> renewActionIds(QList<QJsonObject> &manifests, const Taken &taken, const Draw &draw);

// The first "ProfileUUID" of a folder key, at any depth, that is not a plain folder name of the
// profile's own "profiles" folder (a path, "..", a name without ".ovProfile"); empty when there is none.
QString foreignChildFolder(const QJsonObject &manifest);
}
