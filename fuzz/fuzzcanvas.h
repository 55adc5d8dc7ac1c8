#pragma once

#include <QList>
#include <QPointer>

class OVActionCanvasWidget;
class OVDeviceDisplayWidget;
class RecordingDeviceBackend;

// The canvas of the program with devices that record what they are sent in place of key-pads.
class FuzzCanvas
{
public:
    struct Device
    {
        OVDeviceDisplayWidget *view = nullptr;
        RecordingDeviceBackend *backend = nullptr;
    };

    FuzzCanvas();
    ~FuzzCanvas();

    OVActionCanvasWidget *canvas() const { return m_canvas; }
    // Connects, as the device watcher does, one device of each model the edition drives, in the
    // catalogue's order, up to most devices (-1: all).
    QList<Device> connectModels(int most = -1);
    // Drops what the devices were sent, so memory stays flat over a run.
    void forgetRecords();

private:
    OVActionCanvasWidget *m_canvas = nullptr;
    QList<QPointer<RecordingDeviceBackend>> m_backends;
};
