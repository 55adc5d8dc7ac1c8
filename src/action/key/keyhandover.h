#pragma once

#include <QList>

class KeyPlacement;
class OVDevice;
class QString;
struct ImageStruct;

// The door through which key pictures reach a device: the records in one list, the device's
// trailing record after them where the screen takes one.
class KeyHandOver
{
public:
    explicit KeyHandOver(KeyPlacement &placement);

    // The key's records to its device under the hand-over lock of all keys, the trailing record
    // after them unless the key sits on a secondary screen; false when nothing was handed over.
    bool handOver(QList<ImageStruct> records) const;
    // A plugin's picture (a data URI) over the device's whole screen, sent at once when the device
    // is open; it takes no lock.
    void sendFullScreen(const QString &dataUri) const;

    // Every key picture's last step: records to an open device, with its trailing record when
    // asked; no lock of its own (the caller holds the one its road takes). False when the device is
    // missing or closed, or there are no records.
    static bool toDevice(OVDevice *device, QList<ImageStruct> records, bool trailing);
    // The same step for one record through the device's single-request send, the form of the view's
    // whole refresh.
    static bool toDevice(OVDevice *device, ImageStruct record);

private:
    bool takesTrailing() const;

    KeyPlacement &m_placement;
};
