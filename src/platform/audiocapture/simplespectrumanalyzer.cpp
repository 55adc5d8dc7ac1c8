#include "simplespectrumanalyzer.h"

#include "audiocapturelog.h"
#include "audiospectrum.h"
#include "systemvolume.h"

#include <QDebug>

#include <pulse/error.h>
#include <pulse/simple.h>

#include <vector>

namespace {
constexpr int channels = 2;
constexpr int volumeEveryFrames = 50;
constexpr float sampleScale = 1.0f / 32768.0f; // a 16-bit sample of -32768 is -1.0
}

SimpleSpectrumAnalyzer::SimpleSpectrumAnalyzer(QObject *parent)
    : QObject(parent), fftSize(AudioSpectrum::defaultFftSize), bandCount(AudioSpectrum::defaultBandCount)
{
}

SimpleSpectrumAnalyzer::~SimpleSpectrumAnalyzer()
{
    stopCapture();
}

void SimpleSpectrumAnalyzer::configureFFT(int size, int bands)
{
    if (size > 0)
        fftSize = size;
    if (bands > 0)
        bandCount = bands;
    qCInfo(lcAudioCapture) << "Spectrum configured: size" << size << "bands" << bands;
}

double SimpleSpectrumAnalyzer::systemVolume() const
{
    return volume;
}

bool SimpleSpectrumAnalyzer::startCapture()
{
    if (worker)
        return true;
    const pa_sample_spec spec{PA_SAMPLE_S16LE, sampleRate, channels};
    const uint32_t frameBytes = uint32_t(fftSize) * channels * sizeof(qint16);
    const pa_buffer_attr attributes{uint32_t(-1), uint32_t(-1), uint32_t(-1), uint32_t(-1), frameBytes};
    int error = 0;
    pa_simple *stream = pa_simple_new(nullptr, "Orvane", PA_STREAM_RECORD, "@DEFAULT_MONITOR@",
                                      "Plugin audio levels", &spec, nullptr, &attributes, &error);
    if (!stream) {
        qCWarning(lcAudioCapture) << "System audio capture could not start:" << pa_strerror(error);
        return false;
    }
    volume = SystemVolume::defaultSinkVolume();
    running = true;
    const int size = fftSize;
    const int bands = bandCount;
    worker = QThread::create([this, stream, size, bands] { captureLoop(stream, size, bands); });
    worker->start();
    qCInfo(lcAudioCapture) << "System audio capture started";
    return true;
}

void SimpleSpectrumAnalyzer::stopCapture()
{
    if (!worker)
        return;
    running = false;
    worker->wait();
    delete worker;
    worker = nullptr;
    qCInfo(lcAudioCapture) << "System audio capture stopped";
}

void SimpleSpectrumAnalyzer::captureLoop(pa_simple *stream, int size, int bands)
{
    std::vector<qint16> frames(size_t(size) * channels);
    int framesSinceVolume = 0;
    while (running) {
        int error = 0;
        if (pa_simple_read(stream, frames.data(), frames.size() * sizeof(qint16), &error) < 0) {
            qCWarning(lcAudioCapture) << "System audio capture stopped with an error:" << pa_strerror(error);
            break;
        }
        QList<float> left;
        QList<float> right;
        left.reserve(size);
        right.reserve(size);
        for (int i = 0; i < size; ++i) {
            left.append(float(frames[size_t(i) * channels]) * sampleScale);
            right.append(float(frames[size_t(i) * channels + 1]) * sampleScale);
        }
        if (++framesSinceVolume >= volumeEveryFrames) {
            framesSinceVolume = 0;
            volume = SystemVolume::defaultSinkVolume();
        }
        const QList<float> leftBands = AudioSpectrum::bands(left, size, bands);
        if (leftBands.isEmpty())
            continue;
        const QList<float> rightBands = AudioSpectrum::bands(right, size, bands);
        QMetaObject::invokeMethod(
            this, [this, leftBands, rightBands, size] { emit spectrumDataUpdated(leftBands, rightBands, sampleRate, size); },
            Qt::QueuedConnection);
    }
    pa_simple_free(stream);
}
