/*
 * Fills in packets that choose and write a keycap style row and that carry a key picture's JPEG
 * length, each built on a header from make().
 */
#include "devicecommandpacket.h"

#include <QtEndian>

namespace {
constexpr int styleValues = 10;
constexpr int styleSelectSize = 15;
constexpr int styleKeysPerHalf = 6;
}

QByteArray DeviceCommandPacket::selectKeycapStyle(int row)
{
    QByteArray bytes = make(QByteArray("STYL\0", 5), styleSelectSize);
    bytes[styleValues] = char(row & 0xFF);
    return bytes;
}

QByteArray DeviceCommandPacket::writeKeycapStyle(int row)
{
    QByteArray bytes = make(QByteArray("STYL\0", 5));
    bytes.append(char((row + 1) & 0xFF));
    return bytes;
}

QByteArray DeviceCommandPacket::keycapImageHeader(int index, quint32 jpegLength, int row)
{
    QByteArray bytes = make("LOG", 18);
    qToBigEndian(jpegLength, reinterpret_cast<uchar *>(bytes.data()) + 8);
    // Keys split into two groups of six: index 8 gives position 3 (8 % 6 + 1) and half 1, index 5
    // gives position 6 and half 0.
    bytes[15] = char(index % styleKeysPerHalf + 1);
    bytes[16] = char(index < styleKeysPerHalf ? 0 : 1);
    bytes[17] = char((row + 1) & 0xFF);
    return bytes;
}
