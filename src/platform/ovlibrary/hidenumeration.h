#pragma once

#include <hidapi.h>

#include <functional>

// The one door to hidapi's device listing, so that tests can put their own list behind it.
class HidEnumeration
{
public:
    using EnumerateFunction = std::function<hid_device_info *(unsigned short vendorId, unsigned short productId)>;
    using FreeFunction = std::function<void(hid_device_info *devices)>;

    // hid_enumerate: the devices present (0, 0 for all), or null when there are none.
    static hid_device_info *enumerate(unsigned short vendorId, unsigned short productId);
    // hid_free_enumeration of a list that enumerate() returned.
    static void freeEnumeration(hid_device_info *devices);

    // Replaces hidapi's two functions; empty functions put hidapi's back.
    static void setFunctions(EnumerateFunction enumerate, FreeFunction free);
};
