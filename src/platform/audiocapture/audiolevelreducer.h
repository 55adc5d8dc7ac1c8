#pragma once

#include <QList>

#include <optional>
#include <utility>

// Turns each pair of band spectra into a left and a right level from 0 to 9, measured against the
// loudest left level heard so far (which never decays).
class AudioLevelReducer
{
public:
    // The two levels, or nothing when this spectrum only raised the held peak. volume is 0.0..1.0.
    std::optional<std::pair<double, double>> reduce(const QList<float> &left, const QList<float> &right,
                                                    double volume);
    // Mean level of the bands in decibels; -120 for an empty list.
    static float meanDecibels(const QList<float> &bands);

private:
    double lastLeft = -120.0;
    double lastRight = -120.0;
};
