#include "httptestserver.h"
#include "mainroad.h"
#include "orvaneprocess.h"
#include "ovprofilemanager.h"
#include "testdevicepeer.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "testtime.h"
#include "utilities.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QTemporaryDir>
#include <QUuid>

namespace {
const QString deviceId = QStringLiteral("ANIMATION-1");
const QString hotkey = QStringLiteral("com.verrow.orvane.system.hotkey");
const QString nextPage = QStringLiteral("com.verrow.orvane.page.next");
constexpr int animatedKey = 1;
constexpr int nextKey = 2;
constexpr int groupKey = 3;
constexpr int carouselKey = 4;
constexpr int stepMs = 300;
// The frames' colours and delays in ms: two of 100 ms, three of 20 ms.
const QStringList frameColours{"red", "green", "blue", "yellow", "white"};
const QList<int> delays{100, 20, 100, 20, 20};


struct Frame
{
    qint64 arrivedMs = 0;
    QString image;
};
}

// Animated and multi-action keys on the test-device program: the frames of a GIF reach the test
// device at the pace of their delays, later loops send the same bytes, leaving the page leaves no
// play file; a knob group shows its chosen item and a carousel steps through its items.
class TestAnimationRoad : public QObject
{
    Q_OBJECT

private:
    HttpTestServer m_allowList;
    quint16 m_port = 0;
    QString m_runtime;
    std::unique_ptr<OrvaneProcess> m_orvane;
    std::unique_ptr<TestDevicePeer> m_device;
    QList<Frame> m_frames;
    QImage m_groupPicture;
    QList<std::pair<qint64, QImage>> m_carousel;

    // The frames after the first second: the display sent on attaching restarts the animation.
    QList<Frame> steadyFrames() const
    {
        QList<Frame> frames;
        for (const Frame &frame : m_frames) {
            if (frame.arrivedMs > m_frames.constFirst().arrivedMs + 1000)
                frames.append(frame);
        }
        return frames;
    }

    // Which of the GIF's frames a key picture shows, by its colour; -1 for none.
    static int frameOf(const QString &image)
    {
        const QImage picture = QImage::fromData(QByteArray::fromBase64(image.toLatin1()));
        if (picture.isNull())
            return -1;
        const QColor centre = picture.pixelColor(picture.width() / 2, picture.height() / 2);
        for (int i = 0; i < frameColours.size(); ++i) {
            const QColor c(frameColours.at(i));
            if (qAbs(centre.red() - c.red()) < 60 && qAbs(centre.green() - c.green()) < 60
                && qAbs(centre.blue() - c.blue()) < 60)
                return i;
        }
        return -1;
    }

    QStringList playFiles() const
    {
        return QDir(m_runtime).entryList({"orvane-motion-*"}, QDir::Files | QDir::Hidden);
    }

private slots:
    void initTestCase()
    {
        QTemporaryDir work;
        QStringList frames;
        const QStringList &colours = frameColours;
        for (int i = 0; i < delays.size(); ++i) {
            frames << QString("--delay=%1").arg(delays.at(i) / 10) << work.filePath(colours.at(i) + ".gif");
            QVERIFY2(runTool("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", QString("color=c=%1:s=72x72").arg(colours.at(i)),
                                    "-frames:v", "1", "-f", "gif", "-"},
                         work.filePath(colours.at(i) + ".gif")),
                     "ffmpeg is needed to make the frames (scripts/install-deps.sh --tests)");
        }
        QVERIFY2(runTool("gifsicle", frames << "--loopcount=forever", work.filePath("anim.gif")),
                 "gifsicle is needed to make the animation (scripts/install-deps.sh --tests)");
        QFile gif(work.filePath("anim.gif"));
        QVERIFY(gif.open(QIODevice::ReadOnly));
        const QString dataUri = "data:image/gif;base64," + QString::fromLatin1(gif.readAll().toBase64());

        m_port = MainRoad::listTestDevice(m_allowList, deviceId);
        QVERIFY(m_port != 0);
        OVProfileManager *store = OVProfileManager::instance();
        const ProfileData main = store->createProfile(MainRoad::model, QString());
        const ProfileData second = store->createPageProfile(MainRoad::model, main.profileName, {});
        QVERIFY(!main.isEmpty() && !second.isEmpty());
        QVERIFY(!MainRoad::placeImage(main, MainRoad::coordinatesOf(animatedKey), hotkey, dataUri).isEmpty());
        QVERIFY(!MainRoad::placeImage(second, MainRoad::coordinatesOf(animatedKey), hotkey, dataUri).isEmpty());
        QVERIFY(!MainRoad::placeOnPage(main, nextKey, nextPage).isEmpty());
        // A knob group whose "Index" chooses its second item, blue.
        QVERIFY(QDir().mkpath(main.profilePath + "/Images"));
        for (const char *colour : {"red", "blue", "lime"}) {
            QImage picture(96, 96, QImage::Format_RGB32);
            picture.fill(QColor(colour));
            QVERIFY(picture.save(main.profilePath + "/Images/" + colour + ".png"));
        }
        const auto item = [](const QString &image) {
            return QJsonObject{{"UUID", hotkey}, {"ActionID", QUuid::createUuid().toString(QUuid::WithoutBraces)},
                               {"State", 0}, {"States", QJsonArray{QJsonObject{{"Image", image}}}}};
        };
        QVERIFY(!MainRoad::placeImage(main, MainRoad::coordinatesOf(groupKey), "com.verrow.orvane.system.KnobOperatingGroup",
                                      "", {{"Index", 1}}, {item("red.png"), item("blue.png")})
                     .isEmpty());
        // A carousel of three items stepping every 300 ms.
        QVERIFY(!MainRoad::placeImage(main, MainRoad::coordinatesOf(carouselKey), "com.verrow.orvane.multiactions.LunBo",
                                      "", {{"StepTime", stepMs}}, {item("red.png"), item("blue.png"), item("lime.png")})
                     .isEmpty());
        OVProfileManager::saveProfilePages(
            {{"Current", main.profileName}, {"Pages", QJsonArray{main.profileName, second.profileName}}},
            main.profileName, main.profilePath);
        Utilities::saveDeviceConfig(MainRoad::model, main.profileName, main.profilePath, QString(), QString());
        QVERIFY(store->flushManifests());

        m_runtime = TestEnvironment::instance().home() + "/run-orvane";
        QVERIFY(QDir().mkpath(m_runtime));
        QFile::setPermissions(m_runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        m_orvane = std::make_unique<OrvaneProcess>(TestEnvironment::instance().home());
        m_orvane->environment().insert("XDG_RUNTIME_DIR", m_runtime);
        QVERIFY(m_orvane->start({}, QStringLiteral(ORVANE_TEST_DEVICE_BINARY)));
        // The program listens for test devices once it has started.
        QVERIFY(QTest::qWaitFor([&] {
            m_device = std::make_unique<TestDevicePeer>(m_port);
            return m_device->isConnected();
        }, testTime(15000)));
        m_device->hello(MainRoad::vid, MainRoad::pid, deviceId);
        QVERIFY2(!m_device->waitForEvent("passHello", 15000).isEmpty(), qPrintable(m_orvane->logText()));

        // Three seconds of the animated key's pictures, from its first frame on.
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < testTime(3000) + 1000) {
            const QByteArray line = m_device->readLine(100);
            if (line.isEmpty())
                continue;
            const QJsonObject message = QJsonDocument::fromJson(line).object();
            const QJsonObject payload = message.value("payload").toObject();
            if (message.value("event") == "setImage" && payload.value("actionLocation").toInt() == animatedKey)
                m_frames.append({clock.elapsed(), payload.value("image").toString()});
            const QImage group = MainRoad::keyPicture(message, groupKey);
            if (!group.isNull())
                m_groupPicture = group;
            const QImage carousel = MainRoad::keyPicture(message, carouselKey);
            if (!carousel.isNull())
                m_carousel.append({clock.elapsed(), carousel});
        }
        QVERIFY2(m_frames.size() > 12, qPrintable(QString::number(m_frames.size()) + m_orvane->logText()));
    }

    void cleanupTestCase()
    {
        m_device.reset();
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
        QCOMPARE(playFiles(), QStringList());
    }

    // After the still picture the five frames come round in a cycle; each loop sends the bytes of
    // the first.
    void loopsRepeatTheirBytes()
    {
        const QList<Frame> frames = steadyFrames().mid(steadyFrames().size() - 10);
        QSet<QString> distinct;
        for (int i = 0; i < 5; ++i) {
            distinct.insert(frames.at(i).image);
            QVERIFY2(frames.at(i).image == frames.at(i + 5).image, qPrintable(QString::number(i)));
        }
        QCOMPARE(distinct.size(), 5);
    }

    // A 100 ms frame stays for eleven ticks of the 10 ms clock, a 20 ms frame for four: one loop
    // takes 340 ms. The test reads the lines when it runs, so a busy machine bunches them: the
    // pace is checked over the whole run (never faster than the delays) and as a ratio (a long
    // frame stays longer than a short one); bench_animatedkeys measures the gaps themselves.
    void framesKeepTheirPace()
    {
        const QList<Frame> frames = steadyFrames();
        qint64 longTotal = 0;
        qint64 shortTotal = 0;
        int longCount = 0;
        int shortCount = 0;
        QStringList gaps;
        for (int i = 1; i < frames.size(); ++i) {
            const qint64 gap = frames.at(i).arrivedMs - frames.at(i - 1).arrivedMs;
            gaps << QString::number(gap);
            const int frame = frameOf(frames.at(i - 1).image);
            QVERIFY2(frame >= 0, qPrintable(QString::number(i)));
            if (delays.at(frame) >= 100) {
                longTotal += gap;
                ++longCount;
            } else {
                shortTotal += gap;
                ++shortCount;
            }
        }
        qInfo().noquote() << "gaps" << gaps.join(' ');
        QVERIFY(longCount > 0 && shortCount > 0);
        QVERIFY2(longTotal * shortCount > shortTotal * longCount, qPrintable(gaps.join(' ')));
        const double loop = double(frames.last().arrivedMs - frames.first().arrivedMs) / (frames.size() - 1) * 5;
        QVERIFY2(loop >= 320, qPrintable(QString::number(loop)));
    }

    // A knob group shows the picture of the item its "Index" chooses.
    void knobGroupShowsItsChosenItem()
    {
        QVERIFY(!m_groupPicture.isNull());
        const QColor centre = m_groupPicture.pixelColor(m_groupPicture.width() / 2, m_groupPicture.height() / 2);
        QVERIFY2(centre.blue() > 180 && centre.red() < 80 && centre.green() < 80, qPrintable(centre.name()));
    }

    // A carousel sends its items in turn, one every "StepTime".
    void carouselStepsThroughItsItems()
    {
        const QList<QColor> colours{QColor("red"), QColor("blue"), QColor("lime")};
        QList<int> shown;
        QList<qint64> times;
        for (const auto &[arrived, picture] : m_carousel) {
            const QColor centre = picture.pixelColor(picture.width() / 2, picture.height() / 2);
            for (int i = 0; i < colours.size(); ++i) {
                const QColor c = colours.at(i);
                if (qAbs(centre.red() - c.red()) < 60 && qAbs(centre.green() - c.green()) < 60
                    && qAbs(centre.blue() - c.blue()) < 60) {
                    shown.append(i);
                    times.append(arrived);
                }
            }
        }
        QStringList seen;
        for (int i : shown)
            seen << QString::number(i);
        QVERIFY2(shown.size() >= 6, qPrintable(seen.join(' ')));
        const int first = int(shown.size()) - 6;
        for (int i = first + 1; i < shown.size(); ++i)
            QVERIFY2(shown.at(i) == (shown.at(i - 1) + 1) % 3, qPrintable(seen.join(' ')));
        // Never faster than "StepTime" over the run; a busy machine only makes steps later (and the
        // test reads them late, so single gaps say little).
        const double step = double(times.last() - times.at(first)) / 5;
        QVERIFY2(step >= stepMs - 20, qPrintable(QString::number(step)));
    }

    // The key plays from one file in the runtime folder; when the page goes, its file goes, and the
    // next page's key plays from a file of its own (which the program's exit removes).
    void leavingThePageRemovesThePlayFile()
    {
        const QStringList before = playFiles();
        QCOMPARE(before.size(), 1);
        m_device->send({{"event", "keyDown"}, {"key", nextKey}});
        m_device->send({{"event", "keyUp"}, {"key", nextKey}});
        QVERIFY2(QTest::qWaitFor([&] { return playFiles().size() == 1 && playFiles() != before; }, testTime(10000)),
                 qPrintable(playFiles().join(' ')));
    }
};

ORVANE_TEST_MAIN(TestAnimationRoad)
#include "tst_animationroad.moc"
