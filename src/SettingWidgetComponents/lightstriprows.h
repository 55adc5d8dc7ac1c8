#pragma once

#include <QByteArray>
#include <QString>
#include <Qt>

class OVDevice;
class QHBoxLayout;
class QLabel;
class QWidget;

// What the light-strip rows share: their layout and labels, whether a row is shown for its device,
// and the hand-over of their packets.
namespace LightStripRows {
// The row's horizontal layout without margins.
QHBoxLayout *rowLayout(QWidget *row);
// A label 30 pixels high, vertically centred.
QLabel *rowLabel(QWidget *row, const QString &text, Qt::Alignment horizontal);
// The device exists, is open and its model passes the list.
bool isOpen(OVDevice *device);
// The device exists, its model is listed and its firmware passes the gate (open or not).
bool shows(OVDevice *device, bool listed);
// Hands the packet to the device as one command record under the sender's lock.
void send(OVDevice *device, const QByteArray &packet);
}
