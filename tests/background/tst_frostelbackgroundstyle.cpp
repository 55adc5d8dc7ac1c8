#include "backgroundapplyplan.h"
#include "backgroundframesink.h"
#include "backgroundhost.h"
#include "customprogressbar.h"
#include "frostelslider.h"
#include "ovactioncanvaslabel.h"
#include "ovdevice.h"
#include "ovfrostelbackgroundstyle.h"
#include "recordingdevicebackend.h"
#include "testenvironment.h"
#include "videodecoderthread.h"

#include <QApplication>
#include <QComboBox>
#include <QProcess>
#include <QPushButton>

// The device background editor: fitting with the 17-pixel search, the areas by model, snapping, and
// what Apply asks of the device view (a recording host) on the picture and the video roads.

namespace {
QString home() { return TestEnvironment::instance().home(); }

QImage rowPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixelColor(x, y, QColor(y % 256, (y / 256) * 60, x % 256));
    return picture;
}

QString savedPicture(const QString &name, int width, int height)
{
    const QString path = home() + "/" + name;
    rowPicture(width, height).save(path);
    return path;
}

bool ffmpeg(const QStringList &arguments)
{
    QProcess process;
    process.start("ffmpeg", QStringList{"-v", "error", "-y"} + arguments);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

void mouse(QWidget *widget, QEvent::Type type, const QPoint &point)
{
    QMouseEvent event(type, point, widget->mapToGlobal(point), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The device view as Apply sees it: every call recorded by name.
class RecordingHost : public QObject, public BackgroundHost, public BackgroundFrameSink
{
public:
    explicit RecordingHost(const QString &model)
        : device(new OVDevice(std::make_unique<RecordingDeviceBackend>(), this))
        , model(model)
    {
        device->setCurrentDeviceUUID(model);
    }

    void sendBackgroundFrame(const QImage &, float, float, OVDevice *) override {}
    QString getCurrentDeviceUUID() const override { return model; }
    QString getCurrentDeviceSerialNumber() const override { return QStringLiteral("S1"); }
    QPointer<OVDevice> getCurrentDevice() const override { return device; }
    QString SaveVedioJson_FullScreen(VedioFloatPair layout, QString source, QString) override
    {
        calls << "SaveVedioJson_FullScreen";
        fullLayouts << layout;
        return source.isEmpty() ? QString() : recordedVideo;
    }
    QString SaveVedioJson(VedioFloatPair layout, QString source, QString, bool upper) override
    {
        calls << QStringLiteral("SaveVedioJson %1").arg(upper);
        layouts << layout;
        sources << source;
        return recordedVideo;
    }
    bool SaveVedioJson_Image(VedioFloatPair_IMAGE position, QPixmap upperUi, QPixmap lowerUi, QImage devicePicture,
                             QImage, QString, bool, bool, bool) override
    {
        calls << "SaveVedioJson_Image";
        imagePosition = position;
        upperPreview = upperUi.toImage();
        lowerPreview = lowerUi.toImage();
        recordedPicture = devicePicture;
        return true;
    }
    void ClearVedioAndStaticBackGroundJsonAndUI(bool upper) override { calls << QStringLiteral("Clear %1").arg(upper); }
    void ClearVedioAndStaticBackGroundFullData() override { calls << "ClearFullData"; }
    void ClearVedioBackGroundFull() override { calls << "ClearVedioBackGroundFull"; }
    void resetBackground(int delay) override { calls << QStringLiteral("reset %1").arg(delay); }
    void SendData2Dev_BackGround(QImage &picture, float x, float y, bool upper, OVDevice *) override
    {
        calls << QStringLiteral("Send %1").arg(upper);
        sent = picture;
        sentAt = QPointF(x, y);
    }
    void SendClear_BackGround(int area, OVDevice *) override { calls << QStringLiteral("SendClear %1").arg(area); }
    VideoDecoderThread *startBackgroundVideo(const QString &path, int area, const VedioFloatPair &layout) override
    {
        calls << QStringLiteral("start %1").arg(area);
        started << path;
        startedLayouts << layout;
        return nullptr;
    }
    VideoDecoderThread *getVideoDecoder(int area) const override { return area == 2 ? full : nullptr; }
    void StopVideoDecoderThreadAndDelete(bool upper) override { calls << QStringLiteral("Stop %1").arg(upper); }
    void StopVideoDecoderThreadAndDeleteFull() override { calls << "StopFull"; }
    void clearFrameQueue() override {}
    QList<OVActionCanvasLabel *> getActionCanvasLabelList() const override { return keys; }
    OVDeviceBackGroundDisplayWidget *getBackGroundDisplayWidget() const override { return nullptr; }
    void setTouchBarBackground(const QImage &) override {}
    void UpDateBackGroundUI_Send2Dev() override {}
    void UpDateBackGroundVedio_Send2Dev() override {}
    void setBackgroundApplyBusy(bool busy) override { calls << QStringLiteral("busy %1").arg(busy); }
    bool isBackgroundApplyBusy() const override { return false; }
    OVActionCanvasLabel *getInteractiveBackgroundLabel() override { return nullptr; }
    void deleteActionInteractiveBackgroundLabel() override { calls << "deleteInteractive"; }

    OVDevice *device;
    QString model;
    QString recordedVideo = QStringLiteral("/recorded.mp4");
    QStringList calls;
    QList<VedioFloatPair> layouts;
    QList<VedioFloatPair> fullLayouts;
    QList<VedioFloatPair> startedLayouts;
    QStringList sources;
    QStringList started;
    QList<OVActionCanvasLabel *> keys;
    VideoDecoderThread *full = nullptr;
    VedioFloatPair_IMAGE imagePosition;
    QImage upperPreview;
    QImage lowerPreview;
    QImage recordedPicture;
    QImage sent;
    QPointF sentAt;
};
}

class TestFrostelBackGroundStyle : public QObject
{
    Q_OBJECT
private slots:
    void fitsTheWorkedExample();
    void areasFollowTheModel_data();
    void areasFollowTheModel();
    void snapsAndHighlightsTheEdge();
    void knobAreaPictureApply();
    void refusesAnEmptyApply();
    void wholeScreenVideoIsCutAndPlayed();
    void keyAreaPictureCutsARunningWholeScreenVideo();
    void defaultFileIsRecordedWithoutAWindow();
};

void TestFrostelBackGroundStyle::fitsTheWorkedExample()
{
    OVFrostelBackGroundStyle editor(nullptr);
    editor.setSelectArea(0);
    editor.InitImage(savedPicture("wide.png", 1920, 1080));
    QCOMPARE(editor.frameModel().shownImage().size(), QSize(400, 218));
    QCOMPARE(editor.frameModel().fitSide(), 1);
    QCOMPARE(editor.zoomSlider()->minimum(), 28);
    QCOMPARE(editor.zoomSlider()->maximum(), 144);
    QCOMPARE(editor.zoomSlider()->value(), 50);
    QVERIFY(!editor.isVideo());
    QVERIFY(editor.rangeBar()->isHidden());
    // One step up grows the width by 17 about the same centre.
    editor.zoomSlider()->setValue(51);
    QCOMPARE(editor.frameModel().shownImage().size(), QSize(417, 227));
}

void TestFrostelBackGroundStyle::areasFollowTheModel_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("keysArea");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<QSizeF>("frame");
    QTest::newRow("split screen, knob area") << "YabbetPro" << 1 << 3 << 1 << false << false << QSizeF(400, 65);
    QTest::newRow("split screen, out of range") << "YabbetPro" << 5 << 3 << 0 << true << false << QSizeF(400, 144);
    QTest::newRow("split screen, whole") << "YabbetPro" << 2 << 3 << 2 << true << true << QSizeF(532, 320);
    QTest::newRow("Pestow, whole only") << "Pestow" << 2 << 1 << 0 << true << true << QSizeF(532, 320);
    QTest::newRow("Teskar, whole only") << "Teskar" << 1 << 1 << 0 << true << true << QSizeF(532, 312);
}

void TestFrostelBackGroundStyle::areasFollowTheModel()
{
    QFETCH(QString, model);
    QFETCH(int, area);
    RecordingHost host(model);
    OVFrostelBackGroundStyle editor(host.device);
    editor.InitImage(savedPicture("area.png", 1280, 720));
    editor.setSelectArea(area);
    QTEST(editor.areaBox()->count(), "items");
    QTEST(editor.areaBox()->currentIndex(), "index");
    QTEST(editor.isKeysArea(), "keysArea");
    QTEST(editor.isWhole(), "whole");
    QTEST(editor.frameModel().target(), "frame");
    // The area change loads the file again.
    QVERIFY(!editor.frameModel().shownImage().isNull());
}

void TestFrostelBackGroundStyle::snapsAndHighlightsTheEdge()
{
    OVFrostelBackGroundStyle editor(nullptr);
    editor.setSelectArea(0);
    editor.InitImage(savedPicture("snap.png", 1920, 1080));
    editor.zoomSlider()->setValue(40);
    const QPointF start = editor.frameModel().position();
    const QPointF frame = editor.frameModel().frameOrigin();
    // Drag the picture so that its left edge comes within 9 pixels right of the frame's left edge.
    const QPoint grip = start.toPoint() + QPoint(20, 20);
    const QPoint target = grip + QPoint(int(frame.x() + 9 - start.x()), 0);
    // A hand's drag: small steps.
    mouse(&editor, QEvent::MouseButtonPress, grip);
    const int step = target.x() > grip.x() ? 1 : -1;
    for (QPoint at = grip; at != target; at.rx() += step)
        mouse(&editor, QEvent::MouseMove, at);
    // Snapping tests where the picture stands: the step after it came within 9 pixels puts it on the edge.
    mouse(&editor, QEvent::MouseMove, target);
    QCOMPARE(editor.frameModel().position().x(), frame.x() + 9);
    mouse(&editor, QEvent::MouseMove, target + QPoint(-1, 0));
    mouse(&editor, QEvent::MouseButtonRelease, target);
    QCOMPARE(editor.frameModel().position().x(), frame.x());
    QVERIFY(editor.frameModel().isSnapped(PictureFrameModel::Left));
    const QImage painted = editor.grab().toImage();
    const QRect rect = editor.frameModel().frameRect();
    // The snapped edge is drawn light grey along the frame, the opposite edge is not.
    QCOMPARE(painted.pixelColor(rect.left(), rect.center().y()), QColor(0xab, 0xab, 0xab));
    QVERIFY(painted.pixelColor(rect.right() + 1, rect.center().y()) != QColor(0xab, 0xab, 0xab));
}

void TestFrostelBackGroundStyle::knobAreaPictureApply()
{
    RecordingHost host("YabbetPro");
    OVActionCanvasLabel key(host.device, nullptr);
    host.keys << &key;
    OVFrostelBackGroundStyle editor(host.device);
    editor.setSelectArea(1);
    editor.InitImage(savedPicture("knob.png", 1920, 1080));
    editor.show();
    editor.onSetFileClicked();
    QCOMPARE(host.calls, QStringList({"deleteInteractive", "Clear 0", "Stop 0", "Send 0", "SaveVedioJson_Image"}));
    QCOMPARE(host.sent.size(), QSize(798, 148));
    QCOMPARE(host.sentAt, QPointF(2, 2));
    QCOMPARE(host.imagePosition.x, 2);
    QCOMPARE(host.imagePosition.y, 2);
    QCOMPARE(host.lowerPreview.size(), QSize(415, 64));
    QVERIFY(host.upperPreview.isNull());
    QVERIFY(editor.isHidden());
    // The plan's numbers, the same in the key area but 185 lower.
    BackgroundApplyPlan::Input input;
    input.shown = rowPicture(400, 65);
    input.source = rowPicture(400, 65);
    input.position = QPointF(200, 287.5);
    input.frameOrigin = QPointF(200, 287.5);
    input.target = QSizeF(400, 65);
    input.deviceArea = QSizeF(800, 150);
    input.keysArea = false;
    QCOMPARE(BackgroundApplyPlan::make(input).devicePicture.size(), QSize(798, 148));
    input.keysArea = true;
    QCOMPARE(BackgroundApplyPlan::make(input).yOffset, 187);
}

void TestFrostelBackGroundStyle::refusesAnEmptyApply()
{
    RecordingHost host("YabbetPro");
    OVFrostelBackGroundStyle editor(host.device);
    editor.show();
    editor.onSetFileClicked();
    QVERIFY(host.calls.isEmpty());
    QVERIFY(editor.isVisible());
    // An empty range on a video changes nothing either.
    const QString clip = home() + "/range.mp4";
    QVERIFY(ffmpeg({"-f", "lavfi", "-i", "testsrc=size=320x240:rate=24:duration=1", "-pix_fmt", "yuv420p", clip}));
    editor.InitImage(clip);
    QVERIFY(editor.isVideo());
    editor.rangeBar()->setValues(40, 40);
    editor.onSetFileClicked();
    QVERIFY(host.calls.isEmpty());
    QVERIFY(editor.isVisible());
}

void TestFrostelBackGroundStyle::wholeScreenVideoIsCutAndPlayed()
{
    RecordingHost host("YabbetPro");
    const QString clip = home() + "/clip.mp4";
    QVERIFY(ffmpeg({"-f", "lavfi", "-i", "testsrc=size=640x360:rate=24:duration=1", "-pix_fmt", "yuv420p", clip}));
    OVFrostelBackGroundStyle editor(host.device);
    editor.setSelectArea(2);
    editor.InitImage(clip);
    QVERIFY(editor.isVideo());
    editor.rangeBar()->setValues(10, 90);
    editor.onSetFileClicked();
    QVERIFY2(host.calls.contains("SaveVedioJson_FullScreen"), qPrintable(host.calls.join(", ")));
    QCOMPARE(host.started, QStringList{host.recordedVideo});
    const VedioFloatPair pair = host.startedLayouts.first();
    const QList<int> values{pair.devpos_x, pair.devpos_y, pair.clipping_x, pair.clipping_y, pair.clipping_w,
                            pair.clipping_h, pair.scale_w, pair.scale_h, pair.leftValue, pair.rightValue, pair.area};
    QCOMPARE(values, QList<int>({0, 0, 0, 0, 800, 480, 800, 480, 10, 90, -1}));
    QVERIFY(host.calls.indexOf("StopFull") < host.calls.indexOf("SaveVedioJson_FullScreen"));
    QCOMPARE(host.calls.filter("start").size(), 1);
    QVERIFY(host.calls.contains("busy 1"));
    // The cut's temporary file is gone.
    QVERIFY(!QFile::exists(TestEnvironment::instance().appData() + "/tmp.mp4"));
}

void TestFrostelBackGroundStyle::keyAreaPictureCutsARunningWholeScreenVideo()
{
    RecordingHost host("YabbetPro");
    const QString clip = home() + "/full.mp4";
    QVERIFY(ffmpeg({"-f", "lavfi", "-i", "testsrc=size=320x240:rate=24:duration=2", "-pix_fmt", "yuv420p", clip}));
    VedioFloatPair layout;
    layout.clipping_w = 800;
    layout.clipping_h = 480;
    layout.scale_w = 800;
    layout.scale_h = 480;
    VideoDecoderThread full(clip, 2, host.device, layout);
    full.start();
    QTRY_VERIFY(full.isRunning());
    host.full = &full;
    OVFrostelBackGroundStyle editor(host.device);
    editor.setSelectArea(0);
    editor.InitImage(savedPicture("keys.png", 1920, 1080));
    editor.onSetFileClicked();
    full.SetDone(true);
    full.wait();
    QVERIFY2(host.calls.contains("Send 1"), qPrintable(host.calls.join(", ")));
    QVERIFY(!host.calls.contains("StopFull"));
    const VedioFloatPair kept = full.GetVedioFloatPairData();
    QCOMPARE(kept.clipping_y, 320);
    QCOMPARE(kept.clipping_h, 160);
    QCOMPARE(QSize(kept.scale_w, kept.scale_h), QSize(800, 150));
    QCOMPARE(QPoint(kept.devpos_x, kept.devpos_y), QPoint(0, 0));
    QCOMPARE(kept.area, 0);
    QCOMPARE(host.fullLayouts.size(), 1);
    QCOMPARE(host.fullLayouts.first().area, 0);
}

void TestFrostelBackGroundStyle::defaultFileIsRecordedWithoutAWindow()
{
    OVFrostelBackGroundStyle editor(nullptr);
    editor.setSelectArea(2);
    editor.InitImage(savedPicture("default.png", 1600, 960));
    QVERIFY(editor.isWhole());
    QCOMPARE(editor.frameModel().target(), QSizeF(532, 320));
}

ORVANE_TEST_MAIN(TestFrostelBackGroundStyle)
#include "tst_frostelbackgroundstyle.moc"
