/*
 * Loads the upload settings from the application's default QSettings store and tells whether they
 * are all there.
 */
#include "marketplacestorage.h"

#include "owneronlyfile.h"
#include "profilepanelslog.h"

#include <QDebug>
#include <QFileInfo>
#include <QSettings>

MarketplaceStorage MarketplaceStorage::load()
{
    QSettings settings;
    // The file holds the storage secret: nobody but its owner reads it.
    QString error;
    // This comes before the first value is fetched. A file that does not exist yet is left alone,
    // and the warning carries the file name and the error text, not a setting.
    if (QFileInfo::exists(settings.fileName()) && !OwnerOnlyFile::prepare(settings.fileName(), &error))
        qCWarning(lcProfilePanels) << "Marketplace settings: cannot restrict" << settings.fileName() << error;
    settings.beginGroup(QStringLiteral("Marketplace"));
    MarketplaceStorage storage;
    storage.endpoint = settings.value(QStringLiteral("StorageEndpoint")).toString();
    storage.region = settings.value(QStringLiteral("StorageRegion")).toString();
    storage.bucket = settings.value(QStringLiteral("StorageBucket")).toString();
    storage.accessKeyId = settings.value(QStringLiteral("StorageAccessKeyId")).toString();
    storage.accessKeySecret = settings.value(QStringLiteral("StorageAccessKeySecret")).toString();
    storage.cdnBaseUrl = settings.value(QStringLiteral("ContentCdnBaseUrl")).toString();
    return storage;
}

bool MarketplaceStorage::isComplete() const
{
    // A missing key loads as an empty string, so one absent value makes this false; the contents
    // are not checked.
    return !endpoint.isEmpty() && !region.isEmpty() && !bucket.isEmpty() && !accessKeyId.isEmpty()
           && !accessKeySecret.isEmpty() && !cdnBaseUrl.isEmpty();
}
