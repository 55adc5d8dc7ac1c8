// The store's downloads: started through the shared downloader, their progress and completion told
// to the page, and what each brings installed.
#include "ovstore.h"

#include "custommessagebox.h"
#include "folderchild.h"
#include "languageutilities.h"
#include "ovprofilemanager.h"
#include "ovstorecachehandler.h"
#include "stagedinstall.h"
#include "storecontent.h"
#include "storelog.h"
#include "utilities.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

namespace {
bool isProfileArchive(const QString &fileName)
{
    return fileName.endsWith(QLatin1String(".orvaneProfile")) || fileName.endsWith(QLatin1String(".gruvelProfile"));
}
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
    if (!StoreContent::fromUrl(item.url).isHttps()) {
        m_downloads.removeAt(itemIndex(downloader));
        downloader->deleteLater();
        qCWarning(lcStore).noquote() << "Store download refused, not https:" << item.url;
        return;
    }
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
    downloader->deleteLater();
    if (!cancelled)
        failInstall(failed.module, failed.title, failed.folder, QStringLiteral("the download failed"));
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
        failInstall(module, title, folder, QStringLiteral("not a plain name"));
        return;
    }
    if (file.fileName().endsWith(QLatin1String(".zip"))) {
        auto *install = new StagedInstall(filePath, folder, baseName, baseName, this);
        connect(install, &StagedInstall::installed, this, [this, module, title, url, folder, baseName] {
            recordInstall(module, title, baseName, url, folder);
            unPackageFinished(QDir::toNativeSeparators(folder), baseName);
        });
        connect(install, &StagedInstall::failed, this, [this, module, title, folder](const QString &reason) {
            failInstall(module, title, folder, reason);
        });
        if (!install->start()) {
            delete install;
            failInstall(module, title, folder, QStringLiteral("no private folder for the archive"));
        }
    } else if (isProfileArchive(file.fileName())) {
        OVProfileManager *profiles = OVProfileManager::instance();
        // The import runs on after it started: the install is recorded once the profile store
        // reports this archive's profile, and a failure is told.
        auto *watch = new QObject(this);
        connect(profiles, &OVProfileManager::sigImportProfileFailed, watch,
                [this, watch, module, title, folder, filePath](const QString &archive) {
                    if (archive != filePath)
                        return;
                    watch->deleteLater();
                    failInstall(module, title, folder, QStringLiteral("the profile could not be imported"));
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
            failInstall(module, title, folder, QStringLiteral("the profile could not be imported"));
        }
    } else {
        recordInstall(module, title, baseName, url, folder);
    }
}

void OVStore::recordInstall(const QString &module, const QString &title, const QString &baseName, const QString &url,
                            const QString &folder)
{
    OVStoreCacheHandler::updateStoreCacheData(module, title, baseName, QDir::toNativeSeparators(folder + '/' + baseName),
                                              url, QStringLiteral("install"));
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

void OVStore::failInstall(const QString &module, const QString &title, const QString &folder, const QString &reason)
{
    qCWarning(lcStore).noquote() << "Store item not installed:" << title << "-" << reason;
    const QString cancelEvent = cancelEventOf(folder);
    if (!cancelEvent.isEmpty())
        answer(module, cancelEvent, QJsonObject{{"title", title}});
    // Shown once the current signal has returned.
    QTimer::singleShot(0, this, [title] {
        LanguageUtilities *language = LanguageUtilities::instance();
        CustomMessageBox::showError(language, nullptr,
                                    language->getTranslation(QStringLiteral("Error"), QStringLiteral("错误")),
                                    language->getTranslation(QStringLiteral("StoreInstallFailure"),
                                                             QStringLiteral("“%1”安装失败。"))
                                        .arg(title));
    });
}
