#include "hiddeviceinforaii.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>

namespace {
char *copyOrNull(const std::string &text)
{
    return text.empty() ? nullptr : strdup(text.c_str());
}

wchar_t *copyOrNull(const std::wstring &text)
{
    return text.empty() ? nullptr : wcsdup(text.c_str());
}
}

HidDeviceInfoRAII::HidDeviceInfoRAII(const hid_device_info &info)
    : path(info.path ? info.path : "")
    , serialNumber(info.serial_number ? info.serial_number : L"")
    , manufacturer(info.manufacturer_string ? info.manufacturer_string : L"")
    , product(info.product_string ? info.product_string : L"")
    , vendorId(info.vendor_id)
    , productId(info.product_id)
    , releaseNumber(info.release_number)
    , usagePage(info.usage_page)
    , usage(info.usage)
    , interfaceNumber(info.interface_number)
    , busType(info.bus_type)
{
}

hid_device_info HidDeviceInfoRAII::toPureHidDeviceInfo() const
{
    hid_device_info info{};
    info.path = copyOrNull(path);
    info.serial_number = copyOrNull(serialNumber);
    info.manufacturer_string = copyOrNull(manufacturer);
    info.product_string = copyOrNull(product);
    info.vendor_id = vendorId;
    info.product_id = productId;
    info.release_number = releaseNumber;
    info.usage_page = usagePage;
    info.usage = usage;
    info.interface_number = interfaceNumber;
    info.next = nullptr;
    info.bus_type = busType;
    return info;
}

void HidDeviceInfoRAII::freePureHidDeviceInfo(hid_device_info &info)
{
    std::free(info.path);
    std::free(info.serial_number);
    std::free(info.manufacturer_string);
    std::free(info.product_string);
    info.path = nullptr;
    info.serial_number = nullptr;
    info.manufacturer_string = nullptr;
    info.product_string = nullptr;
    info.next = nullptr;
}
