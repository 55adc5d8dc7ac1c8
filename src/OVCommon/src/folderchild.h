#pragma once

#include <QString>

// Names an entry directly inside a folder, for deletes that must reach nothing else.
namespace FolderChild {

// The canonical path of the entry `name` in `folder` when `folder` is `root` and the entry is there,
// directly inside, and no link; empty otherwise, with why in `reason`.
QString path(const QString &root, const QString &folder, const QString &name, QString *reason = nullptr);
// Whether the name is one plain path component: not empty, ".", "..", and without a separator.
bool isPlainName(const QString &name);

} // namespace FolderChild
