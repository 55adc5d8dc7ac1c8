#pragma once

#include <QList>
#include <QMutex>
#include <QObject>
#include <QUrl>

// Stands in for the system's browser and file handler: records what it is asked to open.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls()
    {
        QMutexLocker locker(&m_mutex);
        return m_urls;
    }
    void clear()
    {
        QMutexLocker locker(&m_mutex);
        m_urls.clear();
    }

public slots:
    void open(const QUrl &url)
    {
        QMutexLocker locker(&m_mutex);
        m_urls << url;
    }

private:
    QMutex m_mutex;
    QList<QUrl> m_urls;
};
