/*
 * Measures how the pixels in a region of a picture answer to a colour test. What reads the picture
 * clips the region to it first, so a region may reach over the edge. count() carries share() and
 * any(), and shows() is a threshold on share(). area() and patches() instead store the test's
 * answers in a grid and search that for shapes.
 */
#include "screenregion.h"

#include <QString>
#include <QVector>

namespace ScreenRegion {
Test near(const QColor &colour, int tolerance)
{
    // The colour and tolerance are captured by value, so the test may outlive the call that made
    // it.
    return [colour, tolerance](const QColor &pixel) {
        return qAbs(pixel.red() - colour.red()) <= tolerance && qAbs(pixel.green() - colour.green()) <= tolerance
            && qAbs(pixel.blue() - colour.blue()) <= tolerance;
    };
}

QRect around(const QPoint &at, int slack)
{
    // A QRect made from two corners includes both, so a slack of 3 gives a square of 7 x 7 pixels.
    return QRect(at - QPoint(slack, slack), at + QPoint(slack, slack));
}

int count(const QImage &picture, const QRect &region, const Test &test)
{
    const QRect clipped = region & picture.rect();
    int passed = 0;
    // bottom() and right() are the last row and column inside the rectangle, hence the <=.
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
    // The divisor is the clipped area, so a region half outside the picture is judged by its
    // visible half alone.
    return double(count(picture, clipped, test)) / (qint64(clipped.width()) * clipped.height());
}

bool any(const QImage &picture, const QRect &region, const Test &test)
{
    return count(picture, region, test) > 0;
}

bool shows(const QImage &picture, const QRect &region, const Test &test)
{
    // Of 100 pixels 75 are enough and 74 are not; a region outside the picture has share 0 and
    // never shows anything.
    return share(picture, region, test) >= 0.75;
}

QRect area(const QImage &picture, const QRect &region, const Test &test, int block)
{
    const QRect clipped = region & picture.rect();
    if (clipped.isEmpty() || block < 1)
        return {};
    const int width = clipped.width();
    // One answer per pixel, kept because overlapping blocks ask for the same pixel again and
    // again.
    QVector<bool> passes(qsizetype(width) * clipped.height());
    for (int y = 0; y < clipped.height(); ++y) {
        for (int x = 0; x < width; ++x)
            passes[y * width + x] = test(picture.pixelColor(clipped.left() + x, clipped.top() + y));
    }
    QRect found;
    // A block must lie wholly inside: with width 5 and block 4 it can start at x 0 or 1, and a
    // region narrower than the block finds nothing.
    for (int y = 0; y + block <= clipped.height(); ++y) {
        for (int x = 0; x + block <= width; ++x) {
            bool filled = true;
            for (int dy = 0; dy < block && filled; ++dy) {
                for (int dx = 0; dx < block && filled; ++dx)
                    filled = passes[(y + dy) * width + x + dx];
            }
            // Blocks 4 wide at x 2 and 3 unite to columns 2 to 6. Blocks that do not touch are
            // united as well, with the gap between them.
            if (filled)
                found = found.united(QRect(clipped.left() + x, clipped.top() + y, block, block));
        }
    }
    return found;
}

QList<QRect> patches(const QImage &picture, const QRect &region, const Test &test, int minimumSide)
{
    const QRect clipped = region & picture.rect();
    if (clipped.isEmpty())
        return {};
    const int width = clipped.width();
    const int height = clipped.height();
    // 1 passes and is not yet in a patch; 0 fails or is taken.
    QVector<char> open(qsizetype(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            open[y * width + x] = test(picture.pixelColor(clipped.left() + x, clipped.top() + y)) ? 1 : 0;
    }
    QList<QRect> found;
    QVector<int> stack;
    for (int start = 0; start < open.size(); ++start) {
        if (!open[start])
            continue;
        // A pixel is closed when it goes on the stack, not when it comes off, so it is stacked
        // only once.
        open[start] = 0;
        stack = {start};
        // The bounds start inside out, so the first pixel sets all four.
        int left = width, top = height, right = -1, bottom = -1;
        while (!stack.isEmpty()) {
            const int at = stack.takeLast();
            const int x = at % width;
            const int y = at / width;
            left = qMin(left, x);
            right = qMax(right, x);
            top = qMin(top, y);
            bottom = qMax(bottom, y);
            // -1 stands for no neighbour. The checks on x keep a patch from running over a row's
            // end: at width 10, index 9 ends the first row and index 10 begins the second.
            const int next[] = {x > 0 ? at - 1 : -1, x + 1 < width ? at + 1 : -1, y > 0 ? at - width : -1,
                                y + 1 < height ? at + width : -1};
            for (int neighbour : next) {
                if (neighbour >= 0 && open[neighbour]) {
                    open[neighbour] = 0;
                    stack.append(neighbour);
                }
            }
        }
        // Back from grid to picture coordinates; columns 2 to 5 are 5 - 2 + 1 = 4 wide.
        const QRect patch(clipped.left() + left, clipped.top() + top, right - left + 1, bottom - top + 1);
        if (patch.width() >= minimumSide && patch.height() >= minimumSide)
            found.append(patch);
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
