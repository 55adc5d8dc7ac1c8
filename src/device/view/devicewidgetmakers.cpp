#include "devicewidgetmakers.h"

#include "devicewidgetfactory.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "tovrin75showwidget.h"

namespace {
// The card strip of "Tovrin75": set as the view's keyboard view, its frames to the view's sender on
// the GUI thread, where the sender reads the view's device.
QWidget *makeTovrin75View(const DeviceWidgetFactory::Context &context, QWidget *parent)
{
    auto *strip = new Tovrin75ShowWidget(context.device.data(), parent);
    if (OVDeviceDisplayWidget *view = context.view) {
        view->setTovrin75ShowWidget(strip);
        QObject::connect(strip, &Tovrin75ShowWidget::sigSendDeviceImage, view, &OVDeviceDisplayWidget::sendStripPicture);
    }
    return strip;
}
}

void DeviceWidgetMakers::registerAll()
{
    DeviceWidgetFactory::registerMaker(QString::fromLatin1(DeviceWidgetFactory::tovrin75View), makeTovrin75View);
}
