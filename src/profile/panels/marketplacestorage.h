#pragma once

#include <QString>

// Where marketplace uploads go: the object-storage service and the CDN address that publishes its
// objects. Read from the user's own settings file (readable by the owner alone); nothing is built
// in, and the values are never logged.
struct MarketplaceStorage
{
    QString endpoint;
    QString region;
    QString bucket;
    QString accessKeyId;
    QString accessKeySecret;
    QString cdnBaseUrl;

    static MarketplaceStorage load();
    // Every value an upload and its published address need is set.
    bool isComplete() const;
};
