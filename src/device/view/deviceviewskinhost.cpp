/*
 * Answers the skin panel by forwarding its calls to the view given at construction. Nothing is
 * cached, so an answer reflects the view at that moment; the view is held as a plain pointer and
 * must outlive this host.
 */
#include "deviceviewskinhost.h"

#include "ovactioncanvaslabel.h"
#include "ovdevicedisplaywidget.h"
#include "viewmodes.h"

DeviceViewSkinHost::DeviceViewSkinHost(OVDeviceDisplayWidget *view) : m_view(view) {}

QPointer<OVDevice> DeviceViewSkinHost::device() const
{
    return m_view->getCurrentDevice();
}

QString DeviceViewSkinHost::model() const
{
    return m_view->getCurrentDeviceUUID();
}

int DeviceViewSkinHost::displayMode() const
{
    return m_view->pictureMode();
}

void DeviceViewSkinHost::showPreview(const QPixmap &picture)
{
    m_view->modes().showSkinPreview(picture);
}

void DeviceViewSkinHost::tickMessageError(const QString &title, const QString &content)
{
    m_view->tickMessageError(title, content);
}

void DeviceViewSkinHost::stopKeyAnimations()
{
    // The signal is raised on the key's behalf, so what stops is decided by its receivers.
    for (OVActionCanvasLabel *key : m_view->getActionCanvasLabelList())
        emit key->sigTryToStopMotionGraphMovie();
}
