#include "roundedcornermask.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QPainterPath>

#include <memory>
#include <vector>

namespace {
// The pixels the rounded rectangle does not cover whole, by index, and how much of each it covers.
struct Corners
{
    std::vector<int> pixels;
    std::vector<uchar> coverage;
};

std::shared_ptr<const Corners> cornersFor(const QSize &size, int radius)
{
    static QMutex mutex;
    static QHash<quint64, std::shared_ptr<const Corners>> known;
    const quint64 key = (quint64(quint32(size.width())) << 40) ^ (quint64(quint32(size.height())) << 20)
                        ^ quint64(quint32(radius));
    QMutexLocker locker(&mutex);
    if (const auto found = known.constFind(key); found != known.cend())
        return *found;
    // The coverage the clip of the painter-drawn corners gives.
    QImage mask(size, QImage::Format_Alpha8);
    mask.fill(0);
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(mask.rect()), radius, radius, Qt::AbsoluteSize);
    painter.fillPath(shape, Qt::black);
    painter.end();
    auto corners = std::make_shared<Corners>();
    for (int y = 0; y < size.height(); ++y) {
        const uchar *row = mask.constScanLine(y);
        for (int x = 0; x < size.width(); ++x) {
            if (row[x] != 255) {
                corners->pixels.push_back(y * size.width() + x);
                corners->coverage.push_back(row[x]);
            }
        }
    }
    // A few sizes and radii are ever asked for; a runaway set starts over.
    if (known.size() > 64)
        known.clear();
    known.insert(key, corners);
    return corners;
}

QRgb scaled(QRgb pixel, uint coverage)
{
    // Each premultiplied channel times coverage / 255, rounded.
    const auto channel = [coverage](uint value) {
        const uint t = value * coverage + 128;
        return (t + (t >> 8)) >> 8;
    };
    return qRgba(int(channel(uint(qRed(pixel)))), int(channel(uint(qGreen(pixel)))), int(channel(uint(qBlue(pixel)))),
                 int(channel(uint(qAlpha(pixel)))));
}
}

QImage RoundedCornerMask::apply(const QImage &picture, int radius)
{
    if (picture.isNull())
        return picture;
    QImage rounded = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const std::shared_ptr<const Corners> corners = cornersFor(rounded.size(), std::max(radius, 0));
    if (corners->pixels.empty())
        return rounded;
    // One row stride for the index: the rows of a premultiplied picture may be padded.
    const int width = rounded.width();
    const qsizetype stride = rounded.bytesPerLine() / qsizetype(sizeof(QRgb));
    QRgb *bits = reinterpret_cast<QRgb *>(rounded.bits());
    for (size_t i = 0; i < corners->pixels.size(); ++i) {
        const int index = corners->pixels[i];
        QRgb &pixel = bits[qsizetype(index / width) * stride + index % width];
        pixel = scaled(pixel, corners->coverage[i]);
    }
    return rounded;
}
