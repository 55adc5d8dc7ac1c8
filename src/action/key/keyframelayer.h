#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

#include <functional>

class QPainter;

// A widget's styled background and border drawn once into a pixmap, again only when its size or look changes.
class KeyFrameLayer
{
public:
    // What the layer's drawing depends on besides its size: the style sheet, the frame's state and
    // the ground under them (0 for none).
    struct Look
    {
        QString styleSheet;
        int state = 0;
        int frameStyle = 0;
        int lineWidth = 0;
        int ground = 0;
        bool operator==(const Look &other) const
        {
            return state == other.state && frameStyle == other.frameStyle && lineWidth == other.lineWidth
                   && ground == other.ground && styleSheet == other.styleSheet;
        }
    };

    // The layer for this size and look; draw paints it into a cleared pixmap when it is out of date.
    const QPixmap &of(const QSize &size, qreal ratio, const Look &look, const std::function<void(QPainter &)> &draw);
    void clear();

private:
    QPixmap layer;
    QSize layerSize;
    qreal layerRatio = 0.0;
    Look layerLook;
};
