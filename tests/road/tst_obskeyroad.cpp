#include "httptestserver.h"
#include "mainroad.h"
#include "obsstudioprocess.h"
#include "orvaneprocess.h"
#include "ovprofilemanager.h"
#include "qtsqlite.h"
#include "testdevicepeer.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "utilities.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QFile>
#include <QJsonArray>
#include <QProcess>

namespace {
const QString deviceId = QStringLiteral("OBSKEYS-1");
const QString sceneAction = QStringLiteral("com.verrow.orvane.obsstudio.scene");
constexpr int sceneKey = 1;
constexpr int recordKey = 2;
constexpr int studioModeKey = 3;
constexpr int mixerKey = 4;
constexpr int sourceKey = 5;
constexpr int screenshotKey = 6;
constexpr int multiActionKey = 7;
constexpr int pluginKey = 8;
constexpr int shippedRecordKey = 9;

QString obsAction(const char *name)
{
    return QStringLiteral("com.verrow.orvane.obsstudio.") + QLatin1String(name);
}

QString lookup()
{
    QProcess tool;
    tool.start("secret-tool", {"lookup", "server", "Orvane", "user", "OBS Studio WebSocket"});
    tool.waitForFinished(10000);
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// The second client's request list with one request.
QJsonArray oneRequest(const QString &type, const QJsonObject &data)
{
    QJsonArray requests;
    requests.append(QJsonArray{type, data});
    return requests;
}

// The program's DataCache.db.
QString databasePath()
{
    return Utilities::getOrvaneConfigPath() + "/DataCache.db";
}
}

// OBS keys on the test-device program against a real OBS Studio: a server saved by an older version
// (password in clear) is connected at start with its password moved to the secret store, and a scene
// key pressed on the test device switches OBS's program scene.
class TestOBSKeyRoad : public QObject
{
    Q_OBJECT

private:
    OBSStudioProcess m_obs;
    HttpTestServer m_allowList;
    std::unique_ptr<OrvaneProcess> m_orvane;
    std::unique_ptr<TestDevicePeer> m_device;
    ProfileData m_main;

    QHash<int, QImage> m_pictures;
    QString m_pluginLog;

    // Milliseconds from the plugin key's press to the plugin's keyDown; -1 when none came.
    qint64 pluginKeyDownDelay()
    {
        const qsizetype before = MainRoad::pluginMessages(m_pluginLog, "keyDown").size();
        QElapsedTimer sincePress;
        sincePress.start();
        press(pluginKey);
        if (!QTest::qWaitFor([&] { return MainRoad::pluginMessages(m_pluginLog, "keyDown").size() > before; }, 10000))
            return -1;
        return sincePress.elapsed();
    }

    // What the second client's request answered, empty when it failed.
    QJsonObject ask(const QString &type, const QJsonObject &data = {}) const
    {
        const QList<QJsonObject> answers = m_obs.runSecondClient(oneRequest(type, data));
        return answers.isEmpty() ? QJsonObject() : answers.first().value("responseData").toObject();
    }

    // Whether OBS carried out the second client's request.
    bool succeeds(const QString &type, const QJsonObject &data) const
    {
        const QList<QJsonObject> answers = m_obs.runSecondClient(oneRequest(type, data));
        return !answers.isEmpty() && answers.first().value("requestStatus").toObject().value("result").toBool();
    }

    QString programScene() const { return ask("GetCurrentProgramScene").value("currentProgramSceneName").toString(); }

    // The settings of the key at location in the profile's manifest.json on disk.
    QJsonObject storedSettings(int location) const
    {
        return MainRoad::storedAction(m_main, location).value("Settings").toObject();
    }

    void press(int location)
    {
        m_device->send({{"event", "keyDown"}, {"key", location}});
        m_device->send({{"event", "keyUp"}, {"key", location}});
    }

    // Reads what the device got until the key's last picture is the red of state 0 (on) or not.
    bool waitForPicture(int location, bool on, int timeoutMs)
    {
        QDeadlineTimer deadline(timeoutMs);
        while (true) {
            const QByteArray line = m_device->readLine(50);
            // Every key's pictures are kept: a line read while waiting for one key may be another's.
            const QJsonObject message = QJsonDocument::fromJson(line).object();
            const int at = message.value("payload").toObject().value("actionLocation").toInt(-1);
            const QImage picture = MainRoad::keyPicture(message, at);
            if (!picture.isNull())
                m_pictures.insert(at, picture);
            // Only once every line that arrived is read.
            if (line.isEmpty() && !m_pictures.value(location).isNull()
                && MainRoad::isRed(m_pictures.value(location)) == on)
                return true;
            if (deadline.hasExpired())
                return false;
        }
    }

    // The states the shipped manifest gives the action, as a key placed from the library has them.
    static QJsonArray shippedStates(const QString &uuid)
    {
        const QJsonObject manifest = QJsonDocument::fromJson(
            readFile(ORVANE_TEST_SOURCE_DIR "/../resources/plugins/com.verrow.orvane.obsstudio.ovPlugin/manifest.json"))
                                         .object();
        for (const QJsonValue &action : manifest.value("Actions").toArray()) {
            if (action.toObject().value("UUID").toString() == uuid)
                return action.toObject().value("States").toArray();
        }
        return {};
    }

    // A two-state OBS key: red while OBS reports on (state 0), green while off.
    bool placeToggle(int location, const char *name)
    {
        const QString red = MainRoad::savePicture(m_main, Qt::red);
        const QString green = MainRoad::savePicture(m_main, Qt::green);
        const QJsonArray states{QJsonObject{{"Image", red}, {"Title", ""}}, QJsonObject{{"Image", green}, {"Title", ""}}};
        return !MainRoad::placeStates(m_main, MainRoad::coordinatesOf(location), obsAction(name), states).isEmpty();
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_obs.start(), qPrintable(m_obs.error()));
        QCOMPARE(m_obs.runSecondClient(oneRequest("CreateScene", {{"sceneName", "Two"}})).size(), 1);
        QVERIFY(programScene() != "Two");
        QVERIFY(!ask("CreateInput", {{"sceneName", "Two"}, {"inputName", "Clip"}, {"inputKind", "ffmpeg_source"},
                                     {"inputSettings", QJsonObject()}})
                         .isEmpty());

        const quint16 port = MainRoad::listTestDevice(m_allowList, deviceId);
        QVERIFY(port != 0);
        OVProfileManager *store = OVProfileManager::instance();
        m_main = store->createProfile(MainRoad::model, QString());
        QVERIFY(!m_main.isEmpty());
        QVERIFY(!MainRoad::placeOnPage(m_main, sceneKey, sceneAction, {{"scene", "Two"}}).isEmpty());
        QVERIFY(placeToggle(recordKey, "record"));
        QVERIFY(placeToggle(studioModeKey, "studiomode"));
        QCOMPARE(shippedStates(obsAction("record")).size(), 2);
        QVERIFY(!MainRoad::placeStates(m_main, MainRoad::coordinatesOf(shippedRecordKey), obsAction("record"),
                                       shippedStates(obsAction("record")))
                     .isEmpty());
        QVERIFY(!MainRoad::placeOnPage(m_main, mixerKey, obsAction("mixeraudio"), {{"mixerSourceId", "Clip"}}).isEmpty());
        QVERIFY(!MainRoad::placeOnPage(m_main, sourceKey, obsAction("source"), {{"scene", "Two"}, {"sourceId", "Clip"}})
                         .isEmpty());
        QVERIFY(!MainRoad::placeOnPage(m_main, screenshotKey, obsAction("screenshot")).isEmpty());
        QVERIFY(MainRoad::installPlugin(TestEnvironment::instance().appData()));
        QVERIFY(!MainRoad::placeOnPage(m_main, pluginKey, MainRoad::actionUUID).isEmpty());
        // A multi-action whose one item switches the program scene back to "Scene".
        const QJsonArray items{QJsonObject{{"UUID", sceneAction},
                                           {"ActionID", OVProfileManager::instance()->getTheUniqueActionID()},
                                           {"Settings", QJsonObject{{"scene", "Scene"}}},
                                           {"State", 0},
                                           {"States", QJsonArray{QJsonObject{{"Image", ""}, {"Title", ""}}}}}};
        QVERIFY(!MainRoad::placeImage(m_main, MainRoad::coordinatesOf(multiActionKey),
                                      "com.verrow.orvane.multiactions.routine", MainRoad::savePicture(m_main, Qt::blue),
                                      {}, items)
                         .isEmpty());
        Utilities::saveDeviceConfig(MainRoad::model, m_main.profileName, m_main.profilePath, QString(), QString());
        QVERIFY(store->flushManifests());

        QtSQLite sql;
        QVERIFY(sql.executeSqlCmdByCallback(databasePath(), "CREATE TABLE IF NOT EXISTS OBSServerInfo(ServerHost TEXT, "
                                                            "ServerPort INTEGER, ServerPassword TEXT, "
                                                            "ConnectionAvailable INTEGER);"));
        QVERIFY(sql.executeSqlCmdByCallback(databasePath(), "INSERT INTO OBSServerInfo VALUES(?, ?, ?, ?)",
                                            {"127.0.0.1", m_obs.port(), m_obs.password(), 1}));

        m_orvane = std::make_unique<OrvaneProcess>(TestEnvironment::instance().home());
        m_pluginLog = TestEnvironment::instance().home() + "/road.log";
        m_orvane->environment().insert("NODE_PATH", "/usr/share/nodejs");
        m_orvane->environment().insert("ORVANE_ROAD_LOG", m_pluginLog);
        QVERIFY(m_orvane->start({}, QStringLiteral(ORVANE_TEST_DEVICE_BINARY)));
        if (!m_orvane->waitForLog("OBS Studio identified at 127.0.0.1:" + QString::number(m_obs.port()))) {
            for (const QString &line : m_orvane->logText().split('\n')) {
                if (line.contains("OBS") || line.contains("ecret"))
                    qWarning().noquote() << line;
            }
            QFAIL("OBS Studio was not identified");
        }
        // The program listens for test devices once it has started.
        QVERIFY(QTest::qWaitFor([&] {
            m_device = std::make_unique<TestDevicePeer>(port);
            return m_device->isConnected();
        }, 15000));
        m_device->hello(MainRoad::vid, MainRoad::pid, deviceId);
        QVERIFY2(!m_device->waitForEvent("passHello", 15000).isEmpty(), qPrintable(m_orvane->logText()));
    }

    void cleanupTestCase()
    {
        m_device.reset();
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
        m_obs.stop();
    }

    void sceneKeySwitchesProgramScene()
    {
        QTest::qWait(500);
        m_device->send({{"event", "keyDown"}, {"key", sceneKey}});
        m_device->send({{"event", "keyUp"}, {"key", sceneKey}});
        QVERIFY(QTest::qWaitFor([&] { return programScene() == "Two"; }, 10000));
    }

    // Record starts and stops; the key's picture follows what OBS reports.
    void recordKeyFollowsOBS()
    {
        QVERIFY(waitForPicture(recordKey, false, 5000));
        press(recordKey);
        QVERIFY(QTest::qWaitFor([&] { return ask("GetRecordStatus").value("outputActive").toBool(); }, 10000));
        QVERIFY(waitForPicture(recordKey, true, 5000));
        press(recordKey);
        QVERIFY(QTest::qWaitFor([&] { return !ask("GetRecordStatus").value("outputActive").toBool(); }, 10000));
        QVERIFY(waitForPicture(recordKey, false, 5000));
    }

    // A record key with the shipped pictures: the device gets the recording picture (red) while OBS
    // records and the stopped one after.
    void shippedRecordKeyShowsBothStates()
    {
        QVERIFY(waitForPicture(shippedRecordKey, false, 5000));
        press(shippedRecordKey);
        QVERIFY(QTest::qWaitFor([&] { return ask("GetRecordStatus").value("outputActive").toBool(); }, 10000));
        QVERIFY2(waitForPicture(shippedRecordKey, true, 5000), qPrintable(m_orvane->logText().right(3000)));
        press(shippedRecordKey);
        QVERIFY(QTest::qWaitFor([&] { return !ask("GetRecordStatus").value("outputActive").toBool(); }, 10000));
        QVERIFY(waitForPicture(shippedRecordKey, false, 5000));
        QVERIFY(!m_orvane->logText().contains("setState refused"));
    }

    void studioModeKeyFollowsOBS()
    {
        QVERIFY(waitForPicture(studioModeKey, false, 5000));
        press(studioModeKey);
        QVERIFY(QTest::qWaitFor([&] { return ask("GetStudioModeEnabled").value("studioModeEnabled").toBool(); }, 10000));
        QVERIFY(waitForPicture(studioModeKey, true, 5000));
        press(studioModeKey);
        QVERIFY(QTest::qWaitFor([&] { return !ask("GetStudioModeEnabled").value("studioModeEnabled").toBool(); }, 10000));
        QVERIFY(waitForPicture(studioModeKey, false, 5000));
    }

    void mixerKeyMutesInput()
    {
        QVERIFY(!ask("GetInputMute", {{"inputName", "Clip"}}).value("inputMuted").toBool());
        press(mixerKey);
        QVERIFY(QTest::qWaitFor([&] { return ask("GetInputMute", {{"inputName", "Clip"}}).value("inputMuted").toBool(); },
                                10000));
    }

    void sourceKeyHidesItem()
    {
        const int item = ask("GetSceneItemId", {{"sceneName", "Two"}, {"sourceName", "Clip"}}).value("sceneItemId").toInt();
        QVERIFY(item > 0);
        const QJsonObject address{{"sceneName", "Two"}, {"sceneItemId", item}};
        QVERIFY(ask("GetSceneItemEnabled", address).value("sceneItemEnabled").toBool());
        press(sourceKey);
        QVERIFY(QTest::qWaitFor([&] { return !ask("GetSceneItemEnabled", address).value("sceneItemEnabled").toBool(); },
                                10000));
    }

    void screenshotKeyWritesPicture()
    {
        const QString folder = ask("GetRecordDirectory").value("recordDirectory").toString();
        QVERIFY(!folder.isEmpty());
        press(screenshotKey);
        QVERIFY(QTest::qWaitFor([&] {
            return !QDir(folder).entryList({"Screenshot *.png"}, QDir::Files).isEmpty();
        }, 10000));
    }

    // An OBS item of a multi-action reaches OBS like a key of its own.
    void multiActionItemReachesOBS()
    {
        press(sceneKey);
        QVERIFY(QTest::qWaitFor([&] { return programScene() == "Two"; }, 10000));
        press(multiActionKey);
        QVERIFY(QTest::qWaitFor([&] { return programScene() == "Scene"; }, 10000));
    }

    // The password moved to the secret store; no file of the program holds it.
    void passwordOnlyInSecretStore()
    {
        QCOMPARE(lookup(), m_obs.password());
        QStringList columns;
        QStringList cells;
        QVERIFY(QtSQLite().selectByGetTable(databasePath(), "SELECT ServerPassword, ConnectionAvailable FROM OBSServerInfo",
                                            columns, cells));
        QCOMPARE(cells, QStringList({"", "1"}));
        QVERIFY(!m_orvane->logText().contains(m_obs.password()));
        // Only the keyring holds it.
        QStringList holding = filesHolding(TestEnvironment::instance().home(), m_obs.password().toUtf8());
        holding.removeIf([](const QString &path) { return path.contains("keyrings"); });
        QVERIFY2(holding.isEmpty(), qPrintable(holding.join(' ')));
    }

    // Renames made in OBS reach the placed keys' settings in the profile on disk.
    void renamesReachTheManifest()
    {
        QVERIFY(succeeds("SetSceneName", {{"sceneName", "Two"}, {"newSceneName", "Three"}}));
        QVERIFY(QTest::qWaitFor([&] { return storedSettings(sceneKey).value("scene") == "Three"; }, 10000));
        QVERIFY(succeeds("SetInputName", {{"inputName", "Clip"}, {"newInputName", "Clip2"}}));
        QVERIFY(QTest::qWaitFor([&] { return storedSettings(mixerKey).value("mixerSourceId") == "Clip2"; }, 10000));
        QVERIFY(QTest::qWaitFor([&] {
            return storedSettings(sourceKey) == QJsonObject{{"scene", "Three"}, {"sourceId", "Clip2"}};
        }, 10000));
    }

    // OBS ended with SIGTERM while recording: the record key shows off at once, a scene key sends
    // nothing and holds up no other key; OBS started again is identified without the user.
    void stoppedAndRestartedOBS()
    {
        QVERIFY(QTest::qWaitFor([&] { return !MainRoad::pluginMessages(m_pluginLog, "willAppear").isEmpty(); }, 15000));
        const qint64 usual = pluginKeyDownDelay();
        QVERIFY(usual >= 0);
        press(recordKey);
        QVERIFY(waitForPicture(recordKey, true, 10000));
        m_obs.stop();
        QVERIFY(waitForPicture(recordKey, false, 1000));
        press(sceneKey);
        const qint64 afterOBS = pluginKeyDownDelay();
        qInfo() << "plugin keyDown" << usual << "ms with OBS," << afterOBS << "ms after a scene key without it";
        QVERIFY(afterOBS >= 0 && afterOBS < usual + 500);
        // The client refused the scene key's request: nothing went out.
        QVERIFY(m_orvane->waitForLog(QString::fromUtf8("Websocket not connected to the server!")));
        const QString identified = "OBS Studio identified at 127.0.0.1:" + QString::number(m_obs.port());
        QCOMPARE(m_orvane->logText().count(identified), 1);
        QVERIFY2(m_obs.start(), qPrintable(m_obs.error()));
        QElapsedTimer sinceListening;
        sinceListening.start();
        QVERIFY(QTest::qWaitFor([&] { return m_orvane->logText().count(identified) == 2; }, 7000));
        qInfo() << "identified again" << sinceListening.elapsed() << "ms after OBS listened";
    }
};

ORVANE_TEST_MAIN(TestOBSKeyRoad)
#include "tst_obskeyroad.moc"
