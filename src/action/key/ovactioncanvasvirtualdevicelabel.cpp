/*
 * Sends the key's composed picture to the on-screen deck as a signal, rounded on the way, and
 * starts its animation through m_animation.
 */
#include "ovactioncanvasvirtualdevicelabel.h"

#include "keyanimation.h"

#include <QPainter>
#include <QPainterPath>

OVActionCanvasVirtualDeviceLabel::OVActionCanvasVirtualDeviceLabel(OVDevice *device)
    : OVActionCanvasLabel(device, nullptr)
{
}

void OVActionCanvasVirtualDeviceLabel::sendThisPixmap()
{
    // The composition announces the plain picture itself.
    const QImage picture = getThisImage(true);
    emit sigIconChanged(roundedPicture(picture), getLocation());
}

QImage OVActionCanvasVirtualDeviceLabel::roundedPicture(const QImage &picture)
{
    QImage rounded(picture.size(), QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so without the fill the corners outside the clip
    // would show garbage.
    rounded.fill(Qt::transparent);
    if (picture.isNull())
        return rounded;
    QPainter painter(&rounded);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // Integer division: a picture 112 high gets corners of radius 28.
    const int radius = picture.height() / 4;
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rounded.rect()), radius, radius);
    painter.setClipPath(clip);
    painter.drawImage(0, 0, picture);
    return rounded;
}

void OVActionCanvasVirtualDeviceLabel::tryToStartMotionGraphMovie() { m_animation->startOnDeck(); }
