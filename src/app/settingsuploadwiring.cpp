/*
 * Feeds one progress dialog from two sources, the canvas's settings upload and the settings
 * window's own uploads. connect() does the first part; connectSettingWindow() adds the second and
 * hands the dialog two callbacks for a two-stage logo.
 */
#include "settingsuploadwiring.h"

#include "ovactioncanvaswidget.h"
#include "ovdevice.h"
#include "ovdeviceprofilemanagewidget.h"
#include "ovsetting.h"
#include "ovuploaddialog.h"

#include <QPointer>

namespace SettingsUploadWiring {

void connect(OVDeviceProfileManageWidget *panel, OVActionCanvasWidget *canvas, OVUploadDialog *dialog)
{
    QObject::connect(panel, &OVDeviceProfileManageWidget::sigSaveSettings, canvas,
                     &OVActionCanvasWidget::sendSettingsToDevice);
    // Device, maximum and a progress of 0 are set before show(), so the dialog does not appear
    // with the state of an earlier upload. As the dialog is the context object, the connection
    // ends with it.
    QObject::connect(canvas, &OVActionCanvasWidget::sigShowUploadProgressDialog, dialog,
                     [dialog](OVDevice *device, int size) {
                         dialog->setCurrentDevice(device);
                         dialog->setMaxProgressSize(size);
                         dialog->updateUploadProgress(0);
                         dialog->show();
                     });
}

void connectSettingWindow(OVActionCanvasWidget *canvas, OVUploadDialog *dialog, OVSetting *setting)
{
    // This signal carries only a model and serial number, so the canvas looks up the device.
    QObject::connect(setting, &OVSetting::sigShowUploadProgressDialog, dialog,
                     [dialog, canvas](const QString &model, const QString &serialNumber) {
                         dialog->setCurrentDevice(canvas->getDevice(model, serialNumber));
                         dialog->show();
                     });
    QObject::connect(setting, &OVSetting::sigSetIsPulvern183UpLoad, dialog, &OVUploadDialog::setIsPulvern183Upload);
    QObject::connect(setting, &OVSetting::sigCloseUploadProgressDialog, dialog, &QDialog::close);
    // The finished first stage of a two-stage logo starts the second one in the settings window; one
    // that did not finish drops it there.
    const QPointer<OVSetting> window(setting);
    // The dialog keeps these callbacks, possibly longer than the settings window lives; the
    // guarded pointer then turns them into no-ops.
    dialog->setSecondStage(
        [window] {
            if (window)
                window->changedLogoPulvern183();
        },
        [window] {
            if (window)
                window->dropLogoSecondStage();
        });
}

}
