/*
 * Keeps one drawn pixmap and hands it out again until the size, pixel ratio or look differs.
 */
#include "keyframelayer.h"

#include <QPainter>

const QPixmap &KeyFrameLayer::of(const QSize &size, qreal ratio, const Look &look,
                                 const std::function<void(QPainter &)> &draw)
{
    if (!layer.isNull() && size == layerSize && ratio == layerRatio && look == layerLook)
        return layer;
    // A size of 72 by 72 at ratio 2 needs 144 by 144 pixels.
    layer = QPixmap(size * ratio);
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    {
        QPainter painter(&layer);
        draw(painter);
    }
    layerSize = size;
    layerRatio = ratio;
    layerLook = look;
    return layer;
}

void KeyFrameLayer::clear() { layer = QPixmap(); }
