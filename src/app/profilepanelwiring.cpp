#include "profilepanelwiring.h"

#include "monitordisplayfrontapplicationtool.h"
#include "orvane.h"
#include "ovactioncanvaswidget.h"
#include "ovdeviceprofilemanagewidget.h"
#include "ovsetting.h"

void ProfilePanelWiring::connect(OVDeviceProfileManageWidget *panel, Orvane *window, OVActionCanvasWidget *canvas,
                                 OVSetting *setting)
{
    using P = OVDeviceProfileManageWidget;
    using C = OVActionCanvasWidget;
    QObject::connect(panel, &P::sigSelectProfile, window, &Orvane::onSelectProfile);
    QObject::connect(panel, &P::sigSelectProfileAndUpdatePage, window, &Orvane::onSelectProfileAndUpdatePage);
    QObject::connect(panel, &P::sigCreateProfile, window, &Orvane::onCreateProfile);
    QObject::connect(panel, &P::sigRenameProfile, window, &Orvane::onRenameProfile);
    QObject::connect(panel, &P::sigUsbDeviceChanged, window, &Orvane::onUsbDeviceChanged);
    QObject::connect(panel, &P::sigOpenEditProfileWidget, window, &Orvane::showSettingWindow);
    QObject::connect(panel, &P::sigHasMultipleDevicesChanged, setting, &OVSetting::setHasMultipleRememberedDevices);
    QObject::connect(panel, &P::sigUpdateLanguageCombox, setting, &OVSetting::onUpdateLanguageCombox);
    QObject::connect(canvas, &C::sigSwitchToPreviousProfile, panel, &P::onSwitchToPreviousProfile);
    QObject::connect(canvas, &C::sigSwitchToNextProfile, panel, &P::onSwitchToNextProfile);
    QObject::connect(canvas, &C::sigSwitchToDefaultProfile, panel, &P::onSwitchToDefaultProfile);
    QObject::connect(MonitorDisplayFrontApplicationTool::instance(), &MonitorDisplayFrontApplicationTool::sigSwitchToDefaultScene,
                     window, &Orvane::trySwitchingToDefaultScene);
}
