/*
 * Appends commands to a mutex-guarded list while available; otherwise send() returns false and the
 * command is not kept.
 */
#include "recordingmediabackend.h"

#include <QMutexLocker>

bool RecordingMediaBackend::send(MediaCommand command)
{
    QMutexLocker lock(&m_mutex);
    if (!m_available)
        return false;
    m_commands.append(command);
    return true;
}

void RecordingMediaBackend::setAvailable(bool available)
{
    QMutexLocker lock(&m_mutex);
    m_available = available;
}

QList<MediaCommand> RecordingMediaBackend::commands() const
{
    QMutexLocker lock(&m_mutex);
    return m_commands;
}
