#include "reservedprofilefolder.h"

#include "ovprofilemanager.h"
#include "profilearchiveslog.h"
#include "profilepaths.h"
#include "utilities.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// The ending of markPattern.
const QLatin1String markEnding(".reserved");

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
    QFile mark(folder.mark);
    if (!mark.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        qCCritical(lcProfileArchives) << "cannot mark the folder reserved for an import:" << folder.mark
                                      << mark.errorString();
        folder.discard();
        return {};
    }
    mark.close();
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

void ReservedProfileFolder::removeArchiveCopy() const
{
    if (!archiveCopy.isEmpty())
        Utilities::deleteFile(archiveCopy);
}

bool ReservedProfileFolder::settle() const
{
    if (mark.isEmpty() || removed(mark))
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
