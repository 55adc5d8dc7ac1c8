/*
 * Reads the sign-in texts through one helper that adds the group name and trims, and the reply
 * port apart from them as a checked number.
 */
#include "videoplatformsettings.h"

#include "configfile.h"

namespace {
constexpr quint16 defaultReplyPort = 20919;

// The key is the part after the group: "TokenUrl" reads "YouTube/TokenUrl".
QString text(const char *key)
{
    return ConfigFile::value(QLatin1String("YouTube/") + QLatin1String(key), QString()).toString().trimmed();
}
}

QString VideoPlatformSettings::authorizationUrl() { return text("AuthorizationUrl"); }
QString VideoPlatformSettings::tokenUrl() { return text("TokenUrl"); }
QString VideoPlatformSettings::clientId() { return text("ClientId"); }
QString VideoPlatformSettings::clientSecret() { return text("ClientSecret"); }
QString VideoPlatformSettings::generalApiUrl() { return text("GeneralApiUrl"); }
QString VideoPlatformSettings::dataApiUrl() { return text("DataApiUrl"); }

quint16 VideoPlatformSettings::replyPort()
{
    const int port = ConfigFile::positiveValue(QStringLiteral("YouTube/ReplyPort"), defaultReplyPort);
    // positiveValue is given no upper limit, so 65537 is caught here before the cast would make it
    // 1.
    return port <= 0xFFFF ? quint16(port) : defaultReplyPort;
}
