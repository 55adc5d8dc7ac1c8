#include "mainroad.h"
#include "orvaneprocess.h"
#include "picturemeans.h"
#include "reportscript.h"
#include "ovprofilemanager.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "testtime.h"
#include "utilities.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <algorithm>


// What a plugin's pictures do to a key of the real program, driven as a USB key-pad drives it (the
// recording back end reads the device's reports from a FIFO and writes what the device is handed):
// an alert does not follow the key's place to another page, and an animation whose frames declare
// no delay is paced.

namespace {
const QString serialNumber = QStringLiteral("PICTURES-1");
constexpr int pluginKey = 1;
constexpr int pageKey = 2;
// Alert and OK marks stay for five seconds.
constexpr int markMs = 5000;

QString dataUri(const QString &type, const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? "data:image/" + type + ";base64," + QString::fromLatin1(file.readAll().toBase64())
                                          : QString();
}


// A GIF of four coloured frames that all declare the delay (in hundredths of a second), as a data URI.
QString fourColourGif(int delay)
{
    QTemporaryDir work;
    QStringList arguments{QString("--delay=%1").arg(delay), "--loopcount=forever"};
    for (const QString colour : {"red", "lime", "blue", "yellow"}) {
        const QString frame = work.filePath(colour + ".gif");
        if (!runTool("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "color=c=" + colour + ":s=72x72", "-frames:v", "1",
                            "-f", "gif", "-"},
                 frame))
            return QString();
        arguments << frame;
    }
    return runTool("gifsicle", arguments << "-o" << work.filePath("four.gif")) ? dataUri("gif", work.filePath("four.gif"))
                                                                         : QString();
}


// Which of the four frames' colours a picture shows in its middle half, by its mean; -1 for none.
int colourOf(const QImage &picture)
{
    if (picture.isNull())
        return -1;
    const QColor mean = meanColour(picture, QRect(picture.width() / 4, picture.height() / 4, picture.width() / 2,
                                                  picture.height() / 2));
    const QList<QColor> colours{QColor("red"), QColor("lime"), QColor("blue"), QColor("yellow")};
    for (int i = 0; i < colours.size(); ++i) {
        const QColor c = colours.at(i);
        if (qAbs(mean.red() - c.red()) < 40 && qAbs(mean.green() - c.green()) < 40 && qAbs(mean.blue() - c.blue()) < 40)
            return i;
    }
    return -1;
}
}

class TestPluginPictureRoad : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<OrvaneProcess> m_orvane;
    ReportScript m_script;
    QString m_pluginLog;
    QString m_records;
    QString m_onKeyDown;
    QString m_context;

    QList<QImage> pictures() const { return MainRoad::recordedPictures(m_records, serialNumber, pluginKey); }

    // The commands the plugin sends on the next keyDown of its key.
    void onKeyDown(const QJsonArray &commands)
    {
        QFile file(m_onKeyDown);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(file.write(QJsonDocument(commands).toJson()) > 0);
    }

    // A press and a release of the key at location.
    bool click(int location)
    {
        return m_script.report(MainRoad::keyCode(location), 1) && m_script.report(MainRoad::keyCode(location), 0);
    }

    // Clicks the plugin's key and waits until the plugin was told of the press.
    bool pressPluginKey()
    {
        const qsizetype presses = MainRoad::pluginMessages(m_pluginLog, "keyDown").size();
        return click(pluginKey) && QTest::qWaitFor([&] {
                   return MainRoad::pluginMessages(m_pluginLog, "keyDown").size() > presses;
               }, testTime(15000));
    }

    static QJsonObject command(const QString &event, const QJsonObject &payload = {})
    {
        return QJsonObject{{"event", event}, {"context", "$context"}, {"action", MainRoad::actionUUID},
                           {"payload", payload}};
    }

    // Waits for a picture of the plugin's key, after the first `after`, that the test accepts; its
    // index, -1 when none came.
    qsizetype waitForPicture(qsizetype after, const std::function<bool(const QImage &)> &accept)
    {
        qsizetype found = -1;
        const bool came = QTest::qWaitFor([&] {
            const QList<QImage> shown = pictures();
            for (qsizetype i = after; i < shown.size(); ++i) {
                if (accept(shown.at(i))) {
                    found = i;
                    return true;
                }
            }
            return false;
        }, testTime(15000));
        return came ? found : -1;
    }

private slots:
    void initTestCase()
    {
        const QString home = TestEnvironment::instance().home();
        QVERIFY(MainRoad::installPlugin(TestEnvironment::instance().appData()));
        OVProfileManager *store = OVProfileManager::instance();
        const ProfileData main = store->createProfile(MainRoad::model, serialNumber);
        const ProfileData second = store->createPageProfile(MainRoad::model, main.profileName, {});
        QVERIFY(!main.isEmpty() && !second.isEmpty());
        m_context = MainRoad::placeImage(main, MainRoad::coordinatesOf(pluginKey), MainRoad::actionUUID,
                                         MainRoad::savePicture(main, QColor(200, 200, 40)));
        QVERIFY(!m_context.isEmpty());
        QVERIFY(!MainRoad::placeOnPage(main, pageKey, "com.verrow.orvane.page.next").isEmpty());
        QVERIFY(!MainRoad::placeImage(second, MainRoad::coordinatesOf(pluginKey), "com.verrow.orvane.system.hotkey",
                                      MainRoad::savePicture(second, QColor(20, 40, 220)))
                     .isEmpty());
        QVERIFY(!MainRoad::placeOnPage(second, pageKey, "com.verrow.orvane.page.previous").isEmpty());
        OVProfileManager::saveProfilePages(
            {{"Current", main.profileName}, {"Pages", QJsonArray{main.profileName, second.profileName}}},
            main.profileName, main.profilePath);
        Utilities::saveDeviceConfig(MainRoad::model, main.profileName, main.profilePath, serialNumber, QString());
        QVERIFY(store->flushManifests());

        m_pluginLog = home + "/road.log";
        m_records = home + "/records.txt";
        m_onKeyDown = home + "/on-keydown.json";
        const QString fifo = home + "/reports.fifo";
        QVERIFY(m_script.create(fifo));
        m_orvane = std::make_unique<OrvaneProcess>(home);
        m_orvane->environment().insert("NODE_PATH", "/usr/share/nodejs");
        m_orvane->environment().insert("ORVANE_ROAD_LOG", m_pluginLog);
        m_orvane->environment().insert("ORVANE_ROAD_ON_KEYDOWN", m_onKeyDown);
        m_orvane->environment().insert("ORVANE_ROAD_ONLY_COMMANDS", "1");
        m_orvane->environment().insert("ORVANE_DEVICE_BACKEND",
                                       QString("recording:%1:%2:%3,script=%4,out=%5")
                                           .arg(MainRoad::vid, MainRoad::pid, serialNumber, fifo, m_records));
        QVERIFY(m_orvane->start());
        QVERIFY2(QTest::qWaitFor([&] { return !MainRoad::pluginMessages(m_pluginLog, "willAppear").isEmpty(); },
                                 testTime(20000)),
                 qPrintable(m_orvane->logText()));
        QVERIFY2(m_script.open(fifo), qPrintable(m_orvane->logText()));
    }

    void cleanupTestCase()
    {
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
    }

    // The plugin marks its key with an alert, then the page changes there and back: the keys at that
    // place show their own pictures, and no alert picture follows on either page.
    void alertStaysWithItsPage()
    {
        const qsizetype first = waitForPicture(0, [](const QImage &picture) { return !picture.isNull(); });
        QVERIFY2(first >= 0, qPrintable(m_orvane->logText()));
        const QImage own = pictures().at(first);
        onKeyDown({command("showAlert")});
        QVERIFY(pressPluginKey());
        QElapsedTimer sinceAlert;
        sinceAlert.start();
        const qsizetype alert =
            waitForPicture(first + 1, [&own](const QImage &picture) { return meanDifference(picture, own) > 8; });
        QVERIFY2(alert >= 0, "the alert was not shown");
        const QImage marked = pictures().at(alert);

        QVERIFY(click(pageKey));
        const qsizetype secondPage = waitForPicture(alert + 1, [](const QImage &picture) {
            const QColor centre = picture.pixelColor(picture.width() / 2, picture.height() / 2);
            return centre.blue() > 150 && centre.red() < 80;
        });
        QVERIFY2(secondPage >= 0, "the second page's key was not shown");
        const QImage other = pictures().at(secondPage);
        QVERIFY(click(pageKey));
        QVERIFY2(waitForPicture(secondPage + 1, [&own](const QImage &picture) { return meanDifference(picture, own) < 4; })
                     >= 0,
                 "the first page's key was not shown again");
        QVERIFY2(sinceAlert.elapsed() < markMs, "the pages changed after the alert had ended");
        // Past the end of the mark: every picture after the page change is one of the keys' own.
        QTest::qWait(int(markMs - sinceAlert.elapsed()) + 1500);
        const QList<QImage> shown = pictures();
        for (qsizetype i = secondPage; i < shown.size(); ++i) {
            const double toOwn = std::min(meanDifference(shown.at(i), own), meanDifference(shown.at(i), other));
            QVERIFY2(toOwn < 4 && meanDifference(shown.at(i), marked) > 8, qPrintable(QString::number(i)));
        }
    }

    // An animated key whose frames were encoded on its first loop still shows an alert over every
    // frame that follows, then its frames again.
    void alertLiesOverAnAnimation()
    {
        const QString image = fourColourGif(10);
        QVERIFY2(!image.isEmpty(), "ffmpeg and gifsicle are needed to make the animation (scripts/install-deps.sh --tests)");
        onKeyDown({command("setImage", {{"image", image}})});
        const qsizetype before = pictures().size();
        QVERIFY(pressPluginKey());
        // Past the first loop: every frame has come twice.
        QList<QImage> frames;
        QVERIFY2(QTest::qWaitFor([&] {
            QList<int> seen(4, 0);
            frames = QList<QImage>(4);
            const QList<QImage> shown = pictures().mid(before);
            for (const QImage &picture : shown) {
                const int colour = colourOf(picture);
                if (colour >= 0) {
                    ++seen[colour];
                    frames[colour] = picture;
                }
            }
            return *std::min_element(seen.cbegin(), seen.cend()) >= 2;
        }, testTime(15000)),
                 "the animation did not loop");
        const auto nearestFrame = [&frames](const QImage &picture) {
            double nearest = 255;
            for (const QImage &frame : std::as_const(frames))
                nearest = std::min(nearest, meanDifference(frame, picture));
            return nearest;
        };

        onKeyDown({command("showAlert")});
        const qsizetype looped = pictures().size();
        QVERIFY(pressPluginKey());
        QElapsedTimer sinceAlert;
        sinceAlert.start();
        // The frames go on under the mark: several marked records, each unlike every frame. The press
        // itself sends the pressed look of a frame first, unlike every frame too.
        const qsizetype marked = waitForPicture(looped, [&](const QImage &picture) {
            return nearestFrame(picture) > 8 && !MainRoad::isPressedLook(picture);
        });
        QVERIFY2(marked >= 0, "the alert did not reach the device");
        QVERIFY2(QTest::qWaitFor([&] { return pictures().size() >= marked + 4; }, testTime(15000)),
                 "the animation stopped under the alert");
        if (sinceAlert.elapsed() < markMs - 500) {
            const QList<QImage> shown = pictures();
            for (qsizetype i = marked; i < marked + 4; ++i)
                QVERIFY2(nearestFrame(shown.at(i)) > 8, qPrintable(QString::number(i - marked)));
        }
        // After the mark the frames come as they were.
        QVERIFY2(waitForPicture(pictures().size(), [&](const QImage &picture) { return nearestFrame(picture) < 1; }) >= 0,
                 "the frames did not come back after the alert");
        onKeyDown({command("setImage", {{"image", ""}})});
        QVERIFY(pressPluginKey());
    }

    // A GIF whose frames declare no delay steps no faster than a frame every 16 ms.
    void zeroDelayAnimationIsPaced()
    {
        const QString image = fourColourGif(0);
        QVERIFY2(!image.isEmpty(), "ffmpeg and gifsicle are needed to make the animation (scripts/install-deps.sh --tests)");
        onKeyDown({command("setImage", {{"image", image}})});
        const qsizetype before = pictures().size();
        QVERIFY(pressPluginKey());
        QVERIFY2(QTest::qWaitFor([&] { return pictures().size() >= before + 3; }, testTime(15000)),
                 "the animation did not start");
        const qsizetype start = pictures().size();
        QElapsedTimer clock;
        clock.start();
        QTest::qWait(2000);
        const qsizetype frames = pictures().size() - start;
        qInfo() << "Records of the animation in" << clock.elapsed() << "ms:" << frames;
        QVERIFY2(frames >= 4, qPrintable(QString::number(frames)));
        QVERIFY2(frames <= clock.elapsed() / 16 + 1, qPrintable(QString::number(frames)));
        // The still picture again.
        onKeyDown({command("setImage", {{"image", ""}})});
        QVERIFY(pressPluginKey());
    }
};

ORVANE_TEST_MAIN(TestPluginPictureRoad)
#include "tst_pluginpictureroad.moc"
