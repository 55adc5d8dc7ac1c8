#include "backgroundnotice.h"
#include "backgroundresources.h"
#include "framestep.h"
#include "imagestruct.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "picturemeans.h"
#include "recordingdevicebackend.h"
#include "recordingfactory.h"
#include "testenvironment.h"
#include "testtime.h"
#include "utilities.h"
#include "videodecoderthread.h"
#include "videoframes.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QProcess>
#include <QTransform>
#include <QtEndian>

// Background videos played on a real device view of a split-screen model through the recording back
// end: each decoded frame goes to the device as a BGPIC header and its JPEG, paced, over and over
// within its range; videos too large or too small do not play; the decoder stops at once.

namespace {
const QString model = QStringLiteral("Orvane[TavrikSV3]");
const QString serial = QStringLiteral("SN-VIDEO");
const QByteArray pictureWord("CRT\0\0BGPIC", 10);

QString clip(const QString &name, const QString &source, int frames, const QString &format = {})
{
    const QString path = TestEnvironment::instance().home() + "/" + name;
    QStringList arguments{"-v", "error", "-y", "-f", "lavfi", "-i", source, "-frames:v", QString::number(frames),
                          "-c:v", "mpeg4", "-q:v", "2"};
    if (!format.isEmpty())
        arguments << "-f" << format;
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", arguments << path);
    return ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0 ? path : QString();
}

// A clip whose frame n is a grey of luma 20 + 8n, so each frame sent says which it was.
QString ramp(const QString &name, int frames, const QString &format = {})
{
    return clip(name, "color=c=black:size=64x64:rate=25,geq=lum='20+N*8':cb=128:cr=128", frames, format);
}

// The range played, the clipping (one pixel more than the cut), the shown size and the place.
VedioFloatPair layoutOf(int left, int right, const QSize &clipping, const QSize &scale, const QPoint &at)
{
    VedioFloatPair layout;
    layout.devpos_x = at.x();
    layout.devpos_y = at.y();
    layout.clipping_w = clipping.width();
    layout.clipping_h = clipping.height();
    layout.scale_w = scale.width();
    layout.scale_h = scale.height();
    layout.leftValue = left;
    layout.rightValue = right;
    return layout;
}

VedioFloatPair wholeFrame(int left, int right)
{
    return layoutOf(left, right, QSize(65, 65), QSize(64, 64), QPoint(10, 20));
}

// The open view and what its device is handed, with the time each background frame's hand-over began
// (its header's, in ms).
struct VideoView
{
    RecordingFactory factory;
    OVDeviceDisplayWidget view;
    RecordingDeviceBackend *backend = nullptr;
    mutable QMutex mutex;
    QList<qint64> times;
    QList<QByteArray> headers;
    QList<QByteArray> pictures;
    QByteArray pendingHeader;
    qint64 pendingTime = 0;

    // The split-screen model unless another is given with its USB pair.
    explicit VideoView(const QString &viewModel = model, quint16 vid = 0x6603, quint16 pid = 0x1014)
        : view(viewModel, serial)
    {
        view.initWidget(viewModel);
        view.openDevice(vid, pid, serial, 0xFFA0, 1, 0);
        backend = factory.backends.last();
        QObject::connect(backend, &RecordingDeviceBackend::submitted, backend,
                         [this](const QList<ImageStruct> &records, qint64 handed) {
            QMutexLocker locker(&mutex);
            for (const ImageStruct &record : records) {
                if (record.payload.startsWith(pictureWord)) {
                    pendingHeader = record.payload;
                    pendingTime = handed / 1000;
                } else if (!pendingHeader.isEmpty()) {
                    headers << pendingHeader;
                    pictures << record.payload;
                    times << pendingTime;
                    pendingHeader.clear();
                }
            }
        }, Qt::DirectConnection);
    }
    int frames() const
    {
        QMutexLocker locker(&mutex);
        return int(pictures.size());
    }
    // The frame number of each picture sent, from its grey (luma of limited range).
    QList<int> frameNumbers() const
    {
        QMutexLocker locker(&mutex);
        QList<int> numbers;
        for (const QByteArray &jpeg : pictures) {
            const QImage picture = QImage::fromData(jpeg, "JPG");
            numbers << qRound((qGray(picture.pixel(32, 32)) * 219.0 / 255.0 + 16 - 20) / 8.0);
        }
        return numbers;
    }
    // The pace as the device sees it: frames are paced where they are handed over, so a busy machine
    // delays them but brings none closer than the period.
    double meanGap() const
    {
        QMutexLocker locker(&mutex);
        return times.size() < 2 ? 0.0 : double(times.last() - times.first()) / double(times.size() - 1);
    }
    qint64 shortestGap() const
    {
        QMutexLocker locker(&mutex);
        qint64 gap = 1000000;
        for (int i = 1; i < times.size(); ++i)
            gap = qMin(gap, times[i] - times[i - 1]);
        return gap;
    }
};
}

class TestBackgroundVideo : public QObject
{
    Q_OBJECT

    QString m_ramp;

private slots:
    void initTestCase()
    {
        BackgroundResources::setFolder(QStringLiteral(ORVANE_RESOURCES_DIR));
        m_ramp = ramp("ramp.mp4", 25);
        QVERIFY2(!m_ramp.isEmpty(), "ffmpeg could not make the clip");
    }

    // The 25 frames go, then again from the first, never closer than 41 ms; each is a 23-byte BGPIC
    // header for area 0 at the layout's place, then the frame as a JPEG turned by 180 degrees.
    void wholeRangeLoops()
    {
        VideoView shown;
        const int packetsBefore = packetsNumber;
        VideoDecoderThread *decoder = shown.view.startBackgroundVideo(m_ramp, 1, wholeFrame(0, 100));
        QVERIFY(QTest::qWaitFor([&] { return shown.frames() >= 30; }, testTime(10000)));
        shown.view.StopVideoDecoderThreadAndDelete(true);
        QVERIFY(!shown.view.getVideoDecoder(1));
        Q_UNUSED(decoder);
        const QList<int> numbers = shown.frameNumbers();
        for (int i = 0; i < 30; ++i)
            QCOMPARE(numbers.at(i), i % 25);
        QVERIFY2(shown.meanGap() >= 40, qPrintable(QString::number(shown.meanGap())));
        QVERIFY2(shown.shortestGap() >= VideoFrames::framePeriodMs - 1, qPrintable(QString::number(shown.shortestGap())));
        int packets = 0;
        for (int i = 0; i < shown.headers.size(); ++i) {
            const QByteArray &header = shown.headers.at(i);
            QCOMPARE(header.size(), 23);
            QCOMPARE(int(header.at(22)), 0);
            QCOMPARE(qFromBigEndian<quint16>(header.constData() + 14), quint16(10));
            QCOMPARE(qFromBigEndian<quint16>(header.constData() + 16), quint16(20));
            QCOMPARE(qFromBigEndian<quint32>(header.constData() + 10), quint32(shown.pictures.at(i).size()));
            packets += int(shown.pictures.at(i).size() / 1024) + 3;
        }
        QCOMPARE(packetsNumber - packetsBefore, packets);
    }

    // Each sent frame counts its KiB plus 3 packets: 5,000 bytes are 7.
    void packetCount()
    {
        VideoView shown;
        QImage noise(400, 300, QImage::Format_RGB32);
        quint32 seed = 7;
        for (int y = 0; y < noise.height(); ++y)
            for (int x = 0; x < noise.width(); ++x)
                noise.setPixel(x, y, (seed = seed * 1103515245u + 12345u) >> 8);
        // Cut down until the JPEG holds about 5,000 bytes.
        QImage frame = noise;
        QByteArray encoded;
        for (int side = 400; side > 16; side -= 2) {
            frame = noise.copy(0, 0, side, side * 3 / 4);
            shown.view.constructImageData_BackGround(frame, 0, 0, encoded, 0, false);
            if (encoded.size() <= 5119)
                break;
        }
        QVERIFY(encoded.size() >= 4096 && encoded.size() < 5120);
        const int before = packetsNumber;
        shown.view.onSendData2Dev_Vedio(frame, 0, 0, shown.view.getCurrentDevice());
        QCOMPARE(packetsNumber - before, 7);
        QCOMPARE(shown.frames(), 1);
    }

    void nothingPlays_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        QTest::addColumn<bool>("notice");
        QTest::newRow("50/50") << "ramp" << 50 << 50 << false;
        QTest::newRow("right 0") << "ramp" << 0 << 0 << false;
        QTest::newRow("1921 x 1080") << "large" << 0 << 100 << true;
        QTest::newRow("15 x 100") << "small" << 0 << 100 << false;
    }
    // An empty range, a video larger than 1080p (with its notice for 3 s) and one smaller than
    // 16 x 16 send nothing; the decoder ends by itself and the stop still empties its slot.
    void nothingPlays()
    {
        QFETCH(QString, name);
        QFETCH(int, left);
        QFETCH(int, right);
        QFETCH(bool, notice);
        QString path = m_ramp;
        if (name == QLatin1String("large"))
            path = clip("large.mp4", "testsrc2=size=1920x1080:rate=25,scale=1921:1080", 3);
        else if (name == QLatin1String("small"))
            path = clip("small.mp4", "testsrc2=size=16x100:rate=25,scale=15:100", 3);
        QVERIFY(!path.isEmpty());
        QStringList notices;
        BackgroundNotice::setSink([&notices](const QString &text, int ms) { notices << text + " " + QString::number(ms); });
        VideoView shown;
        VideoDecoderThread *decoder = shown.view.startBackgroundVideo(path, 2, wholeFrame(left, right));
        QVERIFY(decoder->wait(testTime(10000)));
        BackgroundNotice::setSink({});
        QCOMPARE(shown.frames(), 0);
        QCOMPARE(notices, notice ? QStringList{"背景视频分辨率大于1080p 3000"} : QStringList());
        QCOMPARE(shown.view.getVideoDecoder(2), decoder);
        shown.view.StopVideoDecoderThreadAndDeleteFull();
        QVERIFY(!shown.view.getVideoDecoder(2));
    }

    // A Matroska file states no frame count: it plays to its end and again, paced.
    void unknownFrameCountLoops()
    {
        const QString mkv = ramp("ramp.mkv", 10, "matroska");
        QVERIFY(!mkv.isEmpty());
        VideoFrames::Decoder decoder;
        QVERIFY(VideoFrames::InitVideoDecoder(mkv, decoder));
        QCOMPARE(VideoFrames::frameCount(decoder.format, decoder.stream), 0);
        VideoFrames::DestroyVideoDecode(decoder);
        VideoView shown;
        shown.view.startBackgroundVideo(mkv, 0, wholeFrame(0, 100));
        QVERIFY(QTest::qWaitFor([&] { return shown.frames() >= 14; }, testTime(10000)));
        shown.view.StopVideoDecoderThreadAndDelete(false);
        const QList<int> numbers = shown.frameNumbers();
        for (int i = 0; i < 14; ++i)
            QCOMPARE(numbers.at(i), i % 10);
        QVERIFY2(shown.meanGap() >= 40, qPrintable(QString::number(shown.meanGap())));
        QVERIFY2(shown.shortestGap() >= VideoFrames::framePeriodMs - 1, qPrintable(QString::number(shown.shortestGap())));
    }

    // A video is paced by its own frame rate, never faster than one frame every 41 ms.
    void pacedByTheFilesRate_data()
    {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<qint64>("periodUs");
        QTest::newRow("24 frames/s") << "24" << qint64(41666);
        QTest::newRow("10 frames/s") << "10" << qint64(100000);
        QTest::newRow("30 frames/s, held to 41 ms") << "30" << qint64(41000);
        QTest::newRow("NTSC film") << "24000/1001" << qint64(41708);
    }

    void pacedByTheFilesRate()
    {
        QFETCH(QString, rate);
        QFETCH(qint64, periodUs);
        const QString path = clip(QString("rate-%1.mp4").arg(QString(rate).replace('/', '-')),
                                  QString("color=c=black:size=64x64:rate=%1,geq=lum='20+N*8':cb=128:cr=128").arg(rate), 12);
        QVERIFY(!path.isEmpty());
        VideoFrames::Decoder decoder;
        QVERIFY(VideoFrames::InitVideoDecoder(path, decoder));
        QCOMPARE(VideoFrames::framePeriodUs(decoder), periodUs);
        VideoFrames::DestroyVideoDecode(decoder);
        VideoView shown;
        shown.view.startBackgroundVideo(path, 0, wholeFrame(0, 100));
        QVERIFY(QTest::qWaitFor([&] { return shown.frames() >= 8; }, testTime(10000)));
        shown.view.StopVideoDecoderThreadAndDelete(false);
        QVERIFY2(shown.shortestGap() >= periodUs / 1000 - 1, qPrintable(QString::number(shown.shortestGap())));
    }

    // Stopping a playing decoder waits at most for the frame it is on.
    void stopReturnsWithinAFrame()
    {
        VideoView shown;
        shown.view.startBackgroundVideo(m_ramp, 1, wholeFrame(0, 100));
        QVERIFY(QTest::qWaitFor([&] { return shown.frames() >= 3; }, testTime(10000)));
        QElapsedTimer stopping;
        stopping.start();
        shown.view.StopVideoDecoderThreadAndDelete(true);
        QVERIFY2(stopping.elapsed() < testTime(150), qPrintable(QString::number(stopping.elapsed())));
        const int after = shown.frames();
        QTest::qWait(120);
        QCOMPARE(shown.frames(), after);
    }

    // The device gets the cut of the decoded frame, scaled smoothly and turned, byte for byte as the
    // picture of the frame would give it; where the cut leaves the frame it is black.
    void sentFrameIsTheCutScaled_data()
    {
        QTest::addColumn<QRect>("cut");
        QTest::addColumn<QSize>("scale");
        QTest::newRow("inside, scaled") << QRect(8, 4, 33, 25) << QSize(48, 36);
        QTest::newRow("inside, between chroma samples") << QRect(7, 5, 33, 25) << QSize(48, 36);
        QTest::newRow("reaching outside") << QRect(40, 30, 41, 31) << QSize(40, 30);
        QTest::newRow("whole frame, as large") << QRect(0, 0, 65, 49) << QSize(64, 48);
    }
    void sentFrameIsTheCutScaled()
    {
        QFETCH(QRect, cut);
        QFETCH(QSize, scale);
        static const QString colours = clip("colours.mp4", "testsrc2=size=64x48:rate=25", 3);
        QVERIFY(!colours.isEmpty());
        VedioFloatPair layout = layoutOf(0, 100, cut.size(), scale, QPoint(10, 20));
        layout.clipping_x = cut.x();
        layout.clipping_y = cut.y();
        VideoView shown;
        shown.view.startBackgroundVideo(colours, 1, layout);
        QVERIFY(QTest::qWaitFor([&] { return shown.frames() >= 1; }, testTime(10000)));
        shown.view.StopVideoDecoderThreadAndDelete(true);
        const QImage first = VideoFrames::ExtractFrames_One(colours);
        QCOMPARE(first.format(), QImage::Format_RGB888);
        // The frame's cut scaled and turned for the device, within what two smooth scalers and the
        // JPEG encoding tell apart.
        const QImage expected = QImage::fromData(
            Utilities::QImageToQByteArray(first.copy(cut.x(), cut.y(), cut.width() - 1, cut.height() - 1)
                                              .scaled(scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                                          "JPG", 60, true, 180, false, false),
            "JPG");
        const QImage sent = QImage::fromData(shown.pictures.first(), "JPG");
        QCOMPARE(sent.size(), scale);
        const double apart = meanDifference(sent, expected);
        QVERIFY2(apart < 10, qPrintable(QString::number(apart)));
    }

    // The Pestow's whole-screen video reaches the device through its sender, each frame cut, scaled
    // and turned by 270 degrees as the frame's picture gives it.
    void wholeScreenFrameIsTheCutScaledAndTurned()
    {
        static const QString colours = clip("wide.mp4", "testsrc2=size=854x480:rate=25", 3);
        QVERIFY(!colours.isEmpty());
        // As the Pestow's editor lays a whole-screen video out.
        const VedioFloatPair layout = layoutOf(0, 100, QSize(854, 480), QSize(854, 480), QPoint(0, 0));
        VideoView shown(QStringLiteral("Pestow"), 0x5548, 0x1020);
        // The sender's start-up picture (black) may come first.
        const auto framed = [&] {
            QMutexLocker locker(&shown.mutex);
            for (const QByteArray &jpeg : shown.pictures) {
                const QImage picture = QImage::fromData(jpeg, "JPG");
                if (picture.size() == QSize(480, 854)
                    && qGray(meanColour(picture, QRect(220, 407, 41, 41)).rgb()) > 20)
                    return true;
            }
            return false;
        };
        shown.view.startBackgroundVideo(colours, 2, layout);
        QVERIFY(QTest::qWaitFor(framed, testTime(10000)));
        shown.view.StopVideoDecoderThreadAndDeleteFull();
        const QImage expected = VideoFrames::ExtractFrames_One(colours)
                                    .copy(0, 0, 853, 479)
                                    .scaled(854, 480, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QMutexLocker locker(&shown.mutex);
        double closest = 255;
        for (const QByteArray &jpeg : shown.pictures) {
            const QImage sent = QImage::fromData(jpeg, "JPG").transformed(QTransform().rotate(90));
            closest = qMin(closest, meanDifference(sent, expected));
        }
        QVERIFY2(closest < 10, qPrintable(QString::number(closest)));
    }

    // The frames a playback hands over keep their pixels while they are held, however many frames
    // follow: a picture is written again only once nobody holds it.
    void heldFramesKeepTheirPixels()
    {
        VideoView shown;
        QMutex held;
        QList<QImage> frames;
        QList<QImage> copies;
        QObject::connect(&shown.view, &OVDeviceDisplayWidget::sigSendData2Dev_Vedio, &shown.view,
                         [&](const QImage &frame) {
                             QMutexLocker locker(&held);
                             if (frames.size() < 8) {
                                 frames << frame;
                                 copies << frame.copy();
                             }
                         },
                         Qt::DirectConnection);
        shown.view.startBackgroundVideo(m_ramp, 1, wholeFrame(0, 100));
        QVERIFY(QTest::qWaitFor([&] { return shown.frames() >= 20; }, testTime(10000)));
        shown.view.StopVideoDecoderThreadAndDelete(true);
        QMutexLocker locker(&held);
        QCOMPARE(frames.size(), 8);
        for (int i = 0; i < frames.size(); ++i) {
            QCOMPARE(frames.at(i), copies.at(i));
            if (i > 0)
                QVERIFY(frames.at(i).constBits() != frames.at(i - 1).constBits());
        }
    }

    // The layout of a playing video is replaced as a whole from its next frame.
    void layoutChangesFromTheNextFrame()
    {
        VideoView shown;
        VideoDecoderThread *decoder = shown.view.startBackgroundVideo(m_ramp, 1, wholeFrame(0, 100));
        QVERIFY(QTest::qWaitFor([&] { return shown.frames() >= 2; }, testTime(10000)));
        VedioFloatPair moved = wholeFrame(0, 100);
        moved.devpos_x = 300;
        moved.scale_w = 32;
        decoder->SetVedioFloatPairData(moved);
        const int from = shown.frames() + 1;
        QVERIFY(QTest::qWaitFor([&] { return shown.frames() >= from + 2; }, testTime(10000)));
        shown.view.StopVideoDecoderThreadAndDelete(true);
        const QByteArray header = shown.headers.at(from);
        QCOMPARE(qFromBigEndian<quint16>(header.constData() + 14), quint16(300));
        QCOMPARE(qFromBigEndian<quint16>(header.constData() + 18), quint16(32));
    }
};

ORVANE_TEST_MAIN(TestBackgroundVideo)
#include "tst_backgroundvideo.moc"
