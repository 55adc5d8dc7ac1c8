#pragma once

#include <QString>

// Where a file a plugin asks to download is written: only the file-name part of the asked name,
// inside the folder, never over an existing file.
class DownloadTarget
{
public:
    // The last path component; empty for "", "." and "..".
    static QString fileNamePart(const QString &name);
    // folder/name, or folder/"base (n).ext" with the first n that names no existing file.
    static QString uniquePath(const QString &folder, const QString &fileName);
};
