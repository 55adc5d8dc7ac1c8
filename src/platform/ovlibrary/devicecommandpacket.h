#pragma once

#include <QByteArray>
#include <QColor>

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

    // Light strips (devicecommandpacketlightstrip.cpp). Brightness 0..255 in a packet of 12 or 1024 bytes.
    static QByteArray lightStripBrightness(int value, int size);
    // The strip's mode: 0x1F follows the system, 0x11 always on, 0xFF always off; 1024 bytes.
    static QByteArray lightStripMode(quint8 mode);
    // Back to the strip's default colour; 12 bytes.
    static QByteArray lightStripReset();
    // The colour, dimmed to at most 120 per channel, on every one of ledCount LEDs; 1024 bytes.
    static QByteArray lightStripColor(const QColor &color, unsigned ledCount);
    // The colour as the strip gets it: every channel scaled by 120 / largest once the largest exceeds 120.
    static QColor dimmedStripColor(const QColor &color);
    // Writes the 64-byte four-zone packet's frame and, for a valid colour and zone 0..3, that zone's colour.
    static void setZoneColor(QByteArray &packet, int zone, const QColor &color);

    // Keyboard keycap styles (devicecommandpacketkeycap.cpp). The style the keys show: the row; 15 bytes.
    static QByteArray selectKeycapStyle(int row);
    // Announces the style number (row + 1) whose twelve images follow; 11 bytes.
    static QByteArray writeKeycapStyle(int row);
    // The 18-byte header before image index (0..11) of style row + 1, announcing jpegLength bytes.
    static QByteArray keycapImageHeader(int index, quint32 jpegLength, int row);

    // Hands the packet to the device as one command record.
    static void send(OVDevice *device, const QByteArray &packet);
};
