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
    // What the layer's drawing depends on besides its size: the style sheet and the frame's state.
    struct Look
    {
        QString styleSheet;
        int state = 0;
        int frameStyle = 0;
        int lineWidth = 0;
        bool operator==(const Look &other) const
        {
            return state == other.state && frameStyle == other.frameStyle && lineWidth == other.lineWidth
                   && styleSheet == other.styleSheet;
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
