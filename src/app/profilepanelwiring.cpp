#include "profilepanelwiring.h"

#include "monitordisplayfrontapplicationtool.h"
#include "orvane.h"
#include "ovactioncanvaswidget.h"
#include "ovdeviceprofilemanagewidget.h"
#include "ovsetting.h"
#include "utilities.h"

void ProfilePanelWiring::connect(OVDeviceProfileManageWidget *panel, Orvane *window, OVActionCanvasWidget *canvas)
{
    using P = OVDeviceProfileManageWidget;
    using C = OVActionCanvasWidget;
    QObject::connect(panel, &P::sigSelectProfile, window, &Orvane::onSelectProfile);
    QObject::connect(panel, &P::sigSelectProfileAndUpdatePage, window, &Orvane::onSelectProfileAndUpdatePage);
    QObject::connect(panel, &P::sigCreateProfile, window, &Orvane::onCreateProfile);
    QObject::connect(panel, &P::sigRenameProfile, window, &Orvane::onRenameProfile);
    QObject::connect(panel, &P::sigUsbDeviceChanged, window, &Orvane::onUsbDeviceChanged);
    QObject::connect(panel, &P::sigOpenEditProfileWidget, window, [window] {
        window->showSettingWindow();
        window->settingWindow()->openEditProfileWidget();
    });
    // The editor asks before anything is removed.
    QObject::connect(panel, &P::sigRemoveProfile, window, [window](const ProfileInformation &profile) {
        window->settingWindow()->updateProfileEditWidgetDisplay(profile, true);
    });
    QObject::connect(panel, &P::sigShowTransferMode, canvas, &C::sigShowTransferMode);
    QObject::connect(canvas, &C::sigSwitchToPreviousProfile, panel, &P::onSwitchToPreviousProfile);
    QObject::connect(canvas, &C::sigSwitchToNextProfile, panel, &P::onSwitchToNextProfile);
    QObject::connect(canvas, &C::sigSwitchToDefaultProfile, panel, &P::onSwitchToDefaultProfile);
    QObject::connect(canvas, &C::sigChangeDisplayDevice, panel, &P::changeDisplayDevice);
    if (Utilities::getVirtualOrvaneConfig().Added)
        panel->setVirtualDeviceListed(true);
    QObject::connect(canvas, qOverload<const QString &, const QString &, QString>(&C::sigSwitchProfile), panel,
                     qOverload<const QString &, const QString &, QString>(&P::onSwitchProfile));
    QObject::connect(canvas, qOverload<const QString &, const QString &, int, QString>(&C::sigSwitchProfile), panel,
                     qOverload<const QString &, const QString &, int, QString>(&P::onSwitchProfile));
    QObject::connect(MonitorDisplayFrontApplicationTool::instance(), &MonitorDisplayFrontApplicationTool::sigSwitchToDefaultScene,
                     window, &Orvane::trySwitchingToDefaultScene);
}

void ProfilePanelWiring::connectSettingWindow(OVDeviceProfileManageWidget *panel, Orvane *window, OVSetting *setting)
{
    using P = OVDeviceProfileManageWidget;
    using S = OVSetting;
    QObject::connect(panel, &P::sigShareProfile, setting, &S::shareProfile);
    // State the window reads again when it is made or shown.
    QObject::connect(panel, &P::sigHasMultipleDevicesChanged, setting, &S::setHasMultipleRememberedDevices);
    QObject::connect(panel, &P::sigUpdateLanguageCombox, setting, &S::onUpdateLanguageCombox);
    QObject::connect(setting, &S::sigProfileItemPositionChanged, panel, &P::onAdjustProfileDisplaySequence);
    QObject::connect(setting, &S::sigCreateProfile, window, &Orvane::onCreateProfile);
    QObject::connect(setting, &S::sigProfileAppIdentifierChanged, window, &Orvane::onProfileAppIdentifierChanged);
    QObject::connect(setting, &S::sigRenameProfile, window, &Orvane::onRenameProfile);
    QObject::connect(setting, &S::sigRemoveProfile, window,
                     [window](const ProfileInformation &profile, bool) { window->onRemoveProfile(profile); });
    QObject::connect(setting, &S::sigForgetDeviceRequested, panel, &P::forgetDevice);
    // The virtual device switched on is a device of the panel's selector, so its keys can be edited.
    QObject::connect(setting, &S::sigVirtualDeviceListed, panel, &P::setVirtualDeviceListed);
    QObject::connect(setting, &S::sigDeviceDisplayNameChanged, panel, &P::refreshDeviceDisplayName);
    QObject::connect(setting, &S::sigSwitchProfile, panel,
                     qOverload<const QString &, const QString &, QString>(&P::onSwitchProfile));
}
