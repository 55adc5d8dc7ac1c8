#pragma once

#include <QObject>

// The loudspeaker (default output) volume and the microphone (default input) volume and mute.
// Volumes are 0 to 100; made per use, on any thread.
class VolumeController : public QObject
{
    Q_OBJECT
public:
    explicit VolumeController(QObject *parent = nullptr);

    bool toggleMicrophoneMute();
    bool increaseMicrophoneVolume(int step);
    bool decreaseMicrophoneVolume(int step);
    // -1 when the sound server cannot be reached.
    int getLoudspeakerVolume();
    // The default source's volume; 0 when the sound server cannot be reached.
    int getMicrophoneVolume();
    // Whether the default source is muted; false when the sound server cannot be reached.
    bool isMicrophoneMute();
    // Clamps to 0 to 100.
    bool setLoudspeakerVolume(int volume);
};
