#include "showstrategy.h"

#include "ovdevice.h"

#include <QStringList>

bool ShowStrategy::shouldShowByFirmwareVersion_PlaskirPlonda(OVDevice *&device)
{
    if (!device)
        return false;
    return shouldShow(device->getCurrentDeviceUUID(), device->getFirmwareVersion());
}

bool ShowStrategy::shouldShow(const QString &model, const QString &firmwareVersion)
{
    if (model != QLatin1String("PlaskirPlonda"))
        return true;
    const QStringList parts = firmwareVersion.split('.');
    if (parts.size() != 4)
        return false;
    bool ok = false;
    const int third = parts.at(2).toInt(&ok, 10);
    return ok && third >= 2;
}
