#include "devicewidgetmakers.h"

#include "devicedatasheet.h"
#include "devicewidgetfactory.h"
#include "mediauploadrules.h"
#include "ovgifdisplaylabel.h"
#include "ovscreensaverlabel.h"

namespace DeviceWidgetMakers {

void registerAll()
{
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
}

}
