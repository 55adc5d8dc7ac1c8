#pragma once

#include <QByteArray>

class OVDevice;
class QString;

// What the light-strip rows share: whether a row is shown for its device, and the hand-over of
// their packets.
namespace LightStripSending {
// The device exists, is open and its model passes the list.
bool isOpen(OVDevice *device);
// The device exists, its model is listed and its firmware passes the gate (open or not).
bool shows(OVDevice *device, bool listed);
// Hands the packet to the device as one command record under the sender's lock.
void send(OVDevice *device, const QByteArray &packet);
}
