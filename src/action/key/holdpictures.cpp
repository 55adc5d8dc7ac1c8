/*
 * Looks a path up in a process-wide cache and, on a miss, loads and scales the file while still
 * holding the one lock that guards the cache.
 */
#include "holdpictures.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace {
// Presses run on worker threads too.
QMutex &cacheLock()
{
    static QMutex lock;
    return lock;
}

QHash<QString, QImage> &cache()
{
    static QHash<QString, QImage> pictures;
    return pictures;
}
}

QImage HoldPictures::picture(const QString &path)
{
    if (path.isEmpty())
        return {};
    QMutexLocker locker(&cacheLock());
    const auto found = cache().constFind(path);
    if (found != cache().constEnd())
        return *found;
    QImage loaded;
    if (QFile::exists(path) && loaded.load(path))
        loaded = loaded.scaled(55, 55, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // A missing or unreadable file is cached as a null image too, so a picture added later is not
    // seen during the run.
    cache().insert(path, loaded);
    return loaded;
}
