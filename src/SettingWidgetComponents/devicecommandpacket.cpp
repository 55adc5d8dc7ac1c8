/*
 * Builds fixed-size command packets and hands them to a device. Each builder gets a zeroed packet
 * with its word from packet() and then sets its own value bytes, so bytes it does not set stay 0.
 */
#include "devicecommandpacket.h"

#include "imagestruct.h"
#include "ovdevice.h"

#include <cstring>

namespace {
constexpr int packetSize = 64;
constexpr int valueOffset = 10;
}

QByteArray DeviceCommandPacket::packet(const char *word)
{
    QByteArray bytes(packetSize, '\0');
    std::memcpy(bytes.data(), "CRT", 3);
    // The word starts at byte 5 and must be at most five letters: "LBLIG" fills bytes 5 to 9,
    // right up to the first value.
    std::memcpy(bytes.data() + 5, word, std::strlen(word));
    return bytes;
}

QByteArray DeviceCommandPacket::lightBrightness(int value)
{
    QByteArray bytes = packet("LBLIG");
    bytes[valueOffset] = char(value & 0xFF);
    return bytes;
}

QByteArray DeviceCommandPacket::keySensitivity(int level)
{
    QByteArray bytes = packet("SENS");
    bytes[valueOffset] = char(level);
    return bytes;
}

QByteArray DeviceCommandPacket::lightControl(int lightMode, bool vibration)
{
    QByteArray bytes = packet("QUCMD");
    bytes[valueOffset] = char(lightMode == 0 ? 0x11 : 0x1F);
    bytes[valueOffset + 1] = char(0x11);
    bytes[valueOffset + 3] = char(vibration ? 0x11 : 0xFF);
    bytes[valueOffset + 5] = char(0x11);
    return bytes;
}

void DeviceCommandPacket::send(OVDevice *device, const QByteArray &packet)
{
    // Without a device the packet is dropped silently.
    if (!device)
        return;
    ImageStruct record = ImageStruct::command(packet);
    device->sendSingleData(record, false);
}
