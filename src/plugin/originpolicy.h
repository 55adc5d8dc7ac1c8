#pragma once

#include <QString>
#include <QStringList>

// Which WebSocket handshakes the plugin server accepts, by their Origin header: none, "null" and
// local pages always; an http(s) origin only when it is one of the program's own page origins.
class OriginPolicy
{
public:
    static bool isAllowed(const QString &origin);
    // The origins of the service pages the program loads itself ("https://host[:port]").
    static QStringList ownPageOrigins();
    static QString originOf(const QString &address);
};
