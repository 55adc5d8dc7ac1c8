/*
 * Hands image paths from calling threads to one worker thread and waits for the result. The path,
 * the image and the flags are shared under m_mutex, and one condition serves both directions, so
 * each side rechecks its flags after waking.
 */
#include "singletonimageloader.h"

#include "commonwidgetslog.h"

#include <QMutexLocker>

SingletonImageLoader::SingletonImageLoader(QObject *parent)
    : QThread(parent)
{
    start(QThread::InheritPriority);
}

SingletonImageLoader::~SingletonImageLoader()
{
    {
        QMutexLocker locker(&m_mutex);
        m_stop = true;
        m_condition.wakeAll();
    }
    // Waits outside the block above, because the worker needs m_mutex to see the stop flag and
    // leave run().
    wait();
}

QImage SingletonImageLoader::loadImage(const QString &path)
{
    // One caller at a time, from placing the request to taking the result.
    QMutexLocker callerLocker(&m_callerLock);
    QMutexLocker locker(&m_mutex);
    if (m_stop)
        return QImage();
    m_path = path;
    m_requestPending = true;
    m_loadSucceeded = false;
    m_condition.wakeAll();
    while (m_requestPending && !m_stop)
        m_condition.wait(&m_mutex);
    return m_image;
}

void SingletonImageLoader::run()
{
    QMutexLocker locker(&m_mutex);
    for (;;) {
        while (!m_requestPending && !m_stop)
            m_condition.wait(&m_mutex);
        if (m_stop)
            break;
        // Loads with m_mutex held, so a stop request takes effect after the current file is done.
        m_loadSucceeded = m_image.load(m_path);
        if (!m_loadSucceeded)
            qCWarning(lcCommonWidgets).noquote() << QStringLiteral("Image failed to load: ") + m_path;
        m_requestPending = false;
        m_condition.wakeAll();
    }
}
