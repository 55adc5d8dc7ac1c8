#include "fakehidbus.h"
#include "hiddevicebackend.h"
#include "hidreportframer.h"
#include "ovdevice.h"
#include "testenvironment.h"
#include "testtime.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QSignalSpy>
#include <QThread>
#include <QWaitCondition>

#include <atomic>

namespace {
// Two interfaces of one key-pad on the bus: a keyboard one and the vendor one the back end drives.
struct FakeDevice
{
    FakeHidBus bus;
    FakeHidBus::Interface &keyboard = bus.add(0x6603, 0x1014, "SN1", 0, 1, 6);
    FakeHidBus::Interface &vendor = bus.add(0x6603, 0x1014, "SN1");
};

const DeviceOpenAddress vendorAddress{0x6603, 0x1014, "SN1", 0xFFA0, 1, 0, 1, 64};
}

class TestHidDeviceBackend : public QObject
{
    Q_OBJECT

private slots:
    void writesFramedReportsAndReadsKeys()
    {
        FakeDevice fake;
        HidDeviceBackend backend;
        QList<QPair<int, int>> keys;
        QList<QByteArray> reads;
        connect(&backend, &OVDeviceBackend::keyEvent, this, [&keys](int location, int state) { keys.append({location, state}); });
        connect(&backend, &OVDeviceBackend::dataRead, this, [&reads](const QByteArray &data) { reads.append(data); });
        QVERIFY(backend.open(vendorAddress));
        QCOMPARE(fake.vendor.opens.load(), 1);
        QCOMPARE(fake.keyboard.opens.load(), 0);

        backend.submit({ImageStruct::keyImage(7, QByteArray(100, 'j'))});
        backend.step(OVDeviceStep::Refresh, 0, {});
        QTRY_COMPARE(fake.vendor.writtenCount(), 3);
        const QList<QByteArray> written = fake.vendor.writtenReports();
        QCOMPARE(written[0].size(), 65);
        QCOMPARE(written[0].mid(1, 5), QByteArray("\x05\x00\x07\x00\x00", 5));
        QCOMPARE(written[1].mid(4, 2), QByteArray("\x00\x01", 2));
        QCOMPARE(written[2].mid(1 + HidReportFramer::headerSize, 8), QByteArray("CRT\0\0STP", 8));
        fake.vendor.feed(QByteArray("KEY\x03\x01", 5));
        fake.vendor.feed(QByteArray("ACK\0\0OK", 7));
        QTRY_COMPARE(reads.size(), 2);
        QCOMPARE(keys, (QList<QPair<int, int>>{{3, 1}}));
        QCOMPARE(reads[1], QByteArray("ACK\0\0OK", 7));
        backend.close();
        QCOMPARE(fake.vendor.closes.load(), 1);
        QVERIFY(!backend.isOpen());
    }

    void oversizedRecordIsRefusedAndTheOthersGoOut()
    {
        FakeDevice fake;
        HidDeviceBackend backend;
        QVERIFY(backend.open({0x6603, 0x1014, "SN1", 0xFFA0, 1, 0, 1, 1024}));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Refused a device record of 5242881 bytes"));
        backend.submit({ImageStruct::keyImage(1, QByteArray(HidReportFramer::largestRecord + 1, 'x')),
                        ImageStruct::keyImage(2, "small")});
        QTRY_COMPARE(fake.vendor.writtenCount(), 1);
        QCOMPARE(fake.vendor.writtenReports().at(0).at(3), '\x02');
    }

    void fullQueueIsReportedNotGrown()
    {
        FakeDevice fake;
        HidDeviceBackend backend;
        int tooMuch = 0;
        connect(&backend, &OVDeviceBackend::tooMuchDataWaiting, this, [&tooMuch] { ++tooMuch; });
        QVERIFY(backend.open(vendorAddress));
        fake.vendor.setGate(true);
        for (int i = 0; i < HidDeviceBackend::maxQueuedRecords + 3; ++i)
            backend.submit({ImageStruct::keyImage(i, "k")});
        QTRY_VERIFY(tooMuch >= 2);
        backend.step(OVDeviceStep::DiscardWaiting, 0, {});
        fake.vendor.setGate(false);
        QTest::qWait(50);
        QVERIFY(fake.vendor.writtenCount() <= 1);
        backend.submit({ImageStruct::keyImage(99, "k")});
        QTRY_COMPARE(fake.vendor.lastWrittenLocation(), 99);
    }

    void unplugClosesOnErrorOnce()
    {
        FakeDevice fake;
        HidDeviceBackend backend;
        QStringList errors;
        connect(&backend, &OVDeviceBackend::closedOnError, this, [&errors](const QString &reason) { errors.append(reason); });
        QVERIFY(backend.open(vendorAddress));
        fake.vendor.setGate(true);
        backend.submit({ImageStruct::keyImage(1, "k")});
        fake.vendor.unplugged = true;
        fake.vendor.setGate(false);
        QTRY_COMPARE(errors.size(), 1);
        QTest::qWait(50);
        QCOMPARE(errors.size(), 1);
        QVERIFY(!backend.isOpen());
        backend.submit({ImageStruct::keyImage(2, "k")});
        backend.close();
        QCOMPARE(fake.vendor.closes.load(), 1);
    }

    // Upload progress counts only the upload's records, each once it is written.
    void uploadProgressFollowsTheWrites()
    {
        FakeDevice fake;
        HidDeviceBackend backend;
        QList<QPair<int, int>> progress;
        QStringList failures;
        connect(&backend, &OVDeviceBackend::uploadProgress, this,
                [&progress](int written, int total) { progress.append({written, total}); });
        connect(&backend, &OVDeviceBackend::uploadFailed, this, [&failures](const QString &why) { failures << why; });
        QVERIFY(backend.open(vendorAddress));
        fake.vendor.setGate(true);
        backend.submit({ImageStruct::keyImage(1, "k")});
        backend.submitUpload({ImageStruct::keyImage(2, "a"), ImageStruct::keyImage(3, "b"), ImageStruct::keyImage(4, "c")});
        QTest::qWait(50);
        QVERIFY(progress.isEmpty());
        fake.vendor.setGate(false);
        QTRY_COMPARE(progress.size(), 3);
        QCOMPARE(progress, (QList<QPair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
        QCOMPARE(fake.vendor.writtenCount(), 4);
        QVERIFY(failures.isEmpty());
    }

    // An upload that cannot finish is reported once: its waiting records dropped, or the device gone.
    void unfinishedUploadFails()
    {
        FakeDevice fake;
        HidDeviceBackend backend;
        QStringList failures;
        connect(&backend, &OVDeviceBackend::uploadFailed, this, [&failures](const QString &why) { failures << why; });
        QVERIFY(backend.open(vendorAddress));
        fake.vendor.setGate(true);
        backend.submitUpload({ImageStruct::keyImage(2, "a"), ImageStruct::keyImage(3, "b")});
        QTest::qWait(20);
        backend.step(OVDeviceStep::DiscardWaiting, 0, {});
        QTRY_COMPARE(failures.size(), 1);

        backend.submitUpload({ImageStruct::keyImage(5, "c")});
        fake.vendor.unplugged = true;
        fake.vendor.setGate(false);
        QTRY_COMPARE(failures.size(), 2);
        QTest::qWait(50);
        QCOMPARE(failures.size(), 2);
    }

    // A media upload is told in output reports, from the write thread: the maximum, then each report.
    void mediaUploadCountsReports()
    {
        FakeDevice fake;
        HidDeviceBackend backend;
        QList<int> maxima;
        QList<int> progress;
        connect(&backend, &OVDeviceBackend::uploadStarted, this, [&maxima](int maximum) { maxima.append(maximum); });
        connect(&backend, &OVDeviceBackend::uploadProgress, this, [&progress](int written, int) { progress.append(written); });
        QVERIFY(backend.open(vendorAddress));
        ImageStruct video;
        video.type = ImageStruct::Video;
        video.payload = QByteArray((64 - HidReportFramer::headerSize) * 3, 'v'); // three reports
        backend.submitMedia({video, ImageStruct::command("CRT")});
        QTRY_COMPARE(progress.size(), 4);
        QCOMPARE(maxima, QList<int>{4});
        QCOMPARE(progress, (QList<int>{1, 2, 3, 4}));
        QCOMPARE(fake.vendor.writtenCount(), 4);

        // A stopped upload breaks off the record being written, drops what waits and sends nothing for
        // the stop; the next upload goes out whole.
        QStringList failures;
        connect(&backend, &OVDeviceBackend::uploadFailed, this, [&failures](const QString &why) { failures << why; });
        fake.vendor.setGate(true);
        backend.submitMedia({video, video});
        QTest::qWait(20);
        backend.step(OVDeviceStep::StopUpload, 0, {});
        fake.vendor.setGate(false);
        QTRY_VERIFY(!failures.isEmpty());
        QTest::qWait(50);
        // The report the writer was held on goes out, if it had taken the record yet; no more.
        QVERIFY2(fake.vendor.writtenCount() == 4 || fake.vendor.writtenCount() == 5, qPrintable(QString::number(fake.vendor.writtenCount())));
        progress.clear();
        backend.submitMedia({video});
        QTRY_COMPARE(progress, (QList<int>{1, 2, 3}));
    }

    // The firmware text is the USB release number Linux reports for the interface, in binary-coded
    // decimal, as the catalogue's rules read it ("V2." the first generation, "V25" and "V3" newer).
    void firmwareIsTheReleaseNumber_data()
    {
        QTest::addColumn<int>("releaseNumber");
        QTest::addColumn<QString>("firmware");
        QTest::newRow("first generation") << 0x0213 << "V2.1.3";
        QTest::newRow("two-digit major") << 0x2501 << "V25.0.1";
        QTest::newRow("third") << 0x0300 << "V3.0.0";
        QTest::newRow("not decimal") << 0x010F << "V1.0.F";
        QTest::newRow("none reported") << 0 << "";
    }

    void firmwareIsTheReleaseNumber()
    {
        QFETCH(int, releaseNumber);
        QFETCH(QString, firmware);
        FakeHidBus bus;
        bus.add(0x0B00, 0x1001, "Z1", quint16(releaseNumber));
        OVDevice device(std::make_unique<HidDeviceBackend>());
        QVERIFY(device.open(0x0B00, 0x1001, "Z1", 0xFFA0, 1, 0, 1));
        QCOMPARE(device.getFirmwareVersion(), firmware);
        QCOMPARE(device.getDottedFirmwareVersion(), firmware);
    }

    // An interface opened as a wireless receiver (connect method 2) tells its link: up once open, down
    // when the interface goes away, before the device closes on the error; a wired one tells none.
    void wirelessReceiverTellsItsLink_data()
    {
        QTest::addColumn<int>("connectMethod");
        QTest::addColumn<QList<int>>("statuses");
        QTest::newRow("wireless receiver") << 2 << QList<int>{1, 0};
        QTest::newRow("wired") << 1 << QList<int>{};
    }

    void wirelessReceiverTellsItsLink()
    {
        QFETCH(int, connectMethod);
        QFETCH(QList<int>, statuses);
        FakeHidBus bus;
        FakeHidBus::Interface &receiver = bus.add(0x6603, 0x1021, "W1");
        OVDevice device(std::make_unique<HidDeviceBackend>());
        QList<int> told;
        bool closedAfterLink = false;
        connect(&device, &OVDevice::sigNearLinkConnectStatus, this, [&told](int status) { told.append(status); });
        connect(&device, &OVDevice::sigClosedHidDeviceConnectionOnError, this,
                [&] { closedAfterLink = told.size() == statuses.size(); });
        QVERIFY(device.open(0x6603, 0x1021, "W1", 0xFFA0, 1, 4, connectMethod));
        QCOMPARE(device.getCurrentConnectStatus(), 1);
        bus.remove(receiver);
        QTRY_VERIFY(!device.isHidDeviceOpen());
        QTRY_VERIFY(closedAfterLink);
        QCOMPARE(told, statuses);
        QCOMPARE(device.getCurrentConnectStatus(), statuses.isEmpty() ? 1 : 0);
    }

    // With a screen-off time, an open device that has had no key event for that long asks for its
    // screen to be turned off; a key event or an activity (-1) starts the time again.
    void screenOffTimeAsksToTurnTheScreenOff()
    {
        FakeHidBus bus;
        FakeHidBus::Interface &pad = bus.add(0x5548, 0x1009, "V1");
        OVDevice device(std::make_unique<HidDeviceBackend>());
        QSignalSpy asked(&device, &OVDevice::sigTurnOffTheScreen);
        QSignalSpy keys(&device, &OVDevice::sigHandleKeyEvents);
        constexpr int timeMs = 300;
        device.setScreenOffTime(timeMs); // given before the open: it counts from the open
        QElapsedTimer since;
        since.start();
        QVERIFY(device.open(0x5548, 0x1009, "V1", 0xFFA0, 1, 0, 1));
        QVERIFY(asked.wait(testTime(5000)));
        QVERIFY2(since.elapsed() >= timeMs * 9 / 10, qPrintable(QString::number(since.elapsed())));

        // A key pressed: the time counts from the key.
        pad.feed(QByteArray("KEY\x02\x01", 5));
        QVERIFY(keys.wait(testTime(5000)));
        since.restart();
        QVERIFY(asked.wait(testTime(5000)));
        QCOMPARE(asked.size(), 2);
        QVERIFY2(since.elapsed() >= timeMs * 8 / 10, qPrintable(QString::number(since.elapsed())));

        // Activity keeps the time; "never" and "follow the system" end the countdown.
        device.setScreenOffTime(-1);
        QVERIFY(asked.wait(testTime(5000)));
        device.setScreenOffTime(0);
        device.setScreenOffTime(-1);
        device.setScreenOffTime(-10087);
        device.setScreenOffTime(-1);
        QVERIFY(!asked.wait(timeMs * 2));
        QCOMPARE(asked.size(), 3);
    }

    void absentInterfaceIsNotOpened()
    {
        FakeDevice fake;
        HidDeviceBackend backend;
        QVERIFY(!backend.open({0x6603, 0x1014, "SN2", 0xFFA0, 1, 0, 1, 64}));
        QVERIFY(!backend.open({0x6603, 0x1014, "SN1", 0x8C, 1, 0, 1, 64}));
        QCOMPARE(fake.vendor.opens.load() + fake.keyboard.opens.load(), 0);
    }
};

ORVANE_TEST_MAIN(TestHidDeviceBackend)
#include "tst_hiddevicebackend.moc"
