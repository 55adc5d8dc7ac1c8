#include "virtualdevicewiring.h"

#include "globalhotkey.h"
#include "ovactioncanvaswidget.h"
#include "utilities.h"

void VirtualDeviceWiring::connect(OVActionCanvasWidget *canvas, QObject *owner)
{
    auto *hotKey = new GlobalHotKey(owner);
    hotKey->setShortcut(Utilities::getVirtualOrvaneConfig().HotKey);
    QObject::connect(hotKey, &GlobalHotKey::activated, canvas, &OVActionCanvasWidget::toggleVirtualOrvane,
                     Qt::UniqueConnection);
}
