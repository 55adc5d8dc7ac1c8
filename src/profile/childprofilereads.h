#pragma once

#include "profiledata.h"

#include <QList>
#include <QString>
#include <QStringList>

// Reads the child profile folders of a main profile (its pages and folder children) side by side on
// the thread pool, changing nothing on disk: a child that needs the store's repairs is left to it.
namespace ChildProfileReads {
// For each child folder name, in order: the child's record (folder name, folder path, manifest path
// and manifest, parsed at its first use when a quick look at its bytes takes it) when its folder and
// manifest lie inside the root and the manifest is a plain one the store takes as it is; an empty
// record for any other child.
QList<ProfileData> read(const QString &root, const QString &mainProfileName, const QStringList &children);
}
