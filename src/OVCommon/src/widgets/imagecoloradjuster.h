#pragma once

#include <array>

// Scale factors for the red, green and blue channels of a colour temperature.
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

    static const std::array<TempPoint, 12> tempTable;
};
