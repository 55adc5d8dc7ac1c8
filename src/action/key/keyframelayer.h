#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

#include <functional>

class QPainter;

// A widget's styled background and border drawn once into a transparent pixmap, drawn again only
// when its size, pixel ratio or look (style sheet and state) changes.
class KeyFrameLayer
{
public:
    // The layer for this size and look; draw paints it into a cleared pixmap when it is out of date.
    const QPixmap &of(const QSize &size, qreal ratio, const QString &look, const std::function<void(QPainter &)> &draw);
    void clear();

private:
    QPixmap layer;
    QSize layerSize;
    qreal layerRatio = 0.0;
    QString layerLook;
};
