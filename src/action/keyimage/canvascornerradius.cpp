/*
 * Starts from a radius based on height and lets a series of rules overwrite it, so the last
 * matching rule wins and their order matters. Model names are compared as exact strings.
 */
#include "canvascornerradius.h"

#include "devicedatasheet.h"

#include <QSet>

namespace {
// Knob keys of these models keep the base radius.
const QSet<QString> &squareKnobModels()
{
    static const QSet<QString> models{
        "Qeltra-Gorvat", "Tavrik Noltic", "Dramvel-553", "kelvornGorvat", "HalbrennS1", "Vandrel", "Brennic2",
        "ZorbelNEO", "OV16GorvatV25", "PlaskirGorvat", "kelvornGorvatE", "kelvornGorvatR", "NIMBREL_TM_CPGorvat",
        "Qeltra-GorvatE",
    };
    return models;
}

// Round keys at locations 10 to 12.
const QSet<QString> &roundKeyModels()
{
    // Two names are listed a second time with a trailing space, because contains matches the whole
    // string.
    static const QSet<QString> models{
        "Qeltra-Luntra", "Wrenfall-OV2", "OskarvenVindal6", "Qeltra-LuntraE", "Qeltra-LuntraE ",
        "NIMBREL_TM_CPLuntra", "OV12LuntraV25", "PlaskirLuntra", "Trumvel03V25", "Trumvel03EV25", "Trumvel03RV25",
        "HalbrennS2", "Qeltra-Luntra ", "Ruvessa002", "yentroLuntra", "ARDULENLuntra", "Ebbrath06A",
    };
    return models;
}

// Round keys at locations 16 to 18.
const QSet<QString> &lowRoundKeyModels()
{
    static const QSet<QString> models{"PlondaV25", "PlaskirPlonda", "Pulvern15B3", "PlondaV25E", "PlondaV3",
                                      "Wrenfall-OV3"};
    return models;
}

const QSet<QString> &smallRadiusModels()
{
    static const QSet<QString> models{"Teskar", "OskarvenVindal32", "Trumvel032", "Vindal32", "TeskarE"};
    return models;
}
}

int CanvasCornerRadius::radius(const QString &model, const QString &controller, int location, const QSize &size)
{
    const int family = model.isEmpty() ? 0 : DeviceDatasheet::getOriginType(model);
    const bool knob = controller == QLatin1String("Knob");
    // Integer arithmetic: a key 72 high gets 144 / 9 = 16.
    int radius = (2 * size.height()) / 9;
    // Half the width makes a square knob a full circle, 36 for 72 x 72; families 6 and 8 get a
    // fixed 10 instead.
    if (knob && !squareKnobModels().contains(model))
        radius = family == 6 || family == 8 ? 10 : size.width() / 2;
    if (roundKeyModels().contains(model) && location >= 10 && location <= 12)
        radius = size.width() / 2;
    if (lowRoundKeyModels().contains(model) && location >= 16 && location <= 18)
        radius = size.width() / 2;
    // Comes after the round rules, so these models get 6 even for a knob.
    if (smallRadiusModels().contains(model) || family == 10)
        radius = 6;
    // Last of all, so this knob gets a quarter of its width whatever was chosen before: 18 for a
    // width of 72.
    if (knob && model == QLatin1String("Qeltra-Orbelk-Dialpod"))
        radius = size.width() / 4;
    return radius;
}
