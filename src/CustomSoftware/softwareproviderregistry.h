#pragma once

#include "icustomsoftwareprovider.h"

#include <QHash>
#include <QSharedPointer>
#include <QString>

#include <functional>

// The process-wide table from edition identifier to portal provider factory.
class SoftwareProviderRegistry
{
public:
    using Factory = std::function<QSharedPointer<ICustomSoftwareProvider>()>;

    // Stores the factory under key; the last registration of a key wins.
    static void registerProvider(const QString &key, Factory factory);
    // The table, holding every edition's provider from its first use on.
    static QHash<QString, Factory> &getMap();
    // A new provider of the edition, or a null pointer.
    static QSharedPointer<ICustomSoftwareProvider> getProvider(const QString &key);
};
