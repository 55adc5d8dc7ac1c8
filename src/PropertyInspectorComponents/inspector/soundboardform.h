#pragma once

#include "inspectorform.h"

class AudioOutputDeviceSelectButton;
class AudioPlayTypeSelectButton;
class OVBaseSelectButton;
class OVDropTextEdit;
class QAudioDevice;
class QSlider;

// The play-audio action's form: the sound file, what a press does with it, the fade, the volume
// and the output. A change stops the sound the key plays, except the volume, which a playing sound
// follows at once.
class SoundboardForm : public InspectorForm
{
    Q_OBJECT
public:
    SoundboardForm(InspectorFormHost *host, QWidget *parent);

    void fill(OVActionCanvasLabel *key) override;

signals:
    void sigAdjustAudioPlayVolume(OVActionCanvasLabel *key, const QString &actionID, double volume);

private:
    void filePathChanged();
    void selectAudioFile();
    // Stops the key's sound, then stores the value.
    void changeSetting(const QString &name, const QJsonValue &value);
    void volumeChanged(int volume);

    OVDropTextEdit *m_file;
    AudioPlayTypeSelectButton *m_playType;
    OVBaseSelectButton *m_fadeType;
    OVBaseSelectButton *m_fadeDuration;
    QSlider *m_volume;
    AudioOutputDeviceSelectButton *m_output;
};
