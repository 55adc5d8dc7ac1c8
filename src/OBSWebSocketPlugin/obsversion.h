#pragma once

#include "obsrecord.h"

#include <QMetaType>

// The answer of GetVersion.
class OBSVersion : public OBSRecord
{
public:
    OBSVersion() = default;
    // From the text of a whole response message.
    explicit OBSVersion(const QString &message);

    QString pluginVersion() const;
    QString obsVersion() const;
    double rpcVersion() const;
    QStringList availableRequests() const;
    QStringList supportedImageFormats() const;
    QString platform() const;
    QString platformDescription() const;
};

Q_DECLARE_METATYPE(OBSVersion)
