#include "hiddevicebackend.h"
#include "hidenumeration.h"
#include "hidreportframer.h"
#include "hidtransport.h"
#include "testenvironment.h"

#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <atomic>

namespace {
// Two interfaces of one key-pad: the vendor one and a keyboard one.
wchar_t serialText[] = L"SN1";
char vendorPath[] = "/dev/fake-hidraw0";
char keyboardPath[] = "/dev/fake-hidraw1";
hid_device_info keyboardInterface{keyboardPath, 0x6603, 0x1014, serialText, 0, nullptr, nullptr, 1, 6, 0, nullptr, HID_API_BUS_USB};
hid_device_info vendorInterface{vendorPath, 0x6603, 0x1014, serialText, 0, nullptr, nullptr, 0xFFA0, 1, 1, &keyboardInterface, HID_API_BUS_USB};

// Stands in for the device file: keeps what is written, hands out queued input reports.
struct FakeDevice
{
    QMutex mutex;
    QWaitCondition writeGate;
    QString openedPath;
    QList<QByteArray> written;
    QList<QByteArray> input;
    bool gateClosed = false;
    std::atomic<bool> unplugged{false};
    std::atomic<int> closes{0};

    FakeDevice()
    {
        HidEnumeration::setFunctions([](unsigned short, unsigned short) { return &vendorInterface; },
                                     [](hid_device_info *) {});
        HidTransport::setFunctions({
            [this](const char *path) {
                QMutexLocker locker(&mutex);
                openedPath = path;
                return reinterpret_cast<hid_device *>(this);
            },
            [this](hid_device *) { ++closes; },
            [this](hid_device *, unsigned char *data, size_t length, int milliseconds) {
                if (unplugged)
                    return -1;
                QMutexLocker locker(&mutex);
                if (input.isEmpty()) {
                    locker.unlock();
                    QThread::msleep(uint(qMin(milliseconds, 5)));
                    return 0;
                }
                const QByteArray report = input.takeFirst().left(int(length));
                std::copy(report.begin(), report.end(), data);
                return int(report.size());
            },
            [this](hid_device *, const unsigned char *data, size_t length) {
                QMutexLocker locker(&mutex);
                while (gateClosed)
                    writeGate.wait(&mutex);
                if (unplugged)
                    return -1;
                written.append(QByteArray(reinterpret_cast<const char *>(data), int(length)));
                return int(length);
            },
        });
    }
    ~FakeDevice()
    {
        HidEnumeration::setFunctions({}, {});
        HidTransport::setFunctions({});
    }
    int writtenCount()
    {
        QMutexLocker locker(&mutex);
        return int(written.size());
    }
    // The key location of the last report written, or -1.
    int lastWrittenLocation()
    {
        QMutexLocker locker(&mutex);
        return written.isEmpty() ? -1 : quint8(written.last().at(3));
    }
    void setGate(bool closed)
    {
        QMutexLocker locker(&mutex);
        gateClosed = closed;
        writeGate.wakeAll();
    }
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
        QCOMPARE(fake.openedPath, QString(vendorPath));

        backend.submit({ImageStruct::keyImage(7, QByteArray(100, 'j'))});
        backend.step(OVDeviceStep::Refresh, 0, {});
        QTRY_COMPARE(fake.writtenCount(), 3);
        {
            QMutexLocker locker(&fake.mutex);
            QCOMPARE(fake.written[0].size(), 65);
            QCOMPARE(fake.written[0].mid(1, 5), QByteArray("\x05\x00\x07\x00\x00", 5));
            QCOMPARE(fake.written[1].mid(4, 2), QByteArray("\x00\x01", 2));
            QCOMPARE(fake.written[2].mid(1 + HidReportFramer::headerSize, 8), QByteArray("CRT\0\0STP", 8));
            fake.input = {QByteArray("KEY\x03\x01", 5), QByteArray("ACK\0\0OK", 7)};
        }
        QTRY_COMPARE(reads.size(), 2);
        QCOMPARE(keys, (QList<QPair<int, int>>{{3, 1}}));
        QCOMPARE(reads[1], QByteArray("ACK\0\0OK", 7));
        backend.close();
        QCOMPARE(fake.closes.load(), 1);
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
        QTRY_COMPARE(fake.writtenCount(), 1);
        QMutexLocker locker(&fake.mutex);
        QCOMPARE(fake.written[0].at(3), '\x02');
    }

    void fullQueueIsReportedNotGrown()
    {
        FakeDevice fake;
        HidDeviceBackend backend;
        int tooMuch = 0;
        connect(&backend, &OVDeviceBackend::tooMuchDataWaiting, this, [&tooMuch] { ++tooMuch; });
        QVERIFY(backend.open(vendorAddress));
        fake.setGate(true);
        for (int i = 0; i < HidDeviceBackend::maxQueuedRecords + 3; ++i)
            backend.submit({ImageStruct::keyImage(i, "k")});
        QTRY_VERIFY(tooMuch >= 2);
        backend.step(OVDeviceStep::DiscardWaiting, 0, {});
        fake.setGate(false);
        QTest::qWait(50);
        QVERIFY(fake.writtenCount() <= 1);
        backend.submit({ImageStruct::keyImage(99, "k")});
        QTRY_COMPARE(fake.lastWrittenLocation(), 99);
    }

    void unplugClosesOnErrorOnce()
    {
        FakeDevice fake;
        HidDeviceBackend backend;
        QStringList errors;
        connect(&backend, &OVDeviceBackend::closedOnError, this, [&errors](const QString &reason) { errors.append(reason); });
        QVERIFY(backend.open(vendorAddress));
        fake.setGate(true);
        backend.submit({ImageStruct::keyImage(1, "k")});
        fake.unplugged = true;
        fake.setGate(false);
        QTRY_COMPARE(errors.size(), 1);
        QTest::qWait(50);
        QCOMPARE(errors.size(), 1);
        QVERIFY(!backend.isOpen());
        backend.submit({ImageStruct::keyImage(2, "k")});
        backend.close();
        QCOMPARE(fake.closes.load(), 1);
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
        fake.setGate(true);
        backend.submit({ImageStruct::keyImage(1, "k")});
        backend.submitUpload({ImageStruct::keyImage(2, "a"), ImageStruct::keyImage(3, "b"), ImageStruct::keyImage(4, "c")});
        QTest::qWait(50);
        QVERIFY(progress.isEmpty());
        fake.setGate(false);
        QTRY_COMPARE(progress.size(), 3);
        QCOMPARE(progress, (QList<QPair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
        QCOMPARE(fake.writtenCount(), 4);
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
        fake.setGate(true);
        backend.submitUpload({ImageStruct::keyImage(2, "a"), ImageStruct::keyImage(3, "b")});
        QTest::qWait(20);
        backend.step(OVDeviceStep::DiscardWaiting, 0, {});
        QTRY_COMPARE(failures.size(), 1);

        backend.submitUpload({ImageStruct::keyImage(5, "c")});
        fake.unplugged = true;
        fake.setGate(false);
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
        QCOMPARE(fake.writtenCount(), 4);

        // A stopped upload breaks off the record being written, drops what waits and sends nothing for
        // the stop; the next upload goes out whole.
        QStringList failures;
        connect(&backend, &OVDeviceBackend::uploadFailed, this, [&failures](const QString &why) { failures << why; });
        fake.setGate(true);
        backend.submitMedia({video, video});
        QTest::qWait(20);
        backend.step(OVDeviceStep::StopUpload, 0, {});
        fake.setGate(false);
        QTRY_VERIFY(!failures.isEmpty());
        QTest::qWait(50);
        // The report the writer was held on goes out, if it had taken the record yet; no more.
        QVERIFY2(fake.writtenCount() == 4 || fake.writtenCount() == 5, qPrintable(QString::number(fake.writtenCount())));
        progress.clear();
        backend.submitMedia({video});
        QTRY_COMPARE(progress, (QList<int>{1, 2, 3}));
    }

    void absentInterfaceIsNotOpened()
    {
        FakeDevice fake;
        HidDeviceBackend backend;
        QVERIFY(!backend.open({0x6603, 0x1014, "SN2", 0xFFA0, 1, 0, 1, 64}));
        QVERIFY(!backend.open({0x6603, 0x1014, "SN1", 0x8C, 1, 0, 1, 64}));
        QVERIFY(fake.openedPath.isEmpty());
    }
};

ORVANE_TEST_MAIN(TestHidDeviceBackend)
#include "tst_hiddevicebackend.moc"
