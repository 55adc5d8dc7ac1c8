#pragma once

class OVActionCanvasWidget;
class OVDeviceProfileManageWidget;
class OVSetting;
class OVUploadDialog;

// Connects the uploads to a device with the progress dialog: the profile panel's save button
// starts the canvas's settings upload, whose start shows the dialog; the settings window shows
// and closes it for its own uploads, marks the first stage of a two-stage logo and runs the second
// once the first has finished.
namespace SettingsUploadWiring {
void connect(OVDeviceProfileManageWidget *panel, OVActionCanvasWidget *canvas, OVUploadDialog *dialog);
// The settings window's side, once it exists.
void connectSettingWindow(OVActionCanvasWidget *canvas, OVUploadDialog *dialog, OVSetting *setting);
}
