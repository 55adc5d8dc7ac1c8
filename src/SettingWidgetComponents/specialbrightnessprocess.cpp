#include "specialbrightnessprocess.h"

#include <QStringList>

quint8 SpecialBrightnessProcess::MaximumKeyBrightness(const QString &model)
{
    static const QStringList sixty = {"PlaskirPlonda", "PlondaV3", "Wrenfall-OV3", "PlondaV25E",
                                      "Kestor6",       "Kestor6-Pro", "Kestor6D"};
    return sixty.contains(model) ? 60 : 100;
}

quint8 SpecialBrightnessProcess::MaximumLedBrightness(const QString &model)
{
    static const QStringList fiftyFive = {"PlaskirPlonda", "PlondaV3", "Wrenfall-OV3", "PlondaV25E"};
    static const QStringList seventyFive = {"Teskar", "TeskarE", "Trumvel032", "Vindal32", "OskarvenVindal32",
                                            "PlaskirTeskar"};
    if (fiftyFive.contains(model))
        return 55;
    return seventyFive.contains(model) ? 75 : 100;
}
