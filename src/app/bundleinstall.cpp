#include "bundleinstall.h"

#include "applog.h"
#include "archiveunpacker.h"
#include "bundleparts.h"
#include "datafolders.h"
#include "privateunpack.h"

#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QPointer>
#include <QtConcurrent>

namespace {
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

BundleInstall::BundleInstall(const QString &archive, const QString &shownPath, OVActionTreeWidget *library,
                             QObject *parent)
    : QObject(parent)
    , m_archive(archive)
    , m_shownPath(shownPath)
    , m_parts(new BundleParts(library, this))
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
            m_archive, DataFolders::cache(), this, [this](const QString &, const QString &target) { unpacked(target); },
            true, [this](const QString &reason) { refuse(reason); }))
        refuse(QStringLiteral("it cannot be copied into a work folder"));
}

void BundleInstall::unpacked(const QString &target)
{
    m_workFolder = QFileInfo(target).absolutePath();
    m_target = target;
    m_contents = BundleContents::fromFolder(target);
    if (const QString refusal = m_contents.refusal(); !refusal.isEmpty())
        return refuse(refusal);
    QStringList files;
    for (const BundleContents::Part &part : m_contents.parts())
        files.append(target + "/" + part.path);
    const qint64 left = ArchiveUnpacker::maxUnpackedBytes - unpackedBytes(target);
    m_measuring.setFuture(QtConcurrent::run([files, left, this] { return checkBudget(files, left, m_cancel); }));
}

void BundleInstall::measured()
{
    const QString reason = m_measuring.result();
    if (!reason.isEmpty())
        return refuse(reason);
    qCInfo(lcApp).noquote() << "bundle holds" << m_contents.parts().size() << "parts:" << m_archive;
    installNext();
}

void BundleInstall::installNext()
{
    if (m_next == m_contents.parts().size()) {
        removeWorkFolder();
        if (m_report.failures().isEmpty())
            qCInfo(lcApp).noquote() << "bundle installed:" << m_archive;
        else
            qCWarning(lcApp).noquote() << "bundle installed in part:" << m_archive << m_report.log();
        emit ended(m_report);
        deleteLater();
        return;
    }
    const BundleContents::Part part = m_contents.parts().at(m_next++);
    const QString file = m_target + "/" + part.path;
    const QString shown = m_shownPath.isEmpty() ? file : m_shownPath + "/" + part.path;
    const QPointer<BundleInstall> self(this);
    emit partStarted(file);
    m_parts->install(file, shown, [self, part](const QString &name, const QString &failure) {
        if (!self)
            return;
        self->m_report.add(part.kind, name.isEmpty() ? QFileInfo(part.path).fileName() : name, failure);
        // The next part starts from the event loop, not inside the report of this one.
        QMetaObject::invokeMethod(self, &BundleInstall::installNext, Qt::QueuedConnection);
    });
}

void BundleInstall::refuse(const QString &reason)
{
    qCWarning(lcApp).noquote() << "bundle not installed:" << m_archive << reason;
    emit refused(reason);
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
