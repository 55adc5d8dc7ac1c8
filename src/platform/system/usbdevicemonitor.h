#pragma once

#include <QObject>
#include <QString>

// USB devices arriving and leaving, with their vendor id, product id and serial number.
class UsbDeviceMonitor : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Starts watching; false (logged) when the source is not available.
    virtual bool start() = 0;
    virtual void stop() = 0;

signals:
    void deviceArrived(int vendorId, int productId, const QString &serialNumber);
    void deviceRemoved(int vendorId, int productId, const QString &serialNumber);
};
