#pragma once

#include <QString>

class OVDevice;

// The model groups that change what a key's built-in actions do on a device.
namespace KeyModelGroups {
// "Kestor6", "Kestor6D" and "Kestor6-Pro": their brightness stays between 15 and 70.
bool isKestor6(const QString &model);
// "Pestow", "KivvelE" and "PlaskirKivvel": all keys on one full screen, with press effects.
bool isFullScreen(const QString &model);
// The SibrowPro keyboard family.
bool isSibrowPro(const QString &model);
// The hardware family of the device's model; 0 without a device.
int familyOf(const OVDevice *device);
}
