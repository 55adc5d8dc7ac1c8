#include "leftoversweep.h"

#include "applog.h"
#include "datafolders.h"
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
    // Everything in the cache passes within a run: clipboard archives, handed-over copies and the
    // bundles' work folders.
    {&DataFolders::cache, "*", Entry::File},
    {&DataFolders::cache, "*", Entry::Folder},
    // Clipboard archives of runs before they moved into the cache, and their half-packed copies.
    {&runtimeFolder, "OrvaneSceneClipboard_*", Entry::File},
    {&runtimeFolder, ".OrvaneSceneClipboard_*.packing", Entry::File},
    // A profile import: the folder reserved for it and its archive copy, named by their mark, and
    // the archive tool's staging folder beside the reserved folder.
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
}

namespace LeftoverSweep {

QStringList run()
{
    QStringList removed;
    for (const LeftoverRow &row : leftoverRows) {
        const QString folder = row.folder();
        if (folder.isEmpty())
            continue;
        const QFileInfoList entries =
            QDir(folder).entryInfoList({QString::fromLatin1(row.pattern)}, QDir::AllEntries | QDir::Hidden | QDir::System
                                                                                  | QDir::NoDotAndDotDot | QDir::CaseSensitive);
        for (const QFileInfo &info : entries) {
            if (!isLeftover(info, row.entry))
                continue;
            const bool gone = row.entry == Entry::ReservationMark
                                  ? ReservedProfileFolder::fromMark(info.filePath()).discard()
                              : info.isDir() ? QDir(info.filePath()).removeRecursively()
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
