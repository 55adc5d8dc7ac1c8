#pragma once

#include "ovstoredownloaditem.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QWidget>

class QtCefViewWidget;
class StorePageServer;
struct StoreInstallKind;
struct StorePageRequest;

// The store window: the store page shipped with the program in a web view, the page's WebSocket
// server, what the page asks for (ovstoreprotocol.cpp) and the downloads and installs that follow
// (ovstoredownloads.cpp).
class OVStore : public QWidget
{
    Q_OBJECT
public:
    explicit OVStore(QWidget *parent = nullptr);
    ~OVStore() override;

    bool startListen(quint16 port);
    // The port the server was last asked to use.
    quint16 getServerPort() const;
    // The random text of this run that the page hands back in "registerIndex".
    QString pageToken() const;
    // A new web view on the store page; section is the part the page shows first.
    void loadStore(const QString &section);
    // The page again with the last section, the window left where it is.
    void reloadStore();
    void releaseWebView();
    // One message to the page; dropped when no page is connected.
    void sendMessage(const QJsonObject &message);
    // The page's web view; null before loadStore and after releaseWebView.
    QtCefViewWidget *webView() const;
    // Stops every running download (at quit).
    void cancelDownloads();

    // Downloads and installs (ovstoredownloads.cpp).
    void startDownload(OVStoreDownloadItem item);
    // Whole percent of the total told to the page; 0 while the total is not known.
    static int downloadPercent(int received, int total);
    void downloadFinished(const QString &module, const QString &title, const QString &url, const QString &filePath,
                          const QString &folder);

signals:
    void sigPrintLog(const QString &message);
    void sigShowOrvane();
    void sigLoadPlugin(const QString &pluginName, const QString &pluginPath);
    void sigUninstallPlugin(const QString &pluginName, const QString &pluginPath);
    void sigLoadIconPack(const QString &iconName, const QString &iconPath);
    void sigUninstallIconPack(const QString &iconName, const QString &iconPath);
    void sigShowRedownloadedPlugin(const QString &pluginName, const QString &pluginPath);
    void sigHideRedownloadedPlugin(const QString &pluginName, const QString &pluginPath);
    void sigUninstallScenes(const QString &scenesName, const QString &scenesPath);
    // For the program's download list and button: a row for each download the page started, its
    // progress, the end of its download, and how its install ended (text says it).
    void sigCreateDownloadItem(const QString &key, const QString &title, const QString &detail);
    void sigUpdateDownloadProgress(const QString &key, int received, int total);
    void sigDownloadFinished(const QString &key);
    void sigDownloadItemEnded(const QString &key, const QString &text, bool failed);

public slots:
    // An archive's folder was moved into filePath: the plugin or icon pack is announced.
    void unPackageFinished(const QString &filePath, const QString &dirName);
    // The page-message dispatcher (ovstoreprotocol.cpp).
    void onMessageReceived(const QString &message);
    // Cancel pressed on a row of the download list; rows of other downloads are not the store's.
    void onCancelDownload(const QString &key, const QString &title);

private:
    void connectWebView(QtCefViewWidget *view);
    // Page requests (ovstoreprotocol.cpp).
    QJsonObject helloPayload() const;
    bool confirm(const char *logText, const char *key, const char *fallback, const QString &title) const;
    void requestInstall(const StorePageRequest &request, const StoreInstallKind &kind);
    void requestUninstallPlugin(const StorePageRequest &request);
    void requestUninstallIconPack(const StorePageRequest &request);
    void requestDeleteAudio(const StorePageRequest &request);
    void answer(const QString &module, const QString &event, QJsonObject payload);
    // Deletes the file of a plain name in folder when it is a file there.
    static void deleteEarlierDownload(const QString &folder, const QString &fileName);
    void deleteBrowserDownload(const QString &fileName);
    // The cancel event of the kind whose content goes into folder.
    static QString cancelEventOf(const QString &folder);

    // Downloads (ovstoredownloads.cpp).
    qsizetype itemIndex(const Downloader *downloader) const;
    bool isDownloading(const QString &fileName) const;
    void onDownloadProgress(const QPointer<Downloader> &downloader, int received, int total);
    void onDownloadCompleted(const QPointer<Downloader> &downloader, const QString &path);
    void onBrowserDownloadComplete(const QString &fullPath);
    void completeByFileName(const QString &path);
    void recordInstall(const QString &module, const QString &title, const QString &baseName, const QString &url,
                       const QString &folder);
    // Tells the user, the page and the download list that an item did not install, and why.
    void failInstall(const QString &module, const QString &title, const QString &url, const QString &folder,
                     const QString &reason);
    // A downloaded archive in the item's folder goes once its unpacking has ended, as the account's
    // downloads do; one the page's browser saved elsewhere is the user's and stays.
    static void removeArchive(const QString &filePath, const QString &folder);
    // The download list's key of the item at url.
    static QString downloadKey(const QString &url);
    // The item's row and the download button learn that it has ended.
    void endItem(const QString &url, const QString &text, bool failed);

    bool m_destroying = false;
    QPointer<QtCefViewWidget> m_webView;
    QString m_section;
    bool m_reloading = false;
    StorePageServer *m_server = nullptr;
    QList<OVStoreDownloadItem> m_downloads;
    // What the page's own browser downloads brought in this run.
    QSet<QString> m_browserDownloads;
};
