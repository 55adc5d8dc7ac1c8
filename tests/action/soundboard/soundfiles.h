#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Sound test files and measurements on the private PulseAudio server of with_pulseaudio.sh.
namespace SoundFiles {
// A sine WAV made by sox, seconds long; empty on failure (the reason is logged).
QString sineWav(const QString &folder, int seconds);
// An MP4 with a video track made by ffmpeg; empty on failure.
QString videoMp4(const QString &folder);
// An MP4 with a sound track only, made by ffmpeg; empty on failure.
QString audioMp4(const QString &folder);
// An MP3 with a cover picture (a still video stream marked as the attached picture); empty on failure.
QString coverMp3(const QString &folder);
// The number of sound streams the server plays (pactl list short sink-inputs).
int sinkInputs();

// Records the null sink's monitor with parec as 16-bit mono at 8000 Hz, a silent stream keeping the
// sink running.
class MonitorCapture
{
public:
    MonitorCapture();
    ~MonitorCapture();
    bool start();
    // Stops and returns the RMS level of each 100 ms window, in order.
    QList<double> stop();

private:
    struct Process;
    Process *m_process;
};

// The time in milliseconds a level takes to go from 10 % to 90 % of top (rising) or from 90 % to
// 10 % (falling), scaled to the whole ramp (divided by 0.8); -1 when the levels do not cross both.
int rampMilliseconds(const QList<double> &levels, double top, bool rising);
}
