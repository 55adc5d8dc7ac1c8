#include "audiolevelreducer.h"

#include "audiospectrum.h"

#include <cmath>

float AudioLevelReducer::meanDecibels(const QList<float> &bands)
{
    if (bands.isEmpty())
        return AudioSpectrum::floorDecibels;
    float sum = 0.0f;
    for (float value : bands)
        sum += std::pow(10.0f, value / 20.0f);
    const float mean = 20.0f * std::log10(sum / float(bands.size()));
    return std::isfinite(mean) ? mean : AudioSpectrum::floorDecibels;
}

std::optional<std::pair<double, double>> AudioLevelReducer::reduce(const QList<float> &left,
                                                                   const QList<float> &right, double volume)
{
    const double leftMean = meanDecibels(left);
    const double rightMean = meanDecibels(right);
    if (std::trunc(lastLeft) == -120.0 || leftMean > lastLeft) {
        lastLeft = leftMean;
        lastRight = rightMean;
        return std::nullopt;
    }
    if (std::trunc(leftMean) == -120.0)
        return std::make_pair(0.0, 0.0);
    const double a = std::abs(lastLeft) + std::abs(2.0 * (leftMean - lastLeft));
    const double b = std::abs(lastRight) + std::abs(2.0 * (rightMean - lastRight));
    return std::make_pair(double(qint64(a * volume) % 10), double(qint64(b * volume) % 10));
}
