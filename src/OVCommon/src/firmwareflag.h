#pragma once

#include "utilities.h"

// The firmware flag that device connections record for the Vizezo models: true when the connected
// firmware is "V25" or "V3" or later.
// Whether a device's firmware text is that new firmware.
inline bool isNewVizezoFirmware(const QString &firmware)
{
    return firmware.contains(QLatin1String("V25"), Qt::CaseInsensitive)
        || firmware.contains(QLatin1String("V3"), Qt::CaseInsensitive);
}

inline bool hasNewVizezoFirmware()
{
    return Utilities::Dev_firmware_Ver.value(QStringLiteral("Orvane[KazzikD]"), false);
}
