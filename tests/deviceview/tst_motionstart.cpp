#include "framestep.h"
#include "imagestruct.h"
#include "keypage.h"
#include "languageutilities.h"
#include "motiongraphsource.h"
#include "ovactioncanvaslabel.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "recordingdevicebackend.h"
#include "recordingfactory.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "videoplayback.h"
#include "utilities.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

namespace {
const QString hotkey = QStringLiteral("com.verrow.orvane.system.hotkey");


// Builds the view's keys and opens its device at the recording back end.
bool opened(OVDeviceDisplayWidget &view)
{
    view.initWidget(view.getCurrentDeviceUUID());
    return view.openDevice(0x6603, 0x1014, view.getCurrentDeviceSerialNumber(), 0xFFA0, 1, 4);
}

ActionData actionShowing(const QString &image, const QString &type = hotkey)
{
    ActionData action;
    action.UUID = type;
    action.ActionID = QStringLiteral("0f2a6a1e-1d2b-4a53-9d34-1b9b1b1b1b1b");
    action.States = QJsonArray{QJsonObject{{"Image", image}}};
    return action;
}

QStringList playFiles()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation))
        .entryList({"orvane-motion-*"}, QDir::Files | QDir::Hidden);
}

QWidget *tipsDialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("MotionGraphTips") && widget->isVisible())
            return widget;
    }
    return nullptr;
}
}

// Animated key icons started on views of a recording device: which images animate, the file the
// movie reads, the frames paced by the view's own clock, and the limit on slow links.
class TestMotionStart : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    QString m_clip; // a short background video
    QString m_page;   // a page folder among the profiles
    QString m_images; // its Images folder, holding anim.gif and still.png
    QByteArray m_gif;
    QByteArray m_webp;

    // The key at place i of a view whose page folder is the test's, showing the image.
    OVActionCanvasLabel *keyShowing(OVDeviceDisplayWidget &view, int i, const QString &image,
                                    const QString &type = hotkey)
    {
        OVActionCanvasLabel *key = view.getActionCanvasLabelList().at(i);
        key->setCurrentProfilePath(m_page);
        key->setActionData(actionShowing(image, type), false);
        key->tryToStartMotionGraphMovie();
        return key;
    }

    static QList<QByteArray> payloadsOf(RecordingDeviceBackend *backend, int location)
    {
        QList<QByteArray> payloads;
        for (const ImageStruct &record : backend->records()) {
            if (record.type == ImageStruct::KeyImage && record.location == location)
                payloads.append(record.payload);
        }
        return payloads;
    }

private slots:
    void initTestCase()
    {
        LanguageUtilities::instance()->initLanguage("HEMBRAST");
        KeyPage::loadBuiltInPlugins();
        m_page = Utilities::getOrvaneProfilePath() + "/Motion.ovProfile";
        m_images = m_page + "/Images";
        QVERIFY(QDir().mkpath(m_images));
        const QString dir = m_folder.path();
        for (const char *colour : {"red", "green", "blue"})
            QVERIFY2(runTool("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", QString("color=c=%1:s=72x72").arg(colour),
                                    "-frames:v", "1", dir + "/" + colour + ".gif"}),
                     "ffmpeg is needed to make the frames (scripts/install-deps.sh --tests)");
        QVERIFY2(runTool("gifsicle", {"--delay=10", dir + "/red.gif", "--delay=2", dir + "/green.gif", "--delay=3",
                                  dir + "/blue.gif", "--loopcount=forever"},
                     m_images + "/anim.gif"),
                 "gifsicle is needed to make the animation (scripts/install-deps.sh --tests)");
        m_clip = m_folder.path() + "/clip.mp4";
        QVERIFY2(runTool("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=64x64:rate=25", "-t", "4",
                                "-c:v", "mpeg4", m_clip}),
                 "ffmpeg is needed to make the background video (scripts/install-deps.sh --tests)");
        QVERIFY2(runTool("ffmpeg", {"-v", "error", "-y", "-i", m_images + "/anim.gif", "-loop", "0", m_images + "/anim.webp"}),
                 "ffmpeg with WEBP is needed to make the WEBP animation");
        QFile webp(m_images + "/anim.webp");
        QVERIFY(webp.open(QIODevice::ReadOnly));
        m_webp = webp.readAll();
        QFile gif(m_images + "/anim.gif");
        QVERIFY(gif.open(QIODevice::ReadOnly));
        m_gif = gif.readAll();
        QImage still(72, 72, QImage::Format_RGB32);
        still.fill(Qt::yellow);
        QVERIFY(still.save(m_images + "/still.png"));
        QVERIFY(QFile::copy(m_images + "/anim.gif", m_images + "/SHOUT.GIF"));
    }

    void sourceNames_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("image");
        QTest::addColumn<bool>("animated");
        QTest::newRow("bare name becomes a GIF") << "spin" << "spin.gif" << true;
        QTest::newRow("scrambled stays") << "spin.mbg" << "spin.mbg" << true;
        QTest::newRow("other suffix stays still") << "a.b" << "a.b" << false;
        QTest::newRow("doubled GIF suffix dropped once") << "x.gif.gif" << "x.gif" << true;
        QTest::newRow("suffix case counts") << "x.GIF" << "x.GIF" << false;
        QTest::newRow("WEBP animates") << "x.webp" << "x.webp" << true;
        QTest::newRow("GIF data URI in capitals") << "DATA:IMAGE/GIF;base64,AAAA" << "DATA:IMAGE/GIF;base64,AAAA" << true;
        QTest::newRow("no image") << "" << "" << false;
    }

    void sourceNames()
    {
        QFETCH(QString, text);
        QFETCH(QString, image);
        QFETCH(bool, animated);
        const MotionGraphSource source = MotionGraphSource::of(text, m_folder.path());
        QCOMPARE(source.image, image);
        QCOMPARE(source.animated, animated);
    }

    // A bare name animates from the scrambled file of that name in the plugin folder; a name that
    // leaves the plugin folder names no file there.
    void pluginFolderNames()
    {
        QFile scrambled(m_folder.path() + "/wave.mbg");
        QVERIFY(scrambled.open(QIODevice::WriteOnly));
        scrambled.close();
        const MotionGraphSource wave = MotionGraphSource::of("wave", m_folder.path());
        QVERIFY(wave.pluginPath.endsWith("/wave.mbg"));
        QVERIFY(wave.isScrambled());
        QVERIFY(MotionGraphSource::of("../outside.gif", m_folder.path()).pluginPath.isEmpty());
        QVERIFY(MotionGraphSource::of("/etc/x.gif", m_folder.path()).pluginPath.isEmpty());
        // The answer is kept only while the folder stays as it was.
        QVERIFY(!MotionGraphSource::of("ripple", m_folder.path()).isScrambled());
        QFile ripple(m_folder.path() + "/ripple.mbg");
        QVERIFY(ripple.open(QIODevice::WriteOnly));
        ripple.close();
        QVERIFY(MotionGraphSource::of("ripple", m_folder.path()).isScrambled());
        QVERIFY(ripple.remove());
        QVERIFY(!MotionGraphSource::of("ripple", m_folder.path()).isScrambled());
    }

    // The view's own clock paces the frames (100, 20 and 30 ms: 11, 4 and 4 ticks); from the second
    // loop on the frames go as they were encoded on the first. The clock runs only while a key of
    // the view animates.
    void viewClockPlaysTheFramesFromTheCache()
    {
        RecordingFactory recording;
        OVDeviceDisplayWidget view("Orvane[TavrikSV3]", "SN1");
        QVERIFY(opened(view));
        const auto *clock = view.findChild<QTimer *>(FrameStep::clockName, Qt::FindDirectChildrenOnly);
        QVERIFY(clock);
        QVERIFY(!clock->isActive());
        OVActionCanvasLabel *other = keyShowing(view, 1, "anim.gif");
        OVActionCanvasLabel *key = keyShowing(view, 0, "anim.gif");
        QVERIFY(key->isMotionGraph());
        QVERIFY(clock->isActive());
        other->tryToStopMotionGraphMovie();
        QVERIFY(clock->isActive());
        recording.backends.last()->clear();
        QElapsedTimer played;
        played.start();
        QTest::qWait(1500);
        const QList<QByteArray> payloads = payloadsOf(recording.backends.last(), key->getLocation());
        // 1.5 s holds about eight loops of 190 ms, 24 frames; never more than the loops allow (a busy
        // machine shows fewer, two loops at least).
        const qsizetype allowed = played.elapsed() * 3 / 190 + 3;
        QVERIFY2(payloads.size() >= 6 && payloads.size() <= allowed,
                 qPrintable(QString("%1 of %2").arg(payloads.size()).arg(allowed)));
        const QList<QColor> colours{QColor("red"), QColor("green"), QColor("blue")};
        for (int i = 0; i < 3; ++i) {
            const QImage frame = QImage::fromData(payloads.at(i));
            const QColor centre = frame.pixelColor(frame.width() / 2, frame.height() / 2);
            QVERIFY2(qAbs(centre.red() - colours.at(i).red()) < 60 && qAbs(centre.green() - colours.at(i).green()) < 60
                         && qAbs(centre.blue() - colours.at(i).blue()) < 60,
                     qPrintable(QString::number(i) + " " + centre.name()));
        }
        for (int i = 3; i < payloads.size(); ++i)
            QVERIFY2(payloads.at(i) == payloads.at(i - 3), qPrintable(QString::number(i)));

        key->tryToStopMotionGraphMovie();
        QVERIFY(!key->isMotionGraph());
        QVERIFY(!clock->isActive());
        recording.backends.last()->clear();
        QTest::qWait(200);
        QVERIFY(payloadsOf(recording.backends.last(), key->getLocation()).isEmpty());
        // A key started twice holds the clock once.
        OVActionCanvasLabel *again = keyShowing(view, 2, "anim.gif");
        again->tryToStartMotionGraphMovie();
        QVERIFY(clock->isActive());
        again->tryToStopMotionGraphMovie();
        QVERIFY(!clock->isActive());
    }

    // The key's own signals stop its animation and start it again, frames reaching the device anew.
    void keySignalsStopAndStartTheAnimation()
    {
        RecordingFactory recording;
        OVDeviceDisplayWidget view("Orvane[TavrikSV3]", "SN1");
        QVERIFY(opened(view));
        OVActionCanvasLabel *key = keyShowing(view, 0, "anim.gif");
        QVERIFY(key->isMotionGraph());
        emit key->sigTryToStopMotionGraphMovie();
        QVERIFY(!key->isMotionGraph());
        recording.backends.last()->clear();
        emit key->sigTryToStartMotionGraphMovie();
        QVERIFY(key->isMotionGraph());
        QTRY_VERIFY(payloadsOf(recording.backends.last(), key->getLocation()).size() >= 2);
    }

    // WEBP animations play like GIFs, from a file of the page or a plugin's data; the view-clocked
    // start takes no WEBP data.
    void webpAnimations()
    {
        RecordingFactory recording;
        OVDeviceDisplayWidget view("Orvane[TavrikSV3]", "SN7");
        QVERIFY(opened(view));
        const QString data = "data:image/webp;base64," + QString::fromLatin1(m_webp.toBase64());
        OVActionCanvasLabel *file = keyShowing(view, 0, "anim.webp");
        QVERIFY(file->isMotionGraph());
        QVERIFY(!keyShowing(view, 1, data)->isMotionGraph());
        OVActionCanvasLabel *plugin = view.getActionCanvasLabelList().at(2);
        plugin->tryToStartMotionGraphMovie(data);
        QVERIFY(plugin->isMotionGraph());
        recording.backends.last()->clear();
        QTRY_VERIFY(payloadsOf(recording.backends.last(), file->getLocation()).size() >= 4);
        QTRY_VERIFY(payloadsOf(recording.backends.last(), plugin->getLocation()).size() >= 6);
    }

    void refusedStarts_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("open");
        QTest::newRow("still picture") << "Orvane[TavrikSV3]" << "still.png" << hotkey << true;
        QTest::newRow("suffix in capitals") << "Orvane[TavrikSV3]" << "SHOUT.GIF" << hotkey << true;
        QTest::newRow("missing file") << "Orvane[TavrikSV3]" << "gone.gif" << hotkey << true;
        QTest::newRow("file outside the page") << "Orvane[TavrikSV3]" << "../Images/anim.gif" << hotkey << true;
        QTest::newRow("action wheel") << "Orvane[TavrikSV3]" << "anim.gif"
                                      << "com.verrow.orvane.multiactions.ActionWheel" << true;
        QTest::newRow("closed device") << "Orvane[TavrikSV3]" << "anim.gif" << hotkey << false;
        QTest::newRow("model without animation") << "Orvane[TavrikV2]" << "anim.gif" << hotkey << true;
    }

    void refusedStarts()
    {
        QFETCH(QString, model);
        QFETCH(QString, image);
        QFETCH(QString, type);
        QFETCH(bool, open);
        RecordingFactory recording;
        OVDeviceDisplayWidget view(model, "SN2");
        view.initWidget(view.getCurrentDeviceUUID());
        if (open)
            QVERIFY(view.openDevice(0x6603, 0x1014, "SN2", 0xFFA0, 1, 4));
        QVERIFY(!keyShowing(view, 0, image, type)->isMotionGraph());
    }

    // A scrambled animation of the page plays from its unscrambled bytes in a play file.
    void scrambledAnimationPlays()
    {
        const QByteArray key = Utilities::getUserDataKey().toUtf8();
        QByteArray scrambled = m_gif;
        for (int i = 0; i < scrambled.size(); ++i)
            scrambled[i] = char(scrambled.at(i) ^ key.at(i % key.size()));
        QFile file(m_images + "/spin.mbg");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(628, 'a') + scrambled + QByteArray(628, 'b'));
        file.close();
        RecordingFactory recording;
        OVDeviceDisplayWidget view("Orvane[TavrikSV3]", "SN8");
        QVERIFY(opened(view));
        OVActionCanvasLabel *animated = keyShowing(view, 0, "spin.mbg");
        QVERIFY(animated->isMotionGraph());
        QCOMPARE(playFiles().size(), 1);
        recording.backends.last()->clear();
        QTRY_VERIFY(payloadsOf(recording.backends.last(), animated->getLocation()).size() >= 4);
        animated->tryToStopMotionGraphMovie();
        QCOMPARE(playFiles(), QStringList());
    }

    // A GIF data URI plays from one file in the runtime folder, however often it starts; a stop
    // removes it.
    void dataUriPlaysFromOneFile()
    {
        RecordingFactory recording;
        OVDeviceDisplayWidget view("Orvane[TavrikSV3]", "SN3");
        QVERIFY(opened(view));
        OVActionCanvasLabel *key = keyShowing(view, 0, "data:image/gif;base64," + QString::fromLatin1(m_gif.toBase64()));
        QVERIFY(key->isMotionGraph());
        QCOMPARE(playFiles().size(), 1);
        key->tryToStartMotionGraphMovie();
        QCOMPARE(playFiles().size(), 1);
        key->tryToStopMotionGraphMovie();
        QCOMPARE(playFiles(), QStringList());
    }

    // A plugin's GIF plays on the key's own timer at the frames' own delays (100, 20 and 30 ms, below
    // the view clock's 40 ms least), from one play file that a stop removes.
    void pluginGifPlaysOnTheKeysOwnTimer()
    {
        RecordingFactory recording;
        OVDeviceDisplayWidget view("Orvane[TavrikSV3]", "SN5");
        QVERIFY(opened(view));
        OVActionCanvasLabel *key = keyShowing(view, 0, "still.png");
        QVERIFY(!key->isMotionGraph());
        key->tryToStartMotionGraphMovie("DATA:image/gif;base64," + QString::fromLatin1(m_gif.toBase64()));
        QVERIFY(key->isMotionGraph());
        QCOMPARE(playFiles().size(), 1);
        recording.backends.last()->clear();
        QElapsedTimer played;
        played.start();
        QTest::qWait(1500);
        // Ten loops of 150 ms: about 30 frames, never more than the loops allow; the view's clock,
        // which would show fewer, stays still.
        const int shown = int(payloadsOf(recording.backends.last(), key->getLocation()).size());
        const qint64 allowed = played.elapsed() * 3 / 150 + 3;
        QVERIFY2(shown >= 6 && shown <= allowed, qPrintable(QString("%1 of %2").arg(shown).arg(allowed)));
        const auto *clock = view.findChild<QTimer *>(FrameStep::clockName, Qt::FindDirectChildrenOnly);
        QVERIFY(clock && !clock->isActive());
        key->tryToStopMotionGraphMovie();
        QCOMPARE(playFiles(), QStringList());
        recording.backends.last()->clear();
        QTest::qWait(200);
        QVERIFY(payloadsOf(recording.backends.last(), key->getLocation()).isEmpty());
    }

    void pluginImagesThatDoNotAnimate_data()
    {
        QTest::addColumn<QString>("image");
        QTest::newRow("PNG data") << "data:image/png;base64,AAAA";
        QTest::newRow("still file") << "still.png";
        QTest::newRow("suffix in capitals") << "SHOUT.GIF";
    }

    void pluginImagesThatDoNotAnimate()
    {
        QFETCH(QString, image);
        RecordingFactory recording;
        OVDeviceDisplayWidget view("Orvane[TavrikSV3]", "SN6");
        QVERIFY(opened(view));
        OVActionCanvasLabel *key = keyShowing(view, 0, "still.png");
        key->tryToStartMotionGraphMovie(image);
        QVERIFY(!key->isMotionGraph());
    }

    // On a slow link while a background video plays, the eleventh key stays still and the tips open
    // once; "AskNoMore" and ok keep them shut for good.
    void slowLinkEleventhKeyStaysStill()
    {
        RecordingFactory recording;
        OVDeviceDisplayWidget view("Teskar", "SN4");
        QVERIFY(opened(view));
        QVERIFY(playVideo(view, m_clip));
        for (int i = 0; i < 10; ++i)
            QVERIFY(keyShowing(view, i, "anim.gif")->isMotionGraph());
        QVERIFY(!tipsDialog());
        QVERIFY(!keyShowing(view, 10, "anim.gif")->isMotionGraph());
        QWidget *tips = tipsDialog();
        QVERIFY(tips);
        QDir().mkpath(MOTION_SCREENSHOT_DIR);
        QVERIFY(tips->grab().save(QString(MOTION_SCREENSHOT_DIR) + "/motiongraphtips.png"));
        QVERIFY(!keyShowing(view, 11, "anim.gif")->isMotionGraph());
        QCOMPARE(tipsDialog(), tips);
        int open = 0;
        for (QWidget *widget : QApplication::topLevelWidgets())
            open += widget->objectName() == QLatin1String("MotionGraphTips") ? 1 : 0;
        QCOMPARE(open, 1);

        tips->findChild<QCheckBox *>()->setChecked(true);
        tips->findChild<QPushButton *>()->click();
        QTRY_VERIFY(!tipsDialog());
        QVERIFY(!Utilities::getShowQueryMotionGraphTipsDialogFlag());
        QVERIFY(!keyShowing(view, 11, "anim.gif")->isMotionGraph());
        QVERIFY(!tipsDialog());

        view.StopVideoDecoderThreadAndDelete(true);
        QVERIFY(!view.property("backgroundVideoPlaying").toBool());
        QVERIFY(keyShowing(view, 10, "anim.gif")->isMotionGraph());
    }
};

ORVANE_TEST_MAIN(TestMotionStart)
#include "tst_motionstart.moc"
