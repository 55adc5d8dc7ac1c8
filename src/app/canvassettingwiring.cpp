#include "canvassettingwiring.h"

#include "ovactioncanvaswidget.h"
#include "ovsetting.h"

namespace CanvasSettingWiring {

void connect(OVSetting *setting, OVActionCanvasWidget *canvas)
{
    using S = OVSetting;
    using C = OVActionCanvasWidget;
    QObject::connect(setting, &S::sigOSComboxIndexChanged, canvas, &C::sigOSComboxIndexChanged);
    QObject::connect(setting, &S::sigDisplayAngleChanged, canvas, &C::refreshAllDisplay);
    QObject::connect(setting, &S::sigFontStyleGlobalChanged, canvas, &C::updateAllAndDeviceDisplayWidget);
    QObject::connect(setting, &S::sigUpdateDeviceBrightnessDisplay, canvas, &C::onUpdateDeviceBrightnessDisplay);
    QObject::connect(canvas, &C::sigUpdateSettingBrightDisply, setting, &S::updateDeviceBrightDisplay);
    QObject::connect(canvas, &C::sigUpdateKeycapSkinWidget, setting, &S::sigUpdateKeycapSkinWidget);
}

}
