#include "editionregistration.h"

#include "modelsupport.h"
#include "ovcoreconfiguration.h"

void registerEditionWithCatalogue()
{
    ModelSupport::registerEdition(
        [](const QString &model) {
            return OVCoreConfiguration::isSupportThisDevice(OVCoreConfiguration::getDeviceInfoName(model));
        },
        [] { return OVCoreConfiguration::getSoftwareUUID(); });
}
