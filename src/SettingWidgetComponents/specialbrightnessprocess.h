#pragma once

#include <QString>
#include <QtGlobal>

// The highest brightness a model accepts for its keys and for its light strip.
class SpecialBrightnessProcess
{
public:
    static quint8 MaximumKeyBrightness(const QString &model);
    static quint8 MaximumLedBrightness(const QString &model);
};
