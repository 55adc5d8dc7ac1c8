#include "leftoversweep.h"

#include "applog.h"
#include "datafolders.h"
#include "loadingstaterecovery.h"
#include "reservedprofilefolder.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

namespace {
enum class Entry { File, Folder, ReservationMark, UnlockedFolder };

// One kind of leftover: entries of a folder whose names match the pattern.
struct LeftoverRow
{
    QString (*folder)();
    const char *pattern;
    Entry entry;
};

QString runtimeFolder() { return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation); }
QString temporaryFolder() { return QDir::tempPath(); }

// Only names the program gives its own work files, or entries it marked: a scene folder in the
// profile root is never taken for a leftover by what it holds or lacks.
const LeftoverRow leftoverRows[] = {
    // The cache's work files pass within a run: clipboard archives and their half-packed copies,
    // handed-over copies and the bundles' work folders. Whatever else a user keeps there stays.
    {&DataFolders::cache, "OrvaneSceneClipboard_*", Entry::File},
    {&DataFolders::cache, ".OrvaneSceneClipboard_*.packing", Entry::File},
    {&DataFolders::cache, ".handover-??????", Entry::Folder},
    {&DataFolders::cache, ".unpack-??????", Entry::Folder},
    // Clipboard archives of runs before they moved into the cache, and their half-packed copies.
    {&runtimeFolder, "OrvaneSceneClipboard_*", Entry::File},
    {&runtimeFolder, ".OrvaneSceneClipboard_*.packing", Entry::File},
    // A profile import: the folder reserved for it and its archive copy, named by a mark that holds
    // the folder's identity, and the archive tool's staging folder beside the reserved folder.
    {&DataFolders::profiles, ReservedProfileFolder::markPattern, Entry::ReservationMark},
    {&DataFolders::profiles, ".*.ovProfile.????????-????-????-????-????????????.unpacking", Entry::Folder},
    // Icon packs unpack beside the icons folder.
    {&DataFolders::appData, ".unpack-??????", Entry::Folder},
    // Plugin packages are staged beside the installed plugins.
    {&DataFolders::plugins, ".import-??????", Entry::Folder},
    // The window's temporary folder, in the temporary folder every run of the user shares.
    {&temporaryFolder, "Orvane-*", Entry::UnlockedFolder},
};

// Whether no running process holds the folder's lock; a folder without one is left alone.
bool isUnlocked(const QString &folder)
{
    const QString file = WindowFolderLock::fileIn(folder);
    if (!QFileInfo::exists(file))
        return false;
    QLockFile lock(file);
    // Stale only when its process is gone, however old.
    lock.setStaleLockTime(0);
    if (!lock.tryLock(0))
        return false;
    lock.unlock();
    return true;
}

bool isLeftover(const QFileInfo &info, Entry entry)
{
    // The temporary folder is shared with the other users.
    if (info.isSymLink() || info.ownerId() != ::getuid())
        return false;
    switch (entry) {
    case Entry::File:
        return info.isFile();
    case Entry::Folder:
        return info.isDir();
    case Entry::ReservationMark:
        return info.isFile() && !ReservedProfileFolder::fromMark(info.filePath()).isEmpty();
    case Entry::UnlockedFolder:
        return info.isDir() && isUnlocked(info.filePath());
    }
    return false;
}

// A mark that does not hold what it names, or names a folder an import made a profile: the mark
// and the archive copy it names go to the quarantine, the folder stays where it is.
void setAside(const ReservedProfileFolder &reservation)
{
    qCWarning(lcApp).noquote() << "A reservation mark that does not hold the identity of an unfinished import's"
                               << "folder removes nothing; set aside, its folder left where it is:" << reservation.mark;
    LoadingStateRecovery::quarantine(reservation.mark);
    if (QFileInfo(reservation.archiveCopy).isFile() && !QFileInfo(reservation.archiveCopy).isSymLink())
        LoadingStateRecovery::quarantine(reservation.archiveCopy);
}
}

namespace LeftoverSweep {

QStringList run()
{
    QStringList removed;
    for (const LeftoverRow &row : leftoverRows) {
        const QString folder = row.folder();
        if (folder.isEmpty())
            continue;
        // A folder that is a link leads elsewhere, where the user may keep anything: never swept.
        if (QFileInfo(folder).isSymLink()) {
            qCInfo(lcApp).noquote() << "Not swept, it is a link:" << folder;
            continue;
        }
        const QFileInfoList entries =
            QDir(folder).entryInfoList({QString::fromLatin1(row.pattern)}, QDir::AllEntries | QDir::Hidden | QDir::System
                                                                                  | QDir::NoDotAndDotDot | QDir::CaseSensitive);
        for (const QFileInfo &info : entries) {
            if (!isLeftover(info, row.entry))
                continue;
            const ReservedProfileFolder reservation = row.entry == Entry::ReservationMark
                                                          ? ReservedProfileFolder::fromMark(info.filePath())
                                                          : ReservedProfileFolder();
            if (!reservation.isEmpty() && !reservation.isUnfinished()) {
                setAside(reservation);
                continue;
            }
            const bool gone = !reservation.isEmpty() ? reservation.discard()
                              : info.isDir()         ? QDir(info.filePath()).removeRecursively()
                                                     : QFile::remove(info.filePath());
            if (gone)
                removed.append(info.filePath());
            else
                qCWarning(lcApp).noquote() << "Cannot remove what an earlier run left:" << info.filePath();
        }
    }
    if (!removed.isEmpty())
        qCInfo(lcApp).noquote() << "Removed what earlier runs left:" << removed.join(QStringLiteral(", "));
    return removed;
}
}

WindowFolderLock::WindowFolderLock(const QString &folder)
    : m_lock(fileIn(folder))
{
    m_lock.setStaleLockTime(0);
    if (!folder.isEmpty() && !m_lock.tryLock(0))
        qCWarning(lcApp).noquote() << "Cannot lock the temporary folder" << folder;
}

QString WindowFolderLock::fileIn(const QString &folder)
{
    return folder + QStringLiteral("/.lock");
}
