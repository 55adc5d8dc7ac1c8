#pragma once

#include <QJsonObject>
#include <QString>

class OVActionCanvasLabel;

// The script line that hands a plugin's settings page what it needs to register with the plugin
// server as a key's inspector.
class InspectorConnectLine
{
public:
    // The page function to call: by action type, then by the manifest's "APIVersion" text.
    static QString functionName(const QString &actionUUID, const QJsonObject &manifest);
    // The call with its five single-quoted arguments; the two JSON texts survive the quoting.
    static QString compose(const QString &function, quint16 port, const QString &context,
                           const QJsonObject &registration, const QJsonObject &action);
    // What the page is told of the key: type, context, device and payload.
    static QJsonObject actionInformation(OVActionCanvasLabel *key);
};
