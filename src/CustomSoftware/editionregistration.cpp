#include "editionregistration.h"

#include "modelsupport.h"
#include "ovcoreconfiguration.h"

void registerEditionWithCatalogue()
{
    ModelSupport::registerEdition(
        [](const QString &model) {
            // A model without a listed name may be listed by its identifier.
            const QString name = OVCoreConfiguration::getListedDeviceInfoName(model);
            return OVCoreConfiguration::isSupportThisDevice(name)
                   || (name.isEmpty() && OVCoreConfiguration::isSupportThisDevice(model));
        },
        [] { return OVCoreConfiguration::getSoftwareUUID(); });
}
