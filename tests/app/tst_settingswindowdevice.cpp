#include "configfile.h"
#include "mainwindowfixture.h"
#include "modelsupport.h"
#include "ovactioncanvaswidget.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "ovsetting.h"
#include "recordingdevicebackend.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QSlider>

namespace {
constexpr int zorbelVid = 0x0B00;
constexpr int zorbelPid = 0x1001;
const QString model = QStringLiteral("Zorbel-TWO");
const QString serialNumber = QStringLiteral("SN-Z");
}

// The settings window's device while the canvas drops a view: a two-generation key-pad whose
// firmware now answers as the other generation is dropped and tried again 250 ms later; meanwhile
// the settings window must not reach the dropped device.
class TestSettingsWindowDevice : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<Orvane> m_window;
    QList<QPointer<RecordingDeviceBackend>> m_backends;
    QString m_firmware = QStringLiteral("V2.10");
    bool m_failNewDevices = false;

private slots:
    void initTestCase()
    {
        OVDevice::setBackendFactory([this] {
            auto made = std::make_unique<RecordingDeviceBackend>();
            made->setFirmwareVersion(m_firmware);
            made->setFailOpen(m_failNewDevices);
            m_backends.append(made.get());
            return made;
        });
        ConfigFile::setValue("greaterThanV2", false);
        m_window = makeMainWindow();
        // The test edition does not drive this model; here the window stands in for one that does.
        ModelSupport::registerEdition([](const QString &) { return true; }, [] { return QStringLiteral("HEMBRAST"); });
        Utilities::saveCurrentDevice(model);
        Utilities::saveCurrentSerialNumber(serialNumber);
    }

    void cleanupTestCase()
    {
        m_window.reset();
        OVDevice::setBackendFactory({});
    }

    // The slider moved inside the gap reaches no device; the failed retry leaves the window without one.
    void droppedViewLeavesNoDeviceBehind()
    {
        auto *canvas = m_window->findChild<OVActionCanvasWidget *>();
        auto *setting = topLevelWindow<OVSetting>();
        QVERIFY(canvas && setting);
        setting->show();
        // Attached once with the first generation's firmware: the settings window follows the device.
        canvas->onDeviceConnected(zorbelVid, zorbelPid, serialNumber, -1, -1, 0);
        const QPointer<OVDevice> device = canvas->getDevice(model, serialNumber);
        QVERIFY(device);
        QTRY_COMPARE(setting->currentDevice(), device);
        canvas->onDeviceDisconnected(zorbelVid, zorbelPid, serialNumber);
        QVERIFY(!device->isHidDeviceOpen());

        // Updated to the later generation's firmware and plugged in again.
        for (const QPointer<RecordingDeviceBackend> &backend : std::as_const(m_backends)) {
            if (backend)
                backend->setFirmwareVersion(QStringLiteral("V3.00"));
        }
        m_firmware = QStringLiteral("V3.00");
        m_failNewDevices = true;
        const int made = m_backends.size();
        canvas->onDeviceConnected(zorbelVid, zorbelPid, serialNumber, -1, -1, 0);
        QVERIFY(!canvas->getDeviceWidget(model, serialNumber));
        // The dropped view and its device go on the next turn of the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!device);
        auto *slider = setting->findChild<QSlider *>(QStringLiteral("brightnessSlider"));
        QVERIFY(slider);
        slider->setValue(slider->value() == slider->minimum() ? slider->maximum() : slider->minimum());
        QVERIFY(!setting->currentDevice());

        // The retry 250 ms later cannot open its device: the window stays without one.
        QTRY_COMPARE(m_backends.size(), made + 1);
        QVERIFY(!m_backends.last()->isOpen());
        QVERIFY(!setting->currentDevice());
        slider->setValue(slider->value() == slider->minimum() ? slider->maximum() : slider->minimum());
    }
};

ORVANE_TEST_MAIN(TestSettingsWindowDevice)
#include "tst_settingswindowdevice.moc"
