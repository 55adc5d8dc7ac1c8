#include "utilities.h"

#include "devicedatasheet.h"
#include "ovcoreconfiguration.h"
#include "supportdevicesfactoryregistry.h"

bool Utilities::isSoftwareSupportDevice(const QString &model)
{
    return DeviceDatasheet::isDrivenModel(model);
}

bool Utilities::isSoftwareSupportDevice(int vid, int pid)
{
    const QSharedPointer<CustomSupportDevicesFactoryBase> factory =
        SupportDevicesFactoryRegistry::instance()->getFactory(OVCoreConfiguration::getBuildEdition());
    if (factory) {
        const QSharedPointer<CustomSupportDevicesBase> supportSet = factory->CreateInstance();
        if (supportSet && supportSet->isSupported(vid, pid))
            return true;
    }
    for (const VpidEntry &entry : DeviceDatasheet::Vpid2UUID_Datasheet()) {
        if (entry.vid == static_cast<quint32>(vid) && entry.pid == static_cast<quint32>(pid))
            return true;
    }
    return false;
}

bool Utilities::isLampControlDevice(int vid, int pid)
{
    return vid == 0x6603 && pid == 0x0001;
}
