/*
 * Reduces addresses to one spelling of scheme, host and non-default port, so that origins can be
 * compared as plain text. isAllowed puts the header through originOf just as ownPageOrigins does
 * with the configured base addresses, and then looks for an equal string.
 */
#include "originpolicy.h"

#include "utilities.h"

#include <QUrl>

QString OriginPolicy::originOf(const QString &address)
{
    const QUrl url(address);
    if (!url.isValid() || url.host().isEmpty())
        return {};
    QString origin = url.scheme().toLower() + "://" + url.host().toLower();
    const int port = url.port(-1);
    const bool defaultPort = (url.scheme() == "https" && port == 443) || (url.scheme() == "http" && port == 80);
    if (port != -1 && !defaultPort)
        origin += ":" + QString::number(port);
    return origin;
}

QStringList OriginPolicy::ownPageOrigins()
{
    QStringList origins;
    for (const QString &address : {Utilities::getPortalBaseUrl(), Utilities::getSoftwareServiceBaseUrl()}) {
        const QString origin = originOf(address);
        if (!origin.isEmpty())
            origins.append(origin);
    }
    return origins;
}

bool OriginPolicy::isAllowed(const QString &origin)
{
    const QString text = origin.trimmed();
    const QString scheme = QUrl(text).scheme().toLower();
    if (scheme != "http" && scheme != "https")
        return true; // no Origin, "null", file:// pages
    return ownPageOrigins().contains(originOf(text));
}
