#include "reservedprofilefolder.h"

#include "ovprofilemanager.h"
#include "profilearchiveslog.h"
#include "profilepaths.h"
#include "utilities.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <sys/stat.h>

namespace {
// The ending of markPattern.
const QLatin1String markEnding(".reserved");
// A mark holds a small object; anything longer is none of the program's.
constexpr qint64 markSizeLimit = 4096;

// The folders imports made profiles, one name a line, in the config folder: a mark restored beside
// one of them (by a backup or a sync tool) is no unfinished import.
QString settledFoldersFile()
{
    return QDir::toNativeSeparators(Utilities::getOrvaneConfigPath() + "/SettledImportFolders.txt");
}

bool isSettled(const QString &name)
{
    QFile file(settledFoldersFile());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray wanted = name.toUtf8();
    while (!file.atEnd())
        if (file.readLine().trimmed() == wanted)
            return true;
    return false;
}

bool recordSettled(const QString &name)
{
    QDir().mkpath(Utilities::getOrvaneConfigPath());
    QFile file(settledFoldersFile());
    return file.open(QIODevice::WriteOnly | QIODevice::Append) && file.write(name.toUtf8() + '\n') > 0 && file.flush();
}

// The identity of a folder, as a mark holds it: its file system and its node there. Empty when the
// path is no folder.
QJsonObject identityOf(const QString &path)
{
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return {};
    return QJsonObject{{QStringLiteral("device"), QString::number(quint64(info.st_dev))},
                       {QStringLiteral("node"), QString::number(quint64(info.st_ino))}};
}

QString markOf(const QString &root, const QString &name)
{
    return QDir::toNativeSeparators(root + "/." + name + markEnding);
}

// Folder, archive copy and mark of a profile folder name in the root.
ReservedProfileFolder named(const QString &root, const QString &name)
{
    ReservedProfileFolder folder;
    folder.name = name;
    folder.path = QDir::toNativeSeparators(root + "/" + name);
    folder.archiveCopy = folder.path + ".zip";
    folder.mark = markOf(root, name);
    return folder;
}

bool removed(const QString &path)
{
    const QFileInfo info(path);
    return (!info.exists() && !info.isSymLink()) || Utilities::deleteFileOrFolder(path);
}
}

ReservedProfileFolder ReservedProfileFolder::reserve(OVProfileManager *store, const QString &archive)
{
    const QString name = store->getNewOVProfileName(QString());
    if (name.isEmpty())
        return {};
    const ReservedProfileFolder folder = named(Utilities::getOrvaneProfilePath(), name);
    const QJsonObject identity = identityOf(folder.path);
    QFile mark(folder.mark);
    if (identity.isEmpty() || !mark.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        qCCritical(lcProfileArchives) << "cannot mark the folder reserved for an import:" << folder.mark
                                      << mark.errorString();
        // A mark of that name that was there is not this import's.
        removed(folder.path);
        return {};
    }
    const bool written = mark.write(QJsonDocument(identity).toJson(QJsonDocument::Compact)) > 0 && mark.flush();
    mark.close();
    if (!written) {
        qCCritical(lcProfileArchives) << "cannot mark the folder reserved for an import:" << folder.mark
                                      << mark.errorString();
        folder.discard();
        return {};
    }
    if (!Utilities::copyFileToPath(QFileInfo(archive).absoluteFilePath(), folder.archiveCopy, true)) {
        qCCritical(lcProfileArchives) << "cannot copy the profile:" << archive << folder.archiveCopy;
        folder.discard();
        return {};
    }
    return folder;
}

ReservedProfileFolder ReservedProfileFolder::fromMark(const QString &markPath)
{
    const QFileInfo info(markPath);
    const QString fileName = info.fileName();
    if (!fileName.startsWith('.') || !fileName.endsWith(markEnding))
        return {};
    const QString name = fileName.mid(1, fileName.size() - 1 - markEnding.size());
    if (!ProfilePaths::isProfileFolderName(name))
        return {};
    return named(info.absolutePath(), name);
}

bool ReservedProfileFolder::isUnfinished() const
{
    QFile file(mark);
    if (isEmpty() || !file.open(QIODevice::ReadOnly) || file.size() > markSizeLimit)
        return false;
    const QJsonObject held = QJsonDocument::fromJson(file.readAll()).object();
    const QJsonObject identity = identityOf(path);
    return !identity.isEmpty() && held == identity && !isSettled(name);
}

void ReservedProfileFolder::removeArchiveCopy() const
{
    if (!archiveCopy.isEmpty())
        Utilities::deleteFile(archiveCopy);
}

bool ReservedProfileFolder::settle() const
{
    if (mark.isEmpty())
        return true;
    // Recorded before the mark goes: a kill in between leaves a mark that names a profile.
    if (!recordSettled(name))
        qCWarning(lcProfileArchives) << "cannot record the imported profile folder:" << settledFoldersFile();
    if (removed(mark))
        return true;
    qCCritical(lcProfileArchives) << "cannot remove the mark of an imported profile:" << mark;
    return false;
}

bool ReservedProfileFolder::discard() const
{
    if (isEmpty())
        return true;
    const bool copyGone = removed(archiveCopy);
    const bool folderGone = removed(path);
    // The mark goes last: while anything of the reservation stays, the next start still knows it.
    return copyGone && folderGone && removed(mark);
}
