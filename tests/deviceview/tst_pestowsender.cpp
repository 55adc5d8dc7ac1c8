#include "backgroundresources.h"
#include "imagecoloradjuster.h"
#include "imagestruct.h"
#include "keypage.h"
#include "ovactioncanvaslabel.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "ovprofilemanager.h"
#include "pestowframesender.h"
#include "picturemeans.h"
#include "recordingdevicebackend.h"
#include "recordingfactory.h"
#include "screenregion.h"
#include "testenvironment.h"
#include "testtime.h"
#include "utilities.h"
#include "videoframes.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QMutex>
#include <QProcess>
#include <QSemaphore>
#include <QThread>
#include <QTime>
#include <QTransform>
#include <QtEndian>

#include <atomic>
#include <thread>

// The Pestow group's background sender on a real device view through the recording back end: still
// pictures while something changes, then quiet; a held key's press effect drawn on its place in each
// picture and for 24 pictures after the release; video frames shifted in colour in the evening.

namespace {
const QString model = QStringLiteral("Pestow");
const QByteArray pictureWord("CRT\0\0BGPIC", 10);
const QColor effectColour(230, 20, 200);

// A two-frame GIF of a solid square, put together by gifsicle.
QString makeEffect(const QString &folder)
{
    const QString first = folder + "/frame1.gif";
    const QString second = folder + "/frame2.gif";
    const QString effect = folder + "/effect.gif";
    QProcess convert;
    convert.start("convert", {"-size", "40x40", "xc:" + effectColour.name(), first});
    if (!convert.waitForFinished(20000) || convert.exitCode() != 0 || !QFile::copy(first, second))
        return {};
    QProcess gifsicle;
    gifsicle.setStandardOutputFile(effect);
    gifsicle.start("gifsicle", {"--delay", "4", "--loopcount=forever", first, second});
    return gifsicle.waitForFinished(20000) && gifsicle.exitCode() == 0 ? effect : QString();
}

// A Pestow view with its device open, its main profile shown, and the pictures its device is handed
// (turned back from the device's 270 degrees).
struct PestowView
{
    // What the sender's thread writes outlives the view, which stops that thread.
    mutable QMutex mutex;
    QList<QByteArray> jpegs;
    QList<qint64> handedAt; // each picture's hand-over, in microseconds
    bool header = false;
    RecordingFactory factory;
    OVDeviceDisplayWidget view;
    RecordingDeviceBackend *backend = nullptr;

    explicit PestowView(const QString &serial)
        : view(model, serial)
    {
        view.initWidget(model);
        view.openDevice(0x5548, 0x1020, serial, 0xFFA0, 1, 0);
        backend = factory.backends.last();
        QObject::connect(backend, &RecordingDeviceBackend::submitted, backend,
                         [this](const QList<ImageStruct> &records, qint64 handed) {
            QMutexLocker locker(&mutex);
            for (const ImageStruct &record : records) {
                if (record.payload.startsWith(pictureWord)) {
                    header = true;
                    handedAt << handed;
                } else if (header) {
                    jpegs << record.payload;
                    header = false;
                }
            }
        }, Qt::DirectConnection);
    }
    int pictures() const
    {
        QMutexLocker locker(&mutex);
        return int(jpegs.size());
    }
    QImage picture(int index) const
    {
        QMutexLocker locker(&mutex);
        return QImage::fromData(jpegs.at(index), "JPG").transformed(QTransform().rotate(90));
    }
    // Waits until no picture came for a while; the count then.
    int settled(int quietMs = 300) const
    {
        int last = -1;
        while (last != pictures()) {
            last = pictures();
            QTest::qWait(quietMs);
        }
        return last;
    }
    OVActionCanvasLabel *keyAt(int location)
    {
        for (OVActionCanvasLabel *key : view.getActionCanvasLabelList())
            if (Utilities::mapToSoftwareLocation(model, key->getLocation()) == location)
                return key;
        return nullptr;
    }
};

// Warnings that a file of no name was opened, counted on any thread.
std::atomic_int unnamedOpens{0};
QtMessageHandler previousHandler = nullptr;
void countUnnamedOpens(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.contains(QLatin1String("No file name specified")))
        ++unnamedOpens;
    previousHandler(type, context, message);
}

bool near(const QColor &a, const QColor &b, int tolerance = 40)
{
    return qAbs(a.red() - b.red()) < tolerance && qAbs(a.green() - b.green()) < tolerance
           && qAbs(a.blue() - b.blue()) < tolerance;
}

// The device picture around a point shows the colour (JPEG edges and a pixel of placement aside).
bool shownAt(const QImage &picture, const QPoint &at, const QColor &colour)
{
    return ScreenRegion::shows(picture, ScreenRegion::around(at), [&](const QColor &c) { return near(c, colour); });
}
}

class TestPestowSender : public QObject
{
    Q_OBJECT

    ProfileData m_page;

    // The key at the location holds an action whose press effect is the effect file.
    OVActionCanvasLabel *armKey(PestowView &shown, int location)
    {
        OVActionCanvasLabel *key = shown.keyAt(location);
        if (!key)
            return nullptr;
        key->setCurrentProfileName(m_page.profileName);
        key->setCurrentProfilePath(m_page.profilePath);
        ActionData action;
        action.UUID = QStringLiteral("com.verrow.orvane.system.hotkey");
        action.Settings = QJsonObject{{"motionEffects", "effect.gif"}};
        action.States = QJsonArray{QJsonObject{{"Image", ""}}};
        key->setActionData(action, false);
        return key;
    }

private slots:
    void initTestCase()
    {
        BackgroundResources::setFolder(QStringLiteral(ORVANE_RESOURCES_DIR));
        KeyPage::loadBuiltInPlugins();
        m_page = OVProfileManager::instance()->createProfile(model, QString());
        QVERIFY(!m_page.isEmpty());
        QVERIFY(QDir().mkpath(m_page.profilePath + "/Images"));
        const QString effect = makeEffect(TestEnvironment::instance().home());
        QVERIFY2(!effect.isEmpty(), "ImageMagick or gifsicle could not make the effect");
        QVERIFY(QFile::copy(effect, m_page.profilePath + "/Images/effect.gif"));
    }

    // Without video and keys the still picture goes about 25 times after the start, then nothing.
    void quietAfterTheStart()
    {
        PestowView shown("SN-QUIET");
        const int count = shown.settled();
        QVERIFY2(count >= 18 && count <= 26, qPrintable(QString::number(count)));
        QCOMPARE(shown.picture(0).size(), QSize(854, 480));
    }

    // A key held for 2 s: a picture every 31 ms at most (about 64) with its effect centred on its
    // place; after the release 24 more, then nothing. Each view has its own effects: the other view
    // draws none.
    void heldKeyDrawsItsEffect()
    {
        PestowView shown("SN-HELD");
        PestowView other("SN-OTHER");
        shown.settled();
        other.settled();
        OVActionCanvasLabel *key = armKey(shown, 7);
        QVERIFY(key);
        const int column = (7 - 1) % 5;
        const int row = (7 - 1) / 5;
        const QPoint centre(column * 163 + 103, row * 163 + 77);
        const int before = shown.pictures();
        QElapsedTimer clock;
        clock.start();
        key->onKeyDown(true);
        QTest::qWait(2000);
        key->onKeyDown(false);
        const int held = shown.pictures() - before;
        // Never faster than the pace; a busy machine may make it slower.
        const int paced = int(clock.elapsed() / PestowFrameSender::passPeriodMs);
        QVERIFY2(held >= paced / 3 && held <= paced + 2, qPrintable(QString("%1 of %2").arg(held).arg(paced)));
        const QImage picture = shown.picture(before + 10);
        QVERIFY2(shownAt(picture, centre, effectColour), qPrintable(ScreenRegion::describe(picture, ScreenRegion::around(centre))));
        QVERIFY(shownAt(picture, centre + QPoint(160, 0), Qt::black));
        const int released = shown.settled() - before - held;
        QVERIFY2(released >= 20 && released <= 27, qPrintable(QString::number(released)));
        QVERIFY(shownAt(shown.picture(shown.pictures() - 6), centre, effectColour));
        QVERIFY(shownAt(shown.picture(shown.pictures() - 1), centre, Qt::black));
        // Nothing was drawn on the other view's device, which stayed quiet.
        QCOMPARE(other.settled(), other.pictures());
        for (int i = 0; i < other.pictures(); ++i)
            QVERIFY(shownAt(other.picture(i), centre, Qt::black));
    }

    // A key without a press effect held and released over a video: its frames go on with nothing
    // drawn in, and no frame tries to open an effect file of no name.
    void keyWithoutEffectOverAVideo()
    {
        PestowView shown("SN-PLAIN");
        shown.settled();
        OVActionCanvasLabel *key = armKey(shown, 3);
        QVERIFY(key);
        ActionData action = key->getActionData();
        action.Settings = QJsonObject();
        key->setActionData(action, false);
        QImage frame(854, 480, QImage::Format_RGB32);
        frame.fill(Qt::darkCyan);
        unnamedOpens = 0;
        previousHandler = qInstallMessageHandler(countUnnamedOpens);
        const int before = shown.pictures();
        std::atomic_bool decoding{true};
        std::thread decoder([&] {
            while (decoding) {
                shown.view.sendBackgroundFrame(frame, 0, 0, shown.view.getCurrentDevice());
                QThread::msleep(VideoFrames::framePeriodMs);
            }
        });
        key->onKeyDown(true);
        QTest::qWait(300);
        key->onKeyDown(false);
        // The frames of a second after the release.
        const bool framed = QTest::qWaitFor([&] { return shown.pictures() >= before + 40; }, testTime(10000));
        decoding = false;
        decoder.join();
        qInstallMessageHandler(previousHandler);
        QVERIFY(framed);
        QCOMPARE(unnamedOpens.load(), 0);
        const QImage last = shown.picture(shown.settled() - 1);
        const QPoint centre((3 - 1) % 5 * 163 + 103, (3 - 1) / 5 * 163 + 77);
        QVERIFY(shownAt(last, centre, Qt::darkCyan));
    }

    void timeOfDay_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<bool>("shifted");
        QTest::newRow("18:00") << QTime(18, 0) << true;
        QTest::newRow("16:59:59.999") << QTime(16, 59, 59, 999) << false;
        QTest::newRow("06:59:59.999") << QTime(6, 59, 59, 999) << true;
        QTest::newRow("07:00") << QTime(7, 0) << false;
    }
    // With the time gradient on, frames are shifted outside 07:00 to 17:00, as the colour adjuster does.
    void timeOfDay()
    {
        QFETCH(QTime, time);
        QFETCH(bool, shifted);
        PestowView shown("SN-TIME");
        Utilities::setTimeGradient(model, "SN-TIME", true);
        shown.view.setBackgroundClock([time] { return time; });
        shown.settled();
        QImage frame(854, 480, QImage::Format_RGB32);
        frame.fill(QColor(120, 150, 90));
        const int before = shown.pictures();
        shown.view.sendBackgroundFrame(frame, 0, 0, shown.view.getCurrentDevice());
        QVERIFY(QTest::qWaitFor([&] { return shown.pictures() > before; }, testTime(5000)));
        const QColor sent = meanColour(shown.picture(before), ScreenRegion::around({400, 200}));
        const QColor expected = shifted ? ImageColorAdjuster::adjustImage(frame, time.hour() >= 19 || time.hour() < 7 ? 40 : -10,
                                                                          time.hour() >= 19 || time.hour() < 7 ? -10 : 10,
                                                                          time.hour() >= 19 || time.hour() < 7 ? 0 : 5,
                                                                          time.hour() >= 19 || time.hour() < 7 ? -10 : -20)
                                              .pixelColor(400, 200)
                                        : QColor(120, 150, 90);
        QVERIFY2(near(sent, expected, 8), qPrintable(sent.name() + " " + expected.name()));
        QCOMPARE(near(sent, QColor(120, 150, 90), 8), !shifted);
        Utilities::setTimeGradient(model, "SN-TIME", false);
    }

    void adjustment_data()
    {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<int>("temperature");
        QTest::addColumn<int>("hue");
        QTest::addColumn<int>("saturation");
        QTest::addColumn<int>("brightness");
        QTest::addColumn<QColor>("result");
        QTest::newRow("grey keeps its hue") << QColor(100, 100, 100) << 0 << 120 << 50 << -20 << QColor(80, 80, 80);
        QTest::newRow("hue of red") << QColor(255, 0, 0) << 0 << 120 << 0 << 0 << QColor(0, 255, 0);
        QTest::newRow("brightness clamps") << QColor(250, 10, 10) << 0 << 0 << 0 << 100 << QColor(255, 110, 110);
        QTest::newRow("night temperature") << QColor(200, 200, 200) << 40 << 0 << 0 << 0 << QColor(158, 172, 200);
        QTest::newRow("transparent keeps alpha") << QColor(10, 20, 30, 0) << 0 << 0 << 0 << 10 << QColor(20, 30, 40, 0);
    }
    // The colour shift of a frame: temperature, hue, saturation and brightness; grey stays grey.
    void adjustment()
    {
        QFETCH(QColor, colour);
        QFETCH(int, temperature);
        QFETCH(int, hue);
        QFETCH(int, saturation);
        QFETCH(int, brightness);
        QFETCH(QColor, result);
        QImage image(1, 1, QImage::Format_ARGB32);
        image.setPixelColor(0, 0, colour);
        const QColor adjusted = ImageColorAdjuster::adjustImage(image, temperature, hue, saturation, brightness).pixelColor(0, 0);
        QVERIFY2(near(adjusted, result, 3) && adjusted.alpha() == result.alpha(), qPrintable(adjusted.name(QColor::HexArgb)));
    }

    // Video frames that come in pairs a moment apart leave a frame period apart, each once: no still
    // picture is sent between them.
    void videoFramesLeaveAtTheirPace()
    {
        PestowView shown("SN-VIDEO");
        shown.settled();
        const int before = shown.pictures();
        QImage frame(854, 480, QImage::Format_RGB32);
        frame.fill(Qt::darkCyan);
        constexpr int pairs = 6;
        std::thread decoder([&] {
            for (int pair = 0; pair < pairs; ++pair) {
                shown.view.sendBackgroundFrame(frame, 0, 0, shown.view.getCurrentDevice());
                QThread::msleep(2);
                shown.view.sendBackgroundFrame(frame, 0, 0, shown.view.getCurrentDevice());
                QThread::msleep(120);
            }
        });
        decoder.join();
        QVERIFY(QTest::qWaitFor([&] { return shown.pictures() >= before + 2 * pairs; }, testTime(5000)));
        QTest::qWait(200);
        QCOMPARE(shown.pictures(), before + 2 * pairs);
        QMutexLocker locker(&shown.mutex);
        for (int i = before + 1; i < shown.handedAt.size(); ++i) {
            const qint64 gap = shown.handedAt.at(i) - shown.handedAt.at(i - 1);
            QVERIFY2(gap >= (VideoFrames::framePeriodMs - 1) * 1000, qPrintable(QString("%1: %2 us").arg(i).arg(gap)));
        }
    }

    // A view whose sender sleeps goes at once.
    void destroyingWhileWaiting()
    {
        auto shown = std::make_unique<PestowView>("SN-GONE");
        shown->settled();
        QElapsedTimer clock;
        clock.start();
        shown.reset();
        QVERIFY(clock.elapsed() < testTime(500));
    }

    // Deleting a key while the sender still draws its press effect after the release: the effect
    // ends with the key's action, and the sender never reads the movie while it is emptied.
    void deletingAKeyWhileItsEffectPlays()
    {
        PestowView shown("SN-DELETE");
        shown.settled();
        QVERIFY(QFile::copy(m_page.profilePath + "/Images/effect.gif", m_page.profilePath + "/Images/doomed.gif"));
        OVActionCanvasLabel *key = armKey(shown, 7);
        QVERIFY(key);
        QJsonObject settings = key->getActionData().Settings;
        settings.insert("motionEffects", "doomed.gif");
        ActionData action = key->getActionData();
        action.Settings = settings;
        key->setActionData(action, false);
        const QPoint centre((7 - 1) % 5 * 163 + 103, (7 - 1) / 5 * 163 + 77);
        const int before = shown.pictures();
        key->onKeyDown(true);
        QVERIFY(QTest::qWaitFor([&] { return shown.pictures() >= before + 5; }, testTime(5000)));
        key->onKeyDown(false);
        // The sender draws an effect frame under the effect's lock: a delete meanwhile waits for it.
        QSemaphore held;
        std::atomic_bool drawn{false};
        std::thread drawing([&] {
            QMutexLocker locker(key->getMotionEffectMutex());
            held.release();
            QThread::msleep(300);
            drawn = true;
        });
        held.acquire();
        key->deleteAction();
        const bool waited = drawn;
        drawing.join();
        QVERIFY2(waited, "the key emptied its press effect while the sender drew from it");
        const int deleted = shown.pictures();
        QVERIFY(!QFile::exists(m_page.profilePath + "/Images/doomed.gif"));
        const int settled = shown.settled();
        QVERIFY(settled > deleted);
        QVERIFY(shownAt(shown.picture(settled - 1), centre, Qt::black));
    }
};

ORVANE_TEST_MAIN(TestPestowSender)
#include "tst_pestowsender.moc"
