#pragma once

#include <array>

class QImage;

// Colour adjustments of pictures: scale factors for the red, green and blue channels of a colour
// temperature, and a picture shifted in temperature, hue, saturation and brightness.
class ImageColorAdjuster
{
public:
    struct TempScales
    {
        double red;
        double green;
        double blue;
    };
    struct TempPoint
    {
        int kelvin;
        double red;
        double green;
        double blue;
    };

    static TempScales calculateTempScales(int kelvin);
    // A copy of the picture (in its format when that is 24-bit RGB or opaque 32-bit RGB, else 32-bit
    // ARGB) with its temperature (-50 to 50, steps of 110 K from 6500 K), hue (degrees), saturation
    // (-50 to 50) and brightness (-100 to 100) shifted; alpha is kept and 0 leaves a quantity alone.
    // Grey pixels keep their hue.
    static QImage adjustImage(const QImage &image, int temperature, int hue, int saturation, int brightness);

    static const std::array<TempPoint, 12> tempTable;
};
