#pragma once

#include <QString>

// The folder under which a model's default and test profiles are filed: the model's own folder,
// and the fallback folder of its hardware family. Constant rows, compared exactly.
namespace DefaultProfileFolders {
// The model's folder under the given edition (the identifier itself unless a row renames it).
QString folderOf(const QString &modelIdentifier, const QString &edition);
// The fallback folder of the model's hardware family; folder itself for a model the catalogue does
// not know, the empty text for a family without one.
QString familyFolderOf(const QString &modelIdentifier, const QString &folder);
}
