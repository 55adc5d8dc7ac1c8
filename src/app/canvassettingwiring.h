#pragma once

class OVActionCanvasWidget;
class OVSetting;

// Connects the settings window's device changes to the canvas that redraws and relays them.
namespace CanvasSettingWiring {
void connect(OVSetting *setting, OVActionCanvasWidget *canvas);
}
