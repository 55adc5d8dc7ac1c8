/*
 * Reads the versions, platform and abilities of the connected OBS from one response message, field
 * by field on each call.
 */
#include "obsversion.h"

OBSVersion::OBSVersion(const QString &message) : OBSRecord(fromResponse(message)) {}

// The key differs from the method name: this is the version of obs-websocket, not of this
// program's plugin.
QString OBSVersion::pluginVersion() const
{
    return text(QStringLiteral("obsWebSocketVersion"));
}

QString OBSVersion::obsVersion() const
{
    return text(QStringLiteral("obsVersion"));
}

double OBSVersion::rpcVersion() const
{
    return real(QStringLiteral("rpcVersion"));
}

QStringList OBSVersion::availableRequests() const
{
    return textList(QStringLiteral("availableRequests"));
}

QStringList OBSVersion::supportedImageFormats() const
{
    return textList(QStringLiteral("supportedImageFormats"));
}

QString OBSVersion::platform() const
{
    return text(QStringLiteral("platform"));
}

QString OBSVersion::platformDescription() const
{
    return text(QStringLiteral("platformDescription"));
}
