#pragma once

#include <QList>

#include <algorithm>

// The median and the worst of a benchmark's timings (at least one).
struct Figures
{
    double median;
    double worst;
};

inline Figures figures(QList<double> times)
{
    std::sort(times.begin(), times.end());
    return {times.at(times.size() / 2), times.last()};
}
