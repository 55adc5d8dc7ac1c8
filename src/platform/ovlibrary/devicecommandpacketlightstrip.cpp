/*
 * Builds the command packets for a light strip: brightness, mode, reset, one colour for the whole
 * strip and a colour for a single zone. lightStripColor() passes its colour through
 * dimmedStripColor() before repeating it per LED, whereas setZoneColor() edits the caller's packet
 * in place and writes the colour undimmed. Values start at byte 10, after the header.
 */
#include "devicecommandpacket.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int stripValues = 10;
constexpr int stripLongPacket = 1024;
constexpr int stripShortPacket = 12;
constexpr int stripZonePacket = 64;
constexpr int stripZoneCount = 4;
constexpr float strongest = 120.0f;

// The channel byte of a value 0..1, rounded half away from zero.
char channel(float value)
{
    return char(int(std::lround(value * 255.0f)));
}
}

QByteArray DeviceCommandPacket::lightStripBrightness(int value, int size)
{
    QByteArray bytes = make("LBLIG", size);
    bytes[stripValues] = char(value & 0xFF);
    return bytes;
}

QByteArray DeviceCommandPacket::lightStripMode(quint8 mode)
{
    QByteArray bytes = make("QUCMD", stripLongPacket);
    bytes[stripValues] = char(mode);
    return bytes;
}

QByteArray DeviceCommandPacket::lightStripReset()
{
    return make("DELED", stripShortPacket);
}

// Through hue, saturation and value: the value is capped at 120/255, hue and saturation kept.
QColor DeviceCommandPacket::dimmedStripColor(const QColor &color)
{
    const float r = color.red() / 255.0f;
    const float g = color.green() / 255.0f;
    const float b = color.blue() / 255.0f;
    const float max = std::max({r, g, b});
    const float min = std::min({r, g, b});
    const float delta = max - min;
    float hue = 0.0f;
    if (delta != 0.0f) {
        if (max == r)
            hue = std::fmod((g - b) / delta, 6.0f);
        else if (max == g)
            hue = (b - r) / delta + 2.0f;
        else
            hue = (r - g) / delta + 4.0f;
        hue *= 60.0f;
        // With red largest and blue above green the hue comes out negative: (255, 0, 128) gives
        // about -30, turned here to 330.
        if (hue < 0.0f)
            hue += 360.0f;
    }
    const float saturation = max == 0.0f ? 0.0f : delta / max;
    const float value = 255.0f * max > strongest ? strongest / 255.0f : max;

    // Folds 360 to 0, which keeps the sector below within 0 to 5.
    float turned = std::fmod(hue, 360.0f);
    if (turned < 0.0f)
        turned += 360.0f;
    const float h = turned / 60.0f;
    const int sector = int(h);
    const float c = saturation * value;
    const float x = c * (1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f));
    const float m = value - c;
    float red = 0.0f, green = 0.0f, blue = 0.0f;
    switch (sector) {
    case 0: red = c, green = x; break;
    case 1: red = x, green = c; break;
    case 2: green = c, blue = x; break;
    case 3: green = x, blue = c; break;
    case 4: red = x, blue = c; break;
    case 5: red = c, blue = x; break;
    default: break;
    }
    // Orange (255, 128, 0) ends as (120, 60, 0). A grey has c = 0, so m alone gives three equal
    // channels.
    return QColor(quint8(channel(red + m)), quint8(channel(green + m)), quint8(channel(blue + m)));
}

QByteArray DeviceCommandPacket::lightStripColor(const QColor &color, unsigned ledCount)
{
    QByteArray bytes = make("SETLB", stripLongPacket);
    const QColor dimmed = dimmedStripColor(color);
    // The second condition keeps whole triples inside the packet: LED 337 fills bytes 1021 to
    // 1023, so a larger ledCount is cut to 338.
    for (unsigned led = 0; led < ledCount && stripValues + 3 * int(led) + 2 < stripLongPacket; ++led) {
        const int at = stripValues + 3 * int(led);
        bytes[at] = char(dimmed.red());
        bytes[at + 1] = char(dimmed.green());
        bytes[at + 2] = char(dimmed.blue());
    }
    return bytes;
}

void DeviceCommandPacket::setZoneColor(QByteArray &packet, int zone, const QColor &color)
{
    if (packet.size() < stripZonePacket)
        packet.append(QByteArray(stripZonePacket - packet.size(), '\0'));
    // Only the header is renewed, so colours set for other zones by earlier calls stay. An invalid
    // colour or zone changes nothing more.
    packet.replace(0, stripValues, make("SETLB"));
    if (!color.isValid() || zone < 0 || zone >= stripZoneCount)
        return;
    const int at = stripValues + 3 * zone;
    packet[at] = char(color.red());
    packet[at + 1] = char(color.green());
    packet[at + 2] = char(color.blue());
}
