#include "devicewidgetmakers.h"
#include "imagestruct.h"
#include "modelsupport.h"
#include "ovactioncanvaswidget.h"
#include "ovdevice.h"
#include "ovdevicebackgrounddisplaywidget.h"
#include "ovpluginserver.h"
#include "pictureuri.h"
#include "ovdevicedisplaywidget.h"
#include "recordingdevicebackend.h"
#include "recordingfactory.h"
#include "testenvironment.h"
#include "utilities.h"
#include "videodecoderthread.h"

#include <QProcess>

// The canvas and a device's background: a device that attaches gets its background at once, a
// device that leaves stops its videos (no frame afterwards), and the screen lock stops the Pestow's
// whole-screen video. A plugin's picture shows on the Pestow's layer until its stop.

namespace {
constexpr int yabbetVid = 0x5548, yabbetPid = 0x1008; // YabbetPro
constexpr int pestowVid = 0x5548, pestowPid = 0x1020; // Pestow
const QByteArray pictureWord("CRT\0\0BGPIC", 10);
const QByteArray clearWord = QByteArray::fromHex("43525400004247434c45");

int commandsStarting(const RecordingDeviceBackend &backend, const QByteArray &word)
{
    int found = 0;
    for (const ImageStruct &record : backend.records()) {
        if (record.type == ImageStruct::Command && record.payload.startsWith(word))
            ++found;
    }
    return found;
}

QString clip()
{
    const QString path = TestEnvironment::instance().home() + "/loop.mp4";
    if (QFile::exists(path))
        return path;
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc2=size=128x72:rate=25", "-frames:v",
                            "50", "-c:v", "mpeg4", path});
    return ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0 ? path : QString();
}

// Its prefix in capitals: a data URI's prefix is taken in any case.
QString dataUri(const QColor &colour)
{
    return pictureDataUri(colour).replace(0, 10, "data:IMAGE");
}

VedioFloatPair wholeClip()
{
    VedioFloatPair layout;
    layout.clipping_w = 128;
    layout.clipping_h = 72;
    layout.scale_w = 128;
    layout.scale_h = 72;
    return layout;
}
}

class TestCanvasBackgrounds : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qRegisterMetaType<QPointer<OVDevice>>();
        DeviceWidgetMakers::registerAll();
        ModelSupport::registerEdition([](const QString &) { return true; }, [] { return QString(); });
        QVERIFY(!clip().isEmpty());
    }

    // A touch-strip device without a background is told to clear it when it attaches; when it leaves,
    // its videos stop and no frame follows.
    void attachClearsAndDetachStopsTheVideos()
    {
        RecordingFactory factory;
        OVActionCanvasWidget canvas;
        canvas.onDeviceConnected(yabbetVid, yabbetPid, "SN-Y", -1, -1, 0);
        const QPointer<OVDeviceDisplayWidget> view = canvas.getDeviceWidget("YabbetPro", "SN-Y");
        QVERIFY(view);
        RecordingDeviceBackend &backend = *factory.backends.last();
        QVERIFY(commandsStarting(backend, clearWord + char(3)) >= 1);

        view->startBackgroundVideo(clip(), 1, wholeClip());
        view->startBackgroundVideo(clip(), 2, wholeClip());
        QTRY_VERIFY_WITH_TIMEOUT(commandsStarting(backend, pictureWord) >= 3, 10000);
        canvas.onDeviceDisconnected(yabbetVid, yabbetPid, "SN-Y");
        for (int area = 0; area < 3; ++area)
            QVERIFY(!view->getVideoDecoder(area));
        const int frames = commandsStarting(backend, pictureWord);
        QTest::qWait(300);
        QCOMPARE(commandsStarting(backend, pictureWord), frames);
    }

    // The lock stops the Pestow's whole-screen video; the unlock plays the recorded one again.
    void lockStopsTheWholeScreenVideo()
    {
        RecordingFactory factory;
        OVActionCanvasWidget canvas;
        canvas.onDeviceConnected(pestowVid, pestowPid, "SN-P", -1, -1, 0);
        const QPointer<OVDeviceDisplayWidget> view = canvas.getDeviceWidget("Pestow", "SN-P");
        QVERIFY(view);
        view->startBackgroundVideo(clip(), 2, wholeClip());
        QVERIFY(view->getVideoDecoder(2));
        canvas.onLockScreen();
        QVERIFY(!view->getVideoDecoder(2));
    }

    void pluginPictureOnTheLayer()
    {
        RecordingFactory factory;
        OVActionCanvasWidget canvas;
        canvas.onDeviceConnected(pestowVid, pestowPid, "SN-L", -1, -1, 0);
        const QPointer<OVDeviceDisplayWidget> view = canvas.getDeviceWidget("Pestow", "SN-L");
        QVERIFY(view && view->getBackGroundDisplayWidget());
        OVDeviceBackGroundDisplayWidget *layer = view->getBackGroundDisplayWidget();
        const QString device = OVPluginServer::deviceId("Pestow", "SN-L");
        canvas.onSetBackGround(device, "/tmp/not-a-data-uri.png", false);
        QVERIFY(!layer->showsPluginImage());
        view->startBackgroundVideo(clip(), 2, wholeClip());
        canvas.onSetBackGround(device, dataUri(Qt::green), true);
        QVERIFY(layer->showsPluginImage());
        QCOMPARE(layer->image().pixelColor(10, 10), QColor(Qt::green));
        QVERIFY(!view->getVideoDecoder(2));
        QVERIFY(view->getDisabledFunction());
        canvas.onStopBackGround(device, true, false);
        QVERIFY(!layer->image().isNull()); // until the 50 ms step
        QTRY_VERIFY_WITH_TIMEOUT(layer->image().isNull(), 5000);
        QVERIFY(!view->getDisabledFunction());
    }
};

ORVANE_TEST_MAIN(TestCanvasBackgrounds)
#include "tst_canvasbackgrounds.moc"
