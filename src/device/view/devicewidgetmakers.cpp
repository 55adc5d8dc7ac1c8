#include "devicewidgetmakers.h"

#include "devicedatasheet.h"
#include "devicewidgetfactory.h"
#include "hulmetshowwidget.h"
#include "mediauploadrules.h"
#include "ovactiontouchbarwidget.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "ovgifdisplaylabel.h"
#include "ovscreensaverlabel.h"
#include "sibrowprowebwidget.h"
#include "tovrin75showwidget.h"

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

// The scene editor of the information-screen model, known to its view.
QWidget *makeHulmetView(const DeviceWidgetFactory::Context &context, QWidget *parent)
{
    auto *scene = new HulmetShowWidget(context.device, context.model, parent);
    scene->setSerialNumber(context.serialNumber);
    if (OVDeviceDisplayWidget *view = context.view)
        view->setHulmetShowWidget(scene);
    return scene;
}

// The keyboards' configuration page, known to its view.
QWidget *makeKeyboardWebPage(const DeviceWidgetFactory::Context &context, QWidget *parent)
{
    auto *page = new SibrowproWebWidget(context.model, context.serialNumber, parent);
    if (OVDeviceDisplayWidget *view = context.view)
        view->setKeypodWebWidget(page);
    return page;
}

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
    DeviceWidgetFactory::registerMaker(QString::fromLatin1(DeviceWidgetFactory::touchStrip), makeTouchStrip);
    DeviceWidgetFactory::registerMaker(QString::fromLatin1(DeviceWidgetFactory::hulmetView), makeHulmetView);
    DeviceWidgetFactory::registerMaker(QString::fromLatin1(DeviceWidgetFactory::keyboardWebPage), makeKeyboardWebPage);
    // The notes on the screensaver page: the PLENVAR family's own twin, without the change menu.
    DeviceWidgetFactory::registerMaker(DeviceWidgetFactory::screensaverLabel,
                                       [](const DeviceWidgetFactory::Context &context, QWidget *parent) -> QWidget * {
                                           if (DeviceDatasheet::getOriginType(context.model)
                                               == MediaUploadRules::plenvarFamily)
                                               return new OVDasvinScreensaverLabel(parent, false);
                                           return new OVScreensaverLabel(parent, false);
                                       });
    DeviceWidgetFactory::registerMaker(DeviceWidgetFactory::gifLabel,
                                       [](const DeviceWidgetFactory::Context &, QWidget *parent) -> QWidget * {
                                           return new OVGifDisplayLabel(parent);
                                       });
    DeviceWidgetFactory::registerMaker(QString::fromLatin1(DeviceWidgetFactory::tovrin75View), makeTovrin75View);
}
