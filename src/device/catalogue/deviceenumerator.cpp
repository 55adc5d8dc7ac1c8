#include "deviceenumerator.h"

#include "hidenumeration.h"

DeviceEnumerator &DeviceEnumerator::instance()
{
    static DeviceEnumerator enumerator;
    return enumerator;
}

void DeviceEnumerator::enumerate()
{
    m_devices.clear();
    hid_device_info *first = HidEnumeration::enumerate(0, 0);
    if (!first)
        return;
    for (const hid_device_info *info = first; info; info = info->next)
        m_devices.append(HidDeviceInfoRAII(*info));
    HidEnumeration::freeEnumeration(first);
}

const QList<HidDeviceInfoRAII> &DeviceEnumerator::devices() const
{
    return m_devices;
}

std::optional<HidDeviceInfoRAII> DeviceEnumerator::findHidDevice(const QString &text, unsigned short vendorId,
                                                                 unsigned short productId) const
{
    const std::wstring serialNumber = text.toStdWString();
    for (const HidDeviceInfoRAII &device : m_devices) {
        if (device.vendorId == vendorId && device.productId == productId
            && (serialNumber.empty() || device.serialNumber == serialNumber))
            return device;
    }
    return std::nullopt;
}
