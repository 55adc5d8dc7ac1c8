#pragma once

#include "hiddeviceinforaii.h"

#include <QList>
#include <QString>

#include <optional>

// The HID devices present, as owning copies of hidapi's descriptions.
class DeviceEnumerator
{
public:
    static DeviceEnumerator &instance();

    // Replaces the list with the devices present now.
    void enumerate();
    const QList<HidDeviceInfoRAII> &devices() const;
    // The first listed device with this vendor and product identifier and, when text is not
    // empty, this serial number.
    std::optional<HidDeviceInfoRAII> findHidDevice(const QString &text, unsigned short vendorId,
                                                   unsigned short productId) const;

private:
    DeviceEnumerator() = default;

    QList<HidDeviceInfoRAII> m_devices;
};
