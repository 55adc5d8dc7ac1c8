#pragma once

#include <QHash>
#include <QString>

#include <optional>

// Turns udev "usb_device" events into arrivals and removals. Remembers what each device path
// carried on arrival, because a remove event may lack the identifying properties.
class UsbEventTracker
{
public:
    struct Event
    {
        bool arrived = false;
        int vendorId = 0;
        int productId = 0;
        QString serialNumber;
    };

    // properties: the event's udev properties (ID_VENDOR_ID, ID_MODEL_ID, ID_SERIAL_SHORT, or
    // PRODUCT "vid/pid/bcd" in hex). Nothing for other actions or a device without ids.
    std::optional<Event> onEvent(const QString &action, const QString &devicePath,
                                 const QHash<QString, QString> &properties);

private:
    QHash<QString, Event> m_present;
};
