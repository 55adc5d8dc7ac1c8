#include "keypadinterface.h"

namespace {
constexpr int tavrikV1Vendor = 0x0483;
constexpr int tavrikV1Product = 0x5750;
}

bool KeyPadInterface::isVendorUsage(int usagePage, int usage)
{
    return usage == 1 && (usagePage == 0xFFA0 || usagePage == 0x8C);
}

bool KeyPadInterface::isTavrikV1(int vendorId, int productId)
{
    return vendorId == tavrikV1Vendor && productId == tavrikV1Product;
}

bool KeyPadInterface::isKeyPad(int vendorId, int productId, int usagePage, int usage)
{
    return isVendorUsage(usagePage, usage) || isTavrikV1(vendorId, productId);
}
