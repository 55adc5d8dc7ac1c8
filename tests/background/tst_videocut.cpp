#include "backgroundresources.h"
#include "backgroundvideokeys.h"
#include "configfile.h"
#include "mp4boxes.h"
#include "testenvironment.h"
#include "videocut.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProgressDialog>
#include <QTimer>

// Background videos cut and encrypted as the device plays them, checked with FFmpeg's own tools and
// an MP4 box reader of the test's own; the AES-CTR decryption of a sample is openssl's.

namespace {
QString runTool(const QString &program, const QStringList &arguments, const QByteArray &input = {}, bool *ok = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    process.write(input);
    process.closeWriteChannel();
    const bool finished = process.waitForFinished(60000);
    if (ok)
        *ok = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A clip of testsrc2 frames at the size and rate, frames long, MPEG-4 Part 2 (no B-frames).
QString makeClip(const QString &name, const QString &size, int frames, int rate = 30, const QString &extra = {})
{
    const QString path = TestEnvironment::instance().home() + "/" + name;
    QStringList arguments{"-v", "error", "-y", "-f", "lavfi", "-i", QString("testsrc2=size=%1:rate=%2").arg(size).arg(rate),
                          "-frames:v", QString::number(frames), "-c:v", "mpeg4", "-q:v", "4"};
    if (!extra.isEmpty())
        arguments << extra.split(' ');
    arguments << path;
    bool ok = false;
    runTool("ffmpeg", arguments, {}, &ok);
    return ok ? path : QString();
}

// ffprobe's reading of the first video stream with the content key: "codec width height rate frames".
QString probe(const QString &path)
{
    return runTool("ffprobe", {"-v", "error", "-decryption_key", BackgroundVideoKeys::contentKey(), "-select_streams",
                               "v:0", "-count_frames", "-show_entries",
                               "stream=codec_name,width,height,r_frame_rate,nb_read_frames", "-of", "csv=p=0:s=x", path})
        .replace('\n', ' ');
}

// The first frame of the file, decoded by ffmpeg with the content key.
QImage firstFrame(const QString &path)
{
    const QString png = path + ".png";
    bool ok = false;
    runTool("ffmpeg", {"-v", "error", "-y", "-decryption_key", BackgroundVideoKeys::contentKey(), "-i", path,
                       "-frames:v", "1", png},
            {}, &ok);
    return ok ? QImage(png) : QImage();
}

int cut(const QString &input, const QString &output, int x = -10)
{
    return VideoCut::crop_video(input.toUtf8().constData(), output.toUtf8().constData(), 800, 300, x, 0, 400, 144);
}

bool dark(const QColor &colour) { return colour.red() < 24 && colour.green() < 24 && colour.blue() < 24; }
}

class TestVideoCut : public QObject
{
    Q_OBJECT

    QString m_source;

    static bool maps(const char *library)
    {
        QFile maps(QStringLiteral("/proc/self/maps"));
        return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(QByteArray("/") + library + ".so");
    }

    QString out(const QString &name) const { return TestEnvironment::instance().home() + "/" + name; }

private slots:
    void initTestCase()
    {
        BackgroundResources::setFolder(QStringLiteral(ORVANE_RESOURCES_DIR));
        QVERIFY2(BackgroundVideoKeys::valid(), qPrintable(BackgroundVideoKeys::defaultsFile()));
        m_source = makeClip("source.mp4", "1920x1080", 6);
        QVERIFY2(!m_source.isEmpty(), "ffmpeg could not make the clip");
    }

    void cleanup()
    {
        ConfigFile::remove(QStringLiteral("BackgroundVideo"));
    }

    // The cut is MPEG-4 Part 2, 800 x 300 at 24 frames a second; the ten columns padded at the left
    // (twenty once scaled) are black, the picture follows them.
    void cutReadsBackWithTheKey()
    {
        // FFmpeg's libraries come in with the first cut, not with the program.
        QVERIFY(!maps("libavfilter") && !maps("libavcodec") && !maps("libavformat"));
        const QString output = out("cut.mp4");
        QCOMPARE(cut(m_source, output), 0);
        QVERIFY(maps("libavfilter") && maps("libavcodec") && maps("libavformat"));
        QCOMPARE(probe(output).section('x', 0, 3), QString("mpeg4x800x300x24/1"));
        const QImage frame = firstFrame(output);
        QCOMPARE(frame.size(), QSize(800, 300));
        for (int y : {10, 150, 290}) {
            QVERIFY2(dark(frame.pixelColor(2, y)), qPrintable(frame.pixelColor(2, y).name()));
            QVERIFY(dark(frame.pixelColor(17, y)));
        }
        int lit = 0;
        for (int y = 0; y < 300; y += 10)
            lit += !dark(frame.pixelColor(30, y));
        QVERIFY2(lit > 10, qPrintable(QString::number(lit)));
        // Without the key the stream does not decode to pictures.
        bool ok = false;
        runTool("ffmpeg", {"-v", "error", "-y", "-i", output, "-frames:v", "1", output + ".nokey.png"}, {}, &ok);
        const QImage garbled(output + ".nokey.png");
        QVERIFY(!ok || garbled.isNull() || garbled != frame);
    }

    // The boxes say 'cenc' with the crop key identifier; the first sample, decrypted with AES-CTR and
    // the IV of 'senc', is the first sample of a plain cut of the same clip. Two cuts, two IVs.
    void encryptionIsCommonEncryption()
    {
        const QString encrypted = out("encrypted.mp4");
        const QString again = out("again.mp4");
        QCOMPARE(cut(m_source, encrypted), 0);
        QCOMPARE(cut(m_source, again), 0);
        const Mp4Boxes boxes(readFile(encrypted));
        QCOMPARE(boxes.scheme(), QByteArray("cenc"));
        QCOMPARE(boxes.keyIdentifier().toHex(), BackgroundVideoKeys::cropKeyId().toLatin1());
        const QByteArray iv = boxes.firstSampleIv();
        QCOMPARE(iv.size(), 8);
        QVERIFY(iv != Mp4Boxes(readFile(again)).firstSampleIv());

        ConfigFile::setValue(QStringLiteral("BackgroundVideo/ContentKey"), QStringLiteral("not a key"));
        const QString plain = out("plain.mp4");
        QCOMPARE(cut(m_source, plain), 0);
        const Mp4Boxes plainBoxes(readFile(plain));
        QVERIFY(plainBoxes.scheme().isEmpty());
        const QByteArray expected = plainBoxes.firstSample();
        QVERIFY(expected.size() > 100);
        ConfigFile::remove(QStringLiteral("BackgroundVideo"));
        const QString key = BackgroundVideoKeys::contentKey();
        bool ok = false;
        const QString decrypted = out("sample.bin");
        QFile sample(out("sample.enc"));
        QVERIFY(sample.open(QIODevice::WriteOnly));
        sample.write(boxes.firstSample());
        sample.close();
        runTool("openssl", {"enc", "-d", "-aes-128-ctr", "-K", key, "-iv", QString::fromLatin1((iv + QByteArray(8, '\0')).toHex()),
                            "-in", sample.fileName(), "-out", decrypted},
                {}, &ok);
        QVERIFY(ok);
        QCOMPARE(readFile(decrypted), expected);
    }

    // A cut of a cut reads its encrypted source like a plain one.
    void encryptedSourceIsReadLikeAPlainOne()
    {
        const QString first = out("first.mp4");
        QCOMPARE(cut(m_source, first, 0), 0);
        const QString second = out("second.mp4");
        QCOMPARE(VideoCut::crop_video(first.toUtf8().constData(), second.toUtf8().constData(), 400, 144, 0, 0, 800, 300), 0);
        QCOMPARE(probe(second).section('x', 0, 2), QString("mpeg4x400x144"));
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("width");
        QTest::newRow("crop width 0") << "none.mp4" << QByteArray() << 0;
        QTest::newRow("HLS playlist") << "list.m3u8"
                                      << QByteArray("#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\nsource.mp4\n#EXT-X-ENDLIST\n") << 400;
        QTest::newRow("concat list") << "list.ffconcat" << QByteArray("ffconcat version 1.0\nfile 'source.mp4'\n") << 400;
    }
    // A crop width of 0 fails before any file is made; a playlist or a list of other files is refused.
    void refusals()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(int, width);
        QString input = m_source;
        if (!content.isEmpty()) {
            input = out(name);
            QFile list(input);
            QVERIFY(list.open(QIODevice::WriteOnly));
            list.write(content);
        }
        const QString output = out("refused-" + name + ".mp4");
        QCOMPARE(VideoCut::crop_video(input.toUtf8().constData(), output.toUtf8().constData(), 800, 300, 0, 0, width, 144), -1);
        QVERIFY(!QFile::exists(output));
    }

    // Dismissing the progress dialog cancels the cut: -2, and no file.
    void dismissedDialogCancels()
    {
        const QString longer = makeClip("longer.mp4", "640x360", 240);
        QVERIFY(!longer.isEmpty());
        bool dismissed = false;
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                auto *dialog = qobject_cast<QProgressDialog *>(widget);
                if (dialog && dialog->isVisible() && !dismissed) {
                    dismissed = true;
                    QTest::keyClick(dialog, Qt::Key_Escape);
                }
            }
        });
        watch.start(5);
        const QString output = out("cancelled.mp4");
        QCOMPARE(VideoCut::crop_video(longer.toUtf8().constData(), output.toUtf8().constData(), 800, 300, 0, 0, 400, 144), -2);
        QVERIFY(dismissed);
        QVERIFY(!QFile::exists(output));
    }

    // Copying keeps every stream and encrypts it with the key identifier; an unreadable input gives
    // nothing and leaves no file.
    void encryptVideoCopiesEveryStream()
    {
        const QString withSound = out("sound.mp4");
        bool ok = false;
        runTool("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25", "-f", "lavfi", "-i",
                           "sine=frequency=440", "-t", "0.5", "-c:v", "mpeg4", "-c:a", "aac", withSound},
                {}, &ok);
        QVERIFY(ok);
        const QString copy = out("copied.mp4");
        QCOMPARE(VideoCut::encryptVideo(withSound, copy), copy);
        const Mp4Boxes boxes(readFile(copy));
        QCOMPARE(boxes.scheme(), QByteArray("cenc"));
        QCOMPARE(boxes.keyIdentifier().toHex(), BackgroundVideoKeys::keyId().toLatin1());
        const QString streams = runTool("ffprobe", {"-v", "error", "-decryption_key", BackgroundVideoKeys::contentKey(),
                                                    "-show_entries", "stream=codec_type", "-of", "csv=p=0", copy});
        QCOMPARE(streams.split('\n'), QStringList({"video", "audio"}));

        QFile broken(out("broken.mp4"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a video");
        broken.close();
        QVERIFY(VideoCut::encryptVideo(broken.fileName(), out("nothing.mp4")).isEmpty());
        QVERIFY(!QFile::exists(out("nothing.mp4")));
    }

    // The keys are not in the program, and no message of a cut names them.
    void keysStayOutOfTheProgramAndTheLog()
    {
        static QStringList messages;
        messages.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &, const QString &text) { messages << text; });
        ConfigFile::setValue(QStringLiteral("BackgroundVideo/KeyId"), QStringLiteral("short"));
        const QString output = out("logged.mp4");
        cut(m_source, output);
        qInstallMessageHandler(previous);
        ConfigFile::remove(QStringLiteral("BackgroundVideo"));
        const QStringList keys{BackgroundVideoKeys::contentKey(), BackgroundVideoKeys::keyId(), BackgroundVideoKeys::cropKeyId()};
        for (const QString &key : keys) {
            for (const QString &message : std::as_const(messages))
                QVERIFY(!message.contains(key, Qt::CaseInsensitive));
        }
        bool ok = false;
        const QString text = runTool("strings", {"-n", "16", QStringLiteral(ORVANE_BINARY)}, {}, &ok);
        QVERIFY(ok);
        for (const QString &key : keys) {
            QVERIFY(!text.contains(key, Qt::CaseInsensitive));
            QVERIFY(!text.contains(QString::fromLatin1(QByteArray::fromHex(key.toLatin1()).toBase64())));
        }
    }
};

ORVANE_TEST_MAIN(TestVideoCut)
#include "tst_videocut.moc"
