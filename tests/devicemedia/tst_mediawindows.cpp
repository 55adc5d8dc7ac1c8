/*
 * Uploads generated GIFs and pictures through two update windows to devices whose back end records
 * what it is handed. Each test builds a device with a chosen model and firmware, binds it to a
 * window, enters a path and starts the upload. It then compares the recorded types, locations and
 * payloads, and the message boxes that were answered automatically. The video path finishes later
 * on a timer, so its test has to keep the event loop running, while the other paths are checked as
 * soon as the upload call returns.
 */
#include "dataformatconversion.h"
#include "mediafixture.h"
#include "mediaprobe.h"
#include "ovdevicedisplaywidget.h"
#include "ovgifdisplayupdatewindow.h"
#include "ovscreensaverupdatewindow.h"
#include "recordingfactory.h"
#include "testenvironment.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QTransform>

namespace {
// A device of a device view, as the view makes it, open on a recording back end.
struct ViewDevice
{
    // Declared before the view, so the factory is there when the view makes its device and is
    // destroyed only after the view is gone.
    RecordingFactory factory;
    std::unique_ptr<OVDeviceDisplayWidget> view;
    OVDevice *device = nullptr;
    RecordingDeviceBackend *backend = nullptr;
    ViewDevice(const QString &model, const QString &firmware)
    {
        // Must be set before the view exists, since the back end that goes with this firmware
        // comes into being in the lines below.
        factory.firmware = firmware;
        view = std::make_unique<OVDeviceDisplayWidget>(model, "VIEW1");
        device = view->getCurrentDevice();
        device->open(0x5548, 0x1009, "VIEW1", false);
        // Each ViewDevice has a factory of its own, so the newest back end is the one belonging to
        // this device.
        backend = factory.backends.last();
    }
    QList<ImageStruct> records() const { return backend->records(); }
};

QString gif(const QTemporaryDir &folder, const QString &name, const QSize &size, int frames, int delay = 5)
{
    const QString path = folder.filePath(name);
    // A failed tool run gives an empty path, which the window then meets as an empty input.
    return MediaProbe::makeGif(path, size, frames, delay) ? path : QString();
}

QString picture(const QTemporaryDir &folder, const QString &name, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    // A red top-left corner shows how the picture was turned.
    for (int y = 0; y < 20; ++y) {
        // The block is 20 pixels wide so that a sample taken well inside it stays clearly red even
        // after JPEG compression.
        for (int x = 0; x < 20; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    }
    const QString path = folder.filePath(name);
    return image.save(path) ? path : QString();
}

// The explicit length keeps the array at exactly four bytes for the payload comparisons.
const QByteArray announcement("M_V\xAA", 4);
}

// The GIF display and screensaver upload windows: which path each model takes, what reaches the
// device, and what the user is told.
class TestMediaWindows : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;

    static void uploadThrough(OVGifDisplayUpdateWindow &window, OVDevice *device, const QString &path)
    {
        // Binding comes first, then showing, and the path is entered last, because showing a
        // window may reset its inputs. The device may be null, which is how the missing device
        // case is tested.
        window.setCurrentDevice(device);
        window.show();
        window.findChild<QLineEdit *>()->setText(path);
        window.startUpload();
    }

private slots:
    void initTestCase()
    {
        // A missing tool fails the set-up, and Qt Test then runs none of the test functions.
        const QString missing = MediaProbe::missingTool({"ffprobe", "gifsicle", "convert"});
        if (!missing.isEmpty())
            QFAIL(qPrintable("This test needs " + missing + " (scripts/install-deps.sh --tests installs it)"));
    }

    // The new firmware of a Vizezo model takes the GIF as a video: the announcement, then, a second
    // later while the window keeps answering, the video and the closing record.
    void newFirmwareTakesAVideo()
    {
        ViewDevice vizezo("VizezoV3", "V3.0.1");
        AnsweredBoxes boxes;
        const QString path = gif(m_folder, "ten.gif", QSize(320, 240), 10, 5);
        OVGifDisplayUpdateWindow window;
        QElapsedTimer clock;
        clock.start();
        qint64 answeredAt = -1;
        // This shot can only fire while the event loop runs. Had the window blocked for its whole
        // wait, answeredAt would come out at a second or more, and it stays -1 if the shot never
        // fires.
        QTimer::singleShot(200, this, [&] { answeredAt = clock.elapsed(); });
        uploadThrough(window, vizezo.device, path);
        // Only the announcement has gone out when startUpload returns. The other two records
        // arrive while the QTRY below spins the event loop.
        QCOMPARE(vizezo.records().size(), 1);
        QCOMPARE(vizezo.records().first().type, int(ImageStruct::Command));
        QCOMPARE(vizezo.records().first().payload, announcement);
        QVERIFY(vizezo.records().first().flag);
        QTRY_COMPARE_WITH_TIMEOUT(vizezo.records().size(), 3, 5000);
        // The window's one-second timer is a coarse one, which may fire up to 5 % early.
        QVERIFY2(clock.elapsed() >= 950, qPrintable(QString::number(clock.elapsed())));
        QVERIFY2(answeredAt >= 0 && answeredAt < 1000, "the window did not answer during the wait");
        const ImageStruct video = vizezo.records().at(1);
        QCOMPARE(video.type, int(ImageStruct::Video));
        QVERIFY(video.flag);
        QCOMPARE(video.limits, (std::array<int, 8>{3000, 20000, 7000, 20000, 163840, 10000, 20000, 3000}));
        QCOMPARE(video.timing, 5000);
        QCOMPARE(vizezo.records().at(2).payload, vizezo.device->getTrailingRecord().payload);
        const MediaProbe::Video probed = MediaProbe::probeBytes(video.payload);
        QCOMPARE(probed.codec, QString("mjpeg"));
        // The GIF measured 320 × 240, so the video has been turned a quarter on its way.
        QCOMPARE(probed.size, QSize(240, 320));
        // GIF delays count hundredths of a second, so the delay of 5 given above becomes 50 ms for
        // each of the ten frames.
        QCOMPARE(probed.durationsMs(), QList<qint64>(10, 50));
        QVERIFY(boxes.asked.isEmpty());
    }

    // Other firmware takes at most 30 frames of 16-bit pixels as one animation record at location 1.
    void pictureFramesAreAtMostThirty_data()
    {
        QTest::addColumn<int>("frames");
        QTest::addColumn<int>("sent");
        QTest::addColumn<bool>("told");
        // The two rows sit on either side of the limit: 30 frames pass silently, while 31 are cut
        // to 30 and the user is told.
        QTest::newRow("30 frames") << 30 << 30 << false;
        QTest::newRow("31 frames") << 31 << 30 << true;
    }
    void pictureFramesAreAtMostThirty()
    {
        QFETCH(int, frames);
        QFETCH(int, sent);
        QFETCH(bool, told);
        // The model is the one that takes a video with V3.0.1, so the older firmware alone selects
        // the path with separate frames.
        ViewDevice vizezo("VizezoV3", "V2.1.0");
        AnsweredBoxes boxes;
        OVGifDisplayUpdateWindow window;
        uploadThrough(window, vizezo.device, gif(m_folder, QString("frames%1.gif").arg(frames), QSize(320, 240), frames));
        QCOMPARE(vizezo.records().size(), 2);
        const ImageStruct animation = vizezo.records().first();
        QCOMPARE(animation.type, int(ImageStruct::Animation));
        QCOMPARE(animation.location, 1);
        QVERIFY(!animation.flag);
        // Two bytes per pixel make 153600 bytes a frame, so both rows expect 30 × 153600 = 4608000
        // bytes.
        QCOMPARE(animation.payload.size(), sent * 320 * 240 * 2);
        QCOMPARE(vizezo.records().last().payload, vizezo.device->getTrailingRecord().payload);
        // The box is a warning and no refusal, since the records checked above were sent in both
        // rows.
        QCOMPARE(boxes.texts(), told ? QStringList{QString::fromUtf8("动图帧数大于30帧，可能无法达到预期的显示效果")}
                                     : QStringList());
    }

    // The rules follow the bound device's own model and firmware, and a device of a device view.
    void rulesOfTheBoundDevice_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("firmware");
        QTest::addColumn<bool>("ofAView");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("Noltic needs 480 × 320") << "Noltic" << "V3" << true << QSize(320, 240)
                                                << QString::fromUtf8("请确保图像分辨率为480*320！");
        QTest::newRow("Noltic at its size") << "Noltic" << "" << true << QSize(480, 320) << "frames";
        QTest::newRow("KazzikD, new firmware") << "Orvane[KazzikD]" << "V25.1" << true << QSize(64, 64) << "video";
        // With this model and firmware a device of a view would get the video. Outside a view it
        // is sent frames.
        QTest::newRow("Vizezo not of a view") << "VizezoV3" << "V3.0" << false << QSize(320, 240) << "frames";
        QTest::newRow("Vizezo of a view, wrong size") << "VizezoV3" << "V2" << true << QSize(240, 320)
                                                      << QString::fromUtf8("请确保图像分辨率为320*240！");
        // The device is open, yet the text is the same one a window without a device shows.
        QTest::newRow("a model without an animation") << "Orvane[TavrikSV3]" << "V3" << true << QSize(320, 240)
                                                      << QString::fromUtf8("请确保设备已连接！");
    }
    void rulesOfTheBoundDevice()
    {
        QFETCH(QString, model);
        QFETCH(QString, firmware);
        QFETCH(bool, ofAView);
        QFETCH(QSize, size);
        QFETCH(QString, outcome);
        AnsweredBoxes boxes;
        // The size is part of the name, so rows of different sizes don't share a file.
        const QString path = gif(m_folder, QString("rule%1x%2.gif").arg(size.width()).arg(size.height()), size, 2);
        // Just one of these two is filled. Both are declared before the window, so the device it
        // is bound to outlives it.
        std::unique_ptr<ViewDevice> viewed;
        std::unique_ptr<RecordedDevice> plain;
        OVDevice *device = nullptr;
        RecordingDeviceBackend *backend = nullptr;
        if (ofAView) {
            viewed = std::make_unique<ViewDevice>(model, firmware);
            device = viewed->device;
            backend = viewed->backend;
        } else {
            plain = std::make_unique<RecordedDevice>(model);
            plain->backend->setFirmwareVersion(firmware);
            device = &plain->device;
            backend = plain->backend;
        }
        OVGifDisplayUpdateWindow window;
        uploadThrough(window, device, path);
        const QList<ImageStruct> records = backend->records();
        if (outcome == "video") {
            // Only the announcement is there, because the test doesn't run the event loop long
            // enough for the video to follow.
            QCOMPARE(records.size(), 1);
            QCOMPARE(records.first().payload, announcement);
        } else if (outcome == "frames") {
            QCOMPARE(records.size(), 2);
            QCOMPARE(records.first().type, int(ImageStruct::Animation));
        } else {
            QVERIFY(records.isEmpty());
            QCOMPARE(boxes.texts(), QStringList{outcome});
        }
    }

    // One window re-bound to a device of another model follows that device's rules.
    void reboundWindowFollowsTheOtherModel()
    {
        ViewDevice noltic("Noltic", "");
        ViewDevice vizezo("VizezoV3", "V3.0.1");
        AnsweredBoxes boxes;
        // This size is wrong for the first model and right for the second, so the same file tells
        // the two sets of rules apart.
        const QString path = gif(m_folder, "landscape.gif", QSize(320, 240), 2);
        OVGifDisplayUpdateWindow window;
        uploadThrough(window, noltic.device, path);
        QCOMPARE(boxes.texts(), QStringList{QString::fromUtf8("请确保图像分辨率为480*320！")});
        window.close();
        uploadThrough(window, vizezo.device, path);
        // A single record means the announcement of a video. The path with frames would have
        // handed over two records at once.
        QCOMPARE(vizezo.records().size(), 1);
        QVERIFY(noltic.records().isEmpty());
    }

    void refusalsSendNothing_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("bound");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty path") << "" << true << QString::fromUtf8("请输入需要更新的动图路径");
        // No file x.gif is ever written, so getting this text shows that the device is checked
        // before the GIF is read.
        QTest::newRow("no device") << "x.gif" << false << QString::fromUtf8("请确保设备已连接！");
        QTest::newRow("no frames") << "text.gif" << true << "No frames extracted from the GIF.";
    }
    void refusalsSendNothing()
    {
        QFETCH(QString, path);
        QFETCH(bool, bound);
        ViewDevice vizezo("VizezoV3", "V3.0.1");
        AnsweredBoxes boxes;
        QFile text(m_folder.filePath("text.gif"));
        QVERIFY(text.open(QIODevice::WriteOnly) && text.write("not a picture") > 0);
        text.close();
        OVGifDisplayUpdateWindow window;
        // An empty path is passed on as it is, because filePath of an empty name would return the
        // folder itself.
        uploadThrough(window, bound ? vizezo.device : nullptr, path.isEmpty() ? path : m_folder.filePath(path));
        QVERIFY(vizezo.records().isEmpty());
        // value(0) gives an empty string when no box was shown, so the comparison fails properly
        // instead of reading past the end.
        QTEST(boxes.texts().value(0), "text");
    }

    // The new firmware takes a JPEG of the picture turned a quarter counter-clockwise.
    void screensaverJpegOfTheTurnedPicture()
    {
        ViewDevice vizezo("VizezoV3", "V3.0.1");
        AnsweredBoxes boxes;
        OVScreensaverUpdateWindow window;
        window.setCurrentDevice(vizezo.device);
        window.show();
        const QString landscape = picture(m_folder, "landscape.png", QSize(320, 240));
        window.findChild<QLineEdit *>()->setText(landscape);
        // The combo box counts from 0 and the record's location from 1, so index 2 must arrive as
        // location 3.
        window.findChild<QComboBox *>()->setCurrentIndex(2);
        window.startUpload();
        QCOMPARE(vizezo.records().size(), 2);
        const ImageStruct saver = vizezo.records().first();
        QCOMPARE(saver.type, int(ImageStruct::ScreensaverPicture));
        QCOMPARE(saver.location, 3);
        QVERIFY(!saver.flag);
        const QImage turned = QImage(landscape).transformed(QTransform().rotate(-90));
        // The comparison is byte for byte, so the arguments here must match those of the window,
        // including the quality of 100 and the quarter turn done beforehand.
        QCOMPARE(saver.payload, DataFormatConversion::QImageToQByteArray(turned, "JPG", 100, false, 0.0, false, false));
        const QImage sent = QImage::fromData(saver.payload, "JPG");
        QCOMPARE(sent.size(), QSize(240, 320));
        // Turning moves a point (x, y) to (y, 319 - x), so the block lands at x 0 to 19 and y 300
        // to 319, and (5, 314) lies inside it.
        QVERIFY(qRed(sent.pixel(5, 314)) > 200); // the red corner went to the bottom left

        // A picture that is upright already is refused with the size the file must have.
        window.findChild<QLineEdit *>()->setText(picture(m_folder, "portrait.png", QSize(240, 320)));
        window.startUpload();
        // The count is still the two records of the first upload, so the refused picture added
        // nothing.
        QCOMPARE(vizezo.records().size(), 2);
        QCOMPARE(boxes.texts(), QStringList{QString::fromUtf8("请确保图像分辨率为320*240！")});

        // Shown again, the window starts at the first location.
        window.close();
        window.show();
        // The index was 2 before closing, so 0 can only come from a reset on showing.
        QCOMPARE(window.findChild<QComboBox *>()->currentIndex(), 0);
    }

    // Other models take 16-bit pixels of the picture at their size, turned a quarter clockwise.
    void screensaverPixelsAtTheModelsSize()
    {
        ViewDevice noltic("Noltic", "");
        AnsweredBoxes boxes;
        OVScreensaverUpdateWindow window;
        window.setCurrentDevice(noltic.device);
        window.show();
        window.findChild<QLineEdit *>()->setText(picture(m_folder, "small.png", QSize(320, 240)));
        window.startUpload();
        QCOMPARE(boxes.texts(), QStringList{QString::fromUtf8("请确保图像分辨率为480*320！")});
        const QString large = picture(m_folder, "large.png", QSize(480, 320));
        window.findChild<QLineEdit *>()->setText(large);
        window.startUpload();
        // Both records belong to the second attempt, since the 320 × 240 picture was refused
        // before anything was sent.
        QCOMPARE(noltic.records().size(), 2);
        const ImageStruct saver = noltic.records().first();
        QCOMPARE(saver.location, 1);
        // Unlike the JPEG case, the conversion gets the file path and does the quarter turn itself
        // through its 90.0 argument.
        QCOMPARE(saver.payload, DataFormatConversion::imageToBin(large, QImage::Format_RGB16, true, 90.0, false, false));
        // A turn keeps the number of pixels: 480 × 320 × 2 = 307200 bytes.
        QCOMPARE(saver.payload.size(), 480 * 320 * 2);
    }
};

ORVANE_TEST_MAIN(TestMediaWindows)
#include "tst_mediawindows.moc"
