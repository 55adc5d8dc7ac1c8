#include "framestep.h"
#include "imagestruct.h"
#include "keypage.h"
#include "languageutilities.h"
#include "ovactioncanvaslabel.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "recordingdevicebackend.h"
#include "recordingfactory.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "videoplayback.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMovie>
#include <QTemporaryDir>

namespace {
constexpr int interval = 10;

// The first key of an open view whose built-in plugins are known: frames are kept only for the
// actions of a known plugin.
struct KnownPluginKey
{
    RecordingFactory recording;
    OVDeviceDisplayWidget view{"Orvane[TavrikSV3]", "SN1"};
    OVActionCanvasLabel *key = nullptr;
    bool opened = false;

    KnownPluginKey()
    {
        qputenv("ORVANE_PLUGIN_PORT", "0");
        KeyPage::loadBuiltInPlugins();
        view.initWidget(view.getCurrentDeviceUUID());
        opened = view.openDevice(0x6603, 0x1014, "SN1", 0xFFA0, 1, 4);
        key = view.getActionCanvasLabelList().constFirst();
    }
};

}

// The frame step of animated keys on views of a recording device, the view's clock ticked by hand:
// the ticks each frame stays, the slow-link limit to ten keys, and the throttle level.
class TestFrameStep : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    QString m_clip; // a short background video
    QString m_gif; // frames of 100, 20 and 30 ms (the GIF reader reads 10 ms as 100)
    int m_packets = 0;

    // The ticks, counted from 1, at which the key's picture went to the device.
    static QList<int> frameTicks(OVActionCanvasLabel *key, RecordingDeviceBackend *backend, int ticks)
    {
        QList<int> shown;
        for (int tick = 1; tick <= ticks; ++tick) {
            backend->clear();
            key->onMotionGraphFrameTick(interval);
            for (const ImageStruct &record : backend->records()) {
                if (record.type == ImageStruct::KeyImage && record.location == key->getLocation()) {
                    shown.append(tick);
                    break;
                }
            }
        }
        return shown;
    }

    // The payloads of the key's next count frames, ticking its clock by hand (60 ticks at most).
    static QList<QByteArray> framePayloads(OVActionCanvasLabel *key, RecordingDeviceBackend *backend, int count)
    {
        QList<QByteArray> payloads;
        for (int tick = 0; tick < 60 && payloads.size() < count; ++tick) {
            backend->clear();
            key->onMotionGraphFrameTick(interval);
            for (const ImageStruct &record : backend->records()) {
                if (record.type == ImageStruct::KeyImage && record.location == key->getLocation())
                    payloads.append(record.payload);
            }
        }
        return payloads;
    }

    static QList<int> gaps(const QList<int> &ticks)
    {
        QList<int> skipped;
        for (int i = 1; i < ticks.size(); ++i)
            skipped.append(ticks.at(i) - ticks.at(i - 1) - 1);
        return skipped;
    }

private slots:
    void initTestCase()
    {
        LanguageUtilities::instance()->initLanguage("HEMBRAST");
        const QString dir = m_folder.path();
        for (const char *colour : {"red", "green", "blue"})
            QVERIFY2(runTool("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", QString("color=c=%1:s=72x72").arg(colour),
                                    "-frames:v", "1", dir + "/" + colour + ".gif"}),
                     "ffmpeg is needed to make the frames (scripts/install-deps.sh --tests)");
        m_gif = dir + "/anim.gif";
        QVERIFY2(runTool("gifsicle", {"--delay=10", dir + "/red.gif", "--delay=2", dir + "/green.gif", "--delay=3",
                                  dir + "/blue.gif", "--loopcount=forever"},
                     m_gif),
                 "gifsicle is needed to make the animation (scripts/install-deps.sh --tests)");
        m_clip = m_folder.path() + "/clip.mp4";
        QVERIFY2(runTool("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=64x64:rate=25", "-t", "4",
                                "-c:v", "mpeg4", m_clip}),
                 "ffmpeg is needed to make the background video (scripts/install-deps.sh --tests)");
        FrameStep::setPacketsPerSecondSource([this] { return m_packets; });
    }

    void cleanupTestCase() { FrameStep::setPacketsPerSecondSource({}); }

    void ticksRoundTheDelay_data()
    {
        QTest::addColumn<int>("delay");
        QTest::addColumn<int>("ticks");
        QTest::newRow("100 ms") << 100 << 10;
        QTest::newRow("20 ms") << 20 << 2;
        QTest::newRow("14 ms rounds down") << 14 << 1;
        QTest::newRow("15 ms rounds up") << 15 << 2;
    }

    void ticksRoundTheDelay()
    {
        QFETCH(int, delay);
        QFETCH(int, ticks);
        QCOMPARE(FrameStep::ticksFor(delay, interval), ticks);
    }

    // At level 3 the frames of 100, 20 and 30 ms skip 10, 3 (not 2) and 3 ticks; after a stop nothing moves.
    void framesSkipTheirDelayInTicks()
    {
        RecordingFactory recording;
        OVDeviceDisplayWidget view("Orvane[TavrikSV3]", "SN1");
        view.initWidget(view.getCurrentDeviceUUID());
        QVERIFY(view.openDevice(0x6603, 0x1014, "SN1", 0xFFA0, 1, 4));
        OVActionCanvasLabel *key = view.getActionCanvasLabelList().constFirst();
        auto *movie = new QMovie(m_gif);
        QCOMPARE(movie->frameCount(), 3);
        QCOMPARE(FrameStep::throttleLevel(), 3);
        key->startMotionGraphFrames(movie);
        const QList<int> shown = frameTicks(key, recording.backends.last(), 40);
        QStringList seen;
        for (int tick : shown)
            seen.append(QString::number(tick));
        QVERIFY2(gaps(shown) == (QList<int>{10, 3, 3, 10, 3, 3}) && shown.constFirst() == 1,
                 qPrintable("frames at ticks " + seen.join(' ')));

        key->tryToStopMotionGraphMovie();
        QCOMPARE(frameTicks(key, recording.backends.last(), 20), QList<int>{});
    }

    // An animated page-goto key draws its page number into each frame: once the number is turned
    // on, the next loop sends every frame anew instead of the frames encoded without it.
    void pageGotoFramesTakeThePageNumber()
    {
        KnownPluginKey shown;
        QVERIFY(shown.opened);
        OVActionCanvasLabel *key = shown.key;
        ActionData action;
        action.UUID = QStringLiteral("com.verrow.orvane.page.goto");
        action.Settings = QJsonObject{{"PageIndex", 7}};
        action.States = QJsonArray{QJsonObject()};
        key->setActionData(action, false);
        key->setPageGotoChecked(false);
        key->startMotionGraphFrames(new QMovie(m_gif));
        RecordingDeviceBackend *backend = shown.recording.backends.last();
        const auto nextFrames = [&](int count) { return framePayloads(key, backend, count); };
        const QList<QByteArray> without = nextFrames(3);
        QCOMPARE(without.size(), 3);
        key->setPageGotoChecked(true);
        key->clearPageGotoAtionImages();
        const QList<QByteArray> with = nextFrames(3);
        QCOMPARE(with.size(), 3);
        for (int frame = 0; frame < 3; ++frame)
            QVERIFY2(with.at(frame) != without.at(frame), qPrintable(QString::number(frame)));
        key->tryToStopMotionGraphMovie();
    }

    void cachedFramesGiveWay_data()
    {
        QTest::addColumn<QString>("cover");
        QTest::newRow("alert mark") << "alert";
        QTest::newRow("OK mark") << "ok";
        QTest::newRow("shared-background slice") << "slice";
        QTest::newRow("plugin removed") << "removed";
    }

    // Once a loop has encoded its frames, a mark, a slice of the shared background or the picture of
    // a removed plugin still lies over every later frame; when it goes the cached frames come back.
    void cachedFramesGiveWay()
    {
        QFETCH(QString, cover);
        KnownPluginKey shown;
        QVERIFY(shown.opened);
        OVActionCanvasLabel *key = shown.key;
        ActionData action;
        action.UUID = QStringLiteral("com.verrow.orvane.system.hotkey");
        action.States = QJsonArray{QJsonObject()};
        key->setActionData(action, false);
        key->startMotionGraphFrames(new QMovie(m_gif));
        RecordingDeviceBackend *backend = shown.recording.backends.last();
        const auto nextFrames = [&](int count) { return framePayloads(key, backend, count); };
        const QList<QByteArray> first = nextFrames(3);
        QCOMPARE(first.size(), 3);
        QCOMPARE(nextFrames(3), first);

        if (cover == "alert" || cover == "ok") {
            key->SendWarnOrOk(cover == "alert", cover == "ok");
        } else if (cover == "slice") {
            QImage slice(72, 72, QImage::Format_RGB32);
            slice.fill(Qt::magenta);
            key->setTmpBackgroundImage(slice);
        } else {
            ActionData gone = action;
            gone.UUID = QStringLiteral("com.verrow.test.gone.action");
            key->setThisActionData(gone);
        }
        const QList<QByteArray> covered = nextFrames(3);
        QCOMPARE(covered.size(), 3);
        for (const QByteArray &payload : covered)
            QVERIFY2(!first.contains(payload), qPrintable(cover));

        if (cover == "alert" || cover == "ok") {
            key->clearThisImgStatus();
        } else if (cover == "slice") {
            key->setTmpBackgroundImage(QImage());
        } else {
            key->setThisActionData(action);
        }
        QCOMPARE(nextFrames(3), first);
        key->tryToStopMotionGraphMovie();
    }

    // On a slow link while a background video plays, the eleventh animated key stands still.
    void slowLinkMovesTenKeysDuringAVideo()
    {
        RecordingFactory recording;
        OVDeviceDisplayWidget view("Teskar", "SN2");
        view.initWidget(view.getCurrentDeviceUUID());
        QVERIFY(view.openDevice(0x6603, 0x1014, "SN2", 0xFFA0, 1, 4));
        const QList<OVActionCanvasLabel *> keys = view.getActionCanvasLabelList();
        QVERIFY2(keys.size() >= 12, qPrintable(QString::number(keys.size())));
        for (int i = 0; i < 11; ++i)
            keys.at(i)->startMotionGraphFrames(new QMovie(m_gif));
        QCOMPARE(view.getcurrMotionGraphNumber(), 11);
        for (int i = 0; i < 11; ++i)
            QCOMPARE(view.getcurrLabel(keys.at(i)), i < 10);
        QVERIFY(!view.getcurrLabel(keys.at(11))); // not animated
        QVERIFY(playVideo(view, m_clip));
        QHash<int, int> frames;
        for (int tick = 0; tick < 30; ++tick) {
            recording.backends.last()->clear();
            for (int i = 0; i < 11; ++i)
                keys.at(i)->onMotionGraphFrameTick(interval);
            for (const ImageStruct &record : recording.backends.last()->records()) {
                if (record.type == ImageStruct::KeyImage)
                    ++frames[record.location];
            }
        }
        for (int i = 0; i < 10; ++i)
            QVERIFY2(frames.value(keys.at(i)->getLocation()) >= 2, qPrintable(QString::number(i)));
        QCOMPARE(frames.value(keys.at(10)->getLocation()), 0);

        view.StopVideoDecoderThreadAndDelete(true);
        QVERIFY(!view.property("backgroundVideoPlaying").toBool());
        QVERIFY(!frameTicks(keys.at(10), recording.backends.last(), 12).isEmpty());
    }

    // Above 2800 packets a second on a slow link the level climbs from 3 to 5 on the next frame;
    // below 1380 it falls back to 3.
    void busyLinkRaisesTheLevel()
    {
        RecordingFactory recording;
        OVDeviceDisplayWidget view("Teskar", "SN3");
        view.initWidget(view.getCurrentDeviceUUID());
        QVERIFY(view.openDevice(0x6603, 0x1014, "SN3", 0xFFA0, 1, 4));
        OVActionCanvasLabel *key = view.getActionCanvasLabelList().constFirst();
        key->startMotionGraphFrames(new QMovie(m_gif));
        m_packets = 3000;
        QCOMPARE(frameTicks(key, recording.backends.last(), 1), QList<int>{1});
        QCOMPARE(FrameStep::throttleLevel(), 5);
        const QList<int> shown = frameTicks(key, recording.backends.last(), 40);
        for (int skipped : gaps(shown))
            QVERIFY(skipped >= 5);
        m_packets = 1000;
        frameTicks(key, recording.backends.last(), 20);
        QCOMPARE(FrameStep::throttleLevel(), 3);
    }

    // Each key picture handed to the device counts its KiB plus 3 packets, and without another source
    // the level reads the last full second's count.
    void sentPicturesAreCounted()
    {
        RecordingFactory recording;
        OVDeviceDisplayWidget view("Teskar", "SN4");
        view.initWidget(view.getCurrentDeviceUUID());
        QVERIFY(view.openDevice(0x6603, 0x1014, "SN4", 0xFFA0, 1, 4));
        OVActionCanvasLabel *key = view.getActionCanvasLabelList().constFirst();
        key->startMotionGraphFrames(new QMovie(m_gif));
        recording.backends.last()->clear();
        packetsNumber = 0;
        frameTicks(key, recording.backends.last(), 1);
        qsizetype bytes = -1;
        for (const ImageStruct &record : recording.backends.last()->records()) {
            if (record.type == ImageStruct::KeyImage)
                bytes = record.payload.size();
        }
        QVERIFY(bytes > 0);
        QCOMPARE(packetsNumber.load(), int(bytes / 1024) + 3);

        FrameStep::setPacketsPerSecondSource({});
        packetsPerSecond = 1234;
        QCOMPARE(FrameStep::packetsPerSecond(), 1234);
        FrameStep::setPacketsPerSecondSource([this] { return m_packets; });
    }
};

ORVANE_TEST_MAIN(TestFrameStep)
#include "tst_framestep.moc"
