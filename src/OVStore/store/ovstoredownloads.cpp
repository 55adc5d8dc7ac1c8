// The store's downloads: started through the shared downloader, their progress and completion told
// to the page, and what each brings installed.
#include "ovstore.h"

#include "custommessagebox.h"
#include "folderchild.h"
#include "languageutilities.h"
#include "ovprofilemanager.h"
#include "profilearchiveimport.h"
#include "ovstorecachehandler.h"
#include "peertext.h"
#include "stagedinstall.h"
#include "storecontent.h"
#include "storelog.h"
#include "storetext.h"
#include "utilities.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>

namespace {
// Characters of a failure's reason that a box and the download list show.
constexpr int maxReasonLength = 300;
}

int OVStore::downloadPercent(int received, int total)
{
    return total > 0 ? int(double(received) / double(total) * 100.0) : 0;
}

qsizetype OVStore::itemIndex(const Downloader *downloader) const
{
    for (qsizetype i = 0; i < m_downloads.size(); ++i) {
        if (downloader && m_downloads.at(i).downloader == downloader)
            return i;
    }
    return -1;
}

bool OVStore::isDownloading(const QString &fileName) const
{
    for (const OVStoreDownloadItem &item : m_downloads) {
        if (item.downloader && item.fileName == fileName)
            return true;
    }
    return false;
}

void OVStore::startDownload(OVStoreDownloadItem item)
{
    const QPointer<Downloader> downloader = item.downloader;
    if (!downloader)
        return;
    if (!StoreContent::fromUrl(item.url).isFetchable()) {
        m_downloads.removeAt(itemIndex(downloader));
        downloader->deleteLater();
        qCWarning(lcStore).noquote() << "Store download refused, neither https nor the local test store:" << item.url;
        return;
    }
    emit sigCreateDownloadItem(downloadKey(item.url), PeerText::shown(item.title), QUrl(item.url).host());
    connect(downloader, &Downloader::sigUpdateDownloadProgressWithTotalSize, this,
            [this, downloader](int received, int total) { onDownloadProgress(downloader, received, total); });
    connect(downloader, &Downloader::sigDownloadCompleted, this,
            [this, downloader](const QString &path) { onDownloadCompleted(downloader, path); });
    const QString folder = QDir::toNativeSeparators(item.folder);
    if (!QDir(folder).exists())
        QDir().mkdir(folder);
    const QString target = QDir::toNativeSeparators(folder + '/' + item.fileName);
    // Returns when the download has ended; events, other downloads among them, run meanwhile.
    const QPointer<OVStore> self(this);
    downloader->readyToDownload(item.url, target, 4, true);
    if (!downloader)
        return;
    const qsizetype index = !self || m_destroying ? -1 : itemIndex(downloader);
    if (index < 0) {
        // Finished or cancelled meanwhile: deleted now that its download has returned.
        downloader->deleteLater();
        return;
    }
    // Still listed: the download ended without its file.
    const OVStoreDownloadItem failed = m_downloads.takeAt(index);
    const bool cancelled = downloader->isCancel();
    const QString why = downloader->failureReason();
    downloader->deleteLater();
    if (cancelled) {
        emit sigDownloadFinished(downloadKey(failed.url));
        return;
    }
    failInstall(failed.module, failed.title, failed.url, failed.folder,
                why.isEmpty() ? storeText("StoreDownloadBroke", "下载没有完成")
                              : storeText("StoreDownloadFailed", "下载失败：%1").arg(why));
}

void OVStore::onCancelDownload(const QString &key, const QString &)
{
    for (const OVStoreDownloadItem &item : std::as_const(m_downloads)) {
        if (item.downloader && downloadKey(item.url) == key) {
            qCInfo(lcStore).noquote() << "Store download cancelled from the download list:" << item.fileName;
            item.downloader->cancelDownload();
            return;
        }
    }
}

QString OVStore::downloadKey(const QString &url)
{
    return QStringLiteral("store:") + StoreContent::fromUrl(url).fileName;
}

void OVStore::endItem(const QString &url, const QString &text, bool failed)
{
    const QString key = downloadKey(url);
    emit sigDownloadFinished(key);
    emit sigDownloadItemEnded(key, text, failed);
}

void OVStore::cancelDownloads()
{
    for (const OVStoreDownloadItem &item : std::as_const(m_downloads)) {
        if (!item.downloader)
            continue;
        item.downloader->cancelDownload();
        // One still inside its download goes once that has returned (startDownload): deleted from a
        // loop the download runs, it would be used after it is gone.
        if (!item.downloader->isDownloading())
            item.downloader->deleteLater();
    }
    m_downloads.clear();
}

void OVStore::onDownloadProgress(const QPointer<Downloader> &downloader, int received, int total)
{
    const qsizetype index = itemIndex(downloader);
    if (index < 0)
        return;
    OVStoreDownloadItem &item = m_downloads[index];
    if (item.totalSize == 0)
        item.totalSize = total;
    emit sigUpdateDownloadProgress(downloadKey(item.url), received, total);
    answer(item.module, QStringLiteral("updateDownloadProgress"),
           QJsonObject{{"title", item.title}, {"downloadProgress", downloadPercent(received, total)}});
}

void OVStore::onDownloadCompleted(const QPointer<Downloader> &downloader, const QString &path)
{
    qCInfo(lcStore).noquote() << "Download finished :" << path;
    const qsizetype index = itemIndex(downloader);
    if (index >= 0) {
        const OVStoreDownloadItem item = m_downloads.takeAt(index);
        answer(item.module, QStringLiteral("downloadCompleted"), QJsonObject{{"title", item.title}});
        QTimer::singleShot(0, this, [this, item, path] {
            downloadFinished(item.module, item.title, item.url, path, item.folder);
        });
    }
    if (downloader)
        downloader->deleteLater();
}

void OVStore::onBrowserDownloadComplete(const QString &fullPath)
{
    m_browserDownloads.insert(QDir::toNativeSeparators(fullPath));
    completeByFileName(fullPath);
}

void OVStore::completeByFileName(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    for (qsizetype i = 0; i < m_downloads.size(); ++i) {
        if (m_downloads.at(i).fileName != name)
            continue;
        const OVStoreDownloadItem item = m_downloads.takeAt(i);
        QTimer::singleShot(0, this, [this, item, path] {
            downloadFinished(item.module, item.title, item.url, path, item.folder);
        });
        return;
    }
}

void OVStore::downloadFinished(const QString &module, const QString &title, const QString &url,
                               const QString &filePath, const QString &folder)
{
    const QFileInfo file(filePath);
    const QString baseName = file.completeBaseName();
    if (!FolderChild::isPlainName(baseName)) {
        failInstall(module, title, url, folder, storeText("StoreNotPlainName", "它的名称不是普通的文件名"));
        return;
    }
    if (file.fileName().endsWith(QLatin1String(".zip"))) {
        auto *install = new StagedInstall(filePath, folder, baseName, baseName, this);
        connect(install, &StagedInstall::installed, this, [this, module, title, url, folder, baseName, filePath] {
            removeArchive(filePath, folder);
            recordInstall(module, title, baseName, url, folder);
            unPackageFinished(QDir::toNativeSeparators(folder), baseName);
        });
        connect(install, &StagedInstall::failed, this,
                [this, module, title, url, folder, filePath](const QString &reason) {
                    removeArchive(filePath, folder);
                    failInstall(module, title, url, folder, reason);
                });
        if (!install->start()) {
            delete install;
            failInstall(module, title, url, folder, storeText("StoreNoPrivateFolder", "无法为压缩包建立私有文件夹"));
        }
    } else if (ProfileArchiveImport::isAcceptedArchiveName(filePath, ProfileArchiveImport::Source::StoreDownload)) {
        // Every profile archive the profile store imports, the program's own export (".OVProfile") among
        // them; the profile store removes the download once it became a profile.
        OVProfileManager *profiles = OVProfileManager::instance();
        // The import runs on after it started: the install is recorded once the profile store
        // reports this archive's profile, and a failure is told.
        auto *watch = new QObject(this);
        connect(profiles, &OVProfileManager::sigImportProfileFailed, watch,
                [this, watch, module, title, url, folder, filePath](const QString &archive) {
                    if (archive != filePath)
                        return;
                    watch->deleteLater();
                    failInstall(module, title, url, folder, storeText("StoreProfileNotImported", "无法导入该场景"));
                });
        connect(profiles, &OVProfileManager::sigProfileArchiveImported, watch,
                [this, watch, module, title, baseName, url, folder, filePath](const QString &archive) {
                    if (archive != filePath)
                        return;
                    watch->deleteLater();
                    recordInstall(module, title, baseName, url, folder);
                });
        if (!profiles->importProfile(filePath, true)) {
            delete watch;
            failInstall(module, title, url, folder, storeText("StoreProfileNotImported", "无法导入该场景"));
        }
    } else {
        recordInstall(module, title, baseName, url, folder);
    }
}

void OVStore::removeArchive(const QString &filePath, const QString &folder)
{
    const QFileInfo archive(filePath);
    if (archive.absolutePath() != QFileInfo(folder).absoluteFilePath() || !QFile::remove(filePath))
        return;
    qCInfo(lcStore).noquote() << "Store archive removed once its install ended:" << archive.fileName();
}

void OVStore::recordInstall(const QString &module, const QString &title, const QString &baseName, const QString &url,
                            const QString &folder)
{
    OVStoreCacheHandler::updateStoreCacheData(module, title, baseName, QDir::toNativeSeparators(folder + '/' + baseName),
                                              url, QStringLiteral("install"));
    endItem(url, storeText("ProductInstalled", "已安装"), false);
}

void OVStore::unPackageFinished(const QString &filePath, const QString &dirName)
{
    if (dirName.endsWith(QLatin1String(".ovIconPack")) || dirName.toLower().endsWith(QLatin1String(".gruvelicon"))) {
        emit sigLoadIconPack(dirName, filePath);
        return;
    }
    if (dirName.endsWith(QLatin1String(".ovPlugin")) || dirName.endsWith(QLatin1String(".gruvelPlugin")))
        emit sigLoadPlugin(dirName, filePath);
}

void OVStore::failInstall(const QString &module, const QString &title, const QString &url, const QString &folder,
                          const QString &reason)
{
    qCWarning(lcStore).noquote() << "Store item not installed:" << PeerText::cut(title) << "-" << PeerText::cut(reason);
    const QString cancelEvent = cancelEventOf(folder);
    if (!cancelEvent.isEmpty())
        answer(module, cancelEvent, QJsonObject{{"title", title}});
    // The reason may quote the page's address or a server's answer.
    const QString why = PeerText::shown(reason, maxReasonLength);
    endItem(url, storeText("ProductNotInstalled", "未安装：%1").arg(why), true);
    // Shown once the current signal has returned.
    QTimer::singleShot(0, this, [name = PeerText::shown(title), why] {
        CustomMessageBox::showError(LanguageUtilities::instance(), nullptr, storeText("Error", "错误"),
                                    storeText("StoreInstallFailureReason", "“%1”未安装：%2").arg(name, why));
    });
}
