#pragma once

#include <QByteArray>
#include <QString>

// The navigation content cache on disk: <AppData>/PlaskirPage/<list>/ with "data.json" and one file per picture.
namespace NavigationCache {
// <AppData>/PlaskirPage/ with a trailing slash.
QString rootPath();
QString dataFileName();
// The cached picture's file name: a hash of the whole address, so no name ever comes from the network.
QString pictureFileName(const QString &pictureUrl);
// Writes the bytes through a save file, creating the folder; a failed write leaves the old file.
bool writeFile(const QString &path, const QByteArray &bytes);
}
