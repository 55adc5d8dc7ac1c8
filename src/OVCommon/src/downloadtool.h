#pragma once

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

// Downloads one byte range of a file into its part file; resumes where it stopped after a failure.
class DownloadTool : public QObject
{
    Q_OBJECT
public:
    // What a reply may hold before it is read: the rest waits in the connection, not in memory.
    static constexpr qint64 readBufferBytes = 1 << 20;

    DownloadTool(int index, QObject *parent);
    ~DownloadTool() override;

    void startDownload(const QUrl &url, const QString &partPath, qint64 firstByte, qint64 lastByte,
                       bool followRedirects);
    void pauseDownload();
    void continueDownload();
    void cancelDownload();

    // Inactivity limit of each request, the retries without progress allowed, their delay, and the
    // attempts the part may make in all, progress or not.
    void setTransferTimeout(int milliseconds);
    void setRetryPolicy(int maxRetries, int retryDelayMs, int maxAttempts = 20);
    // The file's whole length as the probe announced it; every answer's range must say the same.
    void setTotalSize(qint64 totalSize);
    int index() const;
    // A GET of the address with the redirect policy and the inactivity limit of a download.
    static QNetworkRequest downloadRequest(const QUrl &url, bool followRedirects, int transferTimeout);

signals:
    void updateProgress(int progress);
    void downloadFinished();
    void getDownloadErrorFromDownloadTool(QNetworkReply::NetworkError error, const QString &errorString);
    // The part gave up: retries or attempts used up, the server ignored the range or answered
    // another one, or the part file failed.
    void downloadFailed(QNetworkReply::NetworkError error, const QString &errorString);

public slots:
    void finishedSlot();
    void httpReadyRead();

private:
    void stopTransfer();
    // Detaches, aborts and deletes the running request, if any.
    void releaseReply();
    bool acceptsAnswer();
    // Whether a 206 answer's Content-Range is the range this attempt asked for.
    bool rangeMatches(const QByteArray &contentRange) const;
    void fail(QNetworkReply::NetworkError error, const QString &errorString);
    void finish();

    int m_index;
    QNetworkAccessManager m_manager;
    QPointer<QNetworkReply> m_reply;
    QFile m_file;
    QUrl m_url;
    QString m_partPath;
    qint64 m_firstByte = 0;
    qint64 m_lastByte = -1;
    bool m_followRedirects = true;
    qint64 m_received = 0;
    bool m_downloading = false;

    QTimer m_retryTimer;
    int m_transferTimeout = 30000;
    int m_maxRetries = 5;
    int m_failedAttempts = 0;
    int m_maxAttempts = 20;
    int m_attempts = 0;
    qint64 m_totalSize = -1;
    qint64 m_receivedAtStart = 0;
    bool m_answerChecked = false;
    bool m_done = false;
};
