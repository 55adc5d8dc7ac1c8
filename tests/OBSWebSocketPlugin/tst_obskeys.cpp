/*
 * Connects a real OBSWebSocketClient, with its scene cache and key actions, to the fake server.
 * Presses go in through keyDown() and are checked as requests on the server; events and answers go
 * out from the server and are checked as sigSetState calls. init() builds a fresh, identified set
 * for each test and cleanup() takes it down. Traffic crosses a real socket, so tests wait for a
 * signal or poll before comparing, and clear m_states where earlier states would disturb the
 * result.
 */
#include "fakeobsserver.h"
#include "obskeyactions.h"
#include "obsscenecache.h"
#include "obswebsocketclient.h"
#include "testenvironment.h"

#include <QDateTime>
#include <QJsonArray>
#include <QRegularExpression>

namespace {
QString uuid(const char *name)
{
    return OBSKeyActions::actionUUID(name);
}

using States = QList<QPair<QString, int>>;
}

// The OBS keys against a fake obs-websocket server: what a press sends, and the state the toggle
// keys show as OBS reports on and off.
class TestOBSKeys : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void keyDownSends_data();
    void keyDownSends();
    void appearState_data();
    void appearState();
    void entriesPerKey();
    void statesFollowOBS();
    void receiverMayCallBack();
    void disconnectionShowsOff();
    void studioModePress();
    void sourceInsideGroup();
    void screenshotName();
    void screenshotRequest();

private:
    // Requests of that type the server received, as their "d" objects.
    QList<QJsonObject> requests(const QString &type) const;
    // Answers the last request of that type.
    void answer(const QString &type, const QJsonObject &data);
    void event(const QString &type, const QJsonObject &data);
    void recordOn();
    States states() const;

    // Plain pointers, because cleanup() has to delete these in a fixed order after each test.
    FakeOBSServer *m_server = nullptr;
    OBSWebSocketClient *m_client = nullptr;
    OBSSceneCache *m_cache = nullptr;
    OBSKeyActions *m_actions = nullptr;
    QSignalSpy *m_states = nullptr;
};

// The order follows the dependencies: the cache needs the client, and the key actions need the
// client and the address of the cache's scenes. Returning only after identification lets a test
// send requests at once.
void TestOBSKeys::init()
{
    m_server = new FakeOBSServer;
    m_client = new OBSWebSocketClient;
    m_cache = new OBSSceneCache(m_client);
    m_actions = new OBSKeyActions(m_client, &m_cache->scenes());
    m_states = new QSignalSpy(m_actions, &OBSKeyActions::sigSetState);
    m_client->setWebSocketServerHost("127.0.0.1");
    m_client->setWebSocketServerPort(m_server->port());
    QSignalSpy identified(m_client, &OBSWebSocketClient::sigHelloFinished);
    m_client->connectToOBSStudioWebSocketServer();
    QVERIFY(identified.wait(5000));
}

// Reverse order of creation, so the key actions are gone before the cache whose scenes they point
// to, and both before the client.
void TestOBSKeys::cleanup()
{
    delete m_states;
    delete m_actions;
    delete m_cache;
    delete m_client;
    delete m_server;
}

QList<QJsonObject> TestOBSKeys::requests(const QString &type) const
{
    return m_server->requests(type);
}

void TestOBSKeys::answer(const QString &type, const QJsonObject &data)
{
    // Waits until the request has arrived, since it may still be under way. If it never comes, the
    // macro leaves only this helper and the test itself runs on, already marked as failed.
    QTRY_VERIFY(!requests(type).isEmpty());
    m_server->answer(requests(type).last(), data);
}

void TestOBSKeys::event(const QString &type, const QJsonObject &data)
{
    m_server->event(type, data);
}

void TestOBSKeys::recordOn()
{
    // The spy exists before the event is sent, and waiting for it makes sure the client has taken
    // in the recording state before the caller continues.
    QSignalSpy recording(m_client, &OBSWebSocketClient::sigOBSRecordStateChanged);
    event("RecordStateChanged", {{"outputActive", true}, {"outputState", "OBS_WEBSOCKET_OUTPUT_STARTED"}});
    QVERIFY(recording.wait(3000));
}

States TestOBSKeys::states() const
{
    States list;
    // Each signal is reduced to its context and state, in the order emitted, so a comparison
    // checks order and number as well.
    for (const QList<QVariant> &call : *m_states)
        list.append({call.at(0).toString(), call.at(1).toInt()});
    return list;
}

// An empty request column means that the press must send nothing at all.
void TestOBSKeys::keyDownSends_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QJsonObject>("settings");
    QTest::addColumn<QString>("request");
    QTest::addColumn<QJsonObject>("data");
    QTest::newRow("record") << uuid("record") << QJsonObject() << "ToggleRecord" << QJsonObject();
    QTest::newRow("stream") << uuid("stream") << QJsonObject() << "ToggleStream" << QJsonObject();
    QTest::newRow("virtual camera") << uuid("virtualcamera") << QJsonObject() << "ToggleVirtualCam" << QJsonObject();
    QTest::newRow("transition") << uuid("transition") << QJsonObject() << "TriggerStudioModeTransition"
                                << QJsonObject();
    QTest::newRow("scene") << uuid("scene") << QJsonObject{{"scene", "Two"}} << "SetCurrentProgramScene"
                           << QJsonObject{{"sceneName", "Two"}};
    // A key without a chosen scene still sends its request, with an empty name.
    QTest::newRow("scene without a name") << uuid("scene") << QJsonObject() << "SetCurrentProgramScene"
                                          << QJsonObject{{"sceneName", ""}};
    QTest::newRow("mixer audio") << uuid("mixeraudio") << QJsonObject{{"mixerSourceId", "Music"}}
                                 << "ToggleInputMute" << QJsonObject{{"inputName", "Music"}};
    // With no cached item to look up, the request carries item id 0 and asks for the source to be
    // shown, under the scene named in the settings.
    QTest::newRow("source not in the cache") << uuid("source") << QJsonObject{{"scene", "One"}, {"sourceId", "X"}}
                                             << "SetSceneItemEnabled"
                                             << QJsonObject{{"sceneName", "One"}, {"sceneItemId", 0},
                                                            {"sceneItemEnabled", true}};
    QTest::newRow("shortcut up: the key's own hotkey") << uuid("shortcutup") << QJsonObject() << "" << QJsonObject();
    QTest::newRow("not an OBS action") << "com.verrow.orvane.obsstudio.Record" << QJsonObject() << ""
                                       << QJsonObject();
}

void TestOBSKeys::keyDownSends()
{
    QFETCH(QString, action);
    QFETCH(QJsonObject, settings);
    QFETCH(QString, request);
    QFETCH(QJsonObject, data);
    // The frames already hold at least the Identify from init(), so the test counts from here
    // instead of from zero.
    const qsizetype before = m_server->frames.size();
    // Press and release are sent together: the pair has to produce exactly one frame, not one for
    // each half.
    m_actions->keyDown(action, settings, false);
    m_actions->keyUp(action, settings, false);
    if (request.isEmpty()) {
        // That nothing is sent can only be seen by giving a frame time to arrive.
        QTest::qWait(200);
        QCOMPARE(m_server->frames.size(), before);
        return;
    }
    QTRY_COMPARE(m_server->frames.size(), before + 1);
    QCOMPARE(requests(request).size(), 1);
    // The whole object is compared, so an extra field fails too. A missing requestData reads as an
    // empty object and equals the empty rows.
    QCOMPARE(requests(request).first().value("requestData").toObject(), data);
}

// State 0 is on and 1 is off; -1 in a row means that no state may be emitted.
void TestOBSKeys::appearState_data()
{
    QTest::addColumn<bool>("recording");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("state");
    QTest::newRow("record key while recording") << true << true << uuid("record") << 0;
    QTest::newRow("stream key while recording only") << true << true << uuid("stream") << 1;
    QTest::newRow("record key, nothing recorded") << false << true << uuid("record") << 1;
    QTest::newRow("studio mode off") << false << true << uuid("studiomode") << 1;
    QTest::newRow("record key after OBS went away while recording") << true << false << uuid("record") << 1;
    QTest::newRow("scene key: no state") << true << true << uuid("scene") << -1;
    QTest::newRow("plugin key: not registered") << true << true << "com.example.counter" << -1;
}

void TestOBSKeys::appearState()
{
    QFETCH(bool, recording);
    QFETCH(bool, connected);
    QFETCH(QString, action);
    QFETCH(int, state);
    if (recording)
        recordOn();
    if (!connected) {
        QSignalSpy down(m_client, &OBSWebSocketClient::sigConnectStateChanged);
        // Switched off before the close, so that the client stays disconnected while the key
        // appears.
        m_client->enableReconnect(false);
        m_server->closeClients();
        QVERIFY(down.wait(3000));
    }
    m_states->clear();
    m_actions->willAppear(action, "ctx", {});
    if (state < 0) {
        QVERIFY(m_states->isEmpty());
        // A scene key emits no state but is still registered, hence 1 entry; the plugin's key is
        // ignored and leaves 0.
        QCOMPARE(m_actions->actions().size(), action.startsWith("com.verrow") ? 1 : 0);
        return;
    }
    QCOMPARE(states(), States({{"ctx", state}}));
}

// An entry is identified by action and context together. Scene on "a" appears twice and stays one
// entry with the later settings "Two"; record on "a" is a second one. Scene on "b" comes and goes,
// and removing it again, or removing a context never shown, changes nothing. Two entries remain,
// in order of appearance.
void TestOBSKeys::entriesPerKey()
{
    m_actions->willAppear(uuid("scene"), "a", {{"scene", "One"}});
    m_actions->willAppear(uuid("scene"), "a", {{"scene", "Two"}});
    m_actions->willAppear(uuid("record"), "a", {});
    m_actions->willAppear(uuid("scene"), "b", {});
    m_actions->willDisappear(uuid("scene"), "never shown");
    m_actions->willDisappear(uuid("scene"), "b");
    m_actions->willDisappear(uuid("scene"), "b");
    const QList<OBSActionInfo> entries = m_actions->actions();
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries.at(0).actionUUID, uuid("scene"));
    QCOMPARE(entries.at(0).settings.value("scene").toString(), "Two");
    QCOMPARE(entries.at(1).actionUUID, uuid("record"));
}

void TestOBSKeys::statesFollowOBS()
{
    m_actions->willAppear(uuid("stream"), "s1", {});
    m_actions->willAppear(uuid("stream"), "s2", {});
    m_actions->willAppear(uuid("record"), "r", {});
    m_states->clear();
    QSignalSpy streaming(m_client, &OBSWebSocketClient::sigOBSStreamStateChanged);
    event("StreamStateChanged", {{"outputActive", true}, {"outputState", "OBS_WEBSOCKET_OUTPUT_STARTED"}});
    QVERIFY(streaming.wait(3000));
    // Both stream keys are told, and the record key "r" gets nothing from a stream event.
    QCOMPARE(states(), States({{"s1", 0}, {"s2", 0}}));
    m_states->clear();
    QSignalSpy paused(m_client, &OBSWebSocketClient::sigOBSPauseStateChanged);
    event("RecordStateChanged", {{"outputActive", true}, {"outputState", "OBS_WEBSOCKET_OUTPUT_PAUSED"}});
    QVERIFY(paused.wait(3000));
    // The pause event says outputActive true, yet it does not move the record key. The key turns
    // on only with the status answer below, which reports active and not paused.
    QVERIFY(m_states->isEmpty());
    m_client->getRecordStatus();
    answer("GetRecordStatus", {{"outputActive", true}, {"outputPaused", false}});
    QTRY_COMPARE(states(), States({{"r", 0}}));
}

void TestOBSKeys::receiverMayCallBack()
{
    // A receiver that changes the keys while states are shown must not lock up.
    connect(m_actions, &OBSKeyActions::sigSetState, m_actions,
            [this](const QString &context) { m_actions->willDisappear(uuid("record"), context); });
    // The connection is direct, so the lambda removes the key while willAppear() is still
    // emitting. A lock held during the emission would hang here, and success leaves the list
    // empty.
    m_actions->willAppear(uuid("record"), "r", {});
    QVERIFY(m_actions->actions().isEmpty());
}

void TestOBSKeys::disconnectionShowsOff()
{
    recordOn();
    m_actions->willAppear(uuid("record"), "r", {});
    m_actions->willAppear(uuid("studiomode"), "m", {});
    m_actions->willAppear(uuid("scene"), "s", {});
    m_client->getSceneList();
    answer("GetSceneList", {{"currentProgramSceneName", "One"}, {"scenes", QJsonArray{QJsonObject{{"sceneName", "One"}}}}});
    // The scene list makes the cache ask for the items of "One". That request is left unanswered
    // on purpose, so one is pending when the connection drops.
    QTRY_COMPARE(m_cache->pendingCount(), 1);
    m_states->clear();
    QSignalSpy down(m_client, &OBSWebSocketClient::sigConnectStateChanged);
    m_server->closeClients();
    QVERIFY(down.wait(3000));
    // The studio mode key gets state 1 although it was off already, while the scene key gets none.
    QCOMPARE(states(), States({{"r", 1}, {"m", 1}}));
    // The answer can no longer come, so the cache must forget the request instead of waiting for
    // it.
    QCOMPARE(m_cache->pendingCount(), 0);
}

void TestOBSKeys::studioModePress()
{
    // Two presses before any report from OBS both send true: a press does not flip the remembered
    // mode, only the event does. After the event says enabled, the third press sends false, which
    // gives true, true, false.
    m_actions->keyDown(uuid("studiomode"), {}, false);
    m_actions->keyDown(uuid("studiomode"), {}, false);
    QTRY_COMPARE(requests("SetStudioModeEnabled").size(), 2);
    QSignalSpy studio(m_client, &OBSWebSocketClient::sigOBSStudioModeStateChanged);
    event("StudioModeStateChanged", {{"studioModeEnabled", true}});
    QVERIFY(studio.wait(3000));
    m_actions->keyDown(uuid("studiomode"), {}, false);
    QTRY_COMPARE(requests("SetStudioModeEnabled").size(), 3);
    QList<bool> sent;
    for (const QJsonObject &d : requests("SetStudioModeEnabled"))
        sent.append(d.value("requestData").toObject().value("studioModeEnabled").toBool());
    QCOMPARE(sent, QList<bool>({true, true, false}));
}

// The cache is filled by a chain of requests: the scene list leads to the items of "One", and the
// item marked isGroup leads to the members of "Group". Each answer() waits for the request that
// the previous answer set off, so their order cannot be changed.
void TestOBSKeys::sourceInsideGroup()
{
    m_client->getSceneList();
    answer("GetSceneList", {{"currentProgramSceneName", "One"}, {"scenes", QJsonArray{QJsonObject{{"sceneName", "One"}}}}});
    answer("GetSceneItemList",
           {{"sceneItems", QJsonArray{QJsonObject{{"sourceName", "Camera"}, {"sceneItemId", 1}, {"isGroup", false},
                                                  {"sceneItemEnabled", true}},
                                      QJsonObject{{"sourceName", "Group"}, {"sceneItemId", 2}, {"isGroup", true},
                                                  {"sceneItemEnabled", true}}}}});
    answer("GetGroupSceneItemList",
           {{"sceneItems", QJsonArray{QJsonObject{{"sourceName", "Logo"}, {"sceneItemId", 7}, {"isGroup", false},
                                                  {"sceneItemEnabled", true}}}}});
    // An item that is not found has an empty source name, so this polls until the member has
    // reached the cache under the scene "One".
    QTRY_VERIFY(!m_cache->scenes().sceneItem("One", "Logo").sourceName().isEmpty());
    QCOMPARE(requests("GetGroupSceneItemList").first().value("requestData").toObject().value("sceneName"), "Group");

    // The settings name the scene "One", but a group member has to be addressed through its group:
    // "Logo" goes out as "Group" with id 7, while "Camera" stays "One" with id 1. Both are
    // visible, so both requests ask for false.
    m_actions->keyDown(uuid("source"), {{"scene", "One"}, {"sourceId", "Logo"}}, false);
    m_actions->keyDown(uuid("source"), {{"scene", "One"}, {"sourceId", "Camera"}}, false);
    QTRY_COMPARE(requests("SetSceneItemEnabled").size(), 2);
    QCOMPARE(requests("SetSceneItemEnabled").at(0).value("requestData").toObject(),
             QJsonObject({{"sceneName", "Group"}, {"sceneItemId", 7}, {"sceneItemEnabled", false}}));
    QCOMPARE(requests("SetSceneItemEnabled").at(1).value("requestData").toObject(),
             QJsonObject({{"sceneName", "One"}, {"sceneItemId", 1}, {"sceneItemEnabled", false}}));

    // OBS reports the member hidden (under the group's name): the next press shows it again.
    QSignalSpy enabled(m_client, &OBSWebSocketClient::sigSceneItemEnableStateChanged);
    event("SceneItemEnableStateChanged", {{"sceneName", "Group"}, {"sceneItemId", 7}, {"sceneItemEnabled", false}});
    QVERIFY(enabled.wait(3000));
    m_actions->keyDown(uuid("source"), {{"scene", "One"}, {"sourceId", "Logo"}}, false);
    QTRY_COMPARE(requests("SetSceneItemEnabled").size(), 3);
    QCOMPARE(requests("SetSceneItemEnabled").at(2).value("requestData").toObject().value("sceneItemEnabled"), true);
}

void TestOBSKeys::screenshotName()
{
    // Single digits are padded, the milliseconds to three places (6 becomes 006), and the time is
    // written with dashes instead of colons.
    const QDateTime time(QDate(2026, 1, 2), QTime(3, 4, 5, 6));
    QCOMPARE(OBSKeyActions::screenshotPath("/tmp/shots", time), "/tmp/shots/Screenshot 2026-01-02 03-04-05-006.png");
}

void TestOBSKeys::screenshotRequest()
{
    m_client->getSceneList();
    // An empty scene list is enough, since only the current scene's name "One" is needed as the
    // source of the picture.
    answer("GetSceneList", {{"currentProgramSceneName", "One"}, {"scenes", QJsonArray()}});
    m_client->getRecordDirectory();
    answer("GetRecordDirectory", {{"recordDirectory", "/srv/records"}});
    // Attaching the spy after the answer loses nothing, because the answer is read only once the
    // event loop runs. Messages on one socket keep their order, so the scene list sent earlier has
    // been handled as well when this signal comes.
    QSignalSpy directory(m_client, &OBSWebSocketClient::sigGetRecordDirectory);
    QVERIFY(directory.wait(3000));
    m_actions->keyDown(uuid("screenshot"), {}, false);
    QTRY_COMPARE(requests("SaveSourceScreenshot").size(), 1);
    const QJsonObject data = requests("SaveSourceScreenshot").first().value("requestData").toObject();
    // keys() is sorted, so this checks that exactly these three fields are sent and that no
    // optional one, such as a size, slips in.
    QCOMPARE(data.keys(), QStringList({"imageFilePath", "imageFormat", "sourceName"}));
    QCOMPARE(data.value("sourceName"), "One");
    QCOMPARE(data.value("imageFormat"), "png");
    // The file name carries the time of the press, which the test cannot know, so only its pattern
    // is matched; the folder must be the reported record directory.
    static const QRegularExpression name("^/srv/records/Screenshot \\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d-\\d\\d-\\d{3}\\.png$");
    QVERIFY2(name.match(data.value("imageFilePath").toString()).hasMatch(), qPrintable(data.value("imageFilePath").toString()));
}

ORVANE_TEST_MAIN(TestOBSKeys)
#include "tst_obskeys.moc"
