/*
 * Joins base address and service path and adds the language as a query item, so "zh" ends the
 * address in `?language=zh`.
 */
#include "linksserviceaddress.h"

#include "utilities.h"

#include <QUrl>
#include <QUrlQuery>

QString linksServiceAddress(const QString &servicePath, const QString &language)
{
    QUrl address(Utilities::getLinksServiceBaseUrl() + servicePath);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("language"), language);
    address.setQuery(query);
    return address.toString();
}
