#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

#include <cstdlib>

// Pictures compared over regions, not at single pixels.

// The mean colour of a region of a picture (the whole picture when the region is empty).
inline QColor meanColour(const QImage &picture, const QRect &region = QRect())
{
    const QImage part = (region.isEmpty() ? picture : picture.copy(region)).convertToFormat(QImage::Format_RGB32);
    qint64 red = 0;
    qint64 green = 0;
    qint64 blue = 0;
    for (int y = 0; y < part.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(part.constScanLine(y));
        for (int x = 0; x < part.width(); ++x) {
            red += qRed(line[x]);
            green += qGreen(line[x]);
            blue += qBlue(line[x]);
        }
    }
    const qint64 count = qMax<qint64>(1, qint64(part.width()) * part.height());
    return QColor(int(red / count), int(green / count), int(blue / count));
}

// The mean absolute difference of two pictures of one size over their channels, 0 to 255; 255 for
// pictures of different sizes or a null one.
inline double meanDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size() || a.isNull())
        return 255;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int column = 0; column < x.width(); ++column)
            sum += std::abs(qRed(p[column]) - qRed(q[column])) + std::abs(qGreen(p[column]) - qGreen(q[column]))
                   + std::abs(qBlue(p[column]) - qBlue(q[column]));
    }
    return sum / (3.0 * x.width() * x.height());
}
