#include "ffmpeglibrary.h"
#include "framevideos.h"
#include "mediaprobe.h"
#include "memmov.h"
#include "mp4tomov.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "videoframes.h"

#include <QTemporaryDir>

// FFmpeg's libraries are loaded at the first call: when one of them is not what it should be (here
// a libswscale.so without its functions, first on the library path) every video feature fails as it
// does for a file it cannot play, and the program goes on.
class TestFfmpegMissing : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    QString m_video;

private slots:
    void initTestCase()
    {
        const QString missing = MediaProbe::missingTool({"ffmpeg"});
        if (!missing.isEmpty())
            QFAIL(qPrintable("This test needs " + missing + " (scripts/install-deps.sh --tests installs it)"));
        // The loader read the library path at start; the ffmpeg run below gets the real libraries.
        qunsetenv("LD_LIBRARY_PATH");
        m_video = m_folder.filePath("playable.mp4");
        QVERIFY(MediaProbe::makeMp4(m_video, QSize(64, 48), 1, false));
    }

    void theFirstCallSaysWhatIsMissing()
    {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^FFmpeg: .*libswscale.* has no sws_freeContext - videos "
                                                              "cannot be read or written$"));
        QVERIFY(!FFmpeg::functions());
        QVERIFY(!FFmpeg::av_frame_alloc());
        QCOMPARE(FFmpeg::avformat_network_init(), AVERROR(ENOSYS));
    }

    void everyFeatureFailsAsForAnUnplayableFile()
    {
        const QString output = m_folder.filePath("older.mov");
        writeFile(output, "older");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("convertMP4toMOV: cannot open .*playable.mp4 - FFmpeg's "
                                                              "libraries are not loaded$"));
        QVERIFY(!Transcode::convertMP4toMOV(m_video, output, 32, 48, true));
        QCOMPARE(readFile(output), QByteArray("older"));

        QImage frame(16, 16, QImage::Format_RGB32);
        frame.fill(Qt::red);
        QVERIFY(Transcode::framesToMemMov({{frame, 40}}).isEmpty());
        const QString written = m_folder.filePath("frames.mov");
        QVERIFY(!Transcode::imagesToMov({frame, frame}, written, 25));
        QVERIFY(!QFile::exists(written));

        VideoFrames::Decoder decoder;
        QVERIFY(!VideoFrames::InitVideoDecoder(m_video, decoder));
        QVERIFY(!decoder.format && !decoder.codec);
        QVERIFY(VideoFrames::ExtractFrames_One(m_video).isNull());
    }
};

ORVANE_TEST_MAIN(TestFfmpegMissing)
#include "tst_ffmpegmissing.moc"
