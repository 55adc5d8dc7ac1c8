/*
 * Sends device listing and freeing to installed replacement functions, or to hidapi where a
 * replacement is empty.
 */
#include "hidenumeration.h"

#include <utility>

namespace {
struct Functions
{
    HidEnumeration::EnumerateFunction enumerate;
    HidEnumeration::FreeFunction free;
};

Functions &functions()
{
    static Functions installed;
    return installed;
}
}

hid_device_info *HidEnumeration::enumerate(unsigned short vendorId, unsigned short productId)
{
    if (functions().enumerate)
        return functions().enumerate(vendorId, productId);
    return hid_enumerate(vendorId, productId);
}

void HidEnumeration::freeEnumeration(hid_device_info *devices)
{
    if (functions().free)
        functions().free(devices);
    else
        hid_free_enumeration(devices);
}

void HidEnumeration::setFunctions(EnumerateFunction enumerate, FreeFunction free)
{
    // The pair is shared by the whole process. Swap it only while no list is held, since a list
    // must be freed by its own allocator's counterpart.
    functions() = Functions{std::move(enumerate), std::move(free)};
}
