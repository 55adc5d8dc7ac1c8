#pragma once

#include "audiobackend.h"

#include <QMutex>

// An audio back end holding an output and an input of its own; it can play a missing sound server.
class RecordingAudioBackend : public AudioBackend
{
public:
    std::optional<int> volume(AudioDevice device) override;
    bool setVolume(AudioDevice device, int percent) override;
    std::optional<bool> muted(AudioDevice device) override;
    bool setMuted(AudioDevice device, bool muted) override;

    void setAvailable(bool available);

private:
    struct Device
    {
        int volume = 50;
        bool muted = false;
    };
    Device &device(AudioDevice which);

    QMutex m_mutex;
    Device m_output;
    Device m_input;
    bool m_available = true;
};
