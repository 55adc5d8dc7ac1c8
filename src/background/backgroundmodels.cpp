/*
 * Sorts device model names into groups by exact, case-sensitive name, by the datasheet's origin
 * type, or by both.
 */
#include "backgroundmodels.h"

#include "devicedatasheet.h"

#include <QStringList>

namespace BackgroundModels {

bool isPestowGroup(const QString &model)
{
    return model == QLatin1String("Pestow") || model == QLatin1String("KivvelE")
           || model == QLatin1String("PlaskirKivvel");
}

bool isTeskarGroup(const QString &model)
{
    static const QStringList named{"Teskar", "OskarvenVindal32", "TeskarE", "Vindal32", "Trumvel032"};
    return named.contains(model) || DeviceDatasheet::getOriginType(model) == 10;
}

bool isStripFamily(const QString &model)
{
    // The named groups are ruled out first, so a named model whose origin type is 14 stays out of
    // this one.
    return !isPestowGroup(model) && !isTeskarGroup(model) && DeviceDatasheet::getOriginType(model) == 14;
}

bool isWholeScreen(const QString &model)
{
    return isPestowGroup(model) || isTeskarGroup(model) || DeviceDatasheet::getOriginType(model) == 14;
}
}
