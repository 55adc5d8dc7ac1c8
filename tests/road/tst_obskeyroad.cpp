#include "httptestserver.h"
#include "mainroad.h"
#include "obsstudioprocess.h"
#include "orvaneprocess.h"
#include "ovprofilemanager.h"
#include "qtsqlite.h"
#include "testdevicepeer.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QProcess>

namespace {
const QString deviceId = QStringLiteral("OBSKEYS-1");
const QString sceneAction = QStringLiteral("com.verrow.orvane.obsstudio.scene");
constexpr int sceneKey = 1;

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

    QString programScene() const
    {
        const QList<QJsonObject> answers = m_obs.runSecondClient(oneRequest("GetCurrentProgramScene", {}));
        if (answers.isEmpty())
            return QString();
        return answers.first().value("responseData").toObject().value("currentProgramSceneName").toString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_obs.start(), qPrintable(m_obs.error()));
        QCOMPARE(m_obs.runSecondClient(oneRequest("CreateScene", {{"sceneName", "Two"}})).size(), 1);
        QVERIFY(programScene() != "Two");

        const quint16 port = MainRoad::listTestDevice(m_allowList, deviceId);
        QVERIFY(port != 0);
        OVProfileManager *store = OVProfileManager::instance();
        m_main = store->createProfile(MainRoad::model, QString());
        QVERIFY(!m_main.isEmpty());
        QVERIFY(!MainRoad::placeOnPage(m_main, sceneKey, sceneAction, {{"scene", "Two"}}).isEmpty());
        Utilities::saveDeviceConfig(MainRoad::model, m_main.profileName, m_main.profilePath, QString(), QString());
        QVERIFY(store->flushManifests());

        QtSQLite sql;
        QVERIFY(sql.executeSqlCmdByCallback(databasePath(), "CREATE TABLE IF NOT EXISTS OBSServerInfo(ServerHost TEXT, "
                                                            "ServerPort INTEGER, ServerPassword TEXT, "
                                                            "ConnectionAvailable INTEGER);"));
        QVERIFY(sql.executeSqlCmdByCallback(databasePath(), "INSERT INTO OBSServerInfo VALUES(?, ?, ?, ?)",
                                            {"127.0.0.1", m_obs.port(), m_obs.password(), 1}));

        m_orvane = std::make_unique<OrvaneProcess>(TestEnvironment::instance().home());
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
        QDirIterator files(TestEnvironment::instance().home(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            if (path.contains("keyrings"))
                continue;
            QFile file(path);
            if (file.size() < 50'000'000 && file.open(QIODevice::ReadOnly))
                QVERIFY2(!file.readAll().contains(m_obs.password().toUtf8()), qPrintable(path));
        }
    }
};

ORVANE_TEST_MAIN(TestOBSKeyRoad)
#include "tst_obskeyroad.moc"
