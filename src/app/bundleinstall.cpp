#include "bundleinstall.h"

#include "applog.h"
#include "archiveunpacker.h"
#include "datafolders.h"
#include "privateunpack.h"

#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QPointer>
#include <QtConcurrent>

namespace {
// A bundle's content, installed in this order; the name filters ignore letter case.
struct BundleFolder
{
    const char *folder;
    QStringList patterns;
};
const BundleFolder bundleFolders[] = {
    {"icons", {QStringLiteral("*.ovicon")}},
    {"profiles", {QStringLiteral("*.ovprofile"), QStringLiteral("*.orvaneProfile")}},
    {"plugins", {QStringLiteral("*.ovplugin")}},
};

// The archives of the bundle in the order they are installed.
QStringList bundledArchives(const QString &contentFolder, const QString &target)
{
    QStringList files;
    for (const BundleFolder &kind : bundleFolders) {
        // A bundle whose one top folder is a kind's folder was taken for its content folder.
        const QString inTarget = target + "/" + kind.folder;
        const QDir content(QFileInfo(inTarget).isDir() ? inTarget : contentFolder + "/" + kind.folder);
        for (const QFileInfo &file : content.entryInfoList(kind.patterns, QDir::Files, QDir::Name))
            files.append(file.absoluteFilePath());
    }
    return files;
}

// The bytes the bundle's own files take.
qint64 unpackedBytes(const QString &folder)
{
    qint64 bytes = 0;
    QDirIterator entries(folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        entries.next();
        bytes += entries.fileInfo().size();
    }
    return bytes;
}

// Why the archives cannot all be unpacked in what is left of the budget; empty when they can.
QString checkBudget(const QStringList &files, qint64 left, const std::atomic<bool> &cancel)
{
    for (const QString &file : files) {
        if (cancel)
            return QStringLiteral("cancelled");
        qint64 unpacked = 0;
        const QString reason = ArchiveUnpacker::measure(file, "utf-8", left, &unpacked, cancel);
        if (unpacked > left)
            return QStringLiteral("with the archives it holds it unpacks to more than %1 MiB (%2 does not fit)")
                .arg(ArchiveUnpacker::maxUnpackedBytes >> 20)
                .arg(QFileInfo(file).fileName());
        // Refused for another reason, it is refused again when it is installed; what it wrote by then
        // still counts.
        if (!reason.isEmpty())
            qCWarning(lcApp).noquote() << "bundled archive" << QFileInfo(file).fileName() << "will be refused:" << reason;
        left -= unpacked;
    }
    return {};
}
}

BundleInstall::BundleInstall(const QString &archive, QObject *parent)
    : QObject(parent)
    , m_archive(archive)
{
    connect(&m_measuring, &QFutureWatcher<QString>::finished, this, &BundleInstall::measured);
}

BundleInstall::~BundleInstall()
{
    m_cancel = true;
    m_measuring.waitForFinished();
    removeWorkFolder();
}

void BundleInstall::start()
{
    if (!PrivateUnpack::start(
            m_archive, DataFolders::cache(), this,
            [this](const QString &contentFolder, const QString &target) { unpacked(contentFolder, target); }, true,
            [this](const QString &reason) { refuse(reason); }))
        refuse(QStringLiteral("it cannot be copied into a work folder"));
}

void BundleInstall::unpacked(const QString &contentFolder, const QString &target)
{
    m_workFolder = QFileInfo(target).absolutePath();
    m_files = bundledArchives(contentFolder, target);
    if (m_files.isEmpty())
        return refuse(QStringLiteral("it holds no icons/*.ovicon, profiles/*.ovprofile or plugins/*.ovplugin"));
    const qint64 left = ArchiveUnpacker::maxUnpackedBytes - unpackedBytes(target);
    const QStringList files = m_files;
    m_measuring.setFuture(
        QtConcurrent::run([files, left, this] { return checkBudget(files, left, m_cancel); }));
}

void BundleInstall::setPartInstaller(const PartInstaller &installer)
{
    m_installPart = installer;
}

void BundleInstall::measured()
{
    const QString reason = m_measuring.result();
    if (!reason.isEmpty())
        return refuse(reason);
    if (m_installPart)
        return installNext();
    for (const QString &file : std::as_const(m_files))
        emit open(file);
    removeWorkFolder();
    emit finished();
    deleteLater();
}

void BundleInstall::installNext()
{
    if (m_next == m_files.size()) {
        removeWorkFolder();
        if (m_failures.isEmpty()) {
            qCInfo(lcApp).noquote() << "bundle installed:" << m_archive;
            emit finished();
        } else {
            qCWarning(lcApp).noquote() << "bundle installed in part:" << m_archive << m_failures.join("; ");
            emit incomplete(m_archive, m_failures.join(QStringLiteral("; ")));
        }
        deleteLater();
        return;
    }
    const QString file = m_files.at(m_next++);
    const QPointer<BundleInstall> self(this);
    m_installPart(file, [self, file](const QString &failure) {
        if (!self)
            return;
        if (!failure.isEmpty())
            self->m_failures.append(QFileInfo(file).fileName() + QStringLiteral(": ") + failure);
        // The next part starts from the event loop, not inside the report of this one.
        QMetaObject::invokeMethod(self, &BundleInstall::installNext, Qt::QueuedConnection);
    });
}

void BundleInstall::refuse(const QString &reason)
{
    qCWarning(lcApp).noquote() << "bundle not installed:" << m_archive << reason;
    emit refused(m_archive, reason);
    removeWorkFolder();
    deleteLater();
}

void BundleInstall::removeWorkFolder()
{
    if (m_workFolder.isEmpty())
        return;
    QDir(m_workFolder).removeRecursively();
    m_workFolder.clear();
}
