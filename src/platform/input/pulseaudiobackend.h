#pragma once

#include "audiobackend.h"

// Volume and mute of the default sink and source through libpulse; one short connection per call,
// so it works from any thread and never spawns a sound server.
class PulseAudioBackend : public AudioBackend
{
public:
    std::optional<int> volume(AudioDevice device) override;
    bool setVolume(AudioDevice device, int percent) override;
    std::optional<bool> muted(AudioDevice device) override;
    bool setMuted(AudioDevice device, bool muted) override;
};
