#pragma once

#include "ovdevice.h"
#include "recordingdevicebackend.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <memory>

// Every device object made while it lives records into its own RecordingDeviceBackend.
struct RecordingFactory
{
    QList<QPointer<RecordingDeviceBackend>> backends;
    QString firmware; // the firmware text every device reports
    RecordingFactory()
    {
        OVDevice::setBackendFactory([this] {
            auto made = std::make_unique<RecordingDeviceBackend>();
            made->setFirmwareVersion(firmware);
            backends.append(made.get());
            return made;
        });
    }
    ~RecordingFactory() { OVDevice::setBackendFactory({}); }
};
