#pragma once

#include <QByteArray>

class OVDevice;

// The command packets of the key-pads: "CRT", two zero bytes, the command word, values after it.
class DeviceCommandPacket
{
public:
    // The command's header, zero-filled to size bytes (a smaller size keeps the whole header).
    static QByteArray make(const QByteArray &word, int size = 0);
    // The 64-byte packets of the device page, values from byte 10 on.
    static QByteArray lightBrightness(int value);
    // level: 1 = extremely high to 5 = extremely low.
    static QByteArray keySensitivity(int level);
    // lightMode: the light-control index (0 = always on, other = follow the software).
    static QByteArray lightControl(int lightMode, bool vibration);
    // Hands the packet to the device as one command record.
    static void send(OVDevice *device, const QByteArray &packet);
};
