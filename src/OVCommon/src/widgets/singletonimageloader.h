#pragma once

#include <QImage>
#include <QMutex>
#include <QString>
#include <QThread>
#include <QWaitCondition>

// A worker thread that loads one image file at a time for callers on other threads.
class SingletonImageLoader : public QThread
{
    Q_OBJECT
public:
    explicit SingletonImageLoader(QObject *parent = nullptr);
    ~SingletonImageLoader() override;

    // Blocks until the worker has tried the file; a failed load gives the image the worker then holds.
    QImage loadImage(const QString &path);

protected:
    void run() override;

private:
    QMutex m_callerLock;
    QMutex m_mutex;
    QWaitCondition m_condition;
    QString m_path;
    QImage m_image;
    bool m_requestPending = false;
    bool m_loadSucceeded = false;
    bool m_stop = false;
};
