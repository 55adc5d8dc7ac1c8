#include "devicevieworbelkhost.h"

#include "ovactioncanvaslabel.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"

DeviceViewOrbelkHost::DeviceViewOrbelkHost(OVDeviceDisplayWidget *view)
    : m_view(view)
{
}

OVDevice *DeviceViewOrbelkHost::device() const { return m_view->getCurrentDevice().data(); }

void DeviceViewOrbelkHost::setModel(const QString &model) { m_view->setCurrentDeviceUUID(model); }

void DeviceViewOrbelkHost::addKey(OVActionCanvasLabel *key)
{
    key->installEventFilter(m_view);
    m_view->appendPictureKey(key);
}

QList<OVActionCanvasLabel *> DeviceViewOrbelkHost::keys() const { return m_view->getActionCanvasLabelList(); }
