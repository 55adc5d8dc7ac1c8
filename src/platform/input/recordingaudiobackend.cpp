/*
 * Keeps volume and mute in memory, guarded by one mutex. While it is set unavailable, reads return
 * nullopt and changes return false.
 */
#include "recordingaudiobackend.h"

#include <QMutexLocker>

// Takes no lock, so callers must already hold m_mutex; locking it again here would deadlock, as
// QMutex is not recursive.
RecordingAudioBackend::Device &RecordingAudioBackend::device(AudioDevice which)
{
    return which == AudioDevice::Output ? m_output : m_input;
}

std::optional<int> RecordingAudioBackend::volume(AudioDevice which)
{
    QMutexLocker lock(&m_mutex);
    if (!m_available)
        return std::nullopt;
    return device(which).volume;
}

bool RecordingAudioBackend::setVolume(AudioDevice which, int percent)
{
    QMutexLocker lock(&m_mutex);
    // The percent is stored as given, without a range check. A refused change leaves the old value
    // in place.
    if (m_available)
        device(which).volume = percent;
    return m_available;
}

std::optional<bool> RecordingAudioBackend::muted(AudioDevice which)
{
    QMutexLocker lock(&m_mutex);
    if (!m_available)
        return std::nullopt;
    return device(which).muted;
}

bool RecordingAudioBackend::setMuted(AudioDevice which, bool muted)
{
    QMutexLocker lock(&m_mutex);
    if (m_available)
        device(which).muted = muted;
    return m_available;
}

void RecordingAudioBackend::setAvailable(bool available)
{
    QMutexLocker lock(&m_mutex);
    m_available = available;
}
