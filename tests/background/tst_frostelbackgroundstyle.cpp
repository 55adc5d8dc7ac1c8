#include "backgroundapplyplan.h"
#include "backgroundeditors.h"
#include "customprogressbar.h"
#include "frostelslider.h"
#include "ovactioncanvaslabel.h"
#include "ovdevice.h"
#include "ovfrostelbackgroundstyle.h"
#include "pictureeditortesttools.h"
#include "recordingbackgroundhost.h"
#include "testenvironment.h"
#include "utilities.h"
#include "videodecoderthread.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QSettings>

// The device background editor: fitting with the 17-pixel search, the areas by model, snapping, and
// what Apply asks of the device view (a recording host) on the picture and the video roads.

namespace {
using namespace PictureEditorTestTools;

QString home() { return TestEnvironment::instance().home(); }

QString savedPicture(const QString &name, int width, int height)
{
    const QString path = home() + "/" + name;
    rowPicture(width, height).save(path);
    return path;
}
}

class TestFrostelBackGroundStyle : public QObject
{
    Q_OBJECT
private slots:
    void fitStepsBySeventeenPixels_data();
    void fitStepsBySeventeenPixels();
    void areasFollowTheModel_data();
    void areasFollowTheModel();
    void snapsAndHighlightsTheEdge();
    void knobAreaPictureApply();
    void refusesAnEmptyApply();
    void wholeScreenVideoIsCutAndPlayed();
    void keyAreaPictureCutsARunningWholeScreenVideo();
    void recordedSourceIsCopiedBeforeTheClear();
    void defaultFileIsRecordedWithoutAWindow();
};

void TestFrostelBackGroundStyle::fitStepsBySeventeenPixels_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("area");
    QTest::addColumn<QSize>("shown");
    QTest::addColumn<int>("fitSide");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QSize>("grown");
    // A 1920 x 1080 picture covers the frame and keeps its shape: grown by a few pixels until its
    // excess over the frame is a multiple of 17, so that a slider step of 17 pixels reaches the frame's
    // other side.
    QTest::newRow("split screen, key area") << "YabbetPro" << 0 << QSize(409, 230) << 1 << 28 << 146 << QSize(426, 239);
    QTest::newRow("split screen, knob area") << "YabbetPro" << 1 << QSize(404, 227) << 1 << 28 << 145 << QSize(421, 236);
    QTest::newRow("split screen, whole") << "YabbetPro" << 2 << QSize(592, 333) << 0 << 32 << 128 << QSize(622, 350);
    QTest::newRow("card strip, whole screen") << "Tovrin75" << 2 << QSize(580, 326) << 1 << 19 << 186 << QSize(597, 335);
    // The frame has the screen's shape, so the picture fits it exactly: 24-pixel steps.
    QTest::newRow("Pestow, whole screen") << "Pestow" << 2 << QSize(569, 320) << -1 << 38 << 103 << QSize(611, 344);
}

void TestFrostelBackGroundStyle::fitStepsBySeventeenPixels()
{
    QFETCH(QString, model);
    QFETCH(int, area);
    QFETCH(QSize, shown);
    RecordingHost host(model);
    OVFrostelBackGroundStyle editor(host.device);
    editor.setSelectArea(area);
    editor.InitImage(savedPicture("wide.png", 1920, 1080));
    QCOMPARE(editor.frameModel().shownImage().size(), shown);
    QVERIFY2(qAbs(shown.height() - shown.width() * 1080.0 / 1920) < 1, "the picture lost its shape");
    QTEST(editor.frameModel().fitSide(), "fitSide");
    QTEST(editor.zoomSlider()->minimum(), "minimum");
    QTEST(editor.zoomSlider()->maximum(), "maximum");
    QCOMPARE(editor.zoomSlider()->value(), 50);
    QVERIFY(!editor.isVideo());
    QVERIFY(editor.rangeBar()->isHidden());
    // One step of the slider up.
    editor.zoomSlider()->setValue(51);
    QTEST(editor.frameModel().shownImage().size(), "grown");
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
    QTest::newRow("Pestow, whole only") << "Pestow" << 2 << 1 << 0 << true << true << QSizeF(569, 320);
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
    // The card strip shows the whole part under the frame.
    QCOMPARE(host.cardStrip.size(), QSize(531, 319));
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

// The user reloads the recorded video itself and the cut fails (the temporary file cannot be
// written): the clear of the area deletes the recorded file, so the writer gets a copy made before.
void TestFrostelBackGroundStyle::recordedSourceIsCopiedBeforeTheClear()
{
    const QString appData = TestEnvironment::instance().appData();
    QVERIFY(QDir().mkpath(appData + "/images"));
    QVERIFY(QDir().mkpath(appData + "/tmp.mp4"));
    const QString recordedFile = appData + "/images/clip.mp4_VEDIO_TOP_DEV.mp4";
    QVERIFY(ffmpeg({"-f", "lavfi", "-i", "testsrc=size=320x240:rate=24:duration=1", "-pix_fmt", "yuv420p", recordedFile}));
    RecordingHost host("YabbetPro");
    host.recordedFile = recordedFile;
    OVFrostelBackGroundStyle editor(host.device);
    editor.setSelectArea(0);
    editor.InitImage(recordedFile);
    editor.onSetFileClicked();
    QDir(appData + "/tmp.mp4").removeRecursively();
    QCOMPARE(host.sources.size(), 1);
    QVERIFY(host.sources.first() != recordedFile);
    QCOMPARE(host.sourceExisted, QList<bool>{true});
    // The copy goes once the writer has taken it.
    QVERIFY(!QFile::exists(host.sources.first()));
}

// The default background of a device's empty record: no window, nothing sent; the picture and,
// for a video, the file itself recorded in the settings file.
void TestFrostelBackGroundStyle::defaultFileIsRecordedWithoutAWindow()
{
    BackgroundEditors::applyDefaultFile(savedPicture("default.png", 1600, 960), "YabbetPro", "D1");
    QSettings settings(Utilities::getOrvaneConfigFilePath(), QSettings::IniFormat);
    const QString device = settings.value("YabbetProD1/TopPixMap_DEV").toString();
    QVERIFY2(QFile::exists(device), qPrintable(device));
    QCOMPARE(QImage(device).size(), QSize(798, 478));
    QVERIFY(QFile::exists(settings.value("YabbetProD1/TopPixMap_UI").toString()));
    QVERIFY(settings.value("YabbetProD1/FullPixMap_VEDIO_DEV").toString().isEmpty());

    const QString clip = home() + "/default.mp4";
    QVERIFY(ffmpeg({"-f", "lavfi", "-i", "testsrc=size=640x360:rate=24:duration=1", "-pix_fmt", "yuv420p", clip}));
    BackgroundEditors::applyDefaultFile(clip, "YabbetPro", "D2");
    settings.sync();
    QVERIFY(settings.value("YabbetProD2/FullPixMap_VEDIO_DEV").toString().endsWith("default.mp4_VEDIO_FULL_DEV.mp4"));
    QCOMPARE(settings.value("YabbetProD2/VEDIO_scale_w_Full").toInt(), 798);
}

ORVANE_TEST_MAIN(TestFrostelBackGroundStyle)
#include "tst_frostelbackgroundstyle.moc"
