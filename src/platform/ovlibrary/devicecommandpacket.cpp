/*
 * Builds fixed-layout command packets and hands them to a device. The builders get a zero-filled
 * packet from make and then set single bytes by index, so the size must cover the highest index
 * used.
 */
#include "devicecommandpacket.h"

#include "imagestruct.h"
#include "ovdevice.h"

namespace {
constexpr int packetSize = 64;
// First byte after the 5-byte prefix and a five-letter word; the shorter SENS leaves byte 9 zero.
constexpr int valueOffset = 10;
}

QByteArray DeviceCommandPacket::make(const QByteArray &word, int size)
{
    // The explicit length keeps the two zero bytes, which would otherwise end the string.
    QByteArray bytes = QByteArray("CRT\0\0", 5) + word;
    if (bytes.size() < size)
        bytes.append(QByteArray(size - bytes.size(), '\0'));
    return bytes;
}

QByteArray DeviceCommandPacket::lightBrightness(int value)
{
    QByteArray bytes = make("LBLIG", packetSize);
    bytes[valueOffset] = char(value & 0xFF);
    return bytes;
}

QByteArray DeviceCommandPacket::keySensitivity(int level)
{
    QByteArray bytes = make("SENS", packetSize);
    bytes[valueOffset] = char(level);
    return bytes;
}

QByteArray DeviceCommandPacket::lightControl(int lightMode, bool vibration)
{
    QByteArray bytes = make("QUCMD", packetSize);
    bytes[valueOffset] = char(lightMode == 0 ? 0x11 : 0x1F);
    bytes[valueOffset + 1] = char(0x11);
    bytes[valueOffset + 3] = char(vibration ? 0x11 : 0xFF);
    bytes[valueOffset + 5] = char(0x11);
    return bytes;
}

void DeviceCommandPacket::send(OVDevice *device, const QByteArray &packet)
{
    if (!device)
        return;
    ImageStruct record = ImageStruct::command(packet);
    device->sendSingleData(record, false);
}
