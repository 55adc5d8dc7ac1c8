#pragma once

#include <QString>

// An item's address as the store page or the account service gives it, and the names taken from it:
// the file name is the last segment of the address's path as the address writes it (without query
// or fragment), the base name that without its last suffix.
struct StoreContent
{
    QString url;
    QString fileName;
    QString baseName;

    static StoreContent fromUrl(const QString &address);
    // Both names are one plain component: not empty, ".", ".." and without a separator.
    bool hasPlainNames() const;
    // The address may be downloaded: https with a host, or plain http inside the local test store,
    // the "Services/StoreContentBaseUrl" address when that is http on this machine.
    bool isFetchable() const;
    // Whether the address may be opened in the user's browser: http or https with a host.
    static bool isWebAddress(const QString &address);
};
