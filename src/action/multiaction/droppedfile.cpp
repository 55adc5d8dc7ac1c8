#include "droppedfile.h"

#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

DroppedFile DroppedFile::fromMimeData(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return DroppedFile();
    for (const QUrl &url : data->urls()) {
        if (!url.isLocalFile())
            continue;
        const DroppedFile dropped = fromPath(url.toLocalFile());
        if (dropped.found)
            return dropped;
    }
    return DroppedFile();
}

DroppedFile DroppedFile::fromPath(const QString &path)
{
    DroppedFile dropped;
    const QFileInfo info(path);
    if (path.isEmpty() || !(info.exists() || info.isSymLink()))
        return dropped;
    dropped.found = true;
    dropped.file.filePath = path;
    dropped.file.baseName = info.baseName();
    if (!info.isFile() && !info.isDir()) {
        dropped.isLink = true;
        dropped.file.targetPath = path;
    }
    return dropped;
}
