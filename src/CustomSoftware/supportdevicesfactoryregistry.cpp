#include "supportdevicesfactoryregistry.h"

#include "editionsupportdevices.h"

SupportDevicesFactoryRegistry *SupportDevicesFactoryRegistry::instance()
{
    static SupportDevicesFactoryRegistry *registry = [] {
        static SupportDevicesFactoryRegistry created;
        registerEditionSupportDevices(&created);
        return &created;
    }();
    return registry;
}

void SupportDevicesFactoryRegistry::registerFactory(const QString &key,
                                                    const QSharedPointer<CustomSupportDevicesFactoryBase> &factory)
{
    m_factories.insert(key, factory);
}

QSharedPointer<CustomSupportDevicesFactoryBase> SupportDevicesFactoryRegistry::getFactory(const QString &key) const
{
    return m_factories.value(key);
}
