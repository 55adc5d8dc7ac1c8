#include "fuzzcanvas.h"

#include "ovactioncanvaswidget.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "recordingdevicebackend.h"

#include <memory>

FuzzCanvas::FuzzCanvas()
{
    OVDevice::setBackendFactory([this] {
        auto made = std::make_unique<RecordingDeviceBackend>();
        m_backends.append(made.get());
        return made;
    });
    m_canvas = new OVActionCanvasWidget;
}

FuzzCanvas::~FuzzCanvas()
{
    delete m_canvas;
    OVDevice::setBackendFactory({});
}

OVDeviceDisplayWidget *FuzzCanvas::connectDevice(quint32 vid, quint32 pid, const QString &serialNumber,
                                                 RecordingDeviceBackend **backend)
{
    const qsizetype before = m_backends.size();
    m_canvas->onDeviceConnected(int(vid), int(pid), serialNumber, -1, -1, 0);
    if (backend)
        *backend = m_backends.size() > before ? m_backends.last().data() : nullptr;
    for (const QPointer<OVDeviceDisplayWidget> &view : m_canvas->deviceWidgets()) {
        if (view && view->getCurrentDeviceSerialNumber() == serialNumber)
            return view;
    }
    return nullptr;
}

void FuzzCanvas::forgetRecords()
{
    for (const QPointer<RecordingDeviceBackend> &backend : std::as_const(m_backends)) {
        if (backend)
            backend->clear();
    }
}
