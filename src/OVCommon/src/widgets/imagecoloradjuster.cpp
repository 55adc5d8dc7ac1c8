#include "imagecoloradjuster.h"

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
