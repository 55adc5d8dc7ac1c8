#pragma once

#include "webenginedownload.h"

#include <QObject>
#include <QPointer>

class QWebEngineDownloadRequest;

// A download of the engine as the web views see it; a child of the engine's request, gone with it.
class EngineDownload : public QObject, public WebEngineDownload
{
    Q_OBJECT
public:
    explicit EngineDownload(QWebEngineDownloadRequest *request);

    QObject *lifetime() override;
    int id() const override;
    QUrl url() const override;
    QString suggestedFileName() const override;
    qint64 totalBytes() const override;
    qint64 receivedBytes() const override;
    State state() const override;
    bool isFinished() const override;
    QString interruptReason() const override;
    QString downloadDirectory() const override;
    QString downloadFileName() const override;
    void setDownloadDirectory(const QString &directory) override;
    void setDownloadFileName(const QString &fileName) override;
    void accept() override;
    void cancel() override;
    void watch(const std::function<void()> &stateChanged, const std::function<void()> &progressed) override;

private:
    QWebEngineDownloadRequest *m_request;
    std::function<void()> m_stateChanged;
    std::function<void()> m_progressed;
};
