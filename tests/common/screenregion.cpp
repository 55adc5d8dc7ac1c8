#include "screenregion.h"

#include <QString>
#include <QVector>

namespace ScreenRegion {
Test near(const QColor &colour, int tolerance)
{
    return [colour, tolerance](const QColor &pixel) {
        return qAbs(pixel.red() - colour.red()) <= tolerance && qAbs(pixel.green() - colour.green()) <= tolerance
            && qAbs(pixel.blue() - colour.blue()) <= tolerance;
    };
}

QRect around(const QPoint &at, int slack)
{
    return QRect(at - QPoint(slack, slack), at + QPoint(slack, slack));
}

int count(const QImage &picture, const QRect &region, const Test &test)
{
    const QRect clipped = region & picture.rect();
    int passed = 0;
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            passed += test(picture.pixelColor(x, y));
    }
    return clipped.isEmpty() ? 0 : passed;
}

double share(const QImage &picture, const QRect &region, const Test &test)
{
    const QRect clipped = region & picture.rect();
    if (clipped.isEmpty())
        return 0;
    return double(count(picture, clipped, test)) / (qint64(clipped.width()) * clipped.height());
}

bool any(const QImage &picture, const QRect &region, const Test &test)
{
    return count(picture, region, test) > 0;
}

bool shows(const QImage &picture, const QRect &region, const Test &test)
{
    return share(picture, region, test) >= 0.75;
}

QRect area(const QImage &picture, const QRect &region, const Test &test, int block)
{
    const QRect clipped = region & picture.rect();
    if (clipped.isEmpty() || block < 1)
        return {};
    const int width = clipped.width();
    QVector<bool> passes(qsizetype(width) * clipped.height());
    for (int y = 0; y < clipped.height(); ++y) {
        for (int x = 0; x < width; ++x)
            passes[y * width + x] = test(picture.pixelColor(clipped.left() + x, clipped.top() + y));
    }
    QRect found;
    for (int y = 0; y + block <= clipped.height(); ++y) {
        for (int x = 0; x + block <= width; ++x) {
            bool filled = true;
            for (int dy = 0; dy < block && filled; ++dy) {
                for (int dx = 0; dx < block && filled; ++dx)
                    filled = passes[(y + dy) * width + x + dx];
            }
            if (filled)
                found = found.united(QRect(clipped.left() + x, clipped.top() + y, block, block));
        }
    }
    return found;
}

QString describe(const QImage &picture, const QRect &region)
{
    const QRect clipped = region & picture.rect();
    if (clipped.isEmpty())
        return QStringLiteral("outside the picture");
    const QPoint middle = clipped.center();
    return QString("%1 at %2,%3 (region %4,%5 %6x%7)")
        .arg(picture.pixelColor(middle).name())
        .arg(middle.x())
        .arg(middle.y())
        .arg(clipped.x())
        .arg(clipped.y())
        .arg(clipped.width())
        .arg(clipped.height());
}
}
