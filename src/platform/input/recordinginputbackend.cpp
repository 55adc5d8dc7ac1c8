/*
 * Turns each requested input step into a line of text, appended by record() under a mutex. Nothing
 * reaches the real pointer or keyboard, and every step reports success.
 */
#include "recordinginputbackend.h"

#include <QMutexLocker>

bool RecordingInputBackend::key(quint32 keysym, bool press)
{
    record(QString(press ? "press " : "release ") + keysymName(keysym));
    return true;
}

bool RecordingInputBackend::typeKeysym(quint32 keysym)
{
    record("type " + keysymName(keysym));
    return true;
}

bool RecordingInputBackend::moveTo(const QPoint &position)
{
    record(QString("move %1,%2").arg(position.x()).arg(position.y()));
    return true;
}

bool RecordingInputBackend::button(int button, bool press)
{
    record(QString("button %1 %2").arg(button).arg(press ? "press" : "release"));
    return true;
}

bool RecordingInputBackend::prepare()
{
    record(QStringLiteral("prepare"));
    return true;
}

QStringList RecordingInputBackend::steps() const
{
    // The list is copied under the lock, so a caller can walk through its copy while other threads
    // go on recording.
    QMutexLocker lock(&m_mutex);
    return m_steps;
}

void RecordingInputBackend::clear()
{
    QMutexLocker lock(&m_mutex);
    m_steps.clear();
}

void RecordingInputBackend::record(const QString &step)
{
    QMutexLocker lock(&m_mutex);
    m_steps.append(step);
}
