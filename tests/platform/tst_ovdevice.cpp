#include "ovdevice.h"
#include "recordingdevicebackend.h"
#include "testenvironment.h"

#include <QSignalSpy>

class TestOVDevice : public QObject
{
    Q_OBJECT

private:
    struct Fixture
    {
        RecordingDeviceBackend *backend = new RecordingDeviceBackend;
        OVDevice device{std::unique_ptr<OVDeviceBackend>(backend)};
    };

private slots:
    void imageStructDefaults()
    {
        const ImageStruct record;
        QCOMPARE(record.type, 5);
        QCOMPARE(record.flag, quint8(0));
        QCOMPARE(record.limits, (std::array<int, 8>{3000, 20000, 300000, 20000, 5242880, 10000, 30000, 3000}));
        QCOMPARE(record.timing, 5000);
        QCOMPARE(record.rect.right(), -1);
        QCOMPARE(record.rect.bottom(), -1);
        QVERIFY(record.rect.isNull());
        QCOMPARE(record.value, qint64(-1));
        QCOMPARE(ImageStruct::command("CRT").type, 15);
        QCOMPARE(int(ImageStruct::SettingsRecord), 7);
        QCOMPARE(int(ImageStruct::Address), 10);
        QCOMPARE(int(ImageStruct::WholeScreenImage), 16);
    }

    void dottedFirmwareText_data()
    {
        QTest::addColumn<QString>("reported");
        QTest::addColumn<QString>("dotted");
        QTest::newRow("dotted already") << "V2.10.3" << "V2.10.3";
        QTest::newRow("underscores") << "V2_10_3" << "V2.10.3";
        QTest::newRow("dashes and blanks") << " V3-01 7 " << "V3.01.7";
        QTest::newRow("one field") << "V25" << "V25";
        QTest::newRow("none reported") << "" << "";
    }

    void dottedFirmwareText()
    {
        QFETCH(QString, reported);
        QFETCH(QString, dotted);
        Fixture f;
        f.backend->setFirmwareVersion(reported);
        QCOMPARE(f.device.getFirmwareVersion(), reported);
        QCOMPARE(f.device.getDottedFirmwareVersion(), dotted);
    }

    void closedDeviceSendsNothing()
    {
        Fixture f;
        ImageStruct record = ImageStruct::keyImage(3, "jpeg");
        QVERIFY(!f.device.sendSingleData(record, false));
        f.device.wake();
        QVERIFY(f.backend->records().isEmpty());
        QVERIFY(f.backend->steps().isEmpty());
    }

    void openRecordsAddressAndEverythingSent()
    {
        Fixture f;
        QSignalSpy started(&f.device, &OVDevice::sigWriteThreadHasStarted);
        QVERIFY(f.device.open(0x6603, 0x1014, "SN1", 0xFFA0, 1, 0, 1));
        QCOMPARE(started.count(), 1);
        QVERIFY(f.device.isHidDeviceOpen());
        QCOMPARE(f.device.getSerialNumber(), QString("SN1"));
        QCOMPARE(f.backend->address().usagePage, 0xFFA0);

        ImageStruct key = ImageStruct::keyImage(3, "jpeg");
        QList<ImageStruct> list{ImageStruct::keyImage(1, "a"), ImageStruct::command(QByteArray("CRT\0\0CLE", 8))};
        QVERIFY(f.device.sendSingleData(key, false));
        QVERIFY(f.device.sendDataList(list, false));
        f.device.addModeChangedCommand(50);
        f.device.setBrightness(150);

        QCOMPARE(f.backend->records(), (QList<ImageStruct>{key, list[0], list[1]}));
        const auto steps = f.backend->steps();
        QCOMPARE(steps.size(), 2);
        QCOMPARE(steps[0].step, OVDeviceStep::ModeChanged);
        QCOMPARE(steps[0].value, 50);
        QCOMPARE(steps[1].step, OVDeviceStep::Brightness);
        QCOMPARE(steps[1].value, 100);
        QCOMPARE(f.device.getBrightness(), 100);
    }

    // A settings upload is handed over whole, closed by the finish command; a closed device gets none of it.
    void settingsUploadEndsWithTheFinishCommand()
    {
        Fixture f;
        ImageStruct setting;
        setting.type = ImageStruct::SettingsRecord;
        setting.payload = "jpeg";
        setting.json = R"({"UUID":"x"})";
        const QList<ImageStruct> upload{setting, f.device.getUploadFinishedCommand()};
        f.device.insertSettings(upload);
        QVERIFY(f.backend->records().isEmpty());

        QVERIFY(f.device.open(0x6603, 0x1008, "SN2", 0, 0, 0, 1));
        f.device.insertSettings(upload);
        QCOMPARE(f.backend->records(), upload);
        const ImageStruct finish = f.backend->records().last();
        QCOMPARE(finish.type, int(ImageStruct::Command));
        QVERIFY(finish.payload.startsWith(QByteArray("CRT\0\0", 5)));
        QVERIFY(finish.payload != f.device.getTrailingRecord().payload);
    }

    void failedOpenStaysClosed()
    {
        Fixture f;
        f.backend->setFailOpen(true);
        QVERIFY(!f.device.open(1, 2, "x", false));
        QVERIFY(!f.device.isHidDeviceOpen());
    }

    void keyEventsAndErrorsReachTheSignals()
    {
        Fixture f;
        QSignalSpy keys(&f.device, &OVDevice::sigHandleKeyEvents);
        QSignalSpy errors(&f.device, &OVDevice::sigClosedHidDeviceConnectionOnError);
        QSignalSpy closed(&f.device, &OVDevice::sigClosedHidDeviceConnection);
        QVERIFY(f.device.open(1, 2, "SN9", 0, 0, 0, 1));
        f.backend->pressKey(4, 1);
        f.backend->pressKey(4, 0);
        QCOMPARE(keys.count(), 2);
        QCOMPARE(keys[0], (QVariantList{4, 1}));
        f.backend->failConnection("unplugged");
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors[0], (QVariantList{"SN9", "unplugged"}));
        f.device.close();
        QCOMPARE(closed.count(), 0);
    }

    void factoryBackendIsUsedByDevicesMadeLater()
    {
        RecordingDeviceBackend *made = nullptr;
        OVDevice::setBackendFactory([&made] {
            auto backend = std::make_unique<RecordingDeviceBackend>();
            made = backend.get();
            return backend;
        });
        OVDevice device(nullptr);
        QVERIFY(made);
        QVERIFY(device.open(1, 2, "s", false));
        device.sendTextCommand("hello", false);
        QCOMPARE(made->records().size(), 1);
        QCOMPARE(made->records()[0].payload, QByteArray("hello"));
        OVDevice::setBackendFactory({});
    }
};

ORVANE_TEST_MAIN(TestOVDevice)
#include "tst_ovdevice.moc"
