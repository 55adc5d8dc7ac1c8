#pragma once

#include <hidapi.h>

#include <functional>

// The one door to hidapi's calls on an open device, so that tests can stand in for a device.
class HidTransport
{
public:
    struct Functions
    {
        std::function<hid_device *(const char *path)> openPath;
        std::function<void(hid_device *device)> close;
        std::function<int(hid_device *device, unsigned char *data, size_t length, int milliseconds)> readTimeout;
        std::function<int(hid_device *device, const unsigned char *data, size_t length)> write;
    };

    static hid_device *openPath(const char *path);
    static void close(hid_device *device);
    static int readTimeout(hid_device *device, unsigned char *data, size_t length, int milliseconds);
    static int write(hid_device *device, const unsigned char *data, size_t length);
    // hidapi's last error of the device as text; empty when there is none.
    static const wchar_t *error(hid_device *device);

    // Replaces hidapi's calls; empty functions put hidapi's back.
    static void setFunctions(Functions functions);
};
