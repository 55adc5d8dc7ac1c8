#pragma once

#include <QList>
#include <QObject>
#include <QThread>

#include <atomic>

struct pa_simple;

// The spectrum source of what the computer plays: records the default sink's monitor (16-bit) through
// PulseAudio (or PipeWire's PulseAudio service) at 44100 Hz stereo on a worker thread and emits
// the left and right band spectra of every fftSize frames on the object's thread.
class SimpleSpectrumAnalyzer : public QObject
{
    Q_OBJECT
public:
    static constexpr int sampleRate = 44100;

    explicit SimpleSpectrumAnalyzer(QObject *parent = nullptr);
    ~SimpleSpectrumAnalyzer() override;

    // False when the sound server cannot be reached or has no monitor to record.
    bool startCapture();
    void stopCapture();
    void configureFFT(int size, int bands);
    // The default sink's volume, 0.0..1.0, as last read by the capture.
    double systemVolume() const;

signals:
    void spectrumDataUpdated(const QList<float> &leftSpectrum, const QList<float> &rightSpectrum, float sampleRate,
                             int fftSize);

private:
    void captureLoop(pa_simple *stream, int fftSize, int bandCount);

    QThread *worker = nullptr;
    std::atomic<bool> running{false};
    std::atomic<double> volume{1.0};
    int fftSize;
    int bandCount;
};
