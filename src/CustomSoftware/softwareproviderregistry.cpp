#include "softwareproviderregistry.h"

#include "editionsoftwareproviders.h"

void SoftwareProviderRegistry::registerProvider(const QString &key, Factory factory)
{
    getMap().insert(key, std::move(factory));
}

QHash<QString, SoftwareProviderRegistry::Factory> &SoftwareProviderRegistry::getMap()
{
    static QHash<QString, Factory> *table = [] {
        static QHash<QString, Factory> created;
        registerEditionSoftwareProviders(&created);
        return &created;
    }();
    return *table;
}

QSharedPointer<ICustomSoftwareProvider> SoftwareProviderRegistry::getProvider(const QString &key)
{
    const auto found = getMap().constFind(key);
    if (found == getMap().constEnd() || !found.value())
        return {};
    return found.value()();
}
