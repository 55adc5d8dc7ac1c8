/*
 * Reads one input volume in two scales; a multiplier of 1.0 equals 0 dB.
 */
#include "obsvolumeinfo.h"

OBSVolumeInfo::OBSVolumeInfo(const QString &message) : OBSRecord(fromResponse(message)) {}

double OBSVolumeInfo::inputVolumeMul() const
{
    return real(QStringLiteral("inputVolumeMul"));
}

double OBSVolumeInfo::inputVolumeDb() const
{
    return real(QStringLiteral("inputVolumeDb"));
}
