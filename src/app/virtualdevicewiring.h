#pragma once

class OVActionCanvasWidget;
class QObject;

// The virtual device's hot key (stored "HotKey", "Ctrl+R" by default), grabbed desktop-wide, shows
// and hides its deck through the canvas.
namespace VirtualDeviceWiring {
void connect(OVActionCanvasWidget *canvas, QObject *owner);
}
