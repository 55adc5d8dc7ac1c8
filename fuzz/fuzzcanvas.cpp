/*
 * Runs the program's canvas on recording back ends and pairs each connected device's view with its
 * back end. The factory set in the constructor notes every back end it makes in m_backends;
 * connectModels takes the newest entry for the view it has just caused, and forgetRecords clears
 * those still alive.
 */
#include "fuzzcanvas.h"

#include "devicedatasheet.h"
#include "ovactioncanvaswidget.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "recordingdevicebackend.h"

#include <QSet>
#include <QString>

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
    // The canvas goes first, while the object the factory captured still exists; the factory is
    // then emptied so that no later device calls into it.
    delete m_canvas;
    OVDevice::setBackendFactory({});
}

QList<FuzzCanvas::Device> FuzzCanvas::connectModels(int most)
{
    QList<Device> devices;
    QSet<QString> models;
    for (const VpidEntry &entry : DeviceDatasheet::Vpid2UUID_Datasheet()) {
        if (most >= 0 && devices.size() >= most)
            break;
        const QString model = DeviceDatasheet::getDeviceUUIDByVpid(entry.vid, entry.pid);
        if (model.isEmpty() || models.contains(model))
            continue;
        models.insert(model);
        // Numbered by models tried, so one that made no back end leaves a gap: after FZ-1, a
        // failed FZ-2 is followed by FZ-3.
        const QString serialNumber = "FZ-" + QString::number(models.size());
        const qsizetype before = m_backends.size();
        m_canvas->onDeviceConnected(int(entry.vid), int(entry.pid), serialNumber, -1, -1, 0);
        if (m_backends.size() == before)
            continue;
        for (const QPointer<OVDeviceDisplayWidget> &view : m_canvas->getDeviceWidgetList()) {
            if (view && view->getCurrentDeviceSerialNumber() == serialNumber)
                devices.append({view, m_backends.last()});
        }
    }
    return devices;
}

void FuzzCanvas::forgetRecords()
{
    for (const QPointer<RecordingDeviceBackend> &backend : std::as_const(m_backends)) {
        if (backend)
            backend->clear();
    }
}
