#include "ovdevicedisplaywidget.h"

#include "imagedecorations.h"
#include "viewkeys.h"

// The animated icons and carousels of every key at once, as display modes and transfers switch them (viewkeys.h).

void OVDeviceDisplayWidget::StartPlayActionCanvasLabelDT() { m_keys->startAnimations(true); }
void OVDeviceDisplayWidget::StopActionCanvasLabelDT() { m_keys->startAnimations(false); }
void OVDeviceDisplayWidget::StartActionCanvasLabelLB() { m_keys->startCarousels(true); }
void OVDeviceDisplayWidget::StopActionCanvasLabelLB() { m_keys->startCarousels(false); }
void OVDeviceDisplayWidget::startPlayImages(bool play) { m_keys->playImages(play); }

// A copy of the pixmap with corners of the radius cut transparent.
QPixmap OVDeviceDisplayWidget::toRounded(const QPixmap &pixmap, int radius)
{
    QPixmap rounded = pixmap;
    ImageDecorations::addRoundedCorners(rounded, radius, radius);
    return rounded;
}
