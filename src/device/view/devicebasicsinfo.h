#pragma once

#include "ovdevice.h"

#include <QPointer>
#include <QString>

// One USB interface of a two-interface device: its identifiers, whether it is present and the
// device object that serves it (a child of the device's view).
struct DeviceBasicsInfo
{
    int productId = -1;
    int vendorId = -1;
    QString text;
    bool connected = false;
    QPointer<OVDevice> device;

    void setCurrentOVDevice(OVDevice *newDevice) { device = newDevice; }
    bool matches(int product, int vendor) const { return productId == product && vendorId == vendor; }
};

// The direct interface first, the second interface after it.
struct DeviceInterfacePair
{
    DeviceBasicsInfo direct;
    DeviceBasicsInfo second;
};
