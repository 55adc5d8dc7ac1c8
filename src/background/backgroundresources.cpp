/*
 * Holds one process-wide folder override behind a mutex, so one thread may set it while others
 * read it.
 */
#include "backgroundresources.h"

#include "programfolders.h"

#include <QDir>
#include <QMutex>
#include <QMutexLocker>

namespace {
QMutex folderMutex;
QString &chosen()
{
    static QString folder;
    return folder;
}
}

QString BackgroundResources::folder()
{
    QMutexLocker locker(&folderMutex);
    // An empty override counts as none, so setting an empty string brings back the program's data
    // folder.
    if (!chosen().isEmpty())
        return chosen();
    return ProgramFolders::data();
}

void BackgroundResources::setFolder(const QString &folder)
{
    QMutexLocker locker(&folderMutex);
    chosen() = folder;
}
