#pragma once

#include <QString>

class OVDevice;

// Whether a device's firmware is recent enough for the light-strip controls.
class ShowStrategy
{
public:
    static bool shouldShowByFirmwareVersion_PlaskirPlonda(OVDevice *&device);
    // The rule on the model and firmware texts alone.
    static bool shouldShow(const QString &model, const QString &firmwareVersion);
};
