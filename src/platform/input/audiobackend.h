#pragma once

#include <optional>

enum class AudioDevice { Output, Input };

// The door to the sound server's default output and input: PulseAudio (or PipeWire's Pulse
// server) on a desktop, a recorder in tests. Volumes are percent of the device's normal level.
class AudioBackend
{
public:
    virtual ~AudioBackend();

    // Empty, with a log line, when the sound server or the device cannot be reached.
    virtual std::optional<int> volume(AudioDevice device) = 0;
    virtual bool setVolume(AudioDevice device, int percent) = 0;
    virtual std::optional<bool> muted(AudioDevice device) = 0;
    virtual bool setMuted(AudioDevice device, bool muted) = 0;

    // Moves the volume by step percentage points, kept within 0 to 100.
    bool stepVolume(AudioDevice device, int step);
    bool toggleMute(AudioDevice device);

    static AudioBackend &current();
    // Puts a back end in place (not owned); nullptr returns to PulseAudio.
    static void setCurrent(AudioBackend *backend);
};
