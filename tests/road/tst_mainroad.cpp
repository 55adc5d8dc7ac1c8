#include "httptestserver.h"
#include "mainroad.h"
#include "orvaneprocess.h"
#include "testenvironment.h"
#include "testtime.h"

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace {
const QString listedId = QStringLiteral("ROAD-1");

// The Python test device, as a user runs it by hand: commands in, received lines out.
class TestDevice
{
public:
    bool start(quint16 port, const QString &deviceId)
    {
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start("python3", {ORVANE_TEST_SOURCE_DIR "/tools/testdevice.py", "--port", QString::number(port),
                                    "--vid", MainRoad::vid, "--pid", MainRoad::pid, "--id", deviceId});
        return m_process.waitForStarted(5000);
    }
    void command(const QByteArray &text) { m_process.write(text + '\n'); }
    // Greets the program again: its answer comes after every line it wrote before.
    void greet(const QString &deviceId)
    {
        command(QJsonDocument(QJsonObject{{"event", "hello"}, {"vid", MainRoad::vid}, {"pid", MainRoad::pid},
                                          {"deviceId", deviceId}})
                    .toJson(QJsonDocument::Compact));
    }
    // Lines until one satisfies the test; every line read stays in lines().
    bool waitForLine(const std::function<bool(const QJsonObject &)> &test, int timeoutMs = 15000)
    {
        QDeadlineTimer deadline(testTime(timeoutMs));
        while (!deadline.hasExpired()) {
            while (m_process.canReadLine()) {
                const QJsonObject line = QJsonDocument::fromJson(m_process.readLine()).object();
                m_lines.append(line);
                if (test(line))
                    return true;
            }
            if (m_process.state() == QProcess::NotRunning)
                return false;
            QTest::qWait(10); // the allow-list server answers from this event loop
        }
        return false;
    }
    // The pictures of the key at location in the lines read so far and those that came since, oldest first.
    QList<QImage> keyPictures(int location)
    {
        waitForLine([](const QJsonObject &) { return false; }, 1);
        return picturesIn(m_lines, location);
    }
    static QList<QImage> picturesIn(const QList<QJsonObject> &lines, int location)
    {
        QList<QImage> pictures;
        for (const QJsonObject &line : lines) {
            const QImage picture = MainRoad::keyPicture(line, location);
            if (!picture.isNull())
                pictures.append(picture);
        }
        return pictures;
    }
    bool waitForEvent(const QString &event)
    {
        return waitForLine([&](const QJsonObject &line) { return line.value("event").toString() == event; });
    }
    QList<QJsonObject> lines() const { return m_lines; }
    QProcess &process() { return m_process; }

private:
    QProcess m_process;
    QList<QJsonObject> m_lines;
};
}

// The main road on the test-device program, every part a real process: a test device presses a key,
// the Node.js plugin that owns the key's action hears it and answers with a picture, and the picture
// reaches the device.
class TestMainRoad : public QObject
{
    Q_OBJECT

private:
    HttpTestServer m_allowList;
    quint16 m_port = 0;
    QString m_context;
    QString m_pluginLog;
    QString m_send; // commands the plugin sends as soon as the file is there
    std::unique_ptr<OrvaneProcess> m_orvane;

    QList<QJsonObject> pluginMessages(const QString &event) const
    {
        return MainRoad::pluginMessages(m_pluginLog, event);
    }
    bool waitForPlugin(const QString &event, int count = 1)
    {
        return QTest::qWaitFor([&] { return pluginMessages(event).size() >= count; }, 15000);
    }
    bool startProgram()
    {
        m_orvane = std::make_unique<OrvaneProcess>(TestEnvironment::instance().home());
        m_orvane->environment().insert("NODE_PATH", "/usr/share/nodejs");
        m_orvane->environment().insert("ORVANE_ROAD_LOG", m_pluginLog);
        m_orvane->environment().insert("ORVANE_ROAD_SEND", m_send);
        return m_orvane->start({}, QStringLiteral(ORVANE_TEST_DEVICE_BINARY))
               && m_orvane->waitForLog(MainRoad::pluginFolder + " is now connected");
    }

private slots:
    void initTestCase()
    {
        m_port = MainRoad::listTestDevice(m_allowList, listedId);
        QVERIFY(m_port != 0);
        QVERIFY(MainRoad::installPlugin(TestEnvironment::instance().appData()));
        m_context = MainRoad::placeAction(MainRoad::model, QString(), 1);
        QCOMPARE(m_context.size(), 32);
        m_pluginLog = TestEnvironment::instance().home() + "/road.log";
        m_send = TestEnvironment::instance().home() + "/plugin-sends.json";
        QVERIFY2(startProgram(), qPrintable(m_orvane->logText()));
    }

    void cleanupTestCase()
    {
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
    }

    void keyPressReachesThePluginAndItsPictureTheDevice()
    {
        TestDevice device;
        QVERIFY(device.start(m_port, listedId));
        QVERIFY2(device.waitForEvent("passHello"), qPrintable(m_orvane->logText()));
        QCOMPARE(device.lines().first(), (QJsonObject{{"event", "passHello"}}));
        QVERIFY(device.waitForEvent("clearAllDisplay"));
        // The key holding the action appears to its plugin once the device is shown.
        QVERIFY(waitForPlugin("willAppear"));
        QCOMPARE(pluginMessages("willAppear").last().value("context").toString(), m_context);

        device.command("down 1");
        QVERIFY(waitForPlugin("keyDown"));
        device.command("up 1");
        QVERIFY(waitForPlugin("keyUp"));
        const QJsonObject down = pluginMessages("keyDown").first();
        QCOMPARE(down.value("context").toString(), m_context);
        QCOMPARE(down.value("action").toString(), MainRoad::actionUUID);
        QCOMPARE(pluginMessages("keyUp").first().value("context").toString(), m_context);
        QCOMPARE(pluginMessages("keyDown").size(), 1);

        // The plugin's red picture comes back to the device as the key's setImage line.
        QVERIFY2(device.waitForLine(
                     [](const QJsonObject &line) { return MainRoad::isRed(MainRoad::keyPicture(line, 1)); }),
                 qPrintable(m_orvane->logText()));
        QCOMPARE(device.lines().last().value("context").toString().remove('-'), m_context);
        device.process().close();
    }

    void unlistedDeviceIsDisconnected()
    {
        TestDevice device;
        QVERIFY(device.start(m_port, "NOT-LISTED"));
        // The allow-list is served from this event loop: keep it running while the program asks.
        QVERIFY(QTest::qWaitFor([&] { return device.process().state() == QProcess::NotRunning; }, 15000));
        QCOMPARE(device.process().exitCode(), 1);
        QVERIFY(device.lines().isEmpty());
        QVERIFY(device.process().readAllStandardOutput().isEmpty());
    }

    // The plugin stored its press count on keyUp; started again, it reads it back.
    void globalSettingsSurviveARestart()
    {
        QTest::qWait(1000); // the plugin's setGlobalSettings follows its keyUp
        QCOMPARE(m_orvane->stop(), 0);
        const int answersBefore = int(pluginMessages("didReceiveGlobalSettings").size());
        QVERIFY2(startProgram(), qPrintable(m_orvane->logText()));
        QVERIFY(waitForPlugin("didReceiveGlobalSettings", answersBefore + 1));
        const QJsonObject settings =
            pluginMessages("didReceiveGlobalSettings").last().value("payload").toObject().value("settings").toObject();
        QCOMPARE(settings.value("presses").toInt(), 1);
    }

    // The plugin folder goes and comes back between presses: the next press shows the placeholder
    // and stays away from the plugin, the one after the folder's return reaches it and shows its picture.
    void pressFollowsThePluginFolder()
    {
        TestDevice device;
        QVERIFY(device.start(m_port, listedId));
        QVERIFY2(device.waitForEvent("clearAllDisplay"), qPrintable(m_orvane->logText()));
        const auto keyLine = [&device](bool red) {
            return device.waitForLine([red](const QJsonObject &line) {
                const QImage picture = MainRoad::keyPicture(line, 1);
                return !picture.isNull() && MainRoad::isRed(picture) == red;
            });
        };
        const auto press = [&device] {
            device.command("down 1");
            device.command("up 1");
        };
        const int downs = int(pluginMessages("keyDown").size());
        press();
        QVERIFY(waitForPlugin("keyDown", downs + 1));
        QVERIFY(keyLine(true));

        const QString installed = TestEnvironment::instance().appData() + "/plugins/" + MainRoad::pluginFolder;
        const QString aside = TestEnvironment::instance().appData() + "/road-plugin-aside";
        QVERIFY(QDir().rename(installed, aside));
        press();
        QVERIFY2(keyLine(false), qPrintable(m_orvane->logText()));
        QVERIFY(QDir().rename(aside, installed));
        press();
        QVERIFY(waitForPlugin("keyDown", downs + 2));
        QVERIFY(keyLine(true));
        QCOMPARE(pluginMessages("keyDown").size(), downs + 2);
        device.process().close();
    }

    // A device that goes while it holds a key down leaves no key held for the next one: that device
    // is shown the key's own picture, not its pressed look, and so is a picture the plugin sends.
    void keyHeldByALeavingDeviceIsNotHeldForTheNext()
    {
        {
            TestDevice leaving;
            QVERIFY(leaving.start(m_port, listedId));
            QVERIFY2(leaving.waitForEvent("clearAllDisplay"), qPrintable(m_orvane->logText()));
            const int downs = int(pluginMessages("keyDown").size());
            leaving.command("down 1");
            QVERIFY(waitForPlugin("keyDown", downs + 1));
            QVERIFY(leaving.waitForLine([](const QJsonObject &line) {
                const QImage picture = MainRoad::keyPicture(line, 1);
                return MainRoad::isRed(picture) && MainRoad::isPressedLook(picture);
            }));
            leaving.process().close();
        }
        TestDevice device;
        QVERIFY(device.start(m_port, listedId));
        QVERIFY2(device.waitForEvent("clearAllDisplay"), qPrintable(m_orvane->logText()));
        QVERIFY(MainRoad::pluginSends(m_send, {MainRoad::setImage(m_context, Qt::blue)}));
        QVERIFY(device.waitForLine([](const QJsonObject &line) { return MainRoad::isBlue(MainRoad::keyPicture(line, 1)); }));
        // The lines before the answer to a greeting again: all the key was sent.
        device.greet(listedId);
        QVERIFY(device.waitForEvent("passHello"));
        const QList<QImage> pictures = TestDevice::picturesIn(device.lines(), 1);
        QVERIFY(!pictures.isEmpty());
        for (const QImage &picture : pictures)
            QVERIFY(!MainRoad::isPressedLook(picture));
        device.process().close();
    }

    // Every picture the key is sent reaches the device as a line of its own, one the device shows
    // already too: a press of the key, whose plugin answers with its picture, writes the pressed
    // look, the plugin's picture (the key still held: pressed as well) and the release's picture.
    void aPressWritesEveryPictureLine()
    {
        TestDevice device;
        QVERIFY(device.start(m_port, listedId));
        QVERIFY2(device.waitForEvent("clearAllDisplay"), qPrintable(m_orvane->logText()));
        const MainRoad::PressedKey key{[&device] { return device.keyPictures(1); },
                                       [&device](bool down) { device.command(down ? "down 1" : "up 1"); }};
        const qsizetype pressed = MainRoad::pressUnchangedKey(key, m_send, m_context);
        QVERIFY2(pressed >= 0, qPrintable(m_orvane->logText().right(3000)));

        // The lines before the answer to a greeting again: all the press wrote.
        device.greet(listedId);
        QVERIFY(device.waitForEvent("passHello"));
        const QList<QImage> press = TestDevice::picturesIn(device.lines(), 1).mid(pressed);
        const QString fault = MainRoad::unchangedKeyPressFault(press);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        device.process().close();
    }
};

ORVANE_TEST_MAIN(TestMainRoad)
#include "tst_mainroad.moc"
