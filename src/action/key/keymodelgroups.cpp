#include "keymodelgroups.h"

#include "devicedatasheet.h"
#include "ovdevice.h"

#include <QSet>

bool KeyModelGroups::isKestor6(const QString &model)
{
    return model == QLatin1String("Kestor6") || model == QLatin1String("Kestor6D")
           || model == QLatin1String("Kestor6-Pro");
}

bool KeyModelGroups::isFullScreen(const QString &model)
{
    return model == QLatin1String("Pestow") || model == QLatin1String("KivvelE")
           || model == QLatin1String("PlaskirKivvel");
}

bool KeyModelGroups::isSibrowPro(const QString &model)
{
    static const QSet<QString> models{"SibrowPro",    "SibrowProUS", "Wrenfall-X85 PRO",
                                      "SibrowProWUS", "SibrowProEU", "PlaskirSibrowPro"};
    return models.contains(model);
}

int KeyModelGroups::familyOf(const OVDevice *device)
{
    return device ? DeviceDatasheet::getOriginType(device->getCurrentDeviceUUID()) : 0;
}
