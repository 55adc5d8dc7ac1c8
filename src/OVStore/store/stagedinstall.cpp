#include "stagedinstall.h"

#include "storelog.h"
#include "storetext.h"
#include "zipmanager.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

StagedInstall::StagedInstall(const QString &archive, const QString &folder, const QString &topName,
                             const QString &installName, QObject *parent)
    : QObject(parent)
    , m_archive(archive)
    , m_folder(QDir::cleanPath(folder))
    , m_topName(topName)
    , m_installName(installName)
{
}

StagedInstall::~StagedInstall()
{
    delete m_unpacker;
    if (!m_staging.isEmpty())
        QDir(m_staging).removeRecursively();
}

bool StagedInstall::start()
{
    if (!QDir().mkpath(m_folder))
        return false;
    QTemporaryDir staging(m_folder + QStringLiteral("/.install-XXXXXX"));
    if (!staging.isValid())
        return false;
    staging.setAutoRemove(false);
    m_staging = staging.path();
    m_unpacker = new ZipManager(ZipManager::UnPackage, this);
    connect(m_unpacker, &ZipManager::unPackageError, this,
            [this](const QString &, const QString &, const QString &reason) { fail(reason); });
    connect(m_unpacker, &ZipManager::unPackageFinish, this, &StagedInstall::onUnpacked);
    m_unpacker->unPackage(m_archive, m_staging + QStringLiteral("/unpacked"), "utf-8", QString(), true);
    return true;
}

void StagedInstall::onUnpacked()
{
    const QFileInfoList entries = QDir(m_staging + QStringLiteral("/unpacked"))
                                      .entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    if (entries.size() != 1 || !entries.first().isDir() || entries.first().isSymLink()
        || entries.first().fileName() != m_topName) {
        fail(storeText("StoreArchiveNotOneFolder", "压缩包里不是恰好一个名为 %1 的文件夹").arg(m_topName));
        return;
    }
    const QString target = m_folder + '/' + m_installName;
    const QString aside = m_staging + QStringLiteral("/previous");
    const QFileInfo earlier(target);
    const bool replaced = earlier.exists() || earlier.isSymLink();
    if (replaced) {
        emit aboutToReplace(target);
        if (!QDir().rename(target, aside)) {
            fail(storeText("StoreEarlierCopyStuck", "无法移开已安装的副本"));
            return;
        }
    }
    if (!QDir().rename(entries.first().absoluteFilePath(), target)) {
        if (replaced)
            QDir().rename(aside, target);
        fail(storeText("StoreFolderNotMoved", "无法将文件夹移入 %1").arg(m_folder));
        return;
    }
    m_reported = true;
    emit installed(QDir::toNativeSeparators(target), replaced);
    deleteLater();
}

void StagedInstall::fail(const QString &reason)
{
    if (m_reported)
        return;
    m_reported = true;
    qCWarning(lcStore).noquote() << "Not installed:" << QFileInfo(m_archive).fileName() << "-" << reason;
    emit failed(reason);
    deleteLater();
}
