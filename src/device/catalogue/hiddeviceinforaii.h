#pragma once

#include <hidapi.h>

#include <cstdint>
#include <string>

// An owning copy of one hidapi device description.
class HidDeviceInfoRAII
{
public:
    explicit HidDeviceInfoRAII(const hid_device_info &info);

    // A record in hidapi's own form with newly allocated texts (null for an empty text) and no next
    // record; release it with freePureHidDeviceInfo.
    hid_device_info toPureHidDeviceInfo() const;
    // Frees the texts of a record made by toPureHidDeviceInfo; never use it on hid_enumerate's records.
    static void freePureHidDeviceInfo(hid_device_info &info);

    std::string path;
    std::wstring serialNumber;
    std::wstring manufacturer;
    std::wstring product;
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    std::uint16_t releaseNumber = 0;
    std::uint16_t usagePage = 0;
    std::uint16_t usage = 0;
    std::int32_t interfaceNumber = 0;
    hid_bus_type busType = HID_API_BUS_UNKNOWN;
};
