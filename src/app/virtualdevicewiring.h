#pragma once

class OVActionCanvasWidget;
class OVSetting;

// The virtual device's settings: the settings window's rows reach every virtual device a view
// makes (grid, key size, opacity, colours, fillers, movability), and its hot key (stored "HotKey",
// "Ctrl+R" by default, grabbed desktop-wide) shows and hides the deck through the canvas.
namespace VirtualDeviceWiring {
void connect(OVActionCanvasWidget *canvas, OVSetting *setting);
}
