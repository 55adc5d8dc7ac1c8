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

// The middle of the values (the mean of the two middle ones for an even count; at least one).
inline qint64 median(QList<qint64> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype middle = values.size() / 2;
    return values.size() % 2 ? values.at(middle) : (values.at(middle - 1) + values.at(middle)) / 2;
}
