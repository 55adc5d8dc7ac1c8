/*
 * Collects the installed applications with their names and icons and publishes them as three
 * shared lists. Index i in pathList, nameList and imageList means the same application, so the
 * lists have to be replaced together under appListMutex.
 */
#include "utilities.h"

#include "xdgapplications.h"

#include <QCollator>
#include <QMutexLocker>

#include <algorithm>
#include <numeric>

QMutex Utilities::appListMutex;
QStringList Utilities::pathList;
QStringList Utilities::nameList;
QList<QImage> Utilities::imageList;

QStringList Utilities::listApplications(const QString &folder)
{
    return XdgApplications::listFolder(folder);
}

QStringList Utilities::getExecutablefiles()
{
    return XdgApplications::installedApplications();
}

void Utilities::getApps()
{
    const QStringList paths = getExecutablefiles();
    QStringList names;
    QList<QImage> images;
    for (const QString &path : paths) {
        names << getApplicationFileName(path);
        images << getApplicationIcon(path).toImage();
    }

    // Sorting positions instead of the names lets one order rearrange all three lists. Names "b",
    // "A", "c" give order 1, 0, 2.
    std::vector<int> order(paths.size());
    std::iota(order.begin(), order.end(), 0);
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(order.begin(), order.end(), [&](int a, int b) { return collator.compare(names[a], names[b]) < 0; });

    QStringList sortedPaths;
    QStringList sortedNames;
    QList<QImage> sortedImages;
    for (int index : order) {
        sortedPaths << paths[index];
        sortedNames << names[index];
        sortedImages << images[index];
    }

    // The lock is taken after the slow collecting and sorting, so it covers just the three
    // assignments.
    QMutexLocker locker(&appListMutex);
    pathList = sortedPaths;
    nameList = sortedNames;
    imageList = sortedImages;
}

QImage Utilities::getAppsImage(QString path)
{
    return getApplicationIcon(path).toImage();
}
