#pragma once

#include "imagestruct.h"
#include "ovdevice.h"
#include "recordingdevicebackend.h"

#include <QPointer>
#include <QStringList>

// An open key-pad of the model on a recording back end, with the firmware text it reports.
struct RecordedDevice
{
    RecordingDeviceBackend *backend;
    OVDevice device;
    QPointer<OVDevice> pointer;
    explicit RecordedDevice(const QString &model, const QString &firmware = QString(), const QString &serial = "SN0042")
        : backend(new RecordingDeviceBackend)
        , device(std::unique_ptr<OVDeviceBackend>(backend))
        , pointer(&device)
    {
        backend->setFirmwareVersion(firmware);
        device.setCurrentDeviceUUID(model);
        device.open(0x1234, 0x5678, serial, false);
    }
    // The command packets handed over, oldest first.
    QList<QByteArray> commands() const
    {
        QList<QByteArray> packets;
        for (const ImageStruct &record : backend->records()) {
            if (record.type == ImageStruct::Command)
                packets.append(record.payload);
        }
        return packets;
    }
    // The command words (bytes 5 to 9) of the packets handed over.
    QStringList words() const
    {
        QStringList list;
        for (const QByteArray &packet : commands())
            list.append(QString::fromLatin1(packet.mid(5, 5)).remove(QChar(0)));
        return list;
    }
    QList<int> steps(OVDeviceStep kind) const
    {
        QList<int> values;
        for (const RecordingDeviceBackend::Step &step : backend->steps()) {
            if (step.step == kind)
                values.append(step.value);
        }
        return values;
    }
};
