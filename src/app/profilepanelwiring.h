#pragma once

class OVActionCanvasWidget;
class OVDeviceProfileManageWidget;
class OVSetting;
class Orvane;

// Connects the scene panel with the main window, the canvas, the settings window and the
// front-application monitor.
namespace ProfilePanelWiring {
void connect(OVDeviceProfileManageWidget *panel, Orvane *window, OVActionCanvasWidget *canvas);
// The settings window's side, once it exists.
void connectSettingWindow(OVDeviceProfileManageWidget *panel, Orvane *window, OVSetting *setting);
}
