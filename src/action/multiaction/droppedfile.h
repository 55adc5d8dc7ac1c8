#pragma once

#include "fileinformation.h"

class QMimeData;

// A file, folder or symbolic link dragged from the desktop: the first local URL of the drag's
// uri-list that names something on disk.
struct DroppedFile
{
    bool found = false;
    // A symbolic link that leads to no file or folder.
    bool isLink = false;
    FileInformation file;

    static DroppedFile fromMimeData(const QMimeData *data);
    // One local path; not found when nothing is there.
    static DroppedFile fromPath(const QString &path);
};
