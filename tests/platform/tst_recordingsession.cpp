/*
 * Drives OVDevice on the recording back end, which takes reports from a script file and writes
 * what devices are handed to a record file. initTestCase() creates the empty script and sets the
 * environment before it asks for the session; the tests then open devices by the ids and serials
 * named there. Reports go in through append() and come out as signals, while frames and commands
 * go through sendSingleData() to the records. Both files serve the whole run, so a test counts
 * signals on a device of its own or searches the records from the end.
 */
#include "ovdevice.h"
#include "processmemory.h"
#include "recordingsession.h"
#include "testenvironment.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>

#include <ctime>

// The recording back end of a whole run, driven by its script file as the end-to-end tests drive
// the program: key reports and read reports.
class TestRecordingSession : public QObject
{
    Q_OBJECT

private:
    QString m_script;
    QString m_records;

    // Fractions are cut off: 12 s and 345678999 ns give 12345678. As the cut is always downward,
    // an earlier time never comes out larger than a later one.
    static qint64 monotonicMicroseconds()
    {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        return qint64(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
    }

    // True only when the whole line and its newline were taken. The file closes on return, which
    // passes the buffered line on to whoever reads the script.
    bool append(const QByteArray &line)
    {
        QFile file(m_script);
        return file.open(QIODevice::Append) && file.write(line + '\n') == line.size() + 1;
    }

private slots:
    void initTestCase()
    {
        m_script = TestEnvironment::instance().home() + "/reports.txt";
        QFile file(m_script);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        m_records = TestEnvironment::instance().home() + "/records.txt";
        // RS-1 has a firmware text and RS-2 has none, so one run covers both cases.
        qputenv("ORVANE_DEVICE_BACKEND",
                QString("recording:6603:1022:RS-1:V3.0.1,6603:1023:RS-2,script=%1,upload=3:1;2:finished,stamped,out=%2")
                    .arg(m_script, m_records).toUtf8());
        QVERIFY(RecordingSession::instance());
    }

    void scriptedReports_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("read");
        QTest::addColumn<int>("keys");
        // Two hex digits make a byte: 43 52 54 53 is CRTS. The length 8 is given because the bytes
        // include zeros, at which a plain literal would end.
        QTest::newRow("read report") << QByteArray("read 435254530000720a") << QByteArray("CRTS\0\0\x72\x0a", 8) << 0;
        QTest::newRow("key report") << QByteArray("0x05 1") << QByteArray() << 1;
        QTest::newRow("read report, odd digits") << QByteArray("read 4352544") << QByteArray() << 0;
        QTest::newRow("read report, not hexadecimal") << QByteArray("read 43525x") << QByteArray() << 0;
        QTest::newRow("not a report") << QByteArray("read") << QByteArray() << 0;
    }
    void scriptedReports()
    {
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, read);
        QFETCH(int, keys);
        OVDevice device(nullptr);
        QVERIFY(device.open(0x6603, 0x1022, "RS-1", 0xFFA0, 1, 0, 1));
        device.setReportReadData(true);
        QSignalSpy reads(&device, &OVDevice::sigReadData);
        QSignalSpy keyEvents(&device, &OVDevice::sigHandleKeyEvents);
        QVERIFY(append(line));
        QVERIFY(append("0x7f 0")); // a key report after it shows the line was handled
        // The closing report counts too: 0x05 1 gives 1 + 1 = 2 key events, the other rows 0 + 1 =
        // 1. Lines of earlier rows are still in the script; delivered again, they would make the
        // count too high.
        QTRY_COMPARE(keyEvents.size(), keys + 1);
        QCOMPARE(reads.size(), read.isEmpty() ? 0 : 1);
        if (!read.isEmpty())
            QCOMPARE(reads.first().first().toByteArray(), read);
    }

    // Each device reports its own firmware text, and answers media uploads as the setting scripts.
    void firmwareAndUploadScriptFromTheSetting()
    {
        OVDevice scripted(nullptr);
        OVDevice plain(nullptr);
        QVERIFY(scripted.open(0x6603, 0x1022, "RS-1", 0xFFA0, 1, 0, 1));
        QVERIFY(plain.open(0x6603, 0x1023, "RS-2", 0xFFA0, 1, 0, 1));
        QCOMPARE(scripted.getFirmwareVersion(), QString("V3.0.1"));
        QCOMPARE(plain.getFirmwareVersion(), QString());
        // The spies are attached before the upload starts, so that no early signal is missed.
        QSignalSpy maximum(&scripted, &OVDevice::sigSetUploadProgressMaxSize);
        QSignalSpy progress(&scripted, &OVDevice::sigUpdateLogoUploadProgress);
        QSignalSpy finished(&scripted, &OVDevice::sigLogoUploaded);
        ImageStruct picture;
        picture.type = ImageStruct::StillPicture;
        QVERIFY(scripted.sendSingleData(picture, false));
        // wait() notices only a signal that comes after it is called, so the upload has to finish
        // from the event loop, not inside sendSingleData().
        QVERIFY(finished.wait(5000));
        QCOMPARE(maximum.size(), 1);
        QCOMPARE(maximum.first().first().toInt(), 3);
        // The script lists the steps 1 and 2; the third progress signal brings the maximum, 3.
        QCOMPARE(progress.size(), 3);
        QCOMPARE(progress.last().first().toInt(), 3);
    }

    // A device that is handed a background video's frames for a long while: they go to the record
    // file as they come, the memory stays where it was.
    void framesLeaveNoMemoryBehind()
    {
        OVDevice device(nullptr);
        QVERIFY(device.open(0x6603, 0x1023, "RS-2", 0xFFA0, 1, 0, 1));
        ImageStruct frame = ImageStruct::command(QByteArray(100 * 1024, 'F'));
        const auto handOver = [&](int frames) {
            for (int i = 0; i < frames; ++i) {
                // The value repeats after 256 frames, but neighbouring frames still differ.
                frame.payload[0] = char(i); // a frame of its own, as a decoder gives
                QVERIFY(device.sendSingleData(frame, false));
                if (i % 50 == 0)
                    QCoreApplication::processEvents();
            }
            QTRY_VERIFY(QFileInfo(m_records).size() > 0);
            QCoreApplication::processEvents();
        };
        // The first 50 frames let one-time allocations happen before the baseline is taken.
        handOver(50);
        const qint64 before = ProcessMemory::residentBytes();
        handOver(400); // 40 MB, about 30 s of frames
        const qint64 grown = ProcessMemory::residentBytes() - before;
        // 400 frames of 100 KiB are 40000 KiB against a limit of 10240 KiB, so without the slack
        // even a third of them kept in memory would fail.
        QVERIFY2(grown < 10 * 1024 * 1024 + ProcessMemory::sanitizerSlackBytes(),
                 qPrintable(QString("%1 KiB more").arg(grown / 1024)));
    }

    // Stamped: each record follows the time it was handed over, on the monotonic clock.
    void recordsAreStamped()
    {
        OVDevice device(nullptr);
        QVERIFY(device.open(0x6603, 0x1023, "RS-2", 0xFFA0, 1, 0, 1));
        // The bytes 41 42 are QUI= in base64, which is what the search below looks for.
        ImageStruct record = ImageStruct::command("AB");
        const qint64 before = monotonicMicroseconds();
        QVERIFY(device.sendSingleData(record, false));
        const qint64 after = monotonicMicroseconds();
        // Read without waiting, so the record has to be in the file by the time sendSingleData()
        // returns.
        QFile file(m_records);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        // Going backwards finds the newest match. The space before QUI= makes it the whole last
        // field, not the tail of a longer payload.
        qsizetype line = lines.size() - 1;
        while (line >= 0 && !(lines.at(line).startsWith("record RS-2 ") && lines.at(line).endsWith(" QUI=")))
            --line;
        // -1 means that no record matched, and 0 would leave no line before it to hold the stamp.
        QVERIFY(line >= 1);
        const QList<QByteArray> stamp = lines.at(line - 1).split(' ');
        QCOMPARE(stamp.size(), 3);
        QCOMPARE(stamp.at(0), QByteArray("time"));
        QCOMPARE(stamp.at(1), QByteArray("RS-2"));
        QVERIFY(stamp.at(2).toLongLong() >= before);
        QVERIFY(stamp.at(2).toLongLong() <= after);
    }
};

ORVANE_TEST_MAIN(TestRecordingSession)
#include "tst_recordingsession.moc"
