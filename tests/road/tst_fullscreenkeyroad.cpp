#include "devicedatasheet.h"
#include "mainroad.h"
#include "orvaneprocess.h"
#include "ovprofilemanager.h"
#include "picturemeans.h"
#include "recordtail.h"
#include "reportscript.h"
#include "screenregion.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "testtime.h"
#include "utilities.h"
#include "windowdriver.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTransform>

// The keys of the full-screen Pestow key-pad reach the device in the real program under an X server,
// the recording back end reading its key reports from a FIFO: a Text action dragged from the library
// onto a key is handed to the device as that key's picture, and the key held shows its press effect
// in the background pictures; over a background video the keys are handed over again, a held key's
// effect is drawn into the video frames, and the layer behind the keys on the screen follows the
// video. Screenshots stay in the build tree.

namespace {
const QString model = QStringLiteral("Pestow");
const QString serialNumber = QStringLiteral("PW2");
const QByteArray pictureWord("CRT\0\0BGPIC", 10);
constexpr int keyCode = 1;
// The press effect: a 64 x 64 magenta square, a colour the grey video never shows.
const QColor effectColour(255, 0, 255);

// The background pictures handed to the device, each its header's record followed by the picture's,
// turned back upright (the device takes them turned by 270 degrees).
QList<QImage> backgroundFrames(const QList<MainRoad::DeviceRecord> &records)
{
    QList<QImage> frames;
    for (int i = 0; i + 1 < records.size(); ++i) {
        if (!records.at(i).payload.startsWith(pictureWord))
            continue;
        const QImage frame = QImage::fromData(records.at(i + 1).payload);
        if (!frame.isNull())
            frames.append(frame.transformed(QTransform().rotate(90)));
    }
    return frames;
}

int keyPictures(const QList<MainRoad::DeviceRecord> &records, int location)
{
    return int(std::count_if(records.cbegin(), records.cend(), [location](const MainRoad::DeviceRecord &record) {
        return record.type == 5 && record.location == location && !QImage::fromData(record.payload).isNull();
    }));
}

bool showsEffect(const QImage &frame)
{
    return ScreenRegion::count(frame, frame.rect(), ScreenRegion::near(effectColour, 40)) > 32 * 32;
}
}

class TestFullScreenKeyRoad : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<OrvaneProcess> m_orvane;
    ReportScript m_script;
    ProfileData m_page;
    QString m_records;
    QString m_fifo;
    QRect m_main;
    int m_location = 0;

    void saveScreen(const QString &name) const
    {
        WindowDriver::screen().save(QStringLiteral(ROAD_SCREENSHOT_DIR "/fullscreenkey-%1.png").arg(name));
    }

    QJsonObject manifest() const
    {
        return QJsonDocument::fromJson(readFile(m_page.profilePath + "/manifest.json")).object();
    }

    bool writeManifest(const QJsonObject &object) const
    {
        QFile file(m_page.profilePath + "/manifest.json");
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
               && file.write(QJsonDocument(object).toJson()) > 0;
    }

    bool start()
    {
        QFile::remove(m_records);
        m_orvane = std::make_unique<OrvaneProcess>(TestEnvironment::instance().home());
        m_orvane->environment().insert("QT_QPA_PLATFORM", "xcb");
        MainRoad::useRecordingDevices(*m_orvane, "0x5548:0x1020:" + serialNumber, m_fifo, m_records,
                                      TestEnvironment::instance().home() + "/road.log");
        if (!m_orvane->start())
            return false;
        m_main = WindowDriver::waitForMainWindow(m_orvane->processId(), 1001);
        if (m_main.isEmpty() || !m_script.open(m_fifo))
            return false;
        return QTest::qWaitFor([&] { return readFile(m_records).contains("step " + serialNumber.toUtf8() + " STP 0"); },
                               testTime(20000));
    }

    QList<MainRoad::DeviceRecord> records() const { return MainRoad::deviceRecords(m_records, serialNumber); }

    // The key held for a second and a half: most background pictures the device gets meanwhile show
    // its effect; the last one is kept under the name.
    void holdKeyAndSeeEffect(const QString &name)
    {
        RecordTail tail(m_records, serialNumber);
        tail.skipToEnd();
        QVERIFY(m_script.report(keyCode, 1));
        QTest::qWait(1500);
        tail.read();
        QVERIFY(m_script.report(keyCode, 0));
        const QList<QImage> held = backgroundFrames(tail.records);
        QVERIFY2(held.size() > 10, qPrintable(QString::number(held.size())));
        held.last().save(QStringLiteral(ROAD_SCREENSHOT_DIR "/fullscreenkey-%1.png").arg(name));
        const int withEffect = int(std::count_if(held.cbegin(), held.cend(), showsEffect));
        QVERIFY2(withEffect * 2 > held.size(), qPrintable(QString("%1 of %2").arg(withEffect).arg(held.size())));
    }

private slots:
    void initTestCase()
    {
        const QString missing = WindowDriver::missingTool({"xdotool", "ffmpeg"});
        if (!missing.isEmpty())
            QFAIL(qPrintable(missing));
        const QString home = TestEnvironment::instance().home();
        m_page = MainRoad::makeCurrentDevice(model, serialNumber);
        QVERIFY(!m_page.isEmpty());
        // Calibrated before: no first-connection calibration dialog over the view.
        Utilities::setFirstConnection(model, serialNumber, false);
        m_location = DeviceDatasheet::mapToSoftwareLocation(model, keyCode);
        m_records = home + "/records.txt";
        m_fifo = home + "/reports.fifo";
        QVERIFY(m_script.create(m_fifo));
        // The effect the motion-effect library records for every key of the page.
        QVERIFY(QDir().mkpath(m_page.profilePath + "/Images"));
        QVERIFY(runTool("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "color=c=0xff00ff:size=64x64:rate=10",
                                   "-frames:v", "4", m_page.profilePath + "/Images/spark.gif"}));
        QJsonObject page = manifest();
        page.insert("useAllKey", true);
        page.insert("allMotionEffects", "spark.gif");
        page.insert("motionGraphModeRandom", 0);
        page.insert("motionGraphModeAllorKey", 0);
        QVERIFY(writeManifest(page));
        QVERIFY2(start(), qPrintable(m_orvane->logText()));
    }

    void cleanupTestCase()
    {
        if (m_orvane) {
            QFile log(QStringLiteral(ROAD_SCREENSHOT_DIR "/fullscreenkey-log.txt"));
            if (log.open(QIODevice::WriteOnly))
                log.write(m_orvane->logText().toUtf8());
            QCOMPARE(m_orvane->stop(), 0);
        }
    }

    // A Text action dragged onto a key over the still background: the device is handed its picture.
    void droppedTextKeyReachesTheDevice()
    {
        QTest::qWait(testTime(1500));
        const int before = keyPictures(records(), m_location);
        const QRect column = WindowDriver::libraryColumn(m_main);
        QPoint row;
        QVERIFY(WindowDriver::searchLibrary(column, "Text"));
        QTest::qWait(testTime(300));
        saveScreen("library");
        QVERIFY(QTest::qWaitFor([&] { return !(row = WindowDriver::firstLibraryRow(column)).isNull(); }, testTime(5000)));
        QVERIFY(WindowDriver::drag(row, WindowDriver::layerKeyCentre(m_main, model, m_location)));
        const QString coordinates = MainRoad::coordinatesOf(m_location);
        QVERIFY2(QTest::qWaitFor([&] {
                     return manifest().value("Actions").toObject().value(coordinates).toObject().value("UUID")
                            == QLatin1String("com.verrow.orvane.system.text");
                 }, testTime(10000)),
                 qPrintable(QJsonDocument(manifest()).toJson()));
        QTest::qWait(testTime(700));
        saveScreen("text-key");
        QVERIFY2(QTest::qWaitFor([&] { return keyPictures(records(), m_location) > before; }, testTime(10000)),
                 qPrintable(m_orvane->logText().right(3000)));
        holdKeyAndSeeEffect("held-over-still");
    }

    // Over a background video the key's picture is handed over again, a held key's effect is in the
    // frames while it is held, and the layer on the screen shows the video moving.
    void keysOverAVideo()
    {
        QCOMPARE(m_orvane->stop(), 0);
        const QString images = m_page.profilePath + "/Images";
        QVERIFY(QDir().mkpath(images));
        QVERIFY(runTool("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i",
                                   "color=c=gray:size=854x480:rate=25,geq=lum='128+90*sin(2*PI*T/2)':cb=128:cr=128",
                                   "-t", "8", "-pix_fmt", "yuv420p", images + "/video.mp4"}));
        // What the background editor records for a video over the whole screen.
        QJsonObject page = manifest();
        page.insert("FullPixMap_VEDIO_DEV", "video.mp4");
        const QList<std::pair<QString, int>> layout{{"VEDIO_devpos_x_Full", 0},     {"VEDIO_devpos_y_Full", 0},
                                                    {"VEDIO_scale_w_Full", 854},    {"VEDIO_scale_h_Full", 480},
                                                    {"VEDIO_clipping_x_Full", 0},   {"VEDIO_clipping_y_Full", 0},
                                                    {"VEDIO_clipping_w_Full", 854}, {"VEDIO_clipping_h_Full", 480},
                                                    {"Full_leftValue_VEDIO_DEV", 0}, {"Full_rightValue_VEDIO_DEV", 100}};
        for (const auto &[key, value] : layout)
            page.insert(key, value);
        QVERIFY(writeManifest(page));
        QVERIFY2(start(), qPrintable(m_orvane->logText()));

        QVERIFY2(QTest::qWaitFor([&] { return backgroundFrames(records()).size() > 40; }, testTime(20000)),
                 qPrintable(m_orvane->logText().right(3000)));
        QVERIFY2(keyPictures(records(), m_location) > 0, qPrintable(m_orvane->logText().right(3000)));
        const QList<QImage> atRest = backgroundFrames(records());
        QVERIFY(std::none_of(atRest.cbegin(), atRest.cend(), showsEffect));

        // The layer follows the video: its strip between the first two rows of keys changes within a
        // period of the video's brightness.
        const QRect layer = WindowDriver::layerRect(m_main);
        const QRect gap(layer.left() + 24, layer.top() + 86, layer.width() - 48, 8);
        const int first = meanColour(WindowDriver::screen(), gap).value();
        saveScreen("video-1");
        bool moved = false;
        for (int look = 0; look < 10 && !moved; ++look) {
            QTest::qWait(250);
            moved = qAbs(meanColour(WindowDriver::screen(), gap).value() - first) > 30;
        }
        saveScreen("video-2");
        QVERIFY2(moved, "the layer behind the keys shows one frozen frame of the video");

        holdKeyAndSeeEffect("held-over-video");
    }

    // Without a press effect on the page a key held and released over the video leaves the frames
    // as they are, and nothing tries to open an effect file of no name at each frame.
    void keyWithoutEffectOverAVideo()
    {
        QCOMPARE(m_orvane->stop(), 0);
        QJsonObject page = manifest();
        page.insert("useAllKey", false);
        page.insert("allMotionEffects", QString());
        QVERIFY(writeManifest(page));
        QVERIFY2(start(), qPrintable(m_orvane->logText()));
        QVERIFY2(QTest::qWaitFor([&] { return backgroundFrames(records()).size() > 20; }, testTime(20000)),
                 qPrintable(m_orvane->logText().right(3000)));
        QVERIFY(m_script.report(keyCode, 1));
        QTest::qWait(500);
        QVERIFY(m_script.report(keyCode, 0));
        RecordTail tail(m_records, serialNumber);
        tail.skipToEnd();
        QVERIFY(QTest::qWaitFor([&] {
            tail.read();
            return backgroundFrames(tail.records).size() > 20;
        }, testTime(10000)));
        const QList<QImage> after = backgroundFrames(tail.records);
        QVERIFY(std::none_of(after.cbegin(), after.cend(), showsEffect));
        const QString log = m_orvane->logText();
        QVERIFY2(!log.contains("No file name specified"), qPrintable(log.right(3000)));
    }
};

ORVANE_TEST_MAIN(TestFullScreenKeyRoad)
#include "tst_fullscreenkeyroad.moc"
