#pragma once

#include "devicebasicsinfo.h"

#include <QHash>
#include <QMap>
#include <QObject>

class OVDeviceDisplayWidget;

// Models reached through two USB interfaces with one serial number: both drive one device view.
// The direct interface wins while it is present; without it the view runs on the second one, and
// when it goes while the second one is present the view fails over without being rebuilt.
// Identifiers are passed product first, vendor second. GUI thread only.
class DeviceInterfacesManage : public QObject
{
    Q_OBJECT
public:
    static DeviceInterfacesManage *getInstance();

    bool isSupportDevices(const QString &model) const;
    bool isSupportDevices(int pid, int vid) const;
    // True when the interface is one of the model's two.
    bool InsertDeviceInterfaces(int pid, int vid, const QString &serial, const QString &model,
                                OVDeviceDisplayWidget *view);
    // False when the call is not handled or a fail-over fails.
    bool DeleteDeviceInterfaces(int pid, int vid, const QString &serial, const QString &model,
                                OVDeviceDisplayWidget *view);
    // The device object of the present interface of the serial number (the direct one first); null without one.
    OVDevice *ROVDeviceFromSerialNumber(const QString &model, const QString &serial) const;
    // A copy of the serial number's interfaces; identifiers -1 without a record.
    DeviceInterfacePair RDeviceBasicsInfos(const QString &serial) const;
    // Sets the present flag of every record's direct interface; true.
    bool ResetDevsDirectConnectState(bool connected);

signals:
    // A view now runs on its second interface's device object.
    void sigFailedOver(OVDevice *device);

private:
    DeviceInterfacesManage();
    static int reportIdFor(const OVDevice *device);

    QHash<QString, DeviceInterfacePair> m_models;
    QMap<QString, DeviceInterfacePair> m_serials;
};
