/*
 * Records small synthetic videos with MP4Recorder, then checks the files from outside: ffprobe
 * gives the stream data and time stamps, ffmpeg the pixels. A test calls initialize(), hands over
 * frames with addFrame() and calls finalize() before it reads the file back. Expected warnings are
 * announced to Qt Test before the call that prints them. The tests share one temporary folder, so
 * their file names differ from test to test.
 */
#include "decodedvideo.h"
#include "mp4recorder.h"
#include "testenvironment.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// An empty object when ffprobe fails, so a broken file shows up as a wrong value or a frame count
// of 0.
QJsonObject probe(const QString &path)
{
    return DecodedVideo::probe(path, {"-show_streams", "-show_frames"});
}

// size must be the recorded size: raw video carries no frame borders and is cut every width x
// height x 3 bytes, 22725 for 101 x 75.
QList<QImage> decode(const QString &path, const QSize &size)
{
    return DecodedVideo::frames(path, size);
}

QImage filled(const QSize &size, const QColor &colour, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(size, format);
    image.fill(colour);
    return image;
}

// Compares each channel by itself and ignores alpha. JPEG is lossy and goes through YUV, so exact
// equality would fail.
bool near(const QColor &a, const QColor &b, int tolerance = 12)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}
}

// The video writer on synthetic frames, read back with ffprobe and ffmpeg.
class TestMP4Recorder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(!QStandardPaths::findExecutable("ffprobe").isEmpty(),
                 "ffprobe is needed (ffmpeg, scripts/install-deps.sh --tests)");
    }

    void streamAndTimeStamps_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("frames");
        QTest::newRow("key strip 400 x 144") << QSize(400, 144) << 12;
        // With 4:2:0 the colour planes have half the size, which odd sides do not divide into
        // evenly.
        QTest::newRow("odd size 101 x 75") << QSize(101, 75) << 5;
        QTest::newRow("one frame") << QSize(100, 100) << 1;
    }

    // Motion JPEG, full-range 4:2:0, 24 frames a second, W x H, time stamps 0 .. n-1 frames.
    void streamAndTimeStamps()
    {
        QFETCH(QSize, size);
        QFETCH(int, frames);
        const QString path = m_dir.filePath(QString("stream-%1.mov").arg(QTest::currentDataTag()));
        MP4Recorder recorder;
        QVERIFY(recorder.initialize(path, size.width(), size.height(), 24));
        // The hue moves 30 degrees a frame, so 12 frames run from 0 to 330 without a repeat and a
        // colour tells which frame it is.
        for (int i = 0; i < frames; ++i)
            QVERIFY(recorder.addFrame(filled(size, QColor::fromHsv(i * 30 % 360, 200, 200))));
        recorder.finalize();
        const QJsonObject info = probe(path);
        const QJsonObject stream = info["streams"].toArray().first().toObject();
        QCOMPARE(stream["codec_name"].toString(), QString("mjpeg"));
        QCOMPARE(stream["pix_fmt"].toString(), QString("yuvj420p"));
        QCOMPARE(stream["r_frame_rate"].toString(), QString("24/1"));
        QCOMPARE(stream["width"].toInt(), size.width());
        QCOMPARE(stream["height"].toInt(), size.height());
        const QJsonArray shown = info["frames"].toArray();
        QCOMPARE(shown.size(), frames);
        for (int i = 0; i < frames; ++i) {
            const double at = shown.at(i).toObject()["best_effort_timestamp_time"].toString().toDouble();
            // Frame 5 belongs at 5/24 = 0.2083 s. The 1 ms allowed covers rounding and is far
            // below the 41.7 ms between frames.
            QVERIFY2(qAbs(at - i / 24.0) < 1e-3, qPrintable(QString("frame %1 at %2 s").arg(i).arg(at)));
        }
        const QList<QImage> decoded = decode(path, size);
        // Checked before last(), which must not be called on an empty list.
        QCOMPARE(decoded.size(), frames);
        QVERIFY(near(decoded.last().pixelColor(size.width() / 2, size.height() / 2),
                     QColor::fromHsv((frames - 1) * 30 % 360, 200, 200)));
    }

    // A smaller picture is padded with black and a doubled (device-pixel ratio 2) one scaled down:
    // the writer never reads past either.
    void otherSizesAreBroughtToTheFrame()
    {
        const QSize size(200, 120);
        const QString path = m_dir.filePath("sizes.mov");
        MP4Recorder recorder;
        QVERIFY(recorder.initialize(path, size.width(), size.height(), 24));
        QVERIFY(recorder.addFrame(filled(QSize(100, 60), Qt::red)));
        QImage doubled = filled(size * 2, Qt::blue);
        // Changes no pixels: the image stays 400 x 240 and only its logical size becomes 200 x
        // 120.
        doubled.setDevicePixelRatio(2.0);
        QVERIFY(recorder.addFrame(doubled));
        QVERIFY(recorder.addFrame(filled(QSize(300, 10), Qt::green)));
        recorder.finalize();
        const QList<QImage> frames = decode(path, size);
        QCOMPARE(frames.size(), 3);
        // (40, 30) is red only if the 100 x 60 picture sits at the top left; centred, it would
        // start at x = 50.
        QVERIFY(near(frames[0].pixelColor(40, 30), Qt::red, 30));
        QVERIFY(near(frames[0].pixelColor(160, 100), Qt::black));
        QVERIFY(near(frames[1].pixelColor(10, 10), Qt::blue, 30));
        QVERIFY(near(frames[1].pixelColor(190, 110), Qt::blue, 30));
        // Row 4 lies in the green strip whether 300 x 10 is cropped to 200 x 10 or scaled to about
        // 200 x 7.
        QVERIFY(near(frames[2].pixelColor(100, 4), Qt::green, 30));
        QVERIFY(near(frames[2].pixelColor(100, 100), Qt::black));
    }

    void refusals_data()
    {
        QTest::addColumn<QImage>("image");
        QTest::newRow("ARGB32") << filled(QSize(64, 64), Qt::red, QImage::Format_ARGB32);
        QTest::newRow("RGB888") << filled(QSize(64, 64), Qt::red, QImage::Format_RGB888);
        // A null image has the format Format_Invalid, so it meets the same warning as the wrong
        // formats.
        QTest::newRow("null") << QImage();
    }

    // A picture that is not RGB32 is refused and the video goes on with the next one.
    void refusals()
    {
        QFETCH(QImage, image);
        const QString path = m_dir.filePath(QString("refused-%1.mov").arg(QTest::currentDataTag()));
        MP4Recorder recorder;
        QVERIFY(recorder.initialize(path, 64, 64, 24));
        // Also fails the test when the warning does not come, so it must be set before the call.
        QTest::ignoreMessage(QtWarningMsg, "Invalid image format");
        QVERIFY(!recorder.addFrame(image));
        QVERIFY(recorder.addFrame(filled(QSize(64, 64), Qt::white)));
        recorder.finalize();
        // Exactly one frame: the refused picture left nothing in the file.
        QCOMPARE(probe(path)["frames"].toArray().size(), 1);
    }

    void badSetUp_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("fps");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("warning");
        QTest::newRow("zero width") << 0 << 10 << 24 << "a.mov" << "Invalid parameters";
        QTest::newRow("negative height") << 10 << -1 << 24 << "a.mov" << "Invalid parameters";
        QTest::newRow("zero frame rate") << 10 << 10 << 0 << "a.mov" << "Invalid parameters";
        QTest::newRow("unknown extension") << 10 << 10 << 24 << "a.nosuchformat" << "Failed to create output context";
        QTest::newRow("missing folder") << 10 << 10 << 24 << "no/such/folder/a.mov" << "Failed to open output file";
    }

    void badSetUp()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, fps);
        QFETCH(QString, file);
        QFETCH(QString, warning);
        MP4Recorder recorder;
        QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
        QVERIFY(!recorder.initialize(m_dir.filePath(file), width, height, fps));
        // After a failed initialize() the recorder must still turn frames away, and then be
        // destroyed without finalize().
        QTest::ignoreMessage(QtWarningMsg, "Recorder not initialized");
        QVERIFY(!recorder.addFrame(filled(QSize(10, 10), Qt::red)));
    }

    // finalize() twice, and the destructor after it, leave the finished file as it was.
    void finalizeTwiceIsHarmless()
    {
        const QString path = m_dir.filePath("twice.mov");
        {
            // The inner block ends the recorder's life, so its destructor has run before the file
            // is probed below.
            MP4Recorder recorder;
            QVERIFY(recorder.initialize(path, 80, 60, 24));
            QVERIFY(recorder.addFrame(filled(QSize(80, 60), Qt::yellow)));
            QVERIFY(recorder.addFrame(filled(QSize(80, 60), Qt::yellow)));
            recorder.finalize();
            const qint64 written = QFileInfo(path).size();
            recorder.finalize();
            // A new QFileInfo is needed, as one object may keep the size it read first.
            QCOMPARE(QFileInfo(path).size(), written);
        }
        QCOMPARE(probe(path)["frames"].toArray().size(), 2);
    }

private:
    // Deleted with its files when the test object goes.
    QTemporaryDir m_dir;
};

ORVANE_TEST_MAIN(TestMP4Recorder)
#include "tst_mp4recorder.moc"
