/*
 * Exercises the client against a running OBS process, checking results by the events OBS sends
 * back, by the answers to requests and by files on disk. One process and one main client serve the
 * whole run, and the tests build on each other in the order of declaration: the scene X and the
 * muted input Media made in one test are used by the next. The wrong password test takes a client
 * of its own, and the restart comes last because it breaks the shared session.
 */
#include "languageutilities.h"
#include "obsstudioprocess.h"
#include "obswebsocketclient.h"
#include "testenvironment.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <algorithm>

// The client against a real OBS Studio, started once for the whole test.
class TestOBSStudio : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void identifiesAndReportsVersions();
    void followsAnotherClientsChanges();
    void actionRequestsTakeEffect();
    void refusedRequestsAreReported();
    void wrongPasswordIsReported();
    void reconnectsAfterRestart();

private:
    void connectClient(OBSWebSocketClient &client, const QString &password);

    OBSStudioProcess m_obs;
    OBSWebSocketClient m_client;
    QTemporaryDir m_output;
};

void TestOBSStudio::initTestCase()
{
    QVERIFY2(m_obs.start(), qPrintable(m_obs.error()));
    QVERIFY(m_output.isValid());
    // Only starts connecting; the first test waits until the session is identified.
    connectClient(m_client, m_obs.password());
}

// Returns before the connection is up, because callers expect different outcomes: a finished
// handshake or an error.
void TestOBSStudio::connectClient(OBSWebSocketClient &client, const QString &password)
{
    client.setWebSocketServerHost("127.0.0.1");
    client.setWebSocketServerPort(m_obs.port());
    client.setWebSocketServerPassword(password);
    client.connectToOBSStudioWebSocketServer();
}

void TestOBSStudio::identifiesAndReportsVersions()
{
    // The spy is not too late: the handshake needs the event loop, which has not run since
    // initTestCase began to connect.
    QSignalSpy identified(&m_client, &OBSWebSocketClient::sigHelloFinished);
    QVERIFY(identified.size() == 1 || identified.wait(10000));
    QSignalSpy version(&m_client, &OBSWebSocketClient::sigGetVersion);
    QCOMPARE(m_client.getVersion("v"), QString("v"));
    QVERIFY(version.wait(5000));
    const auto obsVersion = version.first().at(1).value<OBSVersion>();
    QVERIFY2(obsVersion.obsVersion().front().isDigit(), qPrintable(obsVersion.obsVersion()));
    QVERIFY2(obsVersion.pluginVersion().startsWith("5."), qPrintable(obsVersion.pluginVersion()));
    QCOMPARE(obsVersion.rpcVersion(), 1.0);
    // A request that a later test depends on, so its absence shows here first.
    QVERIFY(obsVersion.availableRequests().contains("SetSceneItemEnabled"));
}

void TestOBSStudio::followsAnotherClientsChanges()
{
    // The spies are in place before the second client runs, since events may come in while it is
    // still working.
    QSignalSpy sceneCreated(&m_client, &OBSWebSocketClient::sigSceneCreated);
    QSignalSpy muted(&m_client, &OBSWebSocketClient::sigInputMuteStateChanged);
    QSignalSpy studioMode(&m_client, &OBSWebSocketClient::sigOBSStudioModeStateChanged);
    const QJsonArray requests{
        QJsonArray{"CreateScene", QJsonObject{{"sceneName", "X"}}},
        QJsonArray{"CreateInput", QJsonObject{{"sceneName", "X"}, {"inputName", "Media"}, {"inputKind", "ffmpeg_source"},
                                              {"sceneItemEnabled", true}}},
        QJsonArray{"SetInputMute", QJsonObject{{"inputName", "Media"}, {"inputMuted", true}}},
        QJsonArray{"SetStudioModeEnabled", QJsonObject{{"studioModeEnabled", true}}},
    };
    // One entry is expected back for each of the four requests.
    QCOMPARE(m_obs.runSecondClient(requests).size(), 4);
    // Studio mode is the last change requested, so its event is the one to wait for before reading
    // the other spies.
    QTRY_COMPARE_WITH_TIMEOUT(studioMode.size(), 1, 5000);
    QCOMPARE(sceneCreated.first(), (QVariantList{false, "X"}));
    QCOMPARE(muted.first(), (QVariantList{true, "Media"}));
    QCOMPARE(studioMode.first(), (QVariantList{true}));

    QSignalSpy studioModeOff(&m_client, &OBSWebSocketClient::sigOBSStudioModeStateChanged);
    // Leaves studio mode off for the following tests, and shows that a change made by this client
    // also comes back to it as an event.
    m_client.setStudioModeEnabled(false);
    QVERIFY(studioModeOff.wait(5000));
}

void TestOBSStudio::actionRequestsTakeEffect()
{
    // Watches the whole test; the last check requires that OBS refused none of the requests.
    QSignalSpy failed(&m_client, &OBSWebSocketClient::sigRequestFailed);

    QSignalSpy program(&m_client, &OBSWebSocketClient::sigCurrentProgramSceneChanged);
    m_client.setCurrentProgramScene("X");
    // A change an earlier request made may still be on its way.
    QTRY_VERIFY_WITH_TIMEOUT(std::any_of(program.cbegin(), program.cend(),
                                         [](const QList<QVariant> &change) { return change.first().toString() == "X"; }),
                             5000);

    QSignalSpy items(&m_client, &OBSWebSocketClient::sigGetSceneItemList);
    const QString id = OBSWebSocketClient::createMessageUUID();
    m_client.getSceneItemList("X", id);
    QVERIFY(items.wait(5000));
    QCOMPARE(items.first().first().toString(), id);
    const auto itemList = items.first().at(1).value<QList<OBSSceneItem>>();
    // X holds just the one input that the previous test created in it.
    QCOMPARE(itemList.size(), 1);
    QCOMPARE(itemList.first().sourceName(), QString("Media"));
    QSignalSpy visibility(&m_client, &OBSWebSocketClient::sigSceneItemEnableStateChanged);
    // OBS assigns the item id, so it is taken from the answer and not assumed.
    m_client.setSceneItemEnabled("X", itemList.first().sceneItemId(), false);
    QVERIFY(visibility.wait(5000));
    QCOMPARE(visibility.first(), (QVariantList{false, itemList.first().sceneItemId(), "X"}));

    QSignalSpy muted(&m_client, &OBSWebSocketClient::sigInputMuteStateChanged);
    m_client.toggleInputMute("Media");
    QVERIFY(muted.wait(5000));
    // The previous test left Media muted, so the toggle must give false. Run alone or in another
    // order, this would not hold.
    QCOMPARE(muted.first(), (QVariantList{false, "Media"}));

    const QString screenshot = m_output.filePath("Screenshot.png");
    m_client.saveSourceScreenshot("X", "png", screenshot, -1, -1, -1);
    // The file itself is the sign of success. A new QFileInfo is made at each try, so the size is
    // never a cached one.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(screenshot).size() > 0, 10000);
    QFile png(screenshot);
    QVERIFY(png.open(QIODevice::ReadOnly));
    // The eight bytes that open every PNG file, which shows that the requested format was used.
    QCOMPARE(png.read(8), QByteArray("\x89PNG\r\n\x1a\n"));

    const QString recordings = m_output.filePath("recordings");
    QVERIFY(QDir().mkpath(recordings));
    QSignalSpy directory(&m_client, &OBSWebSocketClient::sigGetRecordDirectory);
    // obs-websocket 5.1 has no SetRecordDirectory; the profile's simple-output path is the same setting.
    m_client.setProfileParameter("SimpleOutput", "FilePath", recordings);
    // OBS answers requests in any order: ask until the new folder shows.
    for (int attempt = 0; attempt < 20 && (directory.isEmpty() || directory.last().at(1).toString() != recordings);
         ++attempt) {
        // Sends one question per pass and waits for its answer, for at most 20 passes. The
        // comparison after the loop catches the case where the new folder never showed.
        m_client.getRecordDirectory();
        QVERIFY(directory.wait(5000));
    }
    QCOMPARE(directory.last().at(1).toString(), recordings);
    QSignalSpy recording(&m_client, &OBSWebSocketClient::sigOBSRecordStateChanged);
    m_client.startRecord();
    QVERIFY(recording.wait(15000));
    QCOMPARE(recording.first().first().toBool(), true);
    // Records for about a second, so the file has something in it.
    QTest::qWait(1000);
    m_client.stopRecord();
    QVERIFY(recording.wait(15000));
    QCOMPARE(recording.last().first().toBool(), false);
    // The folder was created for this test, so the single file in it must be the recording.
    const QFileInfoList files = QDir(recordings).entryInfoList(QDir::Files);
    QCOMPARE(files.size(), 1);
    QVERIFY(files.first().size() > 0);

    QCOMPARE(failed.size(), 0);
}

// Calls that OBS 29 with obs-websocket 5.1 refuses as sent: each is reported, none decoded.
void TestOBSStudio::refusedRequestsAreReported()
{
    QSignalSpy failed(&m_client, &OBSWebSocketClient::sigRequestFailed);
    QSignalSpy mute(&m_client, &OBSWebSocketClient::sigGetInputMute);
    // Each call covers one message, so four are needed for four refusals, and a warning that does
    // not come fails the test.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^OBS refused "));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^OBS refused "));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^OBS refused "));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^OBS refused "));
    // Every call has its own id, which is what tells the refusals apart when they arrive out of
    // order.
    m_client.sleep(100, 0, "sleep");
    m_client.sendStreamCaption("caption");
    m_client.setRecordDirectory(m_output.path(), "directory");
    m_client.getInputMute("no such input", "mute");
    QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 4, 5000);
    QStringList refused;
    for (const QVariantList &arguments : std::as_const(failed))
        refused << arguments.at(0).toString() + " " + arguments.at(1).toString();
    refused.sort(); // OBS may answer in any order
    // Listed alphabetically by id to match the sorted list.
    QCOMPARE(refused, (QStringList{"caption SendStreamCaption", "directory SetRecordDirectory", "mute GetInputMute",
                                   "sleep Sleep"}));
    // The refused GetInputMute must not also be reported as a mute state.
    QCOMPARE(mute.size(), 0);
}

void TestOBSStudio::wrongPasswordIsReported()
{
    // A separate client keeps the session of m_client intact for the next test.
    OBSWebSocketClient client;
    QSignalSpy error(&client, &OBSWebSocketClient::sigError);
    QSignalSpy identified(&client, &OBSWebSocketClient::sigHelloFinished);
    connectClient(client, "not the password");
    QVERIFY(error.wait(10000));
    QCOMPARE(error.first().first().toString(),
             LanguageUtilities::instance()->getTranslation(
                 "FaildToConnectOBS", QStringLiteral("无法连接到 OBS Studio，请输入正确的服务器信息")));
    // The error must come in place of the identified signal, not after it.
    QCOMPARE(identified.size(), 0);
}

void TestOBSStudio::reconnectsAfterRestart()
{
    // Both settings are made before OBS stops, so they already apply when the connection is lost.
    m_client.setReconnectInterval(500);
    m_client.enableReconnect(true);
    QSignalSpy state(&m_client, &OBSWebSocketClient::sigConnectStateChanged);
    QSignalSpy error(&m_client, &OBSWebSocketClient::sigError);
    m_obs.stop();
    // Waits until the client has noticed the loss; starting OBS sooner could hide it.
    QTRY_VERIFY_WITH_TIMEOUT(!state.isEmpty(), 10000);
    QCOMPARE(state.first().first().toBool(), false);

    QSignalSpy identified(&m_client, &OBSWebSocketClient::sigHelloFinished);
    // The client gets no new address or password here, so OBS has to come back with the same ones.
    QVERIFY2(m_obs.start(), qPrintable(m_obs.error()));
    QVERIFY(identified.wait(15000));
    // Attempts made while OBS was down must stay silent: a client that was identified before
    // reports only the change of state.
    QCOMPARE(error.size(), 0);
}

ORVANE_TEST_MAIN(TestOBSStudio)
#include "tst_obsstudio.moc"
