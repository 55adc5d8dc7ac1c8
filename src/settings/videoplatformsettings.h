#pragma once

#include <QString>
#include <QtGlobal>

// The video-platform sign-in and service addresses in the main settings file, all empty until the
// edition or the user sets them; the tokens themselves live only in the secret store.
class VideoPlatformSettings
{
public:
    // "YouTube/AuthorizationUrl" and "YouTube/TokenUrl": the platform's OAuth 2 endpoints.
    static QString authorizationUrl();
    static QString tokenUrl();
    // "YouTube/ClientId" and "YouTube/ClientSecret": the application's registration with the platform.
    static QString clientId();
    static QString clientSecret();
    // "YouTube/GeneralApiUrl" and "YouTube/DataApiUrl": the base addresses of the two REST endpoints.
    static QString generalApiUrl();
    static QString dataApiUrl();
    // "YouTube/ReplyPort": the loopback port of the sign-in's reply server, 20919 when not set or not a port.
    static quint16 replyPort();
};
