#include "audiobackend.h"

#include "backendslot.h"
#include "pulseaudiobackend.h"

#include <QtGlobal>

using AudioSlot = BackendSlot<AudioBackend, PulseAudioBackend>;

AudioBackend::~AudioBackend() = default;

AudioBackend &AudioBackend::current()
{
    return AudioSlot::get();
}

void AudioBackend::setCurrent(AudioBackend *backend)
{
    AudioSlot::set(backend);
}

bool AudioBackend::stepVolume(AudioDevice device, int step)
{
    const std::optional<int> level = volume(device);
    return level && setVolume(device, qBound(0, *level + step, 100));
}

bool AudioBackend::toggleMute(AudioDevice device)
{
    const std::optional<bool> state = muted(device);
    return state && setMuted(device, !*state);
}
