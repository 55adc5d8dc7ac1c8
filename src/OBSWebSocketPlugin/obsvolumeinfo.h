#pragma once

#include "obsrecord.h"

#include <QMetaType>

// The answer of GetInputVolume.
class OBSVolumeInfo : public OBSRecord
{
public:
    OBSVolumeInfo() = default;
    // From the text of a whole response message.
    explicit OBSVolumeInfo(const QString &message);

    double inputVolumeMul() const;
    double inputVolumeDb() const;
};

Q_DECLARE_METATYPE(OBSVolumeInfo)
