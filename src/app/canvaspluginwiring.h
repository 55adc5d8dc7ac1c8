#pragma once

class OVActionCanvasWidget;
class OVPluginServer;

// Connects every plugin command signal of the server to the canvas slot that carries it out.
namespace CanvasPluginWiring {
void connect(OVPluginServer *server, OVActionCanvasWidget *canvas);
}
