#include "backgroundresources.h"

#include <QCoreApplication>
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
    if (!chosen().isEmpty())
        return chosen();
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../Resources"));
}

void BackgroundResources::setFolder(const QString &folder)
{
    QMutexLocker locker(&folderMutex);
    chosen() = folder;
}
