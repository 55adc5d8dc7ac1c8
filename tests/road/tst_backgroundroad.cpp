#include "configfile.h"
#include "devicedatasheet.h"
#include "mainroad.h"
#include "orvaneprocess.h"
#include "ovprofilemanager.h"
#include "reportscript.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "testtime.h"
#include "utilities.h"
#include "windowdriver.h"
#include "windowmanager.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>

// The full-screen Pestow key-pad in the real program under an X server, the recording back end
// reading its key reports from a FIFO: the view shows the keys on the background layer, a key's menu
// opens the motion-effect library whose choice lands in the page's manifest, and a held key makes the
// device get background pictures with its press effect until it is released. Screenshots stay in the
// build tree.

namespace {
const QString model = QStringLiteral("Pestow");
const QString serialNumber = QStringLiteral("PW1");
const QByteArray pictureWord("CRT\0\0BGPIC", 10);
constexpr int keyCode = 1;

// The background pictures the device was handed so far.
int backgroundPictures(const QString &records)
{
    int count = 0;
    for (const MainRoad::DeviceRecord &record : MainRoad::deviceRecords(records, serialNumber))
        count += record.payload.startsWith(pictureWord) ? 1 : 0;
    return count;
}
}

class TestBackgroundRoad : public QObject
{
    Q_OBJECT

private:
    WindowManager m_windowManager;
    std::unique_ptr<OrvaneProcess> m_orvane;
    ReportScript m_script;
    ProfileData m_page;
    QString m_records;
    QRect m_main;

    void saveScreen(const QString &name) const
    {
        WindowDriver::screen().save(QStringLiteral(ROAD_SCREENSHOT_DIR "/background-%1.png").arg(name));
    }

    QJsonObject manifest() const
    {
        QFile file(m_page.profilePath + "/manifest.json");
        return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
    }

private slots:
    void initTestCase()
    {
        const QString missing = WindowDriver::missingTool({"xdotool", "openbox", "xprop", "ffmpeg"});
        if (!missing.isEmpty())
            QFAIL(qPrintable(missing));
        QVERIFY(m_windowManager.start());
        const QString home = TestEnvironment::instance().home();
        const QString appData = TestEnvironment::instance().appData();
        QVERIFY(MainRoad::installPlugin(appData));
        // One press effect of the user's own in the library.
        const QString effects = appData + "/motionGraphLib/motionGraphLib";
        QVERIFY(QDir().mkpath(effects));
        QVERIFY(runTool("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc2=size=64x64:rate=10", "-frames:v",
                                   "4", effects + "/spark.gif"}));

        OVProfileManager *store = OVProfileManager::instance();
        m_page = store->createProfile(model, serialNumber);
        QVERIFY(!m_page.isEmpty());
        const int location = DeviceDatasheet::mapToSoftwareLocation(model, keyCode);
        const QPoint place = Utilities::getCoordinatesByLocation(model, location);
        QVERIFY(!MainRoad::placeImage(m_page, QString("%1,%2").arg(place.x()).arg(place.y()), MainRoad::actionUUID,
                                      MainRoad::savePicture(m_page, QColor(40, 160, 200)))
                     .isEmpty());
        Utilities::saveDeviceConfig(model, m_page.profileName, m_page.profilePath, serialNumber, QString());
        // Calibrated before: no first-connection calibration dialog over the view.
        Utilities::setFirstConnection(model, serialNumber, false);
        QVERIFY(store->flushManifests());
        ConfigFile::setValue("OrvaneCurrentDevice/Device", model);
        ConfigFile::setValue("OrvaneCurrentDevice/" + model + "/SerialNumber", serialNumber);

        m_records = home + "/records.txt";
        const QString fifo = home + "/reports.fifo";
        QVERIFY(m_script.create(fifo));
        m_orvane = std::make_unique<OrvaneProcess>(home);
        m_orvane->environment().insert("QT_QPA_PLATFORM", "xcb");
        MainRoad::useRecordingDevices(*m_orvane, "0x5548:0x1020:" + serialNumber, fifo, m_records, home + "/road.log");
        QVERIFY(m_orvane->start());
        QVERIFY2(!(m_main = WindowDriver::waitForMainWindow(m_orvane->processId(), 1001)).isEmpty(),
                 qPrintable(m_orvane->logText()));
        QVERIFY2(m_script.open(fifo), qPrintable(m_orvane->logText()));
        // The device is connected a second after the window shows, and then gets the whole display.
        QVERIFY2(QTest::qWaitFor([&] { return readFile(m_records).contains("step " + serialNumber.toUtf8() + " STP 0"); },
                                 testTime(20000)),
                 qPrintable(m_orvane->logText()));
    }

    void cleanupTestCase()
    {
        // The run's log stays beside the screenshots.
        if (m_orvane) {
            QFile log(QStringLiteral(ROAD_SCREENSHOT_DIR "/background-log.txt"));
            if (log.open(QIODevice::WriteOnly))
                log.write(m_orvane->logText().toUtf8());
        }
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
        m_windowManager.stop();
    }

    void keyMenuPicksAMotionEffect()
    {
        QTest::qWait(testTime(500));
        saveScreen("pestow");
        const QPoint key = WindowDriver::layerKeyCentre(m_main, model, DeviceDatasheet::mapToSoftwareLocation(model, keyCode));
        QVERIFY(WindowDriver::xdotool({"mousemove", QString::number(key.x()), QString::number(key.y()), "click", "3"}));
        QTest::qWait(testTime(700));
        saveScreen("key-menu");
        // The menu ends with the motion-effect library and its reset.
        QVERIFY(WindowDriver::xdotool({"key", "Up", "Up", "Return"}));
        QString library;
        QVERIFY2(QTest::qWaitFor([&] {
                     return !(library = WindowDriver::namedWindow(m_orvane->processId(), "^Motion Effects Library$")).isEmpty();
                 }, testTime(5000)),
                 "the motion-effect library did not open");
        QCOMPARE(WindowDriver::geometry(library).size(), QSize(640, 400));
        // The key-effect section opened, its thumbnail chosen, random play and all keys, Apply.
        QVERIFY(WindowDriver::clickIn(library, QPoint(320, 30)));
        QTest::qWait(testTime(300));
        QVERIFY(WindowDriver::clickIn(library, QPoint(320, 110)));
        QTest::qWait(testTime(300));
        QVERIFY(WindowDriver::clickIn(library, QPoint(434, 380)));
        QTest::qWait(testTime(300));
        QVERIFY(WindowDriver::xdotool({"key", "Down", "Return"}));
        QTest::qWait(testTime(300));
        // From the play-setting box, the box before it in the focus chain is "use for all keys".
        QVERIFY(WindowDriver::xdotool({"key", "shift+Tab", "space"}));
        QTest::qWait(testTime(300));
        saveScreen("motion-library");
        QVERIFY(WindowDriver::clickIn(library, QPoint(580, 380)));
        QVERIFY2(QTest::qWaitFor([&] { return manifest().value("useAllKey").toBool(); }, testTime(5000)),
                 qPrintable(QJsonDocument(manifest()).toJson()));
        QCOMPARE(manifest().value("motionGraphModeRandom").toInt(), 1);
        const QString effect = manifest().value("allMotionEffects").toString();
        QVERIFY(effect.endsWith(".gif"));
        QVERIFY(QFile::exists(m_page.profilePath + "/Images/" + effect));
        QVERIFY(WindowDriver::namedWindow(m_orvane->processId(), "^Motion Effects Library$").isEmpty());
    }

    // A held key makes the sender draw its effect: about 32 pictures a second until the release, a
    // few more after it, then none.
    void heldKeySendsPictures()
    {
        QVERIFY(QTest::qWaitFor([&] {
            const int before = backgroundPictures(m_records);
            QTest::qWait(testTime(1500));
            return backgroundPictures(m_records) == before;
        }, testTime(15000)));
        const int rest = backgroundPictures(m_records);
        QElapsedTimer held;
        QVERIFY(m_script.report(keyCode, 1));
        held.start();
        QTest::qWait(2000);
        QVERIFY(m_script.report(keyCode, 0));
        const qint64 heldMs = held.elapsed();
        const int duringPress = backgroundPictures(m_records) - rest;
        const double perSecond = duringPress * 1000.0 / heldMs;
        QVERIFY2(perSecond > 12 && perSecond < 34, qPrintable(QString::number(perSecond)));
        QVERIFY(QTest::qWaitFor([&] {
            const int before = backgroundPictures(m_records);
            QTest::qWait(testTime(1500));
            return backgroundPictures(m_records) == before;
        }, testTime(15000)));
        // After the release: the sender's 24 effect passes, and pictures of the press still on their
        // way when they were counted (8 in the sender's queue, more in the device's writer on a busy
        // machine).
        const int after = backgroundPictures(m_records) - rest - duringPress;
        QVERIFY2(after >= 10 && after <= 40, qPrintable(QString::number(after)));
    }

    // The Teskar keeps its keys on the layer too: the program started again for one.
    void teskarViewShowsTheLayer()
    {
        QCOMPARE(m_orvane->stop(), 0);
        const QString teskar = QStringLiteral("Teskar");
        const QString serial = QStringLiteral("TK1");
        ConfigFile::setValue("OrvaneCurrentDevice/Device", teskar);
        ConfigFile::setValue("OrvaneCurrentDevice/" + teskar + "/SerialNumber", serial);
        Utilities::setFirstConnection(teskar, serial, false);
        const QString records = TestEnvironment::instance().home() + "/teskar-records.txt";
        m_orvane = std::make_unique<OrvaneProcess>(TestEnvironment::instance().home());
        m_orvane->environment().insert("QT_QPA_PLATFORM", "xcb");
        m_orvane->environment().insert("ORVANE_DEVICE_BACKEND",
                                       QString("recording:0x5548:0x1028:%1,everymodel,out=%2").arg(serial, records));
        QVERIFY(m_orvane->start());
        QVERIFY2(!WindowDriver::waitForMainWindow(m_orvane->processId(), 1001).isEmpty(),
                 qPrintable(m_orvane->logText()));
        QVERIFY2(QTest::qWaitFor([&] { return readFile(records).contains("step " + serial.toUtf8() + " STP 0"); },
                                 testTime(20000)),
                 qPrintable(m_orvane->logText()));
        QTest::qWait(testTime(500));
        saveScreen("teskar");
    }
};

ORVANE_TEST_MAIN(TestBackgroundRoad)
#include "tst_backgroundroad.moc"
