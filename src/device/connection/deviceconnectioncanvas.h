#pragma once

#include <QPointer>
#include <QString>

class OVDeviceDisplayWidget;

// What device discovery needs of the canvas, which owns the device views.
class DeviceConnectionCanvas
{
public:
    virtual ~DeviceConnectionCanvas() = default;

    virtual void onDeviceConnected(int vid, int pid, const QString &serialNumber, int usagePage, int usage,
                                   int reportId) = 0;
    virtual void onLampDeviceConnected(int vid, int pid, const QString &serialNumber) = 0;
    virtual void onDeviceDisconnected(int vid, int pid, const QString &serialNumber) = 0;
    virtual void onLampDeviceDisconnected(int vid, int pid, const QString &serialNumber) = 0;
    virtual QPointer<OVDeviceDisplayWidget> getCurrentDisplayWidget() = 0;
    virtual void closeAllDeviceConnected() = 0;
    virtual void onLockScreen() = 0;
    virtual void onLockScreen_SendScreenOffPack() = 0;
    virtual void onLockScreen_noSendScreenOffPack() = 0;
    virtual void updatecurrentDisplayWidget() = 0;
};
