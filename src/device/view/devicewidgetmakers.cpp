#include "devicewidgetmakers.h"

#include "devicewidgetfactory.h"
#include "ovactiontouchbarwidget.h"
#include "ovdevicebackgrounddisplaywidget.h"
#include "ovdevicedisplaywidget.h"

namespace {
// The strip of a touch-strip model, set up as its view shows it and wired to the view's pacing.
QWidget *makeTouchStrip(const DeviceWidgetFactory::Context &context, QWidget *parent)
{
    auto *strip = new OVActionTouchBarWidget(context.device, parent);
    strip->setDeviceUUID(context.model);
    strip->setSerialNumber(context.serialNumber);
    strip->setSize(405, 68, 30);
    strip->setTouchBarImageSize(800, 130);
    strip->setTouchBarImageScale(2.0);
    strip->setTouchBarImageVerticalOffset(-10);
    strip->setIconRangeWidth(750);
    strip->setMaximumIconRangeWidth(1500);
    strip->setHalfStepScroll(true);
    if (OVDeviceDisplayWidget *view = context.view) {
        view->setTouchBarWidget(strip);
        QObject::connect(strip, &OVActionTouchBarWidget::sigTouchBarImageChanged, view,
                         &OVDeviceDisplayWidget::scheduleYabbetProTouchBarImageSend);
    }
    return strip;
}

// The layer behind the keys of the full-screen models, which the keys sit on.
QWidget *makeBackgroundLayer(const DeviceWidgetFactory::Context &context, QWidget *parent)
{
    auto *layer = new OVDeviceBackGroundDisplayWidget(parent, context.model, context.serialNumber);
    if (OVDeviceDisplayWidget *view = context.view)
        view->setBackGroundDisplayWidget(layer);
    return layer;
}
}

void DeviceWidgetMakers::registerAll()
{
    DeviceWidgetFactory::registerMaker(QString::fromLatin1(DeviceWidgetFactory::touchStrip), makeTouchStrip);
    DeviceWidgetFactory::registerMaker(QString::fromLatin1(DeviceWidgetFactory::backgroundLayer), makeBackgroundLayer);
}
