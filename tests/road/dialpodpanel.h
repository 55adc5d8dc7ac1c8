#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>

// The dial pod's panel on a screenshot of the main window: its page buttons in the column at the
// left of the view, and the controls beside them.
namespace DialpodPanel {
// The selected page button, framed in blue; empty while none is shown.
inline QRect selectedPageButton(const QImage &shot, const QRect &window)
{
    QList<QPoint> blue;
    int left = window.right();
    for (int y = window.top(); y < window.top() + window.height() * 3 / 4; ++y) {
        for (int x = window.left(); x < window.left() + window.width() / 2; ++x) {
            const QRgb pixel = shot.pixel(x, y);
            if (qAbs(qRed(pixel) - 30) < 20 && qAbs(qGreen(pixel) - 136) < 20 && qBlue(pixel) > 235) {
                blue.append(QPoint(x, y));
                left = qMin(left, x);
            }
        }
    }
    // The badges right of the keys are blue too.
    QRect found;
    for (const QPoint &point : std::as_const(blue)) {
        if (point.x() < left + 50)
            found = found.united(QRect(point, QSize(1, 1)));
    }
    return found;
}

// The grey frame of the ring's button, the first above the selected dial pod's.
inline QPoint ringButton(const QImage &shot, const QRect &selected)
{
    QRect found;
    for (int y = selected.top() - 150; y < selected.top() - 5; ++y) {
        for (int x = selected.left(); x <= selected.right(); ++x) {
            const QRgb pixel = shot.pixel(x, y);
            if (qAbs(qRed(pixel) - 138) < 16 && qAbs(qGreen(pixel) - 143) < 16 && qAbs(qBlue(pixel) - 152) < 16)
                found = found.united(QRect(x, y, 1, 1));
        }
    }
    return found.center();
}

// The centre of the dial pod's control at location (1 to 6) on the screen, from the centre of the
// selected dial-pod button.
inline QPoint control(const QRect &dialpodButton, int location)
{
    // The controls' top left corners on the page, 55 pixels square, the button column 86 pixels
    // left of the second control's centre.
    static const QPoint places[6] = {{28, 25}, {28, 82}, {28, 318}, {515, 35}, {515, 200}, {515, 318}};
    const QPoint second = places[1] + QPoint(27, 27);
    const QPoint at = places[qBound(1, location, 6) - 1] + QPoint(27, 27);
    return dialpodButton.center() + QPoint(86, -36) + (at - second);
}
}
