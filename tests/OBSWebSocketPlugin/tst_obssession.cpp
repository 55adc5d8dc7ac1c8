/*
 * Plays the server side of a session by hand and watches the client's signals and the frames it
 * sends back. Most tests build their own server and client, bring them to the identified state
 * with identify(), attach spies and then push messages with op 5 for events or op 7 for answers.
 * Messages on one connection are handled in order, so a known message sent last marks the point
 * where everything before it has been dealt with; this is how the tests prove that a signal did
 * not come. The greeting test uses a plain WebSocket server instead.
 */
#include "configfile.h"
#include "fakeobsserver.h"
#include "languageutilities.h"
#include "obsauthentication.h"
#include "obswebsocketclient.h"
#include "ovclient.h"
#include "testenvironment.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QWebSocket>

namespace {
// The documented obs-websocket 5 example.
const QString password = QStringLiteral("supersecretpassword");
const QString salt = QStringLiteral("lM1GncleQOaCu9lT1yeUZhFYnqhsLLP1G5lAGo3ixaI=");
const QString challenge = QStringLiteral("+IxH4CnCiqpX1rM9scsNynZzbOe4KhDeYcTNS3PDaeY=");
const QString expectedAuthentication = QStringLiteral("1Ct943GAT+6YQUUX47Ia/ncufilbe6+oD6lY+5kaCu4=");

// Text that is not a JSON object gives an empty object, so a bad frame shows up as a failed
// comparison.
QJsonObject parse(const QString &text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}
}

// The session with a fake obs-websocket server: handshake, framing, events, answers, reconnection;
// and the local greeting client that shares the authentication.
class TestOBSSession : public QObject
{
    Q_OBJECT
private slots:
    void authenticationVector();
    void identifyWithAuthentication();
    void identifyWithoutAuthentication();
    void malformedFramesDropped_data();
    void malformedFramesDropped();
    void connectMisuse();
    void errorOnlyBeforeIdentified();
    void reconnects();
    void messageIds();
    void events_data();
    void events();
    void outputStates_data();
    void outputStates();
    void answers();
    void failedAnswerNotDecoded();
    void greetingClient();

private:
    // A client identified with the server.
    void identify(OBSWebSocketClient &client, FakeOBSServer &server);
};

// The spy exists before the connection starts, so the signal cannot be missed. A failed QVERIFY
// leaves only this helper: the test is marked as failed, but the caller still runs on.
void TestOBSSession::identify(OBSWebSocketClient &client, FakeOBSServer &server)
{
    client.setWebSocketServerHost("127.0.0.1");
    client.setWebSocketServerPort(server.port());
    QSignalSpy identified(&client, &OBSWebSocketClient::sigHelloFinished);
    client.connectToOBSStudioWebSocketServer();
    QVERIFY(identified.wait(5000));
}

void TestOBSSession::authenticationVector()
{
    // Salt and challenge are both strings, so swapping them would compile; only the fixed result
    // catches it.
    QCOMPARE(obsAuthenticationString(password, salt, challenge), expectedAuthentication);
}

void TestOBSSession::identifyWithAuthentication()
{
    FakeOBSServer server;
    // Set before the client connects, because the server's first message has to carry the salt and
    // challenge.
    server.setAuthentication(salt, challenge);
    OBSWebSocketClient client;
    client.setWebSocketServerPassword(password);
    identify(client, server);
    QCOMPARE(server.frames.size(), 1);
    // Compares the whole message, so an additional field would fail as well as a wrong hash.
    QCOMPARE(server.messages().first(),
             (QJsonObject{{"op", 1}, {"d", QJsonObject{{"rpcVersion", 1}, {"authentication", expectedAuthentication}}}}));
}

void TestOBSSession::identifyWithoutAuthentication()
{
    FakeOBSServer server;
    OBSWebSocketClient client;
    client.setWebSocketServerPassword(password);
    identify(client, server);
    // No hash of the password goes to a server that did not ask for one.
    QCOMPARE(server.messages().first(), (QJsonObject{{"op", 1}, {"d", QJsonObject{{"rpcVersion", 1}}}}));
}

void TestOBSSession::malformedFramesDropped_data()
{
    QTest::addColumn<QString>("frame");
    QTest::newRow("not JSON") << "hello";
    // Read with a plain toInt(), a missing op, the text "0" and 0.5 would each turn into 0, the op
    // of the server's Hello, and the client would identify a second time.
    QTest::newRow("no op") << R"({"d":{}})";
    QTest::newRow("op as text") << R"({"op":"0","d":{}})";
    QTest::newRow("op not whole") << R"({"op":0.5,"d":{}})";
    // Here the op is valid and only the type of d is wrong, so checking op alone is not enough.
    QTest::newRow("d not an object") << R"({"op":0,"d":[1]})";
    QTest::newRow("an array") << "[0]";
}

void TestOBSSession::malformedFramesDropped()
{
    QFETCH(QString, frame);
    FakeOBSServer server;
    OBSWebSocketClient client;
    identify(client, server);
    // Created after the handshake, so the state change of connecting is not counted and the
    // expected size is 0.
    QSignalSpy disconnected(&client, &OBSWebSocketClient::sigConnectStateChanged);
    QSignalSpy scene(&client, &OBSWebSocketClient::sigCurrentProgramSceneChanged);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("dropped a malformed message"));
    server.sendText(frame);
    // A good event follows the bad frame on the same connection. Its signal shows both that the
    // session survived and that the bad frame has already been handled when the checks below run.
    server.send(5, QJsonObject{{"eventType", "CurrentProgramSceneChanged"}, {"eventData", QJsonObject{{"sceneName", "A"}}}});
    QVERIFY(scene.wait(2000));
    QCOMPARE(server.frames.size(), 1); // only the first Identify
    QVERIFY(client.isConnected());
    QCOMPARE(disconnected.size(), 0);
}

void TestOBSSession::connectMisuse()
{
    OBSWebSocketClient client;
    QSignalSpy state(&client, &OBSWebSocketClient::sigConnectStateChanged);
    // The port is valid and only the host is missing, so the address check is the one that
    // answers.
    client.setWebSocketServerPort(4455);
    QTest::ignoreMessage(QtCriticalMsg, "The OBS Studio WebSocket server address cannot be empty!");
    client.connectToOBSStudioWebSocketServer();
    client.setWebSocketServerHost("127.0.0.1");
    // Now the host is set and the port is 0, which is refused just like a negative one.
    client.setWebSocketServerPort(0);
    QTest::ignoreMessage(QtCriticalMsg, "The OBS Studio WebSocket server port cannot be below zero!");
    client.connectToOBSStudioWebSocketServer();

    FakeOBSServer server;
    client.setWebSocketServerPort(server.port());
    // No event loop runs between this call and the next, so the connection is still being opened
    // when the second call comes. An attempt under way must therefore count as already connected.
    client.connectToOBSStudioWebSocketServer();
    QTest::ignoreMessage(QtCriticalMsg, "Already connected to the OBS Studio WebSocket server, not connecting again!");
    client.connectToOBSStudioWebSocketServer();
    QVERIFY(state.wait(5000));
    // Exactly one change: the two refused calls reported nothing and the repeated call opened no
    // second connection.
    QCOMPARE(state.size(), 1);
}

void TestOBSSession::errorOnlyBeforeIdentified()
{
    // Looked up with the same key and fallback text the client is expected to use, so the
    // comparison holds whichever language is active.
    const QString text = LanguageUtilities::instance()->getTranslation(
        "FaildToConnectOBS", QStringLiteral("无法连接到 OBS Studio，请输入正确的服务器信息"));
    FakeOBSServer refusing;
    // The server accepts the connection and the Identify but never confirms it, which keeps the
    // client between connected and identified.
    refusing.setAnswerIdentify(false);
    OBSWebSocketClient client;
    client.setWebSocketServerHost("127.0.0.1");
    client.setWebSocketServerPort(refusing.port());
    QSignalSpy error(&client, &OBSWebSocketClient::sigError);
    QSignalSpy state(&client, &OBSWebSocketClient::sigConnectStateChanged);
    client.connectToOBSStudioWebSocketServer();
    // Waiting for the Identify puts the close inside that gap; closing earlier would test a failed
    // connection instead.
    QTRY_COMPARE_WITH_TIMEOUT(refusing.frames.size(), 1, 5000);
    refusing.closeClients();
    QVERIFY(error.wait(5000));
    QCOMPARE(error.first().first().toString(), text);
    QCOMPARE(state.last().first().toBool(), false);

    FakeOBSServer accepting;
    OBSWebSocketClient identified;
    identify(identified, accepting);
    // Both spies start after the handshake, so they see only what the close causes.
    QSignalSpy laterError(&identified, &OBSWebSocketClient::sigError);
    QSignalSpy laterState(&identified, &OBSWebSocketClient::sigConnectStateChanged);
    accepting.closeClients();
    QVERIFY(laterState.wait(5000));
    QCOMPARE(laterState.first().first().toBool(), false);
    // Checked after the state change has arrived. Once identified, a lost connection is a change
    // of state and not an error to show.
    QCOMPARE(laterError.size(), 0);
}

void TestOBSSession::reconnects()
{
    FakeOBSServer server;
    OBSWebSocketClient client;
    client.setReconnectInterval(100);
    identify(client, server);
    QSignalSpy identified(&client, &OBSWebSocketClient::sigHelloFinished);

    server.closeClients();
    // Four times the 100 ms interval, long enough for a reconnection to show if one were
    // attempted.
    QTest::qWait(400);
    QCOMPARE(identified.size(), 0); // reconnection is off

    client.enableReconnect(true);
    // Makes sure the client is down before the explicit connect, which would be refused while a
    // connection exists.
    client.disconnectFromOBSStudioWebSocketServer();
    QTRY_VERIFY_WITH_TIMEOUT(!client.isConnected(), 2000);
    client.connectToOBSStudioWebSocketServer();
    // This first signal belongs to the explicit connect.
    QVERIFY(identified.wait(5000));
    server.closeClients();
    // Nothing calls connect after the close, so the second signal can only come from the automatic
    // reconnection.
    QVERIFY(identified.wait(5000));
    QCOMPARE(identified.size(), 2);
}

void TestOBSSession::messageIds()
{
    // Groups of 8, 4, 4, 4 and 12 characters. Any letter or digit is accepted, so an id need not
    // be hexadecimal.
    const QRegularExpression shape("^[A-Za-z0-9]{8}-[A-Za-z0-9]{4}-[A-Za-z0-9]{4}-[A-Za-z0-9]{4}-[A-Za-z0-9]{12}$");
    const QString first = OBSWebSocketClient::createMessageUUID();
    const QString second = OBSWebSocketClient::createMessageUUID();
    QVERIFY2(shape.match(first).hasMatch(), qPrintable(first));
    QVERIFY2(shape.match(second).hasMatch(), qPrintable(second));
    QVERIFY(first != second);
}

void TestOBSSession::events_data()
{
    QTest::addColumn<QString>("event");
    // Holds the text made by SIGNAL(), by which the spy finds the signal at run time. That lets
    // one test body cover signals with different arguments, but a misspelt signature is noticed
    // only when the row runs.
    QTest::addColumn<QByteArray>("signal");
    // An empty list means that the signal must not be emitted at all.
    QTest::addColumn<QVariantList>("arguments");
    QTest::newRow("scene created") << R"({"eventType":"SceneCreated","eventData":{"isGroup":true,"sceneName":"X"}})"
                                   << QByteArray(SIGNAL(sigSceneCreated(bool, QString))) << QVariantList{true, "X"};
    QTest::newRow("scene renamed")
        << R"({"eventType":"SceneNameChanged","eventData":{"oldSceneName":"A","sceneName":"B"}})"
        << QByteArray(SIGNAL(sigSceneNameChanged(QString, QString))) << QVariantList{"A", "B"};
    QTest::newRow("preview scene, under its own spelling")
        << R"({"eventType":"CurrentPreviewSceneChanged","eventData":{"sceneName":"P"}})"
        << QByteArray(SIGNAL(sigCurrenePreviewSceneChanged(QString))) << QVariantList{"P"};
    QTest::newRow("input muted") << R"({"eventType":"InputMuteStateChanged","eventData":{"inputMuted":true,"inputName":"Mic"}})"
                                 << QByteArray(SIGNAL(sigInputMuteStateChanged(bool, QString))) << QVariantList{true, "Mic"};
    // sceneItemIndex is absent here and reads as 0, while the other arguments keep their places.
    QTest::newRow("scene item without index: 0")
        << R"({"eventType":"SceneItemCreated","eventData":{"sceneItemId":4,"sceneName":"S","sourceName":"Src"}})"
        << QByteArray(SIGNAL(sigSceneItemCreated(int, int, QString, QString))) << QVariantList{4, 0, "S", "Src"};
    // 4294967296 is 2 to the power of 32 and does not fit an int. It must become 0 and not be cut
    // to some other number.
    QTest::newRow("item id out of range: 0")
        << R"({"eventType":"SceneItemSelected","eventData":{"sceneItemId":4294967296,"sceneName":"S"}})"
        << QByteArray(SIGNAL(sigSceneItemSelected(int, QString))) << QVariantList{0, "S"};
    // Without eventData the signal still comes, with an empty name and zeros.
    QTest::newRow("no event data") << R"({"eventType":"InputVolumeChanged"})"
                                   << QByteArray(SIGNAL(sigInputVolumeChanged(QString, double, double)))
                                   << QVariantList{"", 0.0, 0.0};
    // The 3 is not text and becomes an empty string; the entry stays, so the list keeps its length
    // of two.
    QTest::newRow("collection list with a number")
        << R"({"eventType":"SceneCollectionListChanged","eventData":{"sceneCollections":["A",3]}})"
        << QByteArray(SIGNAL(sigSceneCollectionListChanged(QList<QString>))) << QVariantList{QStringList{"A", ""}};
    QTest::newRow("studio mode") << R"({"eventType":"StudioModeStateChanged","eventData":{"studioModeEnabled":true}})"
                                 << QByteArray(SIGNAL(sigOBSStudioModeStateChanged(bool))) << QVariantList{true};
    // Event types are matched exactly: a small s at the start is enough for the event to be
    // ignored.
    QTest::newRow("letter case differs: dropped") << R"({"eventType":"studioModeStateChanged","eventData":{}})"
                                                  << QByteArray(SIGNAL(sigOBSStudioModeStateChanged(bool))) << QVariantList{};
    QTest::newRow("high-volume event: dropped") << R"({"eventType":"SceneItemTransformChanged","eventData":{}})"
                                                << QByteArray(SIGNAL(sigSceneItemSelected(int, QString))) << QVariantList{};
}

void TestOBSSession::events()
{
    QFETCH(QString, event);
    QFETCH(QByteArray, signal);
    QFETCH(QVariantList, arguments);
    FakeOBSServer server;
    OBSWebSocketClient client;
    identify(client, server);
    QSignalSpy spy(&client, signal.constData());
    // ExitStarted is sent after the event under test. When its signal arrives the event has been
    // processed, so a count of 0 is a real result and needs no fixed delay.
    QSignalSpy sync(&client, &OBSWebSocketClient::sigExitStarted);
    server.send(5, parse(event));
    server.send(5, QJsonObject{{"eventType", "ExitStarted"}});
    QVERIFY(sync.wait(2000));
    if (arguments.isEmpty()) {
        QCOMPARE(spy.size(), 0);
        return;
    }
    QCOMPARE(spy.size(), 1);
    // Compares all arguments in order, so two swapped names, such as the old and the new scene
    // name, would fail.
    QCOMPARE(spy.first(), arguments);
}

void TestOBSSession::outputStates_data()
{
    QTest::addColumn<QString>("eventType");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QStringList>("expected");
    // Stopping a recording also ends a pause, so two signals are expected, and in this order.
    QTest::newRow("record stopped") << "RecordStateChanged" << "OBS_WEBSOCKET_OUTPUT_STOPPED"
                                    << QStringList{"record false", "pause false"};
    QTest::newRow("record started") << "RecordStateChanged" << "OBS_WEBSOCKET_OUTPUT_STARTED" << QStringList{"record true"};
    QTest::newRow("record paused") << "RecordStateChanged" << "OBS_WEBSOCKET_OUTPUT_PAUSED" << QStringList{"pause true"};
    QTest::newRow("record resumed") << "RecordStateChanged" << "OBS_WEBSOCKET_OUTPUT_RESUMED" << QStringList{"pause false"};
    // A stream that has reconnected counts as running.
    QTest::newRow("stream reconnected") << "StreamStateChanged" << "OBS_WEBSOCKET_OUTPUT_RECONNECTED"
                                        << QStringList{"stream true"};
    // STARTING is only a step on the way: nothing is reported until the output has really started.
    QTest::newRow("stream starting") << "StreamStateChanged" << "OBS_WEBSOCKET_OUTPUT_STARTING" << QStringList{};
    // Only recordings have a pause signal; the same state on the replay buffer must not reach it.
    QTest::newRow("replay paused") << "ReplayBufferStateChanged" << "OBS_WEBSOCKET_OUTPUT_PAUSED" << QStringList{};
    QTest::newRow("replay stopped") << "ReplayBufferStateChanged" << "OBS_WEBSOCKET_OUTPUT_STOPPED"
                                    << QStringList{"replay false"};
    QTest::newRow("virtual camera started") << "VirtualcamStateChanged" << "OBS_WEBSOCKET_OUTPUT_STARTED"
                                            << QStringList{"virtualcam true"};
}

void TestOBSSession::outputStates()
{
    QFETCH(QString, eventType);
    QFETCH(QString, state);
    QFETCH(QStringList, expected);
    FakeOBSServer server;
    OBSWebSocketClient client;
    identify(client, server);
    QStringList seen;
    // Builds a slot that appends its name and value, for example "pause false". All the signals
    // write to one list, so their order relative to each other is checked too.
    auto record = [&seen](const char *name) { return [&seen, name](bool on) { seen.append(QStringLiteral("%1 %2").arg(name, on ? "true" : "false")); }; };
    connect(&client, &OBSWebSocketClient::sigOBSRecordStateChanged, this, record("record"));
    connect(&client, &OBSWebSocketClient::sigOBSPauseStateChanged, this, record("pause"));
    connect(&client, &OBSWebSocketClient::sigOBSStreamStateChanged, this, record("stream"));
    connect(&client, &OBSWebSocketClient::sigOBSReplayBufferStateChanged, this, record("replay"));
    connect(&client, &OBSWebSocketClient::sigOBSVirtualcamStateChanged, this, record("virtualcam"));
    QSignalSpy sync(&client, &OBSWebSocketClient::sigExitStarted);
    // outputActive is true in every row, even for a stopped output, so the expected false values
    // can only be derived from outputState.
    server.send(5, QJsonObject{{"eventType", eventType},
                               {"eventData", QJsonObject{{"outputActive", true}, {"outputState", state}}}});
    server.send(5, QJsonObject{{"eventType", "ExitStarted"}});
    QVERIFY(sync.wait(2000));
    QCOMPARE(seen, expected);
}

void TestOBSSession::answers()
{
    FakeOBSServer server;
    OBSWebSocketClient client;
    identify(client, server);
    QSignalSpy items(&client, &OBSWebSocketClient::sigGetSceneItemList);
    QSignalSpy inputs(&client, &OBSWebSocketClient::sigGetInputList);
    QSignalSpy version(&client, &OBSWebSocketClient::sigGetVersion);
    const QJsonObject ok{{"result", true}, {"code", 100}};
    // No check below looks at this answer; the ones after it must still be decoded.
    server.send(7, QJsonObject{{"requestType", "GetStats"}, {"requestId", "s"}, {"requestStatus", ok},
                               {"responseData", QJsonObject{{"activeFps", 30}}}});
    server.send(7, QJsonObject{{"requestType", "GetSceneItemList"}, {"requestId", "A"}, {"requestStatus", ok},
                               {"responseData", parse(R"({"sceneItems":[{"sourceName":"a"},{"sourceName":"b"},{"sourceName":"c"}]})")}});
    // The second entry is a number where an object belongs.
    server.send(7, QJsonObject{{"requestType", "GetInputList"}, {"requestId", "B"}, {"requestStatus", ok},
                               {"responseData", parse(R"({"inputs":[{"inputName":"Mic"},7]})")}});
    server.send(7, QJsonObject{{"requestType", "GetVersion"}, {"requestId", "C"}, {"requestStatus", ok},
                               {"responseData", parse(R"({"obsVersion":"29.0.2","obsWebSocketVersion":"5.1.0","rpcVersion":1})")}});
    // The version answer was sent last, so the item and input answers have been handled by now and
    // their spies can be read.
    QVERIFY(version.wait(2000));
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.first().first().toString(), QString("A"));
    // value() gives an empty list if the signal carried another type, which the size check would
    // reveal.
    const auto itemList = items.first().at(1).value<QList<OBSSceneItem>>();
    QCOMPARE(itemList.size(), 3);
    QCOMPARE(itemList.at(2).sourceName(), QString("c"));
    // The answer does not name the scene in its items, so the field stays empty and is not filled
    // from elsewhere.
    QCOMPARE(itemList.at(0).sceneName(), QString());
    const auto inputList = inputs.first().at(1).value<QList<OBSInput>>();
    QCOMPARE(inputList.size(), 2);
    QCOMPARE(inputList.at(0).inputName(), QString("Mic"));
    // The 7 is kept as an input without data, so positions in the list still match the answer.
    QCOMPARE(inputList.at(1).getInputData(), QJsonObject());
    const auto obsVersion = version.first().at(1).value<OBSVersion>();
    QCOMPARE(obsVersion.pluginVersion(), QString("5.1.0"));
    QCOMPARE(obsVersion.obsVersion(), QString("29.0.2"));
    QCOMPARE(obsVersion.rpcVersion(), 1.0);
}

void TestOBSSession::failedAnswerNotDecoded()
{
    FakeOBSServer server;
    OBSWebSocketClient client;
    identify(client, server);
    QSignalSpy mute(&client, &OBSWebSocketClient::sigGetInputMute);
    QSignalSpy failed(&client, &OBSWebSocketClient::sigRequestFailed);
    QTest::ignoreMessage(QtWarningMsg, "OBS refused GetInputMute with code 600 No source was found");
    server.send(7, QJsonObject{{"requestType", "GetInputMute"}, {"requestId", "A"},
                               {"requestStatus", QJsonObject{{"result", false}, {"code", 600}, {"comment", "No source was found"}}}});
    QVERIFY(failed.wait(2000));
    // The failure carries the request id, the type, the code and the comment, which lets a caller
    // match it to its call.
    QCOMPARE(failed.first(), (QVariantList{"A", "GetInputMute", 600, "No source was found"}));
    // The answer has no data; decoding it anyway could pass for a genuine "not muted".
    QCOMPARE(mute.size(), 0);
}

void TestOBSSession::greetingClient()
{
    // The client is given no password directly, so the setting has to be in place before it
    // connects.
    ConfigFile::setValue("OVClient/password", password);
    QWebSocketServer server("greeting", QWebSocketServer::NonSecureMode);
    // The client is not told a port either. The server must listen on this fixed one, and the test
    // fails at once if another program holds it.
    QVERIFY2(server.listen(QHostAddress::LocalHost, 24116), "port 24116 is taken");
    QStringList received;
    QWebSocket *peer = nullptr;
    connect(&server, &QWebSocketServer::newConnection, this, [&]() {
        // The socket is a child of the server and is deleted along with it.
        peer = server.nextPendingConnection();
        connect(peer, &QWebSocket::textMessageReceived, this, [&](const QString &text) { received.append(text); });
        // An empty frame and an event with another name come before the real greeting; neither may
        // be answered or stop the client from handling the third.
        peer->sendTextMessage("");
        peer->sendTextMessage(R"({"event":"passHello","payload":{}})");
        peer->sendTextMessage(QString(R"({"event":"hello","payload":{"authentication":{"challenge":"%1","salt":"%2"}}})")
                                  .arg(challenge, salt));
    });
    OVClient client;
    client.connectToServer();
    QTRY_COMPARE_WITH_TIMEOUT(received.size(), 1, 5000);
    // Leaves time for a surplus answer to arrive, since the wait above ends as soon as the first
    // one is there.
    QTest::qWait(100);
    QCOMPARE(received.size(), 1);
    // The content shows that the single answer belongs to the greeting with the challenge, hashed
    // from the password in the settings.
    QCOMPARE(parse(received.first()),
             (QJsonObject{{"event", "hello"}, {"payload", QJsonObject{{"authentication", expectedAuthentication}}}}));
}

ORVANE_TEST_MAIN(TestOBSSession)
#include "tst_obssession.moc"
