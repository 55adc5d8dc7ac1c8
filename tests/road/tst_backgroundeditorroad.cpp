#include "configfile.h"
#include "devicedatasheet.h"
#include "mainroad.h"
#include "orvaneprocess.h"
#include "ovprofilemanager.h"
#include "reportscript.h"
#include "screenregion.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "testtime.h"
#include "utilities.h"
#include "windowdriver.h"
#include "windowmanager.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QtEndian>

#include <algorithm>

// The device background editor in the real program under an X server, on a recording YabbetPro: a
// key's menu holds the background section, its local-file entry opens the editor, a 1920 x 1080
// picture loaded through the file dialog shows fitted to the key area, and Apply in the knob area
// hands the device the cut picture; Apply with nothing loaded hands it nothing. Screenshots stay in
// the build tree.

namespace {
const QString model = QStringLiteral("YabbetPro");
const QString serialNumber = QStringLiteral("YP1");
const QByteArray pictureWord("CRT\0\0BGPIC", 10);
const QByteArray clearWord("CRT\0\0BGCLE", 10);
constexpr int keyCode = 1;
const QColor pictureColour(200, 40, 160);
// The bottom row of the 800 x 640 editor: the local-image button, the area box and Apply.
const QPoint localImageButton(46, 618);
const QPoint areaBox(661, 618);
const QPoint applyButton(754, 618);

struct BackgroundHeader
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int area = 0;
};

QList<BackgroundHeader> backgroundHeaders(const QString &records)
{
    QList<BackgroundHeader> headers;
    for (const MainRoad::DeviceRecord &record : MainRoad::deviceRecords(records, serialNumber)) {
        const QByteArray &p = record.payload;
        if (!p.startsWith(pictureWord) || p.size() < 23)
            continue;
        const auto at = [&p](int offset) { return int(qFromBigEndian<quint16>(p.constData() + offset)); };
        headers << BackgroundHeader{at(14), at(16), at(18), at(20), int(quint8(p.at(22)))};
    }
    return headers;
}

int clears(const QString &records)
{
    int count = 0;
    for (const MainRoad::DeviceRecord &record : MainRoad::deviceRecords(records, serialNumber))
        count += record.payload.startsWith(clearWord) ? 1 : 0;
    return count;
}
}

class TestBackgroundEditorRoad : public QObject
{
    Q_OBJECT

private:
    WindowManager m_windowManager;
    std::unique_ptr<OrvaneProcess> m_orvane;
    ReportScript m_script;
    ProfileData m_page;
    QString m_records;
    QString m_picture;
    QRect m_main;

    void saveScreen(const QString &name) const
    {
        WindowDriver::screen().save(QStringLiteral(ROAD_SCREENSHOT_DIR "/background-editor-%1.png").arg(name));
    }

    // The key's menu, and in it the entry the number of Down presses reaches (the copy and paste
    // entries of an empty key are greyed and skipped).
    bool chooseKeyMenuEntry(int downs)
    {
        const QPoint key = WindowDriver::keyCentre(m_main, model, DeviceDatasheet::mapToSoftwareLocation(model, keyCode));
        if (!WindowDriver::xdotool({"mousemove", QString::number(key.x()), QString::number(key.y()), "click", "3"}))
            return false;
        QTest::qWait(testTime(700));
        saveScreen("menu");
        QStringList keys{"key"};
        for (int i = 0; i < downs; ++i)
            keys << "Down";
        keys << "Return";
        return WindowDriver::xdotool(keys);
    }

    QString openEditor()
    {
        if (!chooseKeyMenuEntry(2))
            return QString();
        return WindowDriver::waitForNamedWindow(m_orvane->processId(), "^(背景选择|Background Selection)$", 10000);
    }

    // The editor opened from the key's menu with the file chosen in its dialog; empty on failure.
    QString openEditorWith(const QString &path)
    {
        const QString editor = openEditor();
        if (editor.isEmpty())
            return QString();
        QTest::qWait(testTime(500));
        if (!WindowDriver::clickIn(editor, localImageButton)
            || WindowDriver::waitForNamedWindow(m_orvane->processId(), "^(选择文件|Select file)$", 10000).isEmpty())
            return QString();
        QTest::qWait(testTime(500));
        if (!WindowDriver::xdotool({"type", "--delay", "20", path}) || !WindowDriver::xdotool({"key", "Return"}))
            return QString();
        if (!QTest::qWaitFor(
                [&] { return WindowDriver::namedWindow(m_orvane->processId(), "^(选择文件|Select file)$").isEmpty(); },
                testTime(5000)))
            return QString();
        QTest::qWait(testTime(700));
        return editor;
    }

    bool editorClosed()
    {
        return QTest::qWaitFor(
            [&] { return WindowDriver::namedWindow(m_orvane->processId(), "^(背景选择|Background Selection)$").isEmpty(); },
            testTime(30000));
    }

    QVariant recorded(const QString &key) const
    {
        QSettings settings(Utilities::getOrvaneConfigFilePath(), QSettings::IniFormat);
        return settings.value(model + serialNumber + "/" + key);
    }

private slots:
    void initTestCase()
    {
        const QString missing = WindowDriver::missingTool({"xdotool", "openbox", "xprop", "ffmpeg"});
        if (!missing.isEmpty())
            QFAIL(qPrintable(missing));
        QVERIFY(m_windowManager.start());
        const QString home = TestEnvironment::instance().home();
        QImage picture(1920, 1080, QImage::Format_RGB32);
        picture.fill(pictureColour);
        m_picture = home + "/wide.png";
        QVERIFY(picture.save(m_picture));

        OVProfileManager *store = OVProfileManager::instance();
        m_page = store->createProfile(model, serialNumber);
        QVERIFY(!m_page.isEmpty());
        Utilities::saveDeviceConfig(model, m_page.profileName, m_page.profilePath, serialNumber, QString());
        Utilities::setFirstConnection(model, serialNumber, false);
        QVERIFY(store->flushManifests());
        ConfigFile::setValue("OrvaneCurrentDevice/Device", model);
        ConfigFile::setValue("OrvaneCurrentDevice/" + model + "/SerialNumber", serialNumber);

        m_records = home + "/records.txt";
        const QString fifo = home + "/reports.fifo";
        QVERIFY(m_script.create(fifo));
        m_orvane = std::make_unique<OrvaneProcess>(home);
        m_orvane->environment().insert("QT_QPA_PLATFORM", "xcb");
        MainRoad::useRecordingDevices(*m_orvane, "0x5548:0x1008:" + serialNumber, fifo, m_records, home + "/road.log");
        QVERIFY(m_orvane->start());
        QVERIFY2(!(m_main = WindowDriver::waitForMainWindow(m_orvane->processId(), 1001)).isEmpty(),
                 qPrintable(m_orvane->logText()));
        QVERIFY2(m_script.open(fifo), qPrintable(m_orvane->logText()));
        QVERIFY2(QTest::qWaitFor([&] { return readFile(m_records).contains("step " + serialNumber.toUtf8() + " STP 0"); },
                                 testTime(20000)),
                 qPrintable(m_orvane->logText()));
    }

    void cleanupTestCase()
    {
        if (m_orvane) {
            QFile log(QStringLiteral(ROAD_SCREENSHOT_DIR "/background-editor-log.txt"));
            if (log.open(QIODevice::WriteOnly))
                log.write(m_orvane->logText().toUtf8());
            QCOMPARE(m_orvane->stop(), 0);
        }
        m_windowManager.stop();
    }

    // The local-file entry opens the editor; a picture chosen in its file dialog shows fitted to the
    // key area in its own shape (409 x 230 about the 400 x 144 frame: the excess a multiple of 17), and Apply in the knob
    // area sends the part under the 400 x 65 frame as 798 x 148 at (2, 2) to the lower area.
    void localFileInTheKnobArea()
    {
        QTest::qWait(testTime(500));
        const QString editor = openEditor();
        QVERIFY2(!editor.isEmpty(), qPrintable(m_orvane->logText().right(3000)));
        QCOMPARE(WindowDriver::geometry(editor).size(), QSize(800, 640));
        QTest::qWait(testTime(500));
        QVERIFY(WindowDriver::clickIn(editor, localImageButton));
        const QString dialog = WindowDriver::waitForNamedWindow(m_orvane->processId(), "^(选择文件|Select file)$", 10000);
        QVERIFY(!dialog.isEmpty());
        QTest::qWait(testTime(500));
        QVERIFY(WindowDriver::xdotool({"type", "--delay", "20", m_picture}));
        QVERIFY(WindowDriver::xdotool({"key", "Return"}));
        QVERIFY(QTest::qWaitFor([&] { return WindowDriver::namedWindow(m_orvane->processId(), "^(选择文件|Select file)$").isEmpty(); },
                                testTime(5000)));
        QTest::qWait(testTime(700));
        saveScreen("editor");
        // The picture outside the frame is darkened by black at alpha 120; its extent is the picture's.
        const QImage shown = WindowDriver::windowPicture(editor);
        const QColor dark(pictureColour.red() * 135 / 255, pictureColour.green() * 135 / 255,
                          pictureColour.blue() * 135 / 255);
        const QRect area = WindowDriver::colourArea(shown, dark.rgb());
        QVERIFY2(qAbs(area.width() - 409) <= 4 && qAbs(area.height() - 230) <= 4,
                 qPrintable(QString("%1 x %2").arg(area.width()).arg(area.height())));
        // The first key square of the frame shows the picture as it is.
        const QRect keySquare = ScreenRegion::around(QPoint(247, 286));
        QVERIFY2(ScreenRegion::shows(shown, keySquare, ScreenRegion::near(pictureColour, 2)),
                 qPrintable(ScreenRegion::describe(shown, keySquare)));

        // The knob area in the area box, then Apply.
        QVERIFY(WindowDriver::clickIn(editor, areaBox));
        QTest::qWait(testTime(500));
        QVERIFY(WindowDriver::xdotool({"key", "Down", "Return"}));
        QTest::qWait(testTime(500));
        saveScreen("knob-area");
        const int before = backgroundHeaders(m_records).size();
        QVERIFY(WindowDriver::clickIn(editor, applyButton));
        QList<BackgroundHeader> headers;
        QVERIFY2(QTest::qWaitFor([&] { return (headers = backgroundHeaders(m_records)).size() > before; }, testTime(10000)),
                 qPrintable(m_orvane->logText().right(3000)));
        const BackgroundHeader header = headers.last();
        QCOMPARE(QSize(header.width, header.height), QSize(798, 148));
        QCOMPARE(QPoint(header.x, header.y), QPoint(2, 2));
        QCOMPARE(header.area, 2);
        QVERIFY(QTest::qWaitFor([&] { return WindowDriver::namedWindow(m_orvane->processId(), "^(背景选择|Background Selection)$").isEmpty(); },
                                testTime(5000)));
    }

    // A whole-screen video is cut to 800 x 480, recorded under its own name and played from (0, 0); a
    // key-area picture then leaves it the lower third of its cut, 800 x 150 on the knob half.
    void wholeScreenVideoThenKeyAreaPicture()
    {
        const QString clip = TestEnvironment::instance().home() + "/clip.mp4";
        QVERIFY(runTool("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=640x360:rate=24:duration=3",
                                   "-pix_fmt", "yuv420p", clip}));
        const QString editor = openEditorWith(clip);
        QVERIFY(!editor.isEmpty());
        QVERIFY(WindowDriver::clickIn(editor, areaBox));
        QTest::qWait(testTime(500));
        QVERIFY(WindowDriver::xdotool({"key", "Down", "Down", "Return"}));
        QTest::qWait(testTime(500));
        saveScreen("video");
        const int before = backgroundHeaders(m_records).size();
        QVERIFY(WindowDriver::clickIn(editor, applyButton));
        // The cut runs under its own progress dialog; the record is written once it is done.
        QVERIFY2(QTest::qWaitFor([&] { return !recorded("FullPixMap_VEDIO_DEV").toString().isEmpty(); }, testTime(30000)),
                 qPrintable(m_orvane->logText().right(3000)));
        QVERIFY(editorClosed());
        const QString video = recorded("FullPixMap_VEDIO_DEV").toString();
        QVERIFY2(video.endsWith("/images/clip.mp4_VEDIO_FULL_DEV.mp4"), qPrintable(video + m_orvane->logText().right(2000)));
        QVERIFY(QFile::exists(video));
        QList<int> placement;
        for (const char *value : {"devpos_x", "devpos_y", "clipping_x", "clipping_y", "clipping_w", "clipping_h",
                                  "scale_w", "scale_h"})
            placement << recorded(QStringLiteral("VEDIO_%1_Full").arg(value)).toInt();
        QCOMPARE(placement, QList<int>({0, 0, 0, 0, 800, 480, 800, 480}));
        // Its frames reach the device whole.
        QVERIFY2(QTest::qWaitFor([&] {
                     const QList<BackgroundHeader> headers = backgroundHeaders(m_records).mid(before);
                     return std::count_if(headers.begin(), headers.end(), [](const BackgroundHeader &h) {
                                return h.width == 800 && h.height == 480 && h.x == 0 && h.y == 0;
                            }) >= 5;
                 }, testTime(10000)),
                 qPrintable(m_orvane->logText().right(3000)));

        const QString pictureEditor = openEditorWith(m_picture);
        QVERIFY(!pictureEditor.isEmpty());
        QVERIFY(WindowDriver::clickIn(pictureEditor, applyButton));
        QVERIFY(QTest::qWaitFor([&] { return recorded("VEDIO_clipping_y_Full").toInt() == 320; }, testTime(10000)));
        QVERIFY(editorClosed());
        QCOMPARE(recorded("VEDIO_clipping_h_Full").toInt(), 160);
        QCOMPARE(recorded("VEDIO_scale_w_Full").toInt(), 800);
        QCOMPARE(recorded("VEDIO_scale_h_Full").toInt(), 150);
        const int afterPicture = backgroundHeaders(m_records).size();
        QVERIFY(QTest::qWaitFor([&] {
            const QList<BackgroundHeader> headers = backgroundHeaders(m_records).mid(afterPicture);
            return std::count_if(headers.begin(), headers.end(), [](const BackgroundHeader &h) {
                       return h.width == 800 && h.height == 150;
                   }) >= 3;
        }, testTime(10000)));
    }

    // The key menu's reset: the background record's files go, the video stops, and the whole
    // background is cleared on the device no sooner than 100 ms later.
    void resetClearsTheDeviceLater()
    {
        const QString video = recorded("FullPixMap_VEDIO_DEV").toString();
        QVERIFY(QFile::exists(video));
        const auto wholeClears = [this] {
            int count = 0;
            for (const MainRoad::DeviceRecord &record : MainRoad::deviceRecords(m_records, serialNumber))
                count += record.payload == clearWord + char(3) ? 1 : 0;
            return count;
        };
        const int before = wholeClears();
        QElapsedTimer chosen;
        QVERIFY(chooseKeyMenuEntry(5));
        chosen.start();
        QVERIFY(QTest::qWaitFor([&] { return wholeClears() > before; }, testTime(5000)));
        QVERIFY2(chosen.elapsed() >= 90, qPrintable(QString::number(chosen.elapsed())));
        QVERIFY(!QFile::exists(video));
        QVERIFY(!recorded("FullPixMap_VEDIO_DEV").isValid());
        // No frame follows once the clear has gone out.
        QTest::qWait(testTime(500));
        const int frames = backgroundHeaders(m_records).size();
        QTest::qWait(testTime(1000));
        QCOMPARE(backgroundHeaders(m_records).size(), frames);
    }

    // Apply with nothing loaded keeps the background: nothing cleared, nothing sent, the editor open.
    void emptyApplyKeepsTheBackground()
    {
        // Still pictures go to area 1 or 2; the playing video's frames (area 0) go on.
        const auto stills = [this] {
            const QList<BackgroundHeader> headers = backgroundHeaders(m_records);
            return std::count_if(headers.begin(), headers.end(), [](const BackgroundHeader &h) { return h.area != 0; });
        };
        const auto pictures = stills();
        const int cleared = clears(m_records);
        const QString editor = openEditor();
        QVERIFY(!editor.isEmpty());
        QTest::qWait(testTime(500));
        QVERIFY(WindowDriver::clickIn(editor, applyButton));
        QTest::qWait(testTime(1500));
        QCOMPARE(stills(), pictures);
        QCOMPARE(clears(m_records), cleared);
        QVERIFY(!WindowDriver::namedWindow(m_orvane->processId(), "^(背景选择|Background Selection)$").isEmpty());
        QVERIFY(WindowDriver::xdotool({"windowclose", editor}));
    }
};

ORVANE_TEST_MAIN(TestBackgroundEditorRoad)
#include "tst_backgroundeditorroad.moc"
