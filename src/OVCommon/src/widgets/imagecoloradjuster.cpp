#include "imagecoloradjuster.h"

#include "picturepool.h"

#include <QColorSpace>
#include <QImage>
#include <QRgb>

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

namespace {
// Shifts colours by the same amounts over a whole picture. What depends on the shift alone is in
// tables built once per shift: the per-channel steps (temperature, brightness, saturation) and, for
// each whole degree of hue, where it lands after the shift. The HSV round trip takes QColor's own
// steps (whole degrees, 0-255 saturation and value, its float arithmetic), so a picture comes out as
// a colour-by-colour conversion through QColor gives it. Colours met before come from a memo.
class ColorShift
{
public:
    ColorShift(int temperature, int hue, int saturation, int brightness);
    bool shifts(int temperature, int hue, int saturation, int brightness) const
    {
        return m_temperature == temperature && m_hueShift == hue && m_saturationShift == saturation
               && m_brightness == brightness;
    }
    // The shifted colour of a pixel's red, green and blue (its alpha is left out).
    QRgb apply(QRgb colour);

private:
    // Where a whole degree of hue lands: the fraction QColor's conversion back multiplies the
    // saturation by for the middle channel, and the bit positions of the largest, middle and
    // smallest channel in the result.
    struct HueStep
    {
        float fraction = 0;
        quint8 highShift = 0;
        quint8 middleShift = 0;
        quint8 lowShift = 0;
    };
    struct Tables
    {
        // Saturation (0-255) by largest and smallest channel, and hue in hundredths of a degree
        // within a sixth of the circle by the channels' spread and the middle one's distance from
        // the smallest.
        std::array<quint8, 256 * 256> saturation{};
        std::array<quint16, 256 * 256> sixth{};
    };
    // A colour and its shifted form; the key carries a mark so that an empty entry matches none.
    struct Memo
    {
        quint32 key = 0;
        QRgb shifted = 0;
    };
    static constexpr int memoBits = 15;
    static constexpr quint32 memoMark = 0xff000000u;
    // QColor keeps a channel as 16 bits; these are its float steps between them and 0-255.
    static float unit(int channel) { return float(channel * 0x101) / float(USHRT_MAX); }
    // qRound of a value that is not negative, without a call to the C library.
    static int round(float value) { return int(double(value) + 0.5); }
    static int fromWide(int wide)
    {
        const int rounded = wide + 0x80;
        return (rounded - (rounded >> 8)) >> 8;
    }
    static int toByte(float value) { return fromWide(round(value * USHRT_MAX)); }
    static const Tables &tables();
    int hueOf(int red, int green, int blue, int largest, int smallest) const;
    QRgb compute(QRgb colour) const;

    int m_temperature;
    int m_hueShift;
    int m_saturationShift;
    int m_brightness;
    std::array<quint8, 256> m_red{};
    std::array<quint8, 256> m_green{};
    std::array<quint8, 256> m_blue{};
    std::array<quint8, 256> m_bright{};
    std::array<quint8, 256> m_saturation{};
    std::array<float, 256> m_unit{};
    std::array<HueStep, 361> m_hue{};
    const Tables &m_tables;
    std::vector<Memo> m_memo;
};

ColorShift::ColorShift(int temperature, int hue, int saturation, int brightness)
    : m_temperature(temperature)
    , m_hueShift(hue)
    , m_saturationShift(saturation)
    , m_brightness(brightness)
    , m_tables(tables())
    , m_memo(size_t(1) << memoBits)
{
    ImageColorAdjuster::TempScales scales{1.0, 1.0, 1.0};
    if (temperature != 0)
        scales = ImageColorAdjuster::calculateTempScales(std::clamp(temperature, -50, 50) * 110 + 6500);
    const int hueShift = ((hue % 360) + 360) % 360;
    const double saturationFactor = std::clamp(saturation, -50, 50) / 50.0 + 1.0;
    const int brightnessOffset = std::clamp(brightness, -100, 100);
    const auto channel = [](double value) { return quint8(std::clamp(int(value), 0, 255)); };
    for (int value = 0; value < 256; ++value) {
        m_red[value] = temperature != 0 ? channel(value * scales.red) : quint8(value);
        m_green[value] = temperature != 0 ? channel(value * scales.green) : quint8(value);
        m_blue[value] = temperature != 0 ? channel(value * scales.blue) : quint8(value);
        m_saturation[value] = saturation != 0 ? channel(value * saturationFactor) : quint8(value);
        m_bright[value] = quint8(std::clamp(value + brightnessOffset, 0, 255));
        m_unit[value] = unit(value);
    }
    // Bit positions of red, green and blue; per sixth of the circle, which of them is the largest,
    // the middle and the smallest channel.
    constexpr quint8 red = 16;
    constexpr quint8 green = 8;
    constexpr quint8 blue = 0;
    constexpr std::array<std::array<quint8, 3>, 6> sectors = {{
        {red, green, blue}, {green, red, blue}, {green, blue, red},
        {blue, green, red}, {blue, red, green}, {red, blue, green},
    }};
    for (int degrees = 0; degrees <= 360; ++degrees) {
        const int shifted = (degrees + hueShift) % 360;
        const float h = float(shifted * 100) / 6000.0f;
        const int sector = int(h);
        const float f = h - float(sector);
        m_hue[degrees] = {sector & 1 ? f : 1.0f - f, sectors[sector][0], sectors[sector][1], sectors[sector][2]};
    }
}

const ColorShift::Tables &ColorShift::tables()
{
    static const Tables built = [] {
        Tables table;
        for (int largest = 1; largest < 256; ++largest) {
            for (int smallest = 0; smallest < largest; ++smallest) {
                const float delta = unit(largest) - unit(smallest);
                table.saturation[largest * 256 + smallest] =
                    quint8(fromWide(qRound((delta / unit(largest)) * USHRT_MAX)));
            }
        }
        for (int spread = 1; spread < 256; ++spread) {
            for (int middle = 0; middle <= spread; ++middle)
                table.sixth[spread * 256 + middle] = quint16((6000 * middle * 2 + spread) / (2 * spread));
        }
        return table;
    }();
    return built;
}

// QColor's hue in whole degrees of a colour that is not grey: the sixth of the circle from the
// largest channel, and within it the distance of the two others.
int ColorShift::hueOf(int red, int green, int blue, int largest, int smallest) const
{
    const bool redLargest = red == largest;
    const bool greenLargest = !redLargest && green == largest;
    const int from = redLargest ? green : greenLargest ? blue : red;
    const int to = redLargest ? blue : greenLargest ? red : green;
    const int base = redLargest ? 0 : greenLargest ? 12000 : 24000;
    const int distance = int(m_tables.sixth[(largest - smallest) * 256 + std::abs(from - to)]);
    int hundredths = base + (from >= to ? distance : -distance);
    if (hundredths < 0)
        hundredths += 36000;
    return hundredths / 100;
}

QRgb ColorShift::compute(QRgb colour) const
{
    const int red = m_red[qRed(colour)];
    const int green = m_green[qGreen(colour)];
    const int blue = m_blue[qBlue(colour)];
    const int largest = std::max({red, green, blue});
    const int smallest = std::min({red, green, blue});
    const int saturation =
        largest == smallest ? 0 : m_saturation[m_tables.saturation[largest * 256 + smallest]];
    const QRgb high = m_bright[largest];
    if (saturation == 0)
        return high << 16 | high << 8 | high;
    const HueStep &step = m_hue[hueOf(red, green, blue, largest, smallest)];
    const float s = m_unit[saturation];
    const float v = m_unit[largest];
    const QRgb low = m_bright[toByte(v * (1.0f - s))];
    const QRgb middle = m_bright[toByte(v * (1.0f - s * step.fraction))];
    return high << step.highShift | middle << step.middleShift | low << step.lowShift;
}

inline __attribute__((always_inline)) QRgb ColorShift::apply(QRgb colour)
{
    const quint32 key = (colour & 0xffffffu) | memoMark;
    Memo &memo = m_memo[(key * 2654435761u) >> (32 - memoBits)];
    if (memo.key != key)
        memo = {key, compute(colour)};
    return memo.shifted;
}

// The picture a shift is written into: one of the last few this thread made that nobody holds any
// more (a video's frames that went out), so that a frame costs no new picture's memory.
QImage &outputPicture(const QImage &image, QImage::Format format)
{
    thread_local PicturePool pictures(4);
    QImage *free = &pictures.take(image.size(), format);
    free->setDevicePixelRatio(image.devicePixelRatio());
    free->setDotsPerMeterX(image.dotsPerMeterX());
    free->setDotsPerMeterY(image.dotsPerMeterY());
    free->setOffset(image.offset());
    free->setColorSpace(image.colorSpace());
    return *free;
}

// The shift of the calls before on this thread: a video's frames all take the same one until the
// time of day changes it, and its memo stays warm from frame to frame.
ColorShift &colorShift(int temperature, int hue, int saturation, int brightness)
{
    thread_local std::unique_ptr<ColorShift> last;
    if (!last || !last->shifts(temperature, hue, saturation, brightness))
        last = std::make_unique<ColorShift>(temperature, hue, saturation, brightness);
    return *last;
}
}

const std::array<ImageColorAdjuster::TempPoint, 12> ImageColorAdjuster::tempTable = {{
    {2000, 1.0, 0.32, 0.0},
    {3000, 1.0, 0.56, 0.15},
    {4000, 1.0, 0.72, 0.39},
    {5000, 1.0, 0.83, 0.60},
    {6000, 1.0, 0.91, 0.79},
    {6500, 1.0, 1.0, 1.0},
    {7000, 1.0, 0.96, 0.92},
    {8000, 0.94, 0.96, 1.0},
    {9000, 0.88, 0.92, 1.0},
    {10000, 0.83, 0.89, 1.0},
    {11000, 0.79, 0.86, 1.0},
    {12000, 0.76, 0.84, 1.0},
}};

ImageColorAdjuster::TempScales ImageColorAdjuster::calculateTempScales(int kelvin)
{
    const TempPoint &first = tempTable.front();
    const TempPoint &last = tempTable.back();
    if (kelvin <= first.kelvin)
        return {first.red, first.green, first.blue};
    if (kelvin >= last.kelvin)
        return {last.red, last.green, last.blue};
    size_t lower = 0;
    while (lower + 1 < tempTable.size() - 1 && tempTable[lower + 1].kelvin <= kelvin)
        ++lower;
    const TempPoint &a = tempTable[lower];
    const TempPoint &b = tempTable[lower + 1];
    const double t = double(kelvin - a.kelvin) / double(b.kelvin - a.kelvin);
    return {a.red + t * (b.red - a.red), a.green + t * (b.green - a.green), a.blue + t * (b.blue - a.blue)};
}

QImage ImageColorAdjuster::adjustImage(const QImage &image, int temperature, int hue, int saturation, int brightness)
{
    if (image.isNull())
        return QImage();
    ColorShift &shift = colorShift(temperature, hue, saturation, brightness);
    const int width = image.width();
    const int height = image.height();
    if (image.format() == QImage::Format_RGB888) {
        QImage &result = outputPicture(image, QImage::Format_RGB888);
        for (int y = 0; y < height; ++y) {
            const uchar *from = image.constScanLine(y);
            uchar *to = result.scanLine(y);
            // Neighbouring pixels are often the same colour: the line remembers its last one.
            QRgb last = 0;
            QRgb shifted = shift.apply(last);
            for (int x = 0; x < width; ++x, from += 3, to += 3) {
                const QRgb colour = qRgb(from[0], from[1], from[2]) & 0xffffffu;
                if (colour != last) {
                    last = colour;
                    shifted = shift.apply(colour);
                }
                to[0] = uchar(qRed(shifted));
                to[1] = uchar(qGreen(shifted));
                to[2] = uchar(qBlue(shifted));
            }
        }
        return result;
    }
    // An opaque 32-bit picture keeps its format: its alpha stays 255.
    const QImage source = image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_ARGB32);
    QImage &result = outputPicture(image, source.format());
    for (int y = 0; y < height; ++y) {
        const auto *from = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        auto *to = reinterpret_cast<QRgb *>(result.scanLine(y));
        QRgb last = 0;
        QRgb shifted = shift.apply(last);
        for (int x = 0; x < width; ++x) {
            if (from[x] != last) {
                last = from[x];
                shifted = (last & 0xff000000u) | shift.apply(last);
            }
            to[x] = shifted;
        }
    }
    return result;
}
