#include "devicewidgetmakers.h"

#include "devicedatasheet.h"
#include "devicevieworbelkhost.h"
#include "deviceviewskinhost.h"
#include "devicewidgetfactory.h"
#include "hulmetshowwidget.h"
#include "mediauploadrules.h"
#include "ovactiontouchbarwidget.h"
#include "ovconnecthelptipswidget.h"
#include "ovdevice.h"
#include "ovdevicebackgrounddisplaywidget.h"
#include "ovdevicedisplaywidget.h"
#include "orbelkwidget.h"
#include "ovactioncanvaslabel.h"
#include "ovgifdisplaylabel.h"
#include "ovreplacewidget.h"
#include "ovscreensaverlabel.h"
#include "ovskintransferwidget.h"
#include "sibrowprowebwidget.h"
#include "qeltraorbelkactionringwidget.h"
#include "qeltraorbelkdialpodwidget.h"
#include "tovrin75showwidget.h"
#include "viewcardstrip.h"
#include "viewtouchstrip.h"

#include <memory>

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
        view->touchStrip().setStrip(strip);
        QObject::connect(strip, &OVActionTouchBarWidget::sigTouchBarImageChanged, view,
                         &OVDeviceDisplayWidget::scheduleYabbetProTouchBarImageSend);
        QObject::connect(strip, &OVActionTouchBarWidget::sigTouchBarBackgroundChanged, view,
                         &OVDeviceDisplayWidget::updateYabbetProTouchBarBackground);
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
        view->cardStrip().setKeyboardView(strip);
        QObject::connect(strip, &Tovrin75ShowWidget::sigSendDeviceImage, view, &OVDeviceDisplayWidget::sendStripPicture);
        QObject::connect(strip, &Tovrin75ShowWidget::sigThemeApplied, view,
                         [view] { view->scheduleBackgroundHandOver(); });
    }
    return strip;
}

// The dial pod's panel: knob turns reach its ring, the action-ring keys the view's ring handling,
// and the action library follows the ring page through the view.
QWidget *makeOrbelkView(const DeviceWidgetFactory::Context &context, QWidget *parent)
{
    OVDeviceDisplayWidget *view = context.view;
    if (!view)
        return new QWidget(parent);
    auto *panel = new OrbelkWidget(std::make_unique<DeviceViewOrbelkHost>(view), parent);
    view->setOrbelkWidget(panel);
    if (QeltraOrbelkActionRingWidget *ring = panel->RACtionWidget()) {
        QObject::connect(view, &OVDeviceDisplayWidget::sigHandleKeyEvents, ring,
                         [ring](QPointer<OVDevice> device, int location, int event) {
                             ring->RotationOfKnob(device.data(), location, event);
                         });
    }
    if (QeltraOrbelkDialpodWidget *dialpod = panel->dialpodWidget()) {
        for (OVActionCanvasLabel *key : dialpod->RactionV())
            QObject::connect(key, &OVActionCanvasLabel::doubleClickedActionRingAction, view,
                             &OVDeviceDisplayWidget::displayActionWidget);
    }
    QObject::connect(panel, &OrbelkWidget::sigSetOnConfigActionRing, view,
                     &OVDeviceDisplayWidget::sigSetOnConfigActionRing);
    return panel;
}

// The keycap skin bar of the keypad models' picture modes, seeing its view through the skin host.
QWidget *makeSkinTransferPanel(const DeviceWidgetFactory::Context &context, QWidget *parent)
{
    if (!context.view)
        return new QWidget(parent);
    return new OVSKinTransferWidget(std::make_unique<DeviceViewSkinHost>(context.view), parent);
}

// The function-key window: a window of its own, which its view deletes.
QWidget *makeFunctionKeyWindow(const DeviceWidgetFactory::Context &context, QWidget *)
{
    return new OVReplaceWidget(context.device.data(), nullptr);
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
    // The troubleshooting wizard of a device that stays closed: the one wizard, on its first page.
    DeviceWidgetFactory::registerMaker(DeviceWidgetFactory::connectionHelpWizard,
                                       [](const DeviceWidgetFactory::Context &, QWidget *) -> QWidget * {
                                           OVConnectHelpTipsWidget *wizard = OVConnectHelpTipsWidget::instance();
                                           wizard->showWidget();
                                           return wizard;
                                       });
    DeviceWidgetFactory::registerMaker(QString::fromLatin1(DeviceWidgetFactory::orbelkView), makeOrbelkView);
    DeviceWidgetFactory::registerMaker(QString::fromLatin1(DeviceWidgetFactory::functionKeyWindow),
                                       makeFunctionKeyWindow);
    DeviceWidgetFactory::registerMaker(QString::fromLatin1(DeviceWidgetFactory::backgroundLayer), makeBackgroundLayer);
    DeviceWidgetFactory::registerMaker(QString::fromLatin1(DeviceWidgetFactory::skinTransferPanel),
                                       makeSkinTransferPanel);
}
