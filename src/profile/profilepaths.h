#pragma once

#include <QString>

// Names and paths of profile folders taken from manifests, imports and plugins: only one path
// component ending in ".ovProfile", and only inside the folder it belongs to.
namespace ProfilePaths {
// Whether the name is one folder name ending in ".ovProfile" (no separator, not "." or "..").
bool isProfileFolderName(const QString &name);
// Whether the path, with links resolved as far as it exists, lies strictly inside the root folder.
bool isInside(const QString &root, const QString &path);
// <main path>/profiles/<child>, native separators.
QString childFolderPath(const QString &mainPath, const QString &child);
// Whether the path is a folder that holds "manifest.json" or "manifest.loadingPackage".
bool holdsManifest(const QString &folderPath);
// The folder's manifest: "manifest.loadingPackage" when it holds an enciphered package, else "manifest.json".
QString manifestPathOf(const QString &folderPath);
}
