#pragma once

#include "utilities.h"

// The firmware flag that device connections record for the Vizezo models: true when the connected
// firmware is "V25" or "V3" or later.
inline bool hasNewVizezoFirmware()
{
    return Utilities::Dev_firmware_Ver.value(QStringLiteral("Orvane[KazzikD]"), false);
}
