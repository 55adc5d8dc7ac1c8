#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// Key picture files named by profile or plugin data: resolved only inside the folders they belong to.
namespace KeyPictureFiles {
// A name from profile data as a file directly inside the folder (no separator, not "." or ".."),
// native separators; empty otherwise.
QString fileInside(const QString &folder, const QString &name);
// A plugin-relative name inside the plugin folder, native separators; empty when it would leave it.
QString insidePluginFolder(const QString &folder, const QString &name);
// The file a picture reader opens for path (a resource, or a regular file whose real path lies inside
// one of the folders) when it can read it; empty otherwise. Nothing else is opened, the folders are
// checked first, and the answer is kept until something in the file's folder changes.
QString readable(const QString &path, const QStringList &folders);
// The picture at the file readable() finds for path, decoded; a null picture when there is none.
QImage picture(const QString &path, const QStringList &folders);
// Whether something exists at path, answered from the same cache as readable(): while nothing in the
// path's folder changes, no file is asked again.
bool exists(const QString &path);
// Counts changes in the folders (watched from the first call on): while it stays, a lookup of a
// picture in them finds what it found before.
quint64 generation(const QStringList &folders);
}
