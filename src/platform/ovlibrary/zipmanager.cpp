/*
 * Packs or unpacks through a hidden staging path beside the destination, so content gets its final
 * name by a rename after the worker has succeeded. unPackage and package check their arguments,
 * set the paths and start the worker, which leaves its outcome in m_error. The deliver method
 * chosen by the object's type then runs on the object's thread, moves the result into place and
 * emits the final signal.
 */
#include "zipmanager.h"

#include "archivepacker.h"
#include "archiveunpacker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QThread>
#include <QUuid>

#include <cstdio>

Q_LOGGING_CATEGORY(lcArchive, "orvane.archive", QtInfoMsg)

namespace {
// Staying in the same parent folder normally keeps the later rename within one file system. For
// /data/a.zip and ".packing" the result is /data/.a.zip., then a fresh UUID, then .packing.
QString uniqueSibling(const QString &path, const QString &suffix)
{
    const QFileInfo info(path);
    return info.absolutePath() + "/." + info.fileName() + "." + QUuid::createUuid().toString(QUuid::WithoutBraces)
           + suffix;
}
}

ZipManager::ZipManager(ZipLibraryType type, QObject *parent)
    : QObject(parent)
    , m_type(type)
{
}

ZipManager::~ZipManager()
{
    // The flag comes first so the worker can stop early. The wait must come before the staging is
    // removed and the members go, since the worker uses both. A report still queued dies with the
    // object.
    m_cancel = true;
    if (m_worker) {
        m_worker->wait();
        delete m_worker;
    }
    removeStaging();
}

void ZipManager::set7zipLibraryFilePath(const QString &path)
{
    Q_UNUSED(path)
}

bool ZipManager::start(const std::function<void()> &work)
{
    // m_worker is never reset, so this stays false after the first run has ended.
    if (m_worker)
        return false;
    m_worker = QThread::create(work);
    // The type given to the constructor picks the delivery, not the method called, so the two must
    // match. Queued, because finished is emitted from the worker thread.
    connect(m_worker, &QThread::finished, this,
            m_type == UnPackage ? &ZipManager::deliverUnpacked : &ZipManager::deliverPacked, Qt::QueuedConnection);
    m_worker->start();
    return true;
}

void ZipManager::failLater(const std::function<void()> &report)
{
    // Lets the caller return before the signal comes; the call is discarded if the object is
    // destroyed first.
    QMetaObject::invokeMethod(this, report, Qt::QueuedConnection);
}

void ZipManager::unPackage(const QString &archive, const QString &targetFolder, const QByteArray &nameEncoding,
                           const QString &text, bool flag)
{
    Q_UNUSED(text)
    Q_UNUSED(flag)
    const auto fail = [this, archive, targetFolder](const QString &reason) {
        qCWarning(lcArchive).noquote() << "unpacking refused:" << archive << "->" << targetFolder << reason;
        failLater([this, archive, targetFolder, reason] { emit unPackageError(archive, targetFolder, reason); });
    };
    // m_archive stays set once an operation was accepted, so a second one is refused even after
    // the first has ended. A call refused for its arguments leaves it empty, and the object can be
    // used again.
    if (m_worker || !m_archive.isEmpty())
        return fail(QStringLiteral("one operation per archive tool"));
    if (!QFileInfo(archive).isFile() || targetFolder.isEmpty())
        return fail(QStringLiteral("no archive or no target"));
    m_archive = archive;
    m_folder = QDir(targetFolder).absolutePath();
    m_staging = uniqueSibling(m_folder, ".unpacking");
    if (!QDir().mkpath(m_staging))
        return fail(QStringLiteral("cannot create %1").arg(m_staging));
    start([this, nameEncoding] { m_error = ArchiveUnpacker::extract(m_archive, m_staging, nameEncoding, m_cancel); });
}

void ZipManager::package(const QString &archive, const QString &sourceFolder, bool flag, const QString &text,
                         int number)
{
    Q_UNUSED(flag)
    Q_UNUSED(text)
    Q_UNUSED(number)
    const auto fail = [this, archive](const QString &reason) {
        qCWarning(lcArchive).noquote() << "packing refused:" << archive << reason;
        failLater([this, reason] { emit packageError(reason); });
    };
    if (m_worker || !m_archive.isEmpty())
        return fail(QStringLiteral("one operation per archive tool"));
    if (archive.isEmpty() || !QFileInfo(sourceFolder).isDir())
        return fail(QStringLiteral("no source folder or no archive path"));
    m_archive = QFileInfo(archive).absoluteFilePath();
    m_folder = sourceFolder;
    m_staging = uniqueSibling(m_archive, ".packing");
    start([this] { m_error = ArchivePacker::pack(m_folder, m_staging, m_cancel, m_leftOut); });
}

void ZipManager::setLeftOut(const QStringList &namePatterns)
{
    m_leftOut = namePatterns;
}

void ZipManager::deliverUnpacked()
{
    // The finished signal comes shortly before the thread really ends; after the wait m_error can
    // be read without a lock.
    m_worker->wait();
    QStringList moved;
    if (m_error.isEmpty() && !QDir().mkpath(m_folder))
        m_error = QStringLiteral("cannot create %1").arg(m_folder);
    const QStringList entries =
        QDir(m_staging).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        if (!m_error.isEmpty())
            break;
        const QString target = m_folder + "/" + entry;
        // Nothing in the target is overwritten: one entry whose name exists there fails the whole
        // operation.
        if (QFileInfo::exists(target) || !QDir().rename(m_staging + "/" + entry, target))
            m_error = QStringLiteral("cannot move %1 into the target").arg(entry);
        else
            moved.append(target);
    }
    if (!m_error.isEmpty()) {
        // Takes back only what this run moved; what the target held before stays.
        for (const QString &path : std::as_const(moved)) {
            if (QFileInfo(path).isDir())
                QDir(path).removeRecursively();
            else
                QFile::remove(path);
        }
        removeStaging();
        qCWarning(lcArchive).noquote() << "unpacking failed:" << m_archive << "->" << m_folder << m_error;
        emit unPackageError(m_archive, m_folder, m_error);
        return;
    }
    removeStaging();
    emit unPackageProgress(m_archive, QString::number(entries.size()));
    // With the target /data/x, an archive holding just the folder icons is reported as /data/x and
    // icons, any other content as /data and x. The size test also guards first() against an empty
    // archive.
    const bool oneFolder = entries.size() == 1 && QFileInfo(m_folder + "/" + entries.first()).isDir();
    if (oneFolder)
        emit unPackageFinish(m_folder, entries.first());
    else
        emit unPackageFinish(QFileInfo(m_folder).absolutePath(), QFileInfo(m_folder).fileName());
}

void ZipManager::deliverPacked()
{
    m_worker->wait();
    // The C rename replaces an existing file in one step, where QFile::rename would refuse.
    if (m_error.isEmpty() && std::rename(QFile::encodeName(m_staging).constData(),
                                         QFile::encodeName(m_archive).constData()) != 0)
        m_error = QStringLiteral("cannot write %1").arg(m_archive);
    if (!m_error.isEmpty()) {
        removeStaging();
        qCWarning(lcArchive).noquote() << "packing failed:" << m_archive << m_error;
        emit packageError(m_error);
        return;
    }
    // The staging file is now the archive itself, so the destructor must find nothing left to
    // remove.
    m_staging.clear();
    emit packageProgress(m_archive, m_folder);
    emit packageInfo(QStringLiteral("packed %1 into %2").arg(m_folder, m_archive));
    emit packageFinish(m_archive);
}

void ZipManager::removeStaging()
{
    if (m_staging.isEmpty())
        return;
    // Unpacking stages a folder, packing a single file.
    if (QFileInfo(m_staging).isDir())
        QDir(m_staging).removeRecursively();
    else
        QFile::remove(m_staging);
    m_staging.clear();
}
