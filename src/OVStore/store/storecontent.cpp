#include "storecontent.h"

#include "folderchild.h"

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

bool StoreContent::isHttps() const
{
    const QUrl address(url, QUrl::StrictMode);
    return address.isValid() && address.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0
           && !address.host().isEmpty();
}

bool StoreContent::isWebAddress(const QString &address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
           && !url.host().isEmpty();
}
