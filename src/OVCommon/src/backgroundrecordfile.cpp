/*
 * Turns values read from a background record into usable paths and swaps one recorded file for
 * another. A value goes through imagesFile or profileImagesFile first, and an empty result means
 * it counts as absent. replaceWith deletes the recorded path it is given without looking at its
 * folder again, so that path must have passed such a check before.
 */
#include "backgroundrecordfile.h"

#include "commonlog.h"
#include "filereplace.h"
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
    // Both paths are canonical, so links and ".." are resolved before they are compared. The added
    // slash keeps "images2/a.jpg" from matching the folder "images".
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
    // A missing file has an empty canonical path, so two missing files do not count as the same
    // one.
    return !left.isEmpty() && left == QFileInfo(b).canonicalFilePath();
}

bool BackgroundRecordFile::replaceWith(const QString &recorded, const QString &source, const QString &destination)
{
    if (!QFileInfo(source).isFile()) {
        qCWarning(lcCommon) << "background source is not a file:" << source;
        return false;
    }
    QDir().mkpath(QFileInfo(destination).absolutePath());
    // The new copy takes the destination's place in one step; the recorded file goes only after that,
    // so a failure leaves both the old background and its source.
    if (!FileReplace::copyOver(source, destination)) {
        qCWarning(lcCommon) << "could not copy the background" << source << "to" << destination;
        return false;
    }
    // The recorded path may reach the destination by another spelling or a link; deleting it then
    // would remove the new copy.
    if (!recorded.isEmpty() && QDir::cleanPath(recorded) != QDir::cleanPath(destination) && !sameFile(recorded, destination))
        Utilities::deleteFile(recorded);
    return true;
}
