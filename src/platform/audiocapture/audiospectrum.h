#pragma once

#include <QList>

// The spectrum of one frame of audio samples: a Hann-windowed real transform of fftSize points,
// averaged into bands of equal width, in decibels limited to -120..0.
namespace AudioSpectrum {
constexpr int defaultFftSize = 512;
constexpr int defaultBandCount = 64;
constexpr float floorDecibels = -120.0f;

// Empty when there are fewer than fftSize samples (fftSize a power of two); the first fftSize are used.
QList<float> bands(const QList<float> &samples, int fftSize = defaultFftSize, int bandCount = defaultBandCount);
}
