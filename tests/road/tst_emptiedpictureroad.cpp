#include "httptestserver.h"
#include "mainroad.h"
#include "orvaneprocess.h"
#include "ovprofilemanager.h"
#include "picturemeans.h"
#include "testdevicepeer.h"
#include "testenvironment.h"
#include "testtime.h"
#include "utilities.h"
#include "windowdriver.h"

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>

using namespace WindowDriver;

namespace {
const QString deviceId = QStringLiteral("EMPTIED-1");

QString dataUri(const QColor &colour)
{
    QImage picture(72, 72, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return "data:image/png;base64," + QString::fromLatin1(png.toBase64());
}

QJsonObject command(const QString &event, const QJsonObject &payload)
{
    return QJsonObject{{"event", event}, {"context", "$context"}, {"action", MainRoad::actionUUID}, {"payload", payload}};
}

// The middle half of a picture at a small common size: what two pictures of a key are compared by.
// A key the device was not sent a picture for, or cleared, is black.
QImage middle(const QImage &picture)
{
    // A null picture becomes a 72 by 72 black one, so a cleared device key can still be compared
    // with a black key in the window.
    QImage shown = picture;
    if (shown.isNull()) {
        shown = QImage(72, 72, QImage::Format_RGB32);
        shown.fill(Qt::black);
    }
    // For a 72 by 72 picture this is the 36 by 36 square starting at (18, 18), which leaves out
    // the key's border. Scaling to 24 by 24 lets device and window pictures of different sizes be
    // compared.
    const QRect half(shown.width() / 4, shown.height() / 4, shown.width() / 2, shown.height() / 2);
    return shown.copy(half).scaled(24, 24, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

// Compares the mean colour, with each channel less than 40 away: for pure red a mean red of 216
// passes and 215 does not. A null picture counts as black.
bool shows(const QImage &picture, const QColor &colour)
{
    const QColor mean = meanColour(middle(picture));
    return qAbs(mean.red() - colour.red()) < 40 && qAbs(mean.green() - colour.green()) < 40
           && qAbs(mean.blue() - colour.blue()) < 40;
}
}

// A key whose plugin picture or state picture becomes empty, on the test-device program in an X
// window with a test device and the Node.js road plugin: the device ends with the picture the
// window's key shows, not the one the key had before.
class TestEmptiedPictureRoad : public QObject
{
    Q_OBJECT

private:
    HttpTestServer m_allowList;
    quint16 m_port = 0;
    QString m_pluginLog;
    QString m_onKeyDown;
    std::unique_ptr<OrvaneProcess> m_orvane;
    std::unique_ptr<TestDevicePeer> m_device;
    QRect m_window;
    // The last picture the device was sent for each key; null for a key it cleared.
    QHash<int, QImage> m_shown;

    // Brings m_shown up to date with the messages that have arrived, in their order, so a setImage
    // after a clearAllDisplay counts and one before it is dropped. Entries stay between calls,
    // because a picture is not expected again on each poll.
    void readDevice()
    {
        for (const QByteArray &line : m_device->linesWithin(20)) {
            const QJsonObject message = QJsonDocument::fromJson(line).object();
            if (message.value("event") == "clearAllDisplay")
                m_shown.clear();
            // A message without an actionLocation, such as one that clears the whole display,
            // gives -1; the value is used for setImage alone.
            const int location = message.value("payload").toObject().value("actionLocation").toInt(-1);
            if (message.value("event") == "setImage")
                m_shown.insert(location, MainRoad::keyPicture(message, location));
        }
    }
    // Reads pending messages first, so polling this sees new pictures. A key with no entry yields
    // a null image, which middle() turns black.
    QImage deviceKey(int location)
    {
        readDevice();
        return m_shown.value(location);
    }
    // Grabs the screen anew on each call, but places the key by the window rectangle found at
    // startup, so the window has to stay where it was.
    QImage windowKey(int location) const { return screen().copy(keyRect(m_window, MainRoad::model, location)); }

    // Presses and releases the key on the device and returns true once the plugin's log holds more
    // keyDown entries than before. The count is taken before sending, so entries from earlier
    // presses cannot satisfy the wait.
    bool press(int location)
    {
        const qsizetype presses = MainRoad::pluginMessages(m_pluginLog, "keyDown").size();
        m_device->send({{"event", "keyDown"}, {"key", location}});
        m_device->send({{"event", "keyUp"}, {"key", location}});
        return QTest::qWaitFor([&] { return MainRoad::pluginMessages(m_pluginLog, "keyDown").size() > presses; },
                               testTime(15000));
    }
    // Replaces the whole command list; call it before press(). The file is closed on return, so
    // the list is completely written by the time the key goes down. An empty list still writes its
    // brackets, so the size check holds for it too.
    void onKeyDown(const QJsonArray &commands)
    {
        QFile file(m_onKeyDown);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(file.write(QJsonDocument(commands).toJson()) > 0);
    }

private slots:
    void initTestCase()
    {
        WINDOW_TEST_NEEDS({"xdotool", "node"});
        m_port = MainRoad::listTestDevice(m_allowList, deviceId);
        QVERIFY(m_port != 0);
        QVERIFY(MainRoad::installPlugin(TestEnvironment::instance().appData()));

        // Key 1 has no picture of its own, key 2 a blue one, key 3 a green first state and a
        // second state without a picture.
        OVProfileManager *store = OVProfileManager::instance();
        const ProfileData main = store->createProfile(MainRoad::model, QString());
        const ProfileData page = store->getCurrentPageProfileData(main);
        QVERIFY(!page.isEmpty());
        const QJsonObject noPicture{{"Image", ""}, {"Title", ""}};
        QVERIFY(!MainRoad::placeStates(page, MainRoad::coordinatesOf(1), MainRoad::actionUUID, {noPicture}).isEmpty());
        QVERIFY(!MainRoad::placeImage(page, MainRoad::coordinatesOf(2), MainRoad::actionUUID,
                                      MainRoad::savePicture(page, Qt::blue))
                     .isEmpty());
        const QJsonObject green{{"Image", MainRoad::savePicture(page, Qt::green)}, {"Title", ""}};
        QVERIFY(!MainRoad::placeStates(page, MainRoad::coordinatesOf(3), MainRoad::actionUUID, {green, noPicture})
                     .isEmpty());
        // A test device has no serial number.
        Utilities::saveDeviceConfig(MainRoad::model, main.profileName, main.profilePath, QString(), QString());
        // The program is another process and reads the profile from disk, so the manifests must be
        // written before it starts.
        QVERIFY(store->flushManifests());

        const QString home = TestEnvironment::instance().home();
        m_pluginLog = home + "/road.log";
        m_onKeyDown = home + "/on-keydown.json";
        onKeyDown({});
        m_orvane = std::make_unique<OrvaneProcess>(home);
        m_orvane->environment().insert("QT_QPA_PLATFORM", "xcb");
        m_orvane->environment().insert("NODE_PATH", "/usr/share/nodejs");
        m_orvane->environment().insert("ORVANE_ROAD_LOG", m_pluginLog);
        m_orvane->environment().insert("ORVANE_ROAD_ON_KEYDOWN", m_onKeyDown);
        m_orvane->environment().insert("ORVANE_ROAD_ONLY_COMMANDS", "1");
        QVERIFY(m_orvane->start({}, QStringLiteral(ORVANE_TEST_DEVICE_BINARY)));
        QVERIFY2(!(m_window = waitForMainWindow(m_orvane->processId())).isEmpty(), qPrintable(m_orvane->logText()));
        QVERIFY2(m_orvane->waitForLog(MainRoad::pluginFolder + " is now connected"), qPrintable(m_orvane->logText()));
        m_device = std::make_unique<TestDevicePeer>(m_port);
        m_device->hello(MainRoad::vid, MainRoad::pid, deviceId);
        QVERIFY2(!m_device->waitForEvent("passHello", 15000).isEmpty(), qPrintable(m_orvane->logText()));
    }

    void cleanupTestCase()
    {
        m_device.reset();
        // Null when initTestCase ended before creating the process.
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
    }

    // The key shows a picture (the plugin's or its state's); the plugin then empties it: the
    // window's key and the device's key end alike, and neither keeps the picture from before.
    void deviceShowsWhatTheWindowShows_data()
    {
        QTest::addColumn<int>("location");
        QTest::addColumn<QJsonArray>("first");
        QTest::addColumn<QColor>("before");
        QTest::addColumn<QJsonArray>("then");
        const QJsonArray red{command("setImage", {{"image", dataUri(Qt::red)}})};
        const QJsonArray emptied{command("setImage", {{"image", ""}})};
        QTest::newRow("plugin picture emptied, no picture of its own") << 1 << red << QColor(Qt::red) << emptied;
        QTest::newRow("plugin picture emptied, a picture of its own") << 2 << red << QColor(Qt::red) << emptied;
        // The first list is empty here: the green comes from the key's first state, and the second
        // press switches to state 1, the one without a picture.
        QTest::newRow("state without a picture") << 3 << QJsonArray() << QColor(Qt::green)
                                                 << QJsonArray{command("setState", {{"state", 1}})};
    }
    void deviceShowsWhatTheWindowShows()
    {
        QFETCH(int, location);
        QFETCH(QJsonArray, first);
        QFETCH(QColor, before);
        QFETCH(QJsonArray, then);

        onKeyDown(first);
        QVERIFY(press(location));
        // Both sides must show the first picture before it is emptied; otherwise the later checks
        // could pass on a key that never had it.
        QVERIFY2(QTest::qWaitFor([&] { return shows(deviceKey(location), before) && shows(windowKey(location), before); },
                                 testTime(15000)),
                 "the key did not show its first picture");

        onKeyDown(then);
        QVERIFY(press(location));
        // Waits for the window to change before comparing. Without this, the two keys would count
        // as alike at once, both still showing the first picture.
        QVERIFY2(QTest::qWaitFor([&] { return !shows(windowKey(location), before); }, testTime(15000)),
                 "the window's key kept its picture");
        // The result is kept and checked only after the screenshots are saved, so a mismatch
        // leaves pictures to look at.
        const bool alike = QTest::qWaitFor(
            [&] { return meanDifference(middle(deviceKey(location)), middle(windowKey(location))) < 24; },
            testTime(10000));
        screen().copy(m_window).save(QStringLiteral(ROAD_SCREENSHOT_DIR "/emptied-picture-road-%1.png").arg(location));
        deviceKey(location).save(QStringLiteral(ROAD_SCREENSHOT_DIR "/emptied-picture-road-%1-device.png").arg(location));
        QVERIFY2(alike, qPrintable(QString("device %1, window %2")
                                       .arg(meanColour(middle(deviceKey(location))).name(),
                                            meanColour(middle(windowKey(location))).name())));
        // Being alike allows some difference, so the device's key is also checked on its own
        // against the earlier colour.
        QVERIFY(!shows(deviceKey(location), before));
    }
};

ORVANE_TEST_MAIN(TestEmptiedPictureRoad)
#include "tst_emptiedpictureroad.moc"
