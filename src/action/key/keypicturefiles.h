#pragma once

#include <QString>
#include <QStringList>

// Key picture files named by profile or plugin data: resolved only inside the folders they belong to.
namespace KeyPictureFiles {
// A name from profile data as a file directly inside the folder (no separator, not "." or ".."),
// native separators; empty otherwise.
QString fileInside(const QString &folder, const QString &name);
// A plugin-relative name inside the plugin folder, native separators; empty when it would leave it.
QString insidePluginFolder(const QString &folder, const QString &name);
// The file a picture reader opens for path (a resource, or a file whose real path lies inside one of
// the folders) when it can read it; empty otherwise.
QString readable(const QString &path, const QStringList &folders);
}
