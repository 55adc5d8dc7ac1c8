#include "hiddevicebackend.h"
#include "ovdevice.h"
#include "recordingdevicebackend.h"
#include "testenvironment.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

// What the canvas relies on of a device object, on each back end: the HID one runs with no
// device present, so there it covers the failed open.
class TestOVDeviceContract : public QObject
{
    Q_OBJECT

private slots:
    void lampSequence_data()
    {
        QTest::addColumn<bool>("hid");
        QTest::newRow("recording") << false;
        QTest::newRow("hid, no device") << true;
    }

    void lampSequence()
    {
        QFETCH(bool, hid);
        QPointer<RecordingDeviceBackend> recording;
        OVDevice::setBackendFactory([hid, &recording]() -> std::unique_ptr<OVDeviceBackend> {
            if (hid)
                return std::make_unique<HidDeviceBackend>();
            auto made = std::make_unique<RecordingDeviceBackend>();
            recording = made.get();
            return made;
        });
        QObject owner;
        auto *device = new OVDevice(nullptr, &owner);
        OVDevice::setBackendFactory({});
        device->setSoftwareUUID("Orvane");
        device->setCurrentDeviceUUID(QString());
        device->setSupportAdjustBrightness(false);
        device->setSupportDisplayLogoAfterUpload(false, 3000);
        device->setSupportGetDeviceVersion(false);
        device->setIsLampControlDevice(true);
        QSignalSpy closed(device, &OVDevice::sigClosedHidDeviceConnection);

        // A serial number no machine carries: the HID back end finds nothing to open.
        const bool opened = device->open(0x6603, 0x0001, "ORVANE-CONTRACT-ABSENT", true);
        QCOMPARE(opened, !hid);
        QCOMPARE(device->isHidDeviceOpen(), opened);
        QCOMPARE(device->getVendorId(), 0x6603);
        QCOMPARE(device->getProductId(), 0x0001);
        QCOMPARE(device->getSerialNumber(), QString("ORVANE-CONTRACT-ABSENT"));
        QVERIFY(device->getCurrentDeviceUUID().isEmpty());

        ImageStruct record = ImageStruct::command(QByteArray::fromHex("4352540000444953"));
        QCOMPARE(device->sendSingleData(record, false), opened);
        device->close();
        QVERIFY(!device->isHidDeviceOpen());
        QCOMPARE(closed.count(), opened ? 1 : 0);
        device->close();
        QCOMPARE(closed.count(), opened ? 1 : 0);
        // Nothing is sent to a closed device, and its steps do not reach it.
        const qsizetype records = recording ? recording->records().size() : 0;
        const qsizetype steps = recording ? recording->steps().size() : 0;
        QVERIFY(!device->sendSingleData(record, false));
        device->standby();
        device->turnOffScreen();
        device->wake();
        QCOMPARE(recording.isNull(), hid);
        if (recording) {
            QCOMPARE(recording->records().size(), records);
            QCOMPARE(recording->steps().size(), steps);
        }
    }
};

ORVANE_TEST_MAIN(TestOVDeviceContract)
#include "tst_ovdevicecontract.moc"
