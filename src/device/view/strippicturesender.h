#pragma once

#include <QByteArray>

#include <atomic>
#include <cstdint>

class OVDevice;
class QImage;

// Sends a 1680 × 176 strip picture of the touch-strip keyboard as three 176 × 560 JPEG panels, each
// after its 18-byte "BAT" header. Runs on the thread that has the picture.
namespace StripPictureSender {
// The header of panel p (0 to 2) of frame with the JPEG length that follows.
QByteArray header(int panel, quint8 frame, quint32 length);
// Raises the process-wide frame counter (8 bits, wrapping) and returns the new value.
quint8 nextFrame();
// Cuts and encodes the picture and hands each header and panel to the device when it is open; the
// frame counter advances either way. A null picture does nothing. False when nothing was handed over.
bool send(OVDevice *device, const QImage &picture);
}
