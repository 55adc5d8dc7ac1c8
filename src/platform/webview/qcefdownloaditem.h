#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class WebEngineDownload;

// A download a page started. It is fetched under a temporary name beside its target and moved
// over the target only once complete, so a failed or cancelled download leaves the old file.
class QCefDownloadItem : public QObject
{
    Q_OBJECT
public:
    explicit QCefDownloadItem(WebEngineDownload *download);
    ~QCefDownloadItem() override;

    int id() const;
    QUrl url() const;
    QString suggestedFileName() const;
    qint64 totalBytes() const;
    qint64 receivedBytes() const;

    // Starts fetching into the full path; the dialog flag is accepted and ignored (no dialogs).
    void start(const QString &path, bool showDialog);
    void cancel();

    bool isStarted() const;
    bool isInProgress() const;
    bool isCanceled() const;
    bool isComplete() const;
    QString fullPath() const;

signals:
    // The state or the progress changed.
    void updated();

private:
    void onStateChanged();
    void removeTemporaryFile();
    // The download while the engine still has it; null once it is gone.
    WebEngineDownload *request() const;

    WebEngineDownload *m_download = nullptr;
    QPointer<QObject> m_downloadAlive;
    int m_id = 0;
    QString m_fullPath;
    QString m_temporaryPath;
    bool m_started = false;
    bool m_complete = false;
    bool m_failed = false;
};
