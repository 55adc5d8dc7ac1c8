#pragma once

// Which of the HID interfaces a USB device lists is the one a key-pad is driven through.
class KeyPadInterface
{
public:
    // The maker's vendor interface: usage 1 on usage page 0xFFA0 or 0x8C.
    static bool isVendorUsage(int usagePage, int usage);
    // The first Tavrik (0x0483:0x5750), driven through whatever interface it lists.
    static bool isTavrikV1(int vendorId, int productId);
    // Either of the two.
    static bool isKeyPad(int vendorId, int productId, int usagePage, int usage);
};
