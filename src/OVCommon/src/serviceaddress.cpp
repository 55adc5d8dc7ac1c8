/*
 * Judges addresses from their scheme and host text alone, without a name lookup.
 */
#include "serviceaddress.h"

#include <QHostAddress>

bool ServiceAddress::isAllowed(const QUrl &address)
{
    if (!address.isValid() || address.host().isEmpty())
        return false;
    const QString scheme = address.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    const QString host = address.host().toLower();
    return host == QLatin1String("localhost") || QHostAddress(host).isLoopback();
}

bool ServiceAddress::isPlaceholder(const QUrl &address)
{
    const QString host = address.host().toLower();
    return host == QLatin1String("invalid") || host.endsWith(QLatin1String(".invalid"));
}
