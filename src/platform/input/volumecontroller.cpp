#include "volumecontroller.h"

#include "audiobackend.h"

VolumeController::VolumeController(QObject *parent)
    : QObject(parent)
{
}

bool VolumeController::toggleMicrophoneMute()
{
    return AudioBackend::current().toggleMute(AudioDevice::Input);
}

bool VolumeController::increaseMicrophoneVolume(int step)
{
    return AudioBackend::current().stepVolume(AudioDevice::Input, step);
}

bool VolumeController::decreaseMicrophoneVolume(int step)
{
    return AudioBackend::current().stepVolume(AudioDevice::Input, -step);
}

int VolumeController::getLoudspeakerVolume()
{
    return AudioBackend::current().volume(AudioDevice::Output).value_or(-1);
}

int VolumeController::getMicrophoneVolume()
{
    return AudioBackend::current().volume(AudioDevice::Input).value_or(0);
}

bool VolumeController::isMicrophoneMute()
{
    return AudioBackend::current().muted(AudioDevice::Input).value_or(false);
}

bool VolumeController::setLoudspeakerVolume(int volume)
{
    return AudioBackend::current().setVolume(AudioDevice::Output, qBound(0, volume, 100));
}
