#include "reservedprofilefolder.h"

#include "ovprofilemanager.h"
#include "profilearchiveslog.h"
#include "utilities.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

ReservedProfileFolder ReservedProfileFolder::reserve(OVProfileManager *store, const QString &archive)
{
    ReservedProfileFolder folder;
    folder.name = store->getNewOVProfileName(QString());
    if (folder.name.isEmpty())
        return {};
    folder.path = QDir::toNativeSeparators(Utilities::getOrvaneProfilePath() + "/" + folder.name);
    folder.archiveCopy = folder.path + ".zip";
    if (!Utilities::copyFileToPath(QFileInfo(archive).absoluteFilePath(), folder.archiveCopy, true)) {
        qCCritical(lcProfileArchives) << "cannot copy the profile:" << archive << folder.archiveCopy;
        folder.discard();
        return {};
    }
    return folder;
}

void ReservedProfileFolder::removeArchiveCopy() const
{
    if (!archiveCopy.isEmpty())
        Utilities::deleteFile(archiveCopy);
}

void ReservedProfileFolder::discard() const
{
    removeArchiveCopy();
    if (!path.isEmpty())
        Utilities::deleteFileOrFolder(path);
}
