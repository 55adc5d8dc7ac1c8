#include "ovdevicedisplaywidget.h"

#include "devicepicturefamily.h"
#include "imagedecorations.h"
#include "ovactioncanvaslabel.h"
#include "ovdevice.h"

#include <QLabel>

// The animated icons and carousels of every key at once, as display modes and transfers switch them.

namespace {
const QString carousel = QStringLiteral("com.verrow.orvane.multiactions.LunBo");
}

// The animated icons and the carousels of the view's own keys start or stop; on the keyboard
// family startPlayImages also shows the keys' panel (play) or its hint.
void OVDeviceDisplayWidget::StartPlayActionCanvasLabelDT()
{
    for (OVActionCanvasLabel *key : std::as_const(m_keys))
        key->tryToStartMotionGraphMovie();
}

void OVDeviceDisplayWidget::StopActionCanvasLabelDT()
{
    for (OVActionCanvasLabel *key : std::as_const(m_keys))
        key->tryToStopMotionGraphMovie();
}

void OVDeviceDisplayWidget::StartActionCanvasLabelLB()
{
    for (OVActionCanvasLabel *key : std::as_const(m_keys)) {
        if (key->getActionUUID() == carousel)
            key->tryToStartDisplayLunbo();
    }
}

void OVDeviceDisplayWidget::StopActionCanvasLabelLB()
{
    for (OVActionCanvasLabel *key : std::as_const(m_keys)) {
        if (key->getActionUUID() == carousel)
            key->tryToStopDisplayLunbo();
    }
}

void OVDeviceDisplayWidget::startPlayImages(bool play)
{
    if (!m_currentDevice
        || DevicePictureFamily::of(m_currentDevice->getCurrentDeviceUUID(), QString())
               != DevicePictureFamily::SibrowKeyboard)
        return;
    if (auto *panel = findChild<QWidget *>(QStringLiteral("SibrowKeyPanel")))
        panel->setVisible(play);
    if (auto *hint = findChild<QLabel *>(QStringLiteral("SibrowHint")))
        hint->setVisible(!play);
    for (OVActionCanvasLabel *key : getActionCanvasLabelList()) {
        if (play)
            key->tryToStartMotionGraphMovie();
        else
            key->tryToStopMotionGraphMovie();
    }
}

// A copy of the pixmap with corners of the radius cut transparent.
QPixmap OVDeviceDisplayWidget::toRounded(const QPixmap &pixmap, int radius)
{
    QPixmap rounded = pixmap;
    ImageDecorations::addRoundedCorners(rounded, radius, radius);
    return rounded;
}
