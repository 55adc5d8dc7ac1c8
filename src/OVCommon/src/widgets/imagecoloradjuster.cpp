#include "imagecoloradjuster.h"

#include <QColor>
#include <QImage>

#include <algorithm>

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
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    TempScales scales{1.0, 1.0, 1.0};
    if (temperature != 0)
        scales = calculateTempScales(std::clamp(temperature, -50, 50) * 110 + 6500);
    const int hueShift = hue != 0 ? ((hue % 360) + 360) % 360 : 0;
    const double saturationFactor = saturation != 0 ? std::clamp(saturation, -50, 50) / 50.0 + 1.0 : 1.0;
    const int brightnessOffset = brightness != 0 ? std::clamp(brightness, -100, 100) : 0;
    const auto channel = [](double value) { return std::clamp(int(value), 0, 255); };
    for (int y = 0; y < result.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            const QRgb pixel = line[x];
            int red = qRed(pixel);
            int green = qGreen(pixel);
            int blue = qBlue(pixel);
            if (temperature != 0) {
                red = channel(red * scales.red);
                green = channel(green * scales.green);
                blue = channel(blue * scales.blue);
            }
            int h = 0;
            int s = 0;
            int v = 0;
            QColor(red, green, blue).getHsv(&h, &s, &v);
            if (hue != 0 && h != -1)
                h = (h + hueShift) % 360;
            if (saturation != 0)
                s = channel(s * saturationFactor);
            const QColor shifted = QColor::fromHsv(h, s, v);
            red = shifted.red();
            green = shifted.green();
            blue = shifted.blue();
            if (brightness != 0) {
                red = std::clamp(red + brightnessOffset, 0, 255);
                green = std::clamp(green + brightnessOffset, 0, 255);
                blue = std::clamp(blue + brightnessOffset, 0, 255);
            }
            line[x] = qRgba(red, green, blue, qAlpha(pixel));
        }
    }
    return result;
}
