#pragma once

#include <QByteArray>

class OVDevice;

// The 64-byte command packets of the device page: "CRT", two zero bytes, the command word, values
// from byte 10 on.
class DeviceCommandPacket
{
public:
    static QByteArray lightBrightness(int value);
    // level: 1 = extremely high to 5 = extremely low.
    static QByteArray keySensitivity(int level);
    // lightMode: the light-control index (0 = always on, other = follow the software).
    static QByteArray lightControl(int lightMode, bool vibration);
    // Hands the packet to the device as one command record.
    static void send(OVDevice *device, const QByteArray &packet);

private:
    static QByteArray packet(const char *word);
};
