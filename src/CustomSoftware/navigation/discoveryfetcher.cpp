/*
 * Supplies the address, the cache folder and the result store for the discovery list, while the
 * base class does the fetching.
 */
#include "discoveryfetcher.h"

#include "linksserviceaddress.h"

#include <QMutexLocker>

DiscoveryFetcher::DiscoveryFetcher(const QString &language, QObject *parent) : AbstractFetcher(language, parent) {}

QString DiscoveryFetcher::requestUrl() const
{
    // Only "zh_CN" is shortened, to "zh"; other language codes are sent unchanged.
    const QString sent = language() == QLatin1String("zh_CN") ? QStringLiteral("zh") : language();
    return linksServiceAddress(QStringLiteral("/getDiscoverLinkbyLang"), sent);
}

QString DiscoveryFetcher::subDirectory() const
{
    return QStringLiteral("Discovery");
}

void DiscoveryFetcher::recordImageInfo(const QImage &image, const QString &link, const QJsonObject &)
{
    // Entries are appended under the base class's mutex, and a picture that failed to decode can
    // leave an empty image.
    QMutexLocker locker(&m_mutex);
    m_result.append({image, link});
}

const PictureEntryList &DiscoveryFetcher::getResult() const
{
    return m_result;
}
