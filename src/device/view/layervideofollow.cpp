#include "layervideofollow.h"

#include "ovdevicebackgrounddisplaywidget.h"
#include "ovdevicedisplaywidget.h"

#include <QImage>
#include <QPainter>

#include <utility>

namespace {
// The frame at the least size that fills the area, its aspect kept, filtered as the screen shows a
// moving picture, into one of the pool's pictures; the frame itself while the area is not known.
QImage fillingArea(const QImage &frame, const QSize &area, PicturePool &pool)
{
    if (area.isEmpty() || frame.isNull())
        return frame;
    const QSize size = frame.size().scaled(area, Qt::KeepAspectRatioByExpanding);
    if (size == frame.size())
        return frame;
    // Drawn from 32-bit pixels, which the painter's filter reads fastest.
    const QImage source = frame.format() == QImage::Format_RGB32 ? frame : frame.convertToFormat(QImage::Format_RGB32);
    QImage &shown = pool.take(size, QImage::Format_RGB32);
    if (shown.isNull())
        return QImage();
    QPainter painter(&shown);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(0, 0), size), source);
    return shown;
}
}

LayerVideoFollow::LayerVideoFollow(OVDeviceDisplayWidget &view, std::function<bool()> playing)
    : m_view(view)
    , m_playing(std::move(playing))
{
}

void LayerVideoFollow::follow(const QImage &frame)
{
    const bool inSight = m_inSight;
    const int period = inSight ? followPeriodMs : lookPeriodMs;
    // One frame on its way at a time.
    if ((m_lastSent.isValid() && m_lastSent.elapsed() < period) || m_pending.exchange(true))
        return;
    m_lastSent.start();
    QSize area;
    {
        QMutexLocker locker(&m_areaLock);
        area = m_area;
    }
    const QImage shown = inSight ? fillingArea(frame, area, m_shownPictures) : QImage();
    QMetaObject::invokeMethod(&m_view, [this, shown] { deliver(shown); }, Qt::QueuedConnection);
}

void LayerVideoFollow::deliver(const QImage &shown)
{
    m_pending = false;
    OVDeviceBackGroundDisplayWidget *layer = m_view.getBackGroundDisplayWidget();
    if (!layer)
        return;
    {
        QMutexLocker locker(&m_areaLock);
        m_area = layer->pictureArea();
    }
    m_inSight = layer->inSight();
    if (m_inSight && !shown.isNull() && !layer->showsPluginImage() && m_playing())
        layer->setBackgroundImage(shown);
}
