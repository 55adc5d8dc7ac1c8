#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class QObject;

// A download a page started, as the web engine module hands it over.
class WebEngineDownload
{
public:
    enum State { Requested, InProgress, Completed, Cancelled, Interrupted };

    virtual ~WebEngineDownload() = default;

    // Destroyed with the download: watch it to know when the download is gone.
    virtual QObject *lifetime() = 0;
    virtual int id() const = 0;
    virtual QUrl url() const = 0;
    virtual QString suggestedFileName() const = 0;
    virtual qint64 totalBytes() const = 0;
    virtual qint64 receivedBytes() const = 0;
    virtual State state() const = 0;
    virtual bool isFinished() const = 0;
    virtual QString interruptReason() const = 0;
    virtual QString downloadDirectory() const = 0;
    virtual QString downloadFileName() const = 0;
    virtual void setDownloadDirectory(const QString &directory) = 0;
    virtual void setDownloadFileName(const QString &fileName) = 0;
    virtual void accept() = 0;
    virtual void cancel() = 0;
    // Called on every state change and on progress; empty functions stop the calls.
    virtual void watch(const std::function<void()> &stateChanged, const std::function<void()> &progressed) = 0;
};
