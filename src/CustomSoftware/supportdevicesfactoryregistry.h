#pragma once

#include "customsupportdevicesbase.h"

#include <QHash>
#include <QSharedPointer>
#include <QString>

// The process-wide table of support-set factories, keyed by build edition identifier.
class SupportDevicesFactoryRegistry
{
public:
    // The registry, holding every edition's factory from its first use on.
    static SupportDevicesFactoryRegistry *instance();

    // Stores the factory under key, replacing one already there.
    void registerFactory(const QString &key, const QSharedPointer<CustomSupportDevicesFactoryBase> &factory);
    // The factory under key, or a null pointer.
    QSharedPointer<CustomSupportDevicesFactoryBase> getFactory(const QString &key) const;

private:
    SupportDevicesFactoryRegistry() = default;

    QHash<QString, QSharedPointer<CustomSupportDevicesFactoryBase>> m_factories;
};
