#include "audiospectrum.h"

#include "audiocapturelog.h"

#include <QDebug>

#include <cmath>
#include <complex>
#include <vector>

namespace AudioSpectrum {
namespace {
// In-place iterative radix-2 transform, X[k] = sum x[n] e^(-2 pi i k n / N).
void transform(std::vector<std::complex<double>> &data)
{
    const size_t n = data.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(data[i], data[j]);
    }
    for (size_t length = 2; length <= n; length <<= 1) {
        const std::complex<double> step = std::polar(1.0, -2.0 * M_PI / double(length));
        for (size_t start = 0; start < n; start += length) {
            std::complex<double> factor = 1.0;
            for (size_t k = 0; k < length / 2; ++k) {
                const std::complex<double> even = data[start + k];
                const std::complex<double> odd = data[start + k + length / 2] * factor;
                data[start + k] = even + odd;
                data[start + k + length / 2] = even - odd;
                factor *= step;
            }
        }
    }
}
}

QList<float> bands(const QList<float> &samples, int fftSize, int bandCount)
{
    if (fftSize < 2 || (fftSize & (fftSize - 1)) || bandCount < 1)
        return {};
    if (samples.size() < fftSize) {
        qCDebug(lcAudioCapture) << "Too few samples for the spectrum:" << samples.size() << "of" << fftSize;
        return {};
    }
    std::vector<std::complex<double>> data(static_cast<size_t>(fftSize));
    for (int n = 0; n < fftSize; ++n) {
        const double window = 0.8165 * (1.0 - std::cos(2.0 * M_PI * n / fftSize));
        data[size_t(n)] = samples.at(n) * window;
    }
    transform(data);

    // Powers of the doubled transform; bin 0 also carries the Nyquist bin.
    const int half = fftSize / 2;
    std::vector<float> decibels(static_cast<size_t>(half));
    for (int k = 0; k < half; ++k) {
        double power = std::norm(2.0 * data[size_t(k)]);
        if (k == 0)
            power += std::norm(2.0 * data[size_t(half)]);
        decibels[size_t(k)] = float(10.0 * std::log10(power));
    }

    const int width = half / bandCount;
    QList<float> result;
    result.reserve(bandCount);
    for (int band = 0; band < bandCount; ++band) {
        const int first = band * width;
        const int last = std::min(first + width, half);
        float value = floorDecibels;
        if (first < last) {
            float sum = 0.0f;
            for (int k = first; k < last; ++k)
                sum += decibels[size_t(k)];
            value = sum / float(last - first);
        }
        result.append(std::isnan(value) ? floorDecibels : std::clamp(value, floorDecibels, 0.0f));
    }
    return result;
}
}
