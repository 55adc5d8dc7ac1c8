#include "backgroundrecordfile.h"

#include "commonlog.h"
#include "utilities.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

QString BackgroundRecordFile::imagesFile(const QString &value)
{
    if (value.isEmpty())
        return {};
    const QFileInfo info(value);
    if (!info.isAbsolute() || !info.isFile())
        return {};
    const QString folder = QFileInfo(Utilities::getOrvaneImagesPath()).canonicalFilePath();
    const QString file = info.canonicalFilePath();
    if (folder.isEmpty() || !file.startsWith(folder + QLatin1Char('/'))) {
        qCWarning(lcCommon) << "background record names a file outside the images folder; ignored:" << value;
        return {};
    }
    return file;
}

bool BackgroundRecordFile::isPlainName(const QString &value)
{
    return !value.isEmpty() && !value.contains(QLatin1Char('/')) && !value.contains(QLatin1Char('\\'))
           && value != QLatin1String(".") && value != QLatin1String("..");
}

QString BackgroundRecordFile::profileImagesFile(const QString &profileFolder, const QString &value)
{
    if (profileFolder.isEmpty() || !isPlainName(value))
        return {};
    return profileFolder + QStringLiteral("/Images/") + value;
}

bool BackgroundRecordFile::sameFile(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QString left = QFileInfo(a).canonicalFilePath();
    return !left.isEmpty() && left == QFileInfo(b).canonicalFilePath();
}

bool BackgroundRecordFile::replaceWith(const QString &recorded, const QString &source, const QString &destination)
{
    if (!QFileInfo(source).isFile()) {
        qCWarning(lcCommon) << "background source is not a file:" << source;
        return false;
    }
    QDir().mkpath(QFileInfo(destination).absolutePath());
    QString from = source;
    const QString aside = destination + QStringLiteral(".part");
    // The source is about to be deleted: copy it aside first.
    if (sameFile(source, recorded) || sameFile(source, destination)) {
        QFile::remove(aside);
        if (!QFile::copy(source, aside)) {
            qCWarning(lcCommon) << "could not keep the background source aside:" << source;
            return false;
        }
        from = aside;
    }
    Utilities::deleteFile(recorded);
    Utilities::deleteFile(destination);
    const bool written = from == aside ? QFile::rename(aside, destination) : QFile::copy(from, destination);
    if (!written) {
        QFile::remove(aside);
        qCWarning(lcCommon) << "could not copy the background" << source << "to" << destination;
    }
    return written;
}
