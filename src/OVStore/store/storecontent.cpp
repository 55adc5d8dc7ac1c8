#include "storecontent.h"

#include "folderchild.h"
#include "serviceaddress.h"
#include "utilities.h"

#include <QFileInfo>
#include <QUrl>

StoreContent StoreContent::fromUrl(const QString &address)
{
    StoreContent content;
    content.url = address.trimmed();
    // The path's last segment as the address writes it: a query or a fragment is no part of a name.
    content.fileName = QUrl(content.url).fileName(QUrl::FullyEncoded);
    content.baseName = QFileInfo(content.fileName).completeBaseName();
    return content;
}

bool StoreContent::hasPlainNames() const
{
    return FolderChild::isPlainName(fileName) && FolderChild::isPlainName(baseName);
}

bool StoreContent::isFetchable() const
{
    const QUrl address(url, QUrl::StrictMode);
    if (!ServiceAddress::isAllowed(address))
        return false;
    if (address.scheme().toLower() == QLatin1String("https"))
        return true;
    // Plain http on this machine: only inside the local test store.
    const QUrl store(Utilities::getStoreContentBaseUrl(), QUrl::StrictMode);
    if (store.scheme().toLower() != QLatin1String("http") || !ServiceAddress::isAllowed(store))
        return false;
    QString prefix = store.path();
    if (!prefix.endsWith('/'))
        prefix += '/';
    return address.host().compare(store.host(), Qt::CaseInsensitive) == 0 && address.port(80) == store.port(80)
           && (address.path() + '/').startsWith(prefix);
}

bool StoreContent::isWebAddress(const QString &address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
           && !url.host().isEmpty();
}
