/*
 * Runs the GIF, picture-list and MP4 conversions on small generated inputs and checks the results
 * by probing the produced file or bytes, so what counts is what a reader of the video would see:
 * codec, size, timestamps and pixels. Frames made in memory go to the functions that build a MOV
 * directly, while tests that need a real GIF or MP4 first write one to a temporary folder and then
 * convert it. That folder is shared by the test functions and their data rows, so names recur and
 * a row that needs a file absent removes it first. Failing inputs are tested too, with the rule
 * that they yield an empty result or false and leave existing output and out parameters alone.
 */
#include "framevideos.h"
#include "ffmpeglibrary.h"
#include "gifreaders.h"
#include "mediaprobe.h"
#include "memmov.h"
#include "mp4tomov.h"
#include "testenvironment.h"
#include "testfiles.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QTransform>

namespace {
// The fill is needed for a predictable picture, because a QImage built from a size alone starts
// with undefined pixels.
QImage filled(const QSize &size, const QColor &colour)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// Gives each frame its own hue, 60 degrees apart, so neighbouring frames differ in content. The
// longest list used here has five delays, which ends at hue 240; a hue must stay below 360, so a
// list of seven would need a smaller step.
QList<GifFrame> framesWithDelays(const QList<int> &delays, const QSize &size = QSize(240, 320))
{
    QList<GifFrame> frames;
    for (int index = 0; index < delays.size(); ++index)
        frames.append({filled(size, QColor::fromHsv(index * 60, 255, 255)), delays.at(index)});
    return frames;
}
}

// The conversions behind the media uploads, checked with ffprobe, ffmpeg and ImageMagick.
class TestTranscode : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, so files of one test function are still there for the
    // next, and Qt deletes the folder with the object. A new test needs names that don't clash
    // with files another one expects to be absent.
    QTemporaryDir m_folder;

private slots:
    void initTestCase()
    {
        // A failure in initTestCase makes Qt Test skip the test functions, so a machine without
        // the tools reports one clear reason instead of many failed conversions.
        const QString missing = MediaProbe::missingTool({"ffprobe", "ffmpeg", "gifsicle", "convert", "compare"});
        if (!missing.isEmpty())
            QFAIL(qPrintable("This test needs " + missing + " (scripts/install-deps.sh --tests installs it)"));
    }

    void memoryMovTimesFramesByTheirDelays_data()
    {
        QTest::addColumn<QList<int>>("delays");
        QTest::addColumn<QList<qint64>>("durations");
        QTest::addColumn<QList<qint64>>("times");
        // Delays 0 and 5 are raised to 10, while 11 is kept exactly. The start times are the
        // running sum of the raised delays: 10 + 10 + 10 + 11 puts the fifth frame at 41.
        QTest::newRow("short delays count as 10 ms") << QList<int>{0, 5, 10, 11, 100} << QList<qint64>{10, 10, 10, 11, 100}
                                                    << QList<qint64>{0, 10, 20, 30, 41};
        QTest::newRow("one frame") << QList<int>{70} << QList<qint64>{70} << QList<qint64>{0};
        QTest::newRow("a negative delay") << QList<int>{-5, 40} << QList<qint64>{10, 40} << QList<qint64>{0, 10};
    }
    void memoryMovTimesFramesByTheirDelays()
    {
        QFETCH(QList<int>, delays);
        QFETCH(QList<qint64>, durations);
        QFETCH(QList<qint64>, times);
        const MediaProbe::Video video = MediaProbe::probeBytes(Transcode::framesToMemMov(framesWithDelays(delays)));
        QVERIFY(video.valid);
        QVERIFY2(video.container.contains("mov"), qPrintable(video.container));
        QCOMPARE(video.codec, QString("mjpeg"));
        QCOMPARE(video.pixelFormat, QString("yuvj420p"));
        QCOMPARE(video.size, QSize(240, 320));
        QCOMPARE(video.durationsMs(), durations);
        QCOMPARE(video.ptsMs(), times);
    }

    void memoryMovOfNothingIsEmpty()
    {
        QVERIFY(Transcode::framesToMemMov({}).isEmpty());
    }

    // A frame of another size is scaled to the first frame's: the scaler never reads past a picture.
    void memoryMovScalesAFrameOfAnotherSize()
    {
        // The second frame has 16 x 8 pixels where the first has 240 x 320, so reading it at the
        // first frame's size would run far beyond its buffer.
        QList<GifFrame> frames = framesWithDelays({20, 20});
        frames[1].image = filled(QSize(16, 8), Qt::red);
        const MediaProbe::Video video = MediaProbe::probeBytes(Transcode::framesToMemMov(frames));
        QCOMPARE(video.size, QSize(240, 320));
        QCOMPARE(video.packets.size(), 2);
    }

    void mp4BecomesATurnedVideoOnlyMov()
    {
        const QString source = m_folder.filePath("source.mp4");
        QVERIFY(MediaProbe::makeMp4(source, QSize(640, 360), 2, true));
        // Confirms that the source really carries a second stream; without this, the single stream
        // found in the output would prove nothing about dropping the sound.
        QCOMPARE(MediaProbe::probe(source).streams, 2);
        const QString output = m_folder.filePath("turned.mov");
        QVERIFY(Transcode::convertMP4toMOV(source, output, 320, 480, true));
        const MediaProbe::Video video = MediaProbe::probe(output);
        QVERIFY(video.valid);
        QCOMPARE(video.streams, 1);
        QCOMPARE(video.codec, QString("mjpeg"));
        QCOMPARE(video.size, QSize(320, 480));
        // Sixty packets over two seconds is 30 frames per second; the duration check after it
        // catches a file with the right number of frames but wrong timing.
        QCOMPARE(video.packets.size(), 60);
        QVERIFY2(qAbs(video.seconds - 2.0) < 0.05, qPrintable(QString::number(video.seconds)));
        // The first frame is the source's first, fitted (320 x 180 between black bands of 150) and
        // turned by 180 degrees; not stretched over the whole frame.
        const QImage sourceFrame = MediaProbe::firstFrame(source);
        // Builds an expected output frame: the source picture scaled to the given area, with black
        // around it. The same helper makes both the correct layout and the stretched one that must
        // not match.
        const auto inFrame = [&sourceFrame](const QRect &area) {
            QImage frame(320, 480, QImage::Format_RGB32);
            frame.fill(Qt::black);
            QPainter painter(&frame);
            painter.drawImage(area, sourceFrame.scaled(area.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            painter.end();
            return frame;
        };
        // The 640 x 360 source is halved to 320 x 180 to fit the width, which leaves 480 - 180 =
        // 300 rows, or 150 above and 150 below.
        const QImage fitted = inFrame(QRect(0, 150, 320, 180));
        const QImage first = MediaProbe::firstFrame(output);
        QCOMPARE(first.size(), QSize(320, 480));
        const double turned = MediaProbe::difference(first, fitted.transformed(QTransform().rotate(180)));
        const double unturned = MediaProbe::difference(first, fitted);
        const double stretched =
            MediaProbe::difference(first, inFrame(QRect(0, 0, 320, 480)).transformed(QTransform().rotate(180)));
        // The output is lossy, so pixels can't be compared exactly. The difference to the right
        // layout must be small in itself and also less than half of that to each wrong layout,
        // since a mostly black frame could come close to several of them.
        QVERIFY2(turned < 0.15 && turned < unturned / 2 && turned < stretched / 2,
                 qPrintable(QString("turned %1, unturned %2, stretched %3").arg(turned).arg(unturned).arg(stretched)));
    }

    void mp4FailureKeepsTheOlderOutput_data()
    {
        QTest::addColumn<QString>("input");
        QTest::newRow("missing input") << QString("missing.mp4");
        QTest::newRow("no video stream") << QString("sound.m4a");
        QTest::newRow("not a video") << QString("text.mp4");
    }
    void mp4FailureKeepsTheOlderOutput()
    {
        QFETCH(QString, input);
        // Made anew for each row, which is why -y is passed: ffmpeg would otherwise not overwrite
        // the file left by the row before. A sine source alone gives a valid media file that has
        // no video stream.
        QVERIFY(MediaProbe::run("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "sine", "-t", "0.5",
                                           m_folder.filePath("sound.m4a")}));
        writeFile(m_folder.filePath("text.mp4"), "not a video");
        const QString output = m_folder.filePath("older.mov");
        // The older content is written again before each conversion, so a failed run that
        // truncates, replaces or deletes the output shows up in the comparison below.
        writeFile(output, "older");
        QVERIFY(!Transcode::convertMP4toMOV(m_folder.filePath(input), output, 320, 480, true));
        QCOMPARE(readFile(output), QByteArray("older"));
    }

    // An upload names one local video: a playlist or a list that would read other files is refused.
    void listsOfOtherFilesAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("HLS playlist") << "list.m3u8"
                                      << QByteArray("#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\nlisted.mp4\n#EXT-X-ENDLIST\n");
        // The extension claims a video while the content is a list, so a check of the file name
        // alone would let this row through.
        QTest::newRow("concat list named .mp4") << "list.mp4" << QByteArray("ffconcat version 1.0\nfile 'listed.mp4'\n");
    }
    void listsOfOtherFilesAreRefused()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        const QString listed = m_folder.filePath("listed.mp4");
        // The listed video must exist and be playable. Otherwise the conversion could fail just
        // because the target is missing, and the test would pass without any refusal.
        if (!QFile::exists(listed))
            QVERIFY(MediaProbe::makeMp4(listed, QSize(160, 90), 1, false));
        writeFile(m_folder.filePath(name), content);
        const QString output = m_folder.filePath("listed.mov");
        // Both rows write to the same name, so a leftover output would make the absence check
        // below meaningless.
        QFile::remove(output);
        QVERIFY(!Transcode::convertMP4toMOV(m_folder.filePath(name), output, 320, 480, true));
        QVERIFY(!QFile::exists(output));
    }

    void rotationTurnsEveryPlane_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        // With 4 x 4 the chroma planes are 2 x 2. With 4 x 5 they are 2 x 3, so the middle row has
        // no partner and must be reversed within itself. With 6 x 1 there is a single row, and
        // chroma rows of 3 have a middle byte that stays in place.
        QTest::newRow("even") << 4 << 4;
        QTest::newRow("odd rows") << 4 << 5;
        QTest::newRow("one row") << 6 << 1;
    }
    void rotationTurnsEveryPlane()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        AVFrame *frame = FFmpeg::av_frame_alloc();
        frame->format = 12; // AV_PIX_FMT_YUVJ420P
        frame->width = width;
        frame->height = height;
        // Format and size must be set before this call, which derives the plane layout from them.
        // The alignment of 32 makes rows longer than these narrow pictures, which creates the
        // padding the test watches.
        QVERIFY(FFmpeg::av_frame_get_buffer(frame, 32) == 0);
        // Halves are rounded up: a height of 5 gives 3 chroma rows, and rounding down would leave
        // the last one untested.
        const int chromaWidth = (width + 1) / 2;
        const int chromaHeight = (height + 1) / 2;
        const int widths[3] = {width, chromaWidth, chromaWidth};
        const int heights[3] = {height, chromaHeight, chromaHeight};
        for (int plane = 0; plane < 3; ++plane) {
            // Each sample encodes its position as y * 16 + x + plane. Widths stay below 16, so no
            // two samples of a plane share a value, and the largest here, 4 * 16 + 3 = 67, can't
            // be mistaken for the padding value 0xEE.
            for (int y = 0; y < heights[plane]; ++y) {
                // Bytes past each row's width mark the padding, which stays as it is.
                for (int x = 0; x < frame->linesize[plane]; ++x)
                    frame->data[plane][y * frame->linesize[plane] + x] = x < widths[plane] ? uint8_t(y * 16 + x + plane) : 0xEE;
            }
        }
        Transcode::rotate180YUV420P(frame);
        for (int plane = 0; plane < 3; ++plane) {
            for (int y = 0; y < heights[plane]; ++y) {
                for (int x = 0; x < widths[plane]; ++x) {
                    // A half turn mirrors both axes. In the 4 x 5 luma plane the sample at column
                    // 0, row 0 must come from column 3, row 4, so 67 is expected there.
                    const int fromY = heights[plane] - 1 - y;
                    const int fromX = widths[plane] - 1 - x;
                    QCOMPARE(int(frame->data[plane][y * frame->linesize[plane] + x]), fromY * 16 + fromX + plane);
                }
                // The last byte of the stride lies in the padding; a rotation that mirrored whole
                // strides instead of the visible width would move picture data into it.
                QCOMPARE(int(frame->data[plane][y * frame->linesize[plane] + frame->linesize[plane] - 1]), 0xEE);
            }
        }
        FFmpeg::av_frame_free(&frame);
    }

    void gifFramesAreTurnedAndScaled()
    {
        const QString gif = m_folder.filePath("tall.gif");
        QVERIFY(MediaProbe::makeGif(gif, QSize(240, 320), 3, 7));
        // GIF stores delays in hundredths of a second, so the 7 given to makeGif returns as 70 ms.
        // The requested 100 x 50 is the size after the turn by 270 degrees, not before it.
        const QList<GifFrame> frames = Transcode::GetImagesFromGIF(gif, 100, 50, 270);
        QCOMPARE(frames.size(), 3);
        for (const GifFrame &frame : frames) {
            QCOMPARE(frame.image.size(), QSize(100, 50));
            QCOMPARE(frame.delay, 70);
        }
        // Loading without a requested size still doesn't keep the file's 240 x 320: the frames
        // come out at 320 x 480.
        QCOMPARE(Transcode::loadGifFrames(gif).first().image.size(), QSize(320, 480));
        QVERIFY(Transcode::GetImagesFromGIF(m_folder.filePath("none.gif"), 10, 10, 0).isEmpty());
        writeFile(m_folder.filePath("text.gif"), "not a picture");
        QVERIFY(Transcode::GetImagesFromGIF(m_folder.filePath("text.gif"), 10, 10, 0).isEmpty());
    }

    void extractedFramesAreQuarterTurnedJpegs()
    {
        const QString gif = m_folder.filePath("portrait.gif");
        QVERIFY(MediaProbe::makeGif(gif, QSize(240, 320), 2));
        // Arbitrary starting values that match no real size, so it shows whether the call wrote
        // them. On success they receive the turned size, 320 x 240; on failure they must still be
        // 7 and 9.
        int width = 7;
        int height = 9;
        const QList<QByteArray> pictures = Transcode::extractFramesFromGif(gif, width, height);
        QCOMPARE(pictures.size(), 2);
        QCOMPARE(QImage::fromData(pictures.first(), "JPG").size(), QSize(320, 240));
        QCOMPARE(width, 320);
        QCOMPARE(height, 240);
        width = 7;
        height = 9;
        QVERIFY(Transcode::extractFramesFromGif(m_folder.filePath("none.gif"), width, height).isEmpty());
        QCOMPARE(width, 7);
        QCOMPARE(height, 9);
        QVERIFY(Transcode::rotateAndSaveImage(QImage(), -90).isNull());
        QCOMPARE(Transcode::rotateAndSaveImage(filled(QSize(320, 240), Qt::red), -90).size(), QSize(240, 320));
    }

    void frameListFilesNeedPictures()
    {
        const QString movie = m_folder.filePath("empty.mov");
        // An empty list has no first picture to take a size from, so both functions return false
        // and leave no file behind.
        QVERIFY(!Transcode::framesToMov({}, movie));
        QVERIFY(!Transcode::imagesToMov({}, movie, 30));
        QVERIFY(!QFile::exists(movie));
    }

    void picturesAtAFrameRateAreNumbered()
    {
        QList<QImage> pictures;
        for (int index = 0; index < 30; ++index)
            pictures.append(filled(QSize(64, 48), QColor::fromHsv(index * 12, 255, 255)));
        const QString movie = m_folder.filePath("numbered.mov");
        QVERIFY(Transcode::imagesToMov(pictures, movie, 30));
        const MediaProbe::Video video = MediaProbe::probe(movie);
        QCOMPARE(video.packets.size(), 30);
        // Multiplying by the rate and dividing by the time base turns ticks into a frame number.
        // With a denominator of 15360, for instance, a last timestamp of 14848 gives 29, the last
        // of frames 0 to 29.
        QCOMPARE(video.packets.last().pts * 30 / video.timeBaseDen, 29);
        QVERIFY(Transcode::framesToMov(framesWithDelays({0, 50}), m_folder.filePath("frames.mov")));
        QCOMPARE(MediaProbe::probe(m_folder.filePath("frames.mov")).ptsMs(), (QList<qint64>{0, 10}));
    }

    void jpegListSkipsWhatIsNoPicture()
    {
        QList<QByteArray> jpegs;
        for (int index = 0; index < 5; ++index)
            jpegs.append(Transcode::imageToByteArray(filled(QSize(64, 48), QColor::fromHsv(index * 50, 255, 255))));
        // Entry 2 can't be decoded and is left out, yet its number isn't given to the next
        // picture: the timestamps checked below read 0, 1, 3, 4, so later pictures keep their
        // place in time.
        jpegs[2] = "not a picture";
        jpegs[4] = Transcode::imageToByteArray(filled(QSize(20, 20), Qt::blue)); // scaled to fit
        const QString movie = m_folder.filePath("pictures.mp4");
        QVERIFY(Transcode::imagesToMp4_MAC(jpegs, movie, 64, 48, 10, 400000, 12));
        const MediaProbe::Video video = MediaProbe::probe(movie);
        QCOMPARE(video.codec, QString("mpeg4"));
        QList<qint64> frames;
        for (const MediaProbe::Packet &packet : video.packets)
            frames.append(packet.pts * 10 / video.timeBaseDen);
        QCOMPARE(frames, (QList<qint64>{0, 1, 3, 4}));
        // The container is chosen from the file name, so an unknown extension must end in false
        // even though the pictures are the same ones that just worked.
        QVERIFY(!Transcode::imagesToMp4_MAC(jpegs, m_folder.filePath("pictures.notacontainer"), 64, 48, 10, 400000, 12));
    }
};

ORVANE_TEST_MAIN(TestTranscode)
#include "tst_transcode.moc"
