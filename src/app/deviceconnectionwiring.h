#pragma once

class DeviceConnection;
class OVDebugger;
class Orvane;
class SystemEventResponder;

// Connects the device connection both ways: the lock and sleep flags of the system events in, its
// debug lines, plugin unlock notices, title updates, plugin reloads and quit requests out.
namespace DeviceConnectionWiring {
void connect(DeviceConnection *connection, SystemEventResponder *events, OVDebugger *debugger, Orvane *window);
}
