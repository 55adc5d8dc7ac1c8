#pragma once

#include "boundedreply.h"

#include <QNetworkReply>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QStringList>
#include <QUrl>

class DownloadTool;

// Downloads a file over HTTP(S): a HEAD probe, then one GET or several ranged parts joined in order,
// with progress, cancellation and a bounded resume of broken parts.
class Downloader : public QObject
{
    Q_OBJECT
public:
    explicit Downloader(QObject *parent = nullptr);
    ~Downloader() override;

    void cancelDownload();
    bool checkIsNetworkOnline() const;
    bool isCancel() const;
    bool isDownloading() const;
    bool isSingleDownload() const;
    // Why the last download failed (the server's answer or the network's error); empty unless it did.
    QString failureReason() const;

    void singleDownload(const QUrl &url, const QString &fileName, bool followRedirects);
    void mulitDownload(const QUrl &url, qint64 length, const QString &fileName, int count, bool followRedirects);
    void startMulitDownload(const QUrl &url, qint64 length, const QString &fileName, int count,
                            bool followRedirects);
    // Joins the parts in order into the target and removes them; false when anything failed.
    bool mergeFileData(const QString &fileName, const QStringList &partPaths);
    // Received and total bytes as the 32-bit pair the progress signal carries: past 2 GiB both
    // are scaled by one factor, so their ratio holds.
    static QPair<int, int> progressPair(qint64 received, qint64 total);

    // Inactivity limit of every request (ms), the retries without progress a part may make, the
    // attempts it may make in all, and the time the whole download may take (ms).
    void setTransferTimeout(int milliseconds);
    void setRetryPolicy(int maxRetries, int retryDelayMs, int maxAttempts = 20);
    void setDownloadTimeLimit(int milliseconds);
    // Largest file a download may bring, in one stream or several; "Download/MaxSize" in bytes
    // (4 GiB when not set) unless set here. A larger announced length is refused before any byte.
    void setSizeCap(qint64 bytes);

public slots:
    // The content length, or 0 when busy, when the probe fails or when the download failed.
    quint64 readyToDownload(const QString &url, const QString &fileName, int threadCount = 1,
                            bool followRedirects = true);
    // A small document whole, never more than its kind allows; empty when it failed or was larger.
    QByteArray downloadAppInformation(const QString &url, bool followRedirects = true,
                                      BoundedReply::Kind kind = BoundedReply::Kind::Information);
    void updateDownloadProgress(int progress);
    void completeOnePart();
    void getDownloadError(QNetworkReply::NetworkError error, const QString &errorString);

signals:
    void sigGetContentLength(qint64 length);
    void sigUpdateDownloadProgress(int value);
    void sigUpdateDownloadProgressWithTotalSize(int value, int totalSize);
    void sigDownloadCompleted(const QString &fileName);
    void sigDownloadError(QNetworkReply::NetworkError error, const QString &errorString);
    void sigQuit();
    void sigCancelSingleDownload();

private:
    void onPartFailed(QNetworkReply::NetworkError error, const QString &errorString);
    // Keeps the first failure of a download, reported once every part has ended.
    void recordFailure(QNetworkReply::NetworkError error, const QString &errorString);
    // Takes a copy: cancelling a part changes the list.
    void cancelParts(QList<QPointer<DownloadTool>> parts);
    void removePartFiles();
    void failDownload(QNetworkReply::NetworkError error, const QString &errorString);

    bool m_cancelled = false;
    bool m_downloading = false;
    bool m_singleMode = false;
    QUrl m_url;
    QString m_fileName;
    QStringList m_partPaths;
    qint64 m_totalSize = 0;
    int m_finishedParts = 0;
    int m_partCount = 0;
    QList<QPointer<DownloadTool>> m_parts;
    qint64 m_progressSum = 0;

    bool m_failed = false;
    QNetworkReply::NetworkError m_failError = QNetworkReply::NoError;
    QString m_failErrorString;
    int m_transferTimeout = 30000;
    int m_maxRetries = 5;
    int m_retryDelay = 1500;
    int m_maxAttempts = 20;
    int m_timeLimit = 2 * 60 * 60 * 1000;
    qint64 m_sizeCap = qint64(4) * 1024 * 1024 * 1024;
    qint64 m_announcedLength = -1; // by the probe of readyToDownload; -1 when none
};
