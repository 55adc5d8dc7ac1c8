#pragma once

#include <QList>
#include <QPointer>
#include <QString>

class OVActionCanvasWidget;
class OVDeviceDisplayWidget;
class RecordingDeviceBackend;

// The canvas of the program with devices that record what they are sent in place of key-pads.
class FuzzCanvas
{
public:
    FuzzCanvas();
    ~FuzzCanvas();

    OVActionCanvasWidget *canvas() const { return m_canvas; }
    // Connects a device as the device watcher does; its view and back end, or null when the
    // edition does not drive the model.
    OVDeviceDisplayWidget *connectDevice(quint32 vid, quint32 pid, const QString &serialNumber,
                                         RecordingDeviceBackend **backend = nullptr);
    // Drops what the devices were sent, so memory stays flat over a run.
    void forgetRecords();

private:
    OVActionCanvasWidget *m_canvas = nullptr;
    QList<QPointer<RecordingDeviceBackend>> m_backends;
};
