#pragma once

#include "obsrecord.h"

#include <QMetaType>

// The answer of GetProfileList.
class OBSProfile : public OBSRecord
{
public:
    OBSProfile() = default;
    // From the text of a whole response message.
    explicit OBSProfile(const QString &message);

    QString currentProfileName() const;
    QStringList profiles() const;
};

Q_DECLARE_METATYPE(OBSProfile)
