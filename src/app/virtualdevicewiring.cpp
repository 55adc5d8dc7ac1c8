/*
 * Connects the settings signals to virtual devices in two steps: devices already under the canvas
 * are linked at once, and the same lambda is then left as the built hook. The canvas and the
 * settings window must both exist when this is called.
 */
#include "virtualdevicewiring.h"

#include "ovactioncanvaswidget.h"
#include "ovsetting.h"
#include "virtualdevicewidget.h"
#include "virtualorvane.h"

#include <QPointer>

void VirtualDeviceWiring::connect(OVActionCanvasWidget *canvas, OVSetting *setting)
{
    // The unique connection keeps a repeated call with the same pair from toggling twice for one
    // key press.
    QObject::connect(setting, &OVSetting::sigHotKeyToVirtualOrvane, canvas, &OVActionCanvasWidget::toggleVirtualOrvane,
                     Qt::UniqueConnection);
    // The hook can outlive the settings window, so it holds a guarded pointer and does nothing
    // once that window is gone.
    auto connectDevice = [setting = QPointer<OVSetting>(setting)](VirtualOrvane *device) {
        VirtualDeviceWidget *deck = device->getVirtualDeviceWidget();
        if (!setting || !deck)
            return;
        using S = OVSetting;
        using D = VirtualDeviceWidget;
        QObject::connect(setting, &S::sigChangedVirtualOrvaneRCLayout, device, &VirtualOrvane::onSettingsetRCLayoutSig);
        QObject::connect(setting, &S::sigChangedVirtualOrvaneLabelSize, deck, &D::changedLabelSize);
        QObject::connect(setting, &S::sigChangedVirtualOrvaneLabelTransparency, deck, &D::setLabelTransparency);
        QObject::connect(setting, &S::sigChangedVirtualOrvaneLabelBackgroundColor, deck, &D::setLabelBackgroundColor);
        QObject::connect(setting, &S::sigNullLabelisHide, deck, &D::setNullLabelisHide);
        QObject::connect(setting, &S::sigVirtualDeviceIsMove, deck, &D::setWidgetIsMove);
        QObject::connect(setting, &S::sigChangedVirtualOrvaneLabelBorderColor, deck, &D::setLabelBorderColor);
    };
    // Views made before the settings window have theirs already.
    for (VirtualOrvane *device : canvas->findChildren<VirtualOrvane *>())
        connectDevice(device);
    VirtualOrvane::setBuiltHook(connectDevice);
}
