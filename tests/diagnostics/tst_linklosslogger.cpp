/*
 * Feeds disconnect records to the process-wide logger and reads the log file back. The second case
 * counts on the lines and the one record left by the first, so the order of the cases matters.
 */
#include "linklosslogger.h"
#include "ovdevice.h"
#include "recordingdevicebackend.h"
#include "testenvironment.h"
#include "testfiles.h"

namespace {
QString logPath()
{
    return TestEnvironment::instance().appData() + LinkLossLogger::LOG_RELATIVE_PATH;
}

QStringList logLines()
{
    return QString::fromUtf8(readFile(logPath())).split('\n', Qt::SkipEmptyParts);
}
}

// The logger is one per process: the cases run in order on the same file.
class TestLinkLossLogger : public QObject
{
    Q_OBJECT

private:
    OVDevice device{std::make_unique<RecordingDeviceBackend>()};

private slots:
    void initTestCase()
    {
        // The UUID and serial number set here appear in every full record. The "%1" in the serial
        // number must reach the file unchanged.
        device.setCurrentDeviceUUID("VizezoV3");
        QVERIFY(device.open(0x6603, 0x1014, "SN%1", false));
    }

    // Of 10000 old lines the newest 5000 stay, numbers 5000 to 9999, and the new record makes
    // 5001. A null device adds no line.
    void fullFileIsCutToItsNewestLines()
    {
        QDir().mkpath(QFileInfo(logPath()).absolutePath());
        QByteArray old;
        for (int i = 0; i < 10000; ++i)
            old += "old " + QByteArray::number(i) + '\n';
        writeFile(logPath(), old);
        LinkLossLogger::instance()->logUnexpectedDisconnect(&device, "read failed %1");
        const QStringList lines = logLines();
        QCOMPARE(lines.size(), 5001);
        QCOMPARE(lines.first(), QString("old 5000"));
        QVERIFY(lines.last().endsWith("] [UNEXPECTED] uuid: VizezoV3 serialNumber: SN%1 error: read failed %1"));
        LinkLossLogger::instance()->logUnexpectedDisconnect(nullptr, "nothing");
        QCOMPARE(logLines().size(), 5001);
    }

    // The record of the first case and these 99 make 100, which are all written in full. The next
    // two calls each leave a short line instead, giving 5001 + 99 + 2 lines.
    void recordsBeyondTheRateAreReplacedByOneLineEach()
    {
        for (int i = 0; i < 99; ++i)
            LinkLossLogger::instance()->logNormalDisconnect(&device);
        QVERIFY(logLines().last().endsWith("] [NORMAL] uuid: VizezoV3 serialNumber: SN%1"));
        LinkLossLogger::instance()->logNormalDisconnect(&device);
        LinkLossLogger::instance()->logNormalDisconnect(&device);
        const QStringList lines = logLines();
        QCOMPARE(lines.size(), 5001 + 99 + 2);
        QVERIFY(lines.last().endsWith("] [RATE_LIMITED]"));
        QVERIFY(lines[lines.size() - 2].endsWith("] [RATE_LIMITED]"));
    }
};

ORVANE_TEST_MAIN(TestLinkLossLogger)
#include "tst_linklosslogger.moc"
