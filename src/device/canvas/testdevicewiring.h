#pragma once

class OVActionCanvasWidget;
class OVTcpServer;
class QObject;

// Routes the test-device server's clients and their key and dial events to the canvas, with
// context as the receiving object of every connection.
void connectTestDeviceServer(OVTcpServer *server, OVActionCanvasWidget *canvas, QObject *context);
