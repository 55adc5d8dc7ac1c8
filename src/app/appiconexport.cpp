/*
 * Saves application icons as JPEG files named after a hash of the application's path. run() fills
 * the shared lists on the calling thread, hands the saving to QtConcurrent and blocks until it is
 * done.
 */
#include "appiconexport.h"

#include "applog.h"
#include "datafolders.h"
#include "utilities.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QtConcurrent>

QString AppIconExport::folder()
{
    return DataFolders::applicationIcons();
}

QString AppIconExport::fileFor(const QString &applicationPath)
{
    // The hash only turns a path into a valid file name of fixed length.
    const QByteArray digest = QCryptographicHash::hash(applicationPath.toUtf8(), QCryptographicHash::Md5).toHex();
    return folder() + '/' + QString::fromLatin1(digest) + ".jpg";
}

void AppIconExport::run()
{
    // Icons come from the icon theme, which only the GUI thread may use.
    Utilities::getApps();
    QDir().mkpath(folder());
    QtConcurrent::run([] {
        QMutexLocker locker(&Utilities::appListMutex);
        for (qsizetype index = 0; index < Utilities::imageList.size(); ++index) {
            // The two lists are matched by index; value() yields an empty path if pathList is
            // shorter.
            const QString file = fileFor(Utilities::pathList.value(index));
            const QImage &image = Utilities::imageList[index];
            // An existing file is kept, so a changed icon is not written over it.
            if (!QFileInfo::exists(file) && !image.isNull() && !image.save(file))
                qCWarning(lcApp) << "Cannot save the application picture" << file;
        }
        Utilities::imageList.clear();
    }).waitForFinished();
}
