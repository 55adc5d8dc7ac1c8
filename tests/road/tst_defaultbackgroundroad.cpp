#include "mainroad.h"
#include "orvaneprocess.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "utilities.h"

#include <QDir>
#include <QProcess>
#include <QSettings>

// The real program with a recording "YabbetPro" and the model's default background video (made with
// ffmpeg) in the default-profile folder: a first device, whose settings group is empty, has it
// recorded and played once connected; a device whose group holds any key gets none.

namespace {
const QString model = QStringLiteral("YabbetPro");
const QByteArray pictureWord("CRT\0\0BGPIC", 10);

// The video frames the device of the serial number was handed: JPEG headers (23 bytes) of area 0.
int pictures(const QString &records, const QString &serial)
{
    int found = 0;
    const QByteArray prefix = "record " + serial.toUtf8() + " 15 ";
    for (const QByteArray &line : readFile(records).split('\n')) {
        if (!line.startsWith(prefix))
            continue;
        const QByteArray payload = QByteArray::fromBase64(line.mid(line.lastIndexOf(' ') + 1));
        if (payload.startsWith(pictureWord) && payload.size() == 23 && payload.at(22) == 0)
            ++found;
    }
    return found;
}
}

class TestDefaultBackgroundRoad : public QObject
{
    Q_OBJECT

    QString m_defaults;

    // Runs the program until the device has been handed the given number of pictures (or the time is
    // up), then stops it; the pictures it was handed.
    int run(const QString &serial, int wanted, int timeoutMs)
    {
        const QString home = TestEnvironment::instance().home();
        const QString records = home + "/records-" + serial + ".txt";
        OrvaneProcess orvane(home);
        orvane.environment().insert("ORVANE_DEFAULT_PROFILES", m_defaults);
        orvane.environment().insert("ORVANE_DEVICE_BACKEND",
                                    QString("recording:0x5548:0x1008:%1,everymodel,out=%2").arg(serial, records));
        if (!orvane.start())
            return -1;
        QTest::qWaitFor([&] { return pictures(records, serial) >= wanted; }, timeoutMs);
        const int handed = pictures(records, serial);
        orvane.stop();
        return handed;
    }

private slots:
    void initTestCase()
    {
        m_defaults = TestEnvironment::instance().home() + "/defaults";
        QVERIFY(QDir().mkpath(m_defaults + "/" + model));
        QProcess ffmpeg;
        ffmpeg.start("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc2=size=320x192:rate=24", "-t", "2",
                                "-c:v", "mpeg4", m_defaults + "/" + model + "/default.mp4"});
        QVERIFY(ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0);
    }

    void firstDeviceGetsTheDefaultVideo()
    {
        QVERIFY(run("SN-FIRST", 10, 30000) >= 10);
        QSettings settings(Utilities::getOrvaneConfigFilePath(), QSettings::IniFormat);
        const QString video = settings.value(model + "SN-FIRST/FullPixMap_VEDIO_DEV").toString();
        QCOMPARE(video, Utilities::getOrvaneImagesPath() + "/default.mp4_VEDIO_FULL_DEV.mp4");
        QVERIFY(QFile::exists(video));
    }

    void deviceWithARecordGetsNone()
    {
        {
            QSettings settings(Utilities::getOrvaneConfigFilePath(), QSettings::IniFormat);
            settings.setValue(model + "SN-KEPT/VEDIO_devpos_x_Top", 0);
        }
        QCOMPARE(run("SN-KEPT", 1, 8000), 0);
        QSettings settings(Utilities::getOrvaneConfigFilePath(), QSettings::IniFormat);
        QVERIFY(!settings.contains(model + "SN-KEPT/FullPixMap_VEDIO_DEV"));
    }
};

ORVANE_TEST_MAIN(TestDefaultBackgroundRoad)
#include "tst_defaultbackgroundroad.moc"
