#include "ovdevice.h"
#include "recordingscriptreader.h"
#include "recordingsession.h"
#include "testenvironment.h"
#include "testtime.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <cerrno>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

// The recording back end's script as a FIFO, written by one writer after another as the docs' walks
// and the tests write it: each writer is read, and between them the reading thread sleeps.
class TestRecordingFifo : public QObject
{
    Q_OBJECT

private:
    QString m_fifo;

    // Writes the lines as one writer that opens the FIFO, writes and closes it.
    bool writeAsOneWriter(const QByteArray &lines)
    {
        int fd = -1;
        // The back end reads the FIFO once a device is open; till then nobody reads (ENXIO).
        (void)QTest::qWaitFor(
            [&] {
                fd = ::open(QFile::encodeName(m_fifo).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                return fd >= 0 || errno != ENXIO;
            },
            testTime(5000));
        if (fd < 0)
            return false;
        const bool written = ::write(fd, lines.constData(), size_t(lines.size())) == lines.size();
        ::close(fd);
        return written;
    }

    // The system's count of the times the thread of that name was woken: its voluntary and forced
    // context switches; -1 when no thread of the process has the name.
    static qint64 wakeUps(const char *threadName)
    {
        const QString tasks = QStringLiteral("/proc/self/task");
        for (const QString &task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile name(tasks + '/' + task + "/comm");
            if (!name.open(QIODevice::ReadOnly) || name.readAll().trimmed() != threadName)
                continue;
            QFile status(tasks + '/' + task + "/status");
            if (!status.open(QIODevice::ReadOnly))
                return -1;
            qint64 switches = 0;
            for (const QByteArray &line : status.readAll().split('\n')) {
                if (line.startsWith("voluntary_ctxt_switches:") || line.startsWith("nonvoluntary_ctxt_switches:"))
                    switches += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
            }
            return switches;
        }
        return -1;
    }

private slots:
    void initTestCase()
    {
        m_fifo = TestEnvironment::instance().home() + "/reports";
        QCOMPARE(::mkfifo(QFile::encodeName(m_fifo).constData(), 0600), 0);
        qputenv("ORVANE_DEVICE_BACKEND", QString("recording:6603:1022:RF-1,script=%1").arg(m_fifo).toUtf8());
        QVERIFY(RecordingSession::instance());
    }

    // A writer that has closed leaves the FIFO to the next: both are read, in order, and while
    // nobody writes, the thread that reads is not woken.
    void everyWriterIsReadAndTheReaderSleepsBetween()
    {
        OVDevice device(nullptr);
        QVERIFY(device.open(0x6603, 0x1022, "RF-1", 0xFFA0, 1, 0, 1));
        QSignalSpy keyEvents(&device, &OVDevice::sigHandleKeyEvents);

        QVERIFY(writeAsOneWriter("5 1\n5 0\n"));
        QTRY_COMPARE(keyEvents.size(), 2);
        QCOMPARE(keyEvents.at(0).at(0).toInt(), 5);

        // At rest: the reading thread waits for the next writer without being woken. A second is
        // a hundred wake-ups for a reader that looks again every 10 ms.
        const qint64 before = wakeUps(RecordingScriptReader::threadName);
        QVERIFY2(before >= 0, "no thread of its own reads the script");
        QTest::qWait(1000);
        const qint64 woken = wakeUps(RecordingScriptReader::threadName) - before;
        QVERIFY2(woken <= 2, qPrintable(QString("the reading thread was woken %1 times in a second at rest").arg(woken)));

        QVERIFY(writeAsOneWriter("6 1\n"));
        QTRY_COMPARE(keyEvents.size(), 3);
        QCOMPARE(keyEvents.at(2).at(0).toInt(), 6);
        QCOMPARE(keyEvents.at(2).at(1).toInt(), 1);
    }

    // Lines written while no device is open wait for one, as they waited in the FIFO when it was read
    // only while a device was open.
    void linesWaitForAnOpenDevice()
    {
        QVERIFY(writeAsOneWriter("7 1\n"));
        // Read from the FIFO by the reading thread, which keeps reading, before a device opens again.
        const int peek = ::open(QFile::encodeName(m_fifo).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        QVERIFY(peek >= 0);
        int waiting = -1;
        (void)QTest::qWaitFor([&] { return ::ioctl(peek, FIONREAD, &waiting) == 0 && waiting == 0; }, testTime(2000));
        ::close(peek);
        QCoreApplication::processEvents();
        OVDevice device(nullptr);
        QSignalSpy keyEvents(&device, &OVDevice::sigHandleKeyEvents);
        QVERIFY(device.open(0x6603, 0x1022, "RF-1", 0xFFA0, 1, 0, 1));
        QTRY_COMPARE(keyEvents.size(), 1);
        QCOMPARE(keyEvents.first().at(0).toInt(), 7);
    }
};

ORVANE_TEST_MAIN(TestRecordingFifo)
#include "tst_recordingfifo.moc"
