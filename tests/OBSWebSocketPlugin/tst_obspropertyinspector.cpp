/*
 * Drives the property inspector and its connection window through widgets looked up by object
 * name, while a FakeOBSServer on the loopback address plays OBS. A test builds the widgets with
 * makeInspector, connects with connectToServer and, where scenes matter, feeds the lists with
 * answerScenes, in that order. The fake records the requests it receives, and the test answers the
 * list requests itself, so it decides when data reaches the caches. Results are read from the
 * widgets, from the connection's caches and from the sigSetSettings signals that carry a key's new
 * settings.
 */
#include "fakeobsserver.h"
#include "obsconnectinfowindow.h"
#include "obsconnection.h"
#include "obsdropdownselectbutton.h"
#include "obspropertyinspector.h"
#include "obstext.h"
#include "qtsqlite.h"
#include "testenvironment.h"

#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {
// Data rows name a key by its short action name; the form and the key list identify it by this
// UUID.
QString uuid(const char *name)
{
    return OBSKeyActions::actionUUID(name);
}

// Builds one entry in the shape of a GetSceneItemList answer. With isGroup set, answerScenes also
// expects a GetGroupSceneItemList request for that name.
QJsonObject item(int id, const QString &name, bool isGroup = false)
{
    return {{"sceneItemId", id}, {"sourceName", name}, {"isGroup", isGroup}, {"sceneItemEnabled", true}};
}

using SettingsCalls = QList<QPair<QString, QJsonObject>>;
}

// The OBS keys' form and its connection window against a fake obs-websocket server, run without a
// secret store: the stored server, the fields, Connect and Reset, the rows per kind of key, what a
// choice stores, and how the lists and the placed keys follow OBS.
class TestOBSPropertyInspector : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void storedServer_data();
    void storedServer();
    void fieldsRefuse_data();
    void fieldsRefuse();
    void emptyFieldHints();
    void connectDisconnectAndReset();
    void failedConnectionShowsWhy();
    void rowsPerKind_data();
    void rowsPerKind();
    void choicesStoreSettings();
    void listsFollowOBS();
    void createdAndRemovedScenes();
    void renamesRewriteKeys_data();
    void renamesRewriteKeys();
    void audioInputs();

private:
    void makeInspector();
    void connectToServer();
    // Answers GetSceneList with the scenes, then each scene's items and each group's members (by group).
    void answerScenes(const QStringList &scenes, const QHash<QString, QJsonArray> &items,
                      const QHash<QString, QJsonArray> &members);
    template <typename T>
    T *child(const char *name) const;
    SettingsCalls calls(const QSignalSpy &spy) const;

    // One directory serves the whole run; init deletes the database file in it, so rows stay
    // independent.
    QTemporaryDir m_dir;
    QString m_database;
    // The test owns these three and cleanup deletes them. They are null between tests, and
    // m_connection and m_inspector stay null until makeInspector runs.
    FakeOBSServer *m_server = nullptr;
    OBSConnection *m_connection = nullptr;
    OBSPropertyInspector *m_inspector = nullptr;
};

// Qt Test calls this before each data row, not just once per test function, so a server stored by
// one row can't show up in the next. The inspector is not built here because storedServer has to
// fill the database first.
void TestOBSPropertyInspector::init()
{
    m_database = m_dir.filePath("DataCache.db");
    QFile::remove(m_database);
    m_server = new FakeOBSServer;
}

// The inspector was built on the connection, so it goes first, and the server goes last so that
// the client is gone before its peer. Setting the pointers to null makes the next cleanup harmless
// for a test that stops before makeInspector, since deleting null does nothing.
void TestOBSPropertyInspector::cleanup()
{
    delete m_inspector;
    m_inspector = nullptr;
    delete m_connection;
    m_connection = nullptr;
    delete m_server;
    m_server = nullptr;
}

// Call this after any rows are written to the database, because the fields are filled from what is
// stored by then, and before child, which dereferences m_inspector.
void TestOBSPropertyInspector::makeInspector()
{
    m_connection = new OBSConnection(m_database);
    // The short interval gives an unwanted reconnect time to show within the 400 ms wait of
    // connectDisconnectAndReset.
    m_connection->client()->setReconnectInterval(100);
    m_inspector = new OBSPropertyInspector(m_connection);
    m_inspector->show();
}

// Searches the form first and then the connection window, so a test needn't know which of the two
// holds a widget. The result is null when neither has a widget of that type and object name;
// callers use it directly, so the names here must match those set on the widgets.
template <typename T>
T *TestOBSPropertyInspector::child(const char *name) const
{
    if (T *found = m_inspector->findChild<T *>(name))
        return found;
    return m_inspector->connectInfoWindow()->findChild<T *>(name);
}

// Types the fake server's address and port into the fields and clicks Connect, so the path of a
// real user is tested. Any password must be set before the call. It returns once the handshake is
// done, but the list requests that follow may still be on their way.
void TestOBSPropertyInspector::connectToServer()
{
    // The spy must exist before the click, or a signal sent early would be missed and the wait
    // would time out.
    QSignalSpy identified(m_connection->client(), &OBSWebSocketClient::sigHelloFinished);
    child<QLineEdit>("obsServerHost")->setText("127.0.0.1");
    child<QLineEdit>("obsServerPort")->setText(QString::number(m_server->port()));
    child<QPushButton>("obsConnectButton")->click();
    QVERIFY(identified.wait(5000));
}

// Turns each recorded emission into a pair of key context and settings, in the order sent. It
// suits the sigSetSettings of both OBSPropertyInspector and OBSKeyActions, as both carry the
// context first and the settings second.
SettingsCalls TestOBSPropertyInspector::calls(const QSignalSpy &spy) const
{
    SettingsCalls list;
    for (const QList<QVariant> &call : spy)
        list.append({call.at(0).toString(), call.at(1).toJsonObject()});
    return list;
}

// Plays OBS for one full load in three rounds: the scene list, the items of each scene, then the
// members of each group. Each round waits for its requests, since they are only sent once the
// previous answer is in. The counts cover everything received since the server started, so call
// this once per test, before any event that causes another request.
void TestOBSPropertyInspector::answerScenes(const QStringList &scenes, const QHash<QString, QJsonArray> &items,
                                            const QHash<QString, QJsonArray> &members)
{
    QJsonArray list;
    // The size is read before the append, so the indexes run 0, 1 and so on: for One and Two, One
    // gets 0 and Two gets 1.
    for (const QString &scene : scenes)
        list.append(QJsonObject{{"sceneIndex", list.size()}, {"sceneName", scene}});
    QTRY_COMPARE(m_server->requests("GetSceneList").size(), 1);
    m_server->answer(m_server->requests("GetSceneList").constFirst(),
                     {{"currentProgramSceneName", scenes.value(0)}, {"scenes", list}});
    QTRY_COMPARE(m_server->requests("GetSceneItemList").size(), scenes.size());
    int groups = 0;
    // The scene name is taken from the request itself, so the order in which the client asks
    // doesn't matter. A scene with no entry in items gets an empty list.
    for (const QJsonObject &request : m_server->requests("GetSceneItemList")) {
        const QJsonArray sceneItems = items.value(request.value("requestData").toObject().value("sceneName").toString());
        // Each group item stands for one expected request in the next round. In listsFollowOBS
        // only G is a group, so one request is awaited; without groups the count is 0 and that
        // wait passes at once.
        for (const QJsonValue &value : sceneItems)
            groups += value.toObject().value("isGroup").toBool() ? 1 : 0;
        m_server->answer(request, {{"sceneItems", sceneItems}});
    }
    QTRY_COMPARE(m_server->requests("GetGroupSceneItemList").size(), groups);
    // A group is asked for under the sceneName field, just like a scene, so the members are keyed
    // by that value.
    for (const QJsonObject &request : m_server->requests("GetGroupSceneItemList"))
        m_server->answer(request, {{"sceneItems", members.value(request.value("requestData").toObject()
                                                                      .value("sceneName").toString())}});
    // Zero pending means the cache has taken in the last answer, so callers can read the lists
    // right away without waiting.
    QTRY_COMPARE(m_connection->sceneCache()->pendingCount(), 0);
}

// The row column is the text between the brackets of an SQL VALUES clause: host, port, password,
// and the flag for a connection that has worked. When it is empty, no table is created at all.
void TestOBSPropertyInspector::storedServer_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("port");
    QTest::addColumn<bool>("configured");

    QTest::newRow("nothing stored: defaults, not configured") << "" << "127.0.0.1" << "4455" << false;
    QTest::newRow("a working server") << "'10.0.0.2', 4460, '', 1" << "10.0.0.2" << "4460" << true;
    QTest::newRow("port 0 becomes 4455") << "'10.0.0.2', 0, '', 0" << "10.0.0.2" << "4455" << false;
    QTest::newRow("port 65536 becomes 4455") << "'', 65536, '', 0" << "127.0.0.1" << "4455" << false;
}

void TestOBSPropertyInspector::storedServer()
{
    QFETCH(QString, row);
    QFETCH(QString, host);
    QFETCH(QString, port);
    QFETCH(bool, configured);

    // This must come before makeInspector, as the form shows what was stored when it was built.
    if (!row.isEmpty()) {
        QtSQLite sql;
        QVERIFY(sql.executeSqlCmdByCallback(m_database,
                                            "CREATE TABLE IF NOT EXISTS OBSServerInfo(ServerHost TEXT, ServerPort "
                                            "INTEGER, ServerPassword TEXT, ConnectionAvailable INTEGER);"));
        QVERIFY(sql.executeSqlCmdByCallback(m_database, "INSERT INTO OBSServerInfo VALUES(" + row + ")"));
    }
    makeInspector();
    QCOMPARE(child<QLineEdit>("obsServerHost")->text(), host);
    QCOMPARE(child<QLineEdit>("obsServerPort")->text(), port);
    QCOMPARE(child<QLineEdit>("obsServerPassword")->text(), QString());
    QCOMPARE(child<QLineEdit>("obsServerPassword")->echoMode(), QLineEdit::Password);
    QCOMPARE(m_inspector->alreadySetServerInfo(), configured);
    // Showing the form must not open the connection window by itself, whether or not a server is
    // configured.
    QVERIFY(!m_inspector->connectInfoWindow()->isVisible());
}

void TestOBSPropertyInspector::fieldsRefuse_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");

    // Only the letters are dropped: 1, 2, the dot and 3 get through, leaving 12.3. An incomplete
    // address is accepted while typing.
    QTest::newRow("host: letters refused") << "obsServerHost" << "1a2.b3" << "12.3";
    QTest::newRow("host: a part above 255 refused") << "obsServerHost" << "10.0.0.256" << "10.0.0.25";
    QTest::newRow("port: a leading 0 refused") << "obsServerPort" << "0445" << "445";
    // The first four digits give 6553. A further 6 would make 65536, past the limit of 65535, so
    // it is refused.
    QTest::newRow("port: above 65535 refused") << "obsServerPort" << "65536" << "6553";
    QTest::newRow("port: one digit kept as unfinished") << "obsServerPort" << "5" << "5";
    QTest::newRow("password: a 33rd character refused")
            << "obsServerPassword" << QString(33, QLatin1Char('x')) << QString(32, QLatin1Char('x'));
    QTest::newRow("password: CJK ideographs refused") << "obsServerPassword" << QString::fromUtf8("a中b") << "ab";
}

// Text set with setText skips a QLineEdit's validator, so the characters have to arrive as key
// presses for the refusal to be tested.
void TestOBSPropertyInspector::fieldsRefuse()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, kept);

    makeInspector();
    auto *edit = child<QLineEdit>(qPrintable(field));
    edit->clear();
    // One key press per character, as typed (keyClicks takes Latin-1 only).
    for (const QChar character : typed)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_A, QString(character), Qt::NoModifier);
    QCOMPARE(edit->text(), kept);
}

// Checks the order of the two hints: with both fields empty the host is reported first, and the
// port only once a host is there.
void TestOBSPropertyInspector::emptyFieldHints()
{
    makeInspector();
    auto *tips = child<QLabel>("obsServerTips");
    child<QLineEdit>("obsServerHost")->clear();
    child<QLineEdit>("obsServerPort")->clear();
    child<QPushButton>("obsConnectButton")->click();
    QCOMPARE(tips->text(), obsText("ServerIPToolTips", "WebSocket服务器地址不能为空！"));
    QVERIFY(!tips->isHidden());
    child<QLineEdit>("obsServerHost")->setText("127.0.0.1");
    child<QPushButton>("obsConnectButton")->click();
    QCOMPARE(tips->text(), obsText("ServerPortToolTips", "WebSocket服务器端口不能为空！"));
    // Neither click may start a connection: the client stays offline and the server has not
    // received a single message.
    QVERIFY(!m_connection->client()->isConnected());
    QCOMPARE(m_server->messages().size(), 0);
}

// Follows one session from Connect through Disconnect to Reset, checking the window's texts and
// the stored state at each stage.
void TestOBSPropertyInspector::connectDisconnectAndReset()
{
    makeInspector();
    child<QLineEdit>("obsServerPassword")->setText("secret-1");
    connectToServer();
    QTRY_COMPARE(child<QLabel>("obsConnectionState")->text(), obsText("ConnectWithOBS", "已与 OBS Studio 建立连接"));
    QCOMPARE(child<QPushButton>("obsConnectButton")->text(), obsText("DisconnectFromOBS", "断开连接"));
    // A connection that worked is what makes the server count as configured; storedServer shows
    // that an address stored with flag 0 doesn't.
    QVERIFY(m_inspector->alreadySetServerInfo());
    // No secret store here: the window says the password lasts for this run only.
    QVERIFY(!child<QLabel>("obsPasswordNotKept")->isHidden());

    // Disconnect stays until the next Connect.
    child<QPushButton>("obsConnectButton")->click();
    QTRY_COMPARE(child<QLabel>("obsConnectionState")->text(),
                 obsText("NotConnectWithOBS", "未与 OBS Studio 建立连接"));
    QCOMPARE(child<QPushButton>("obsConnectButton")->text(), obsText("ConnectToOBS", "连接"));
    // Waits several times the reconnect interval of 100 set in makeInspector, so a client that
    // kept retrying after Disconnect would be connected again by now.
    QTest::qWait(400);
    QVERIFY(!m_connection->client()->isConnected());

    child<QPushButton>("obsResetButton")->click();
    // The port was the fake server's before, so 4455 shows that Reset brings back the default and
    // does not merely keep the last entry.
    QCOMPARE(child<QLineEdit>("obsServerHost")->text(), "127.0.0.1");
    QCOMPARE(child<QLineEdit>("obsServerPort")->text(), "4455");
    QCOMPARE(child<QLineEdit>("obsServerPassword")->text(), QString());
    QVERIFY(!m_inspector->alreadySetServerInfo());
    // Reads through a store of its own, so the check covers the database and not just the
    // inspector's memory. A missing value also gives 0 here, so a deleted row passes as well as a
    // cleared flag.
    QCOMPARE(OBSServerStore(m_database).load().value("ConnectionAvailable").toInt(), 0);
}

void TestOBSPropertyInspector::failedConnectionShowsWhy()
{
    makeInspector();
    // The port has to be read before the server is deleted. Afterwards nothing listens on it, so
    // connecting fails; the host field keeps its default of 127.0.0.1.
    const quint16 closed = m_server->port();
    delete m_server;
    m_server = nullptr;
    child<QLineEdit>("obsServerPort")->setText(QString::number(closed));
    child<QPushButton>("obsConnectButton")->click();
    auto *tips = child<QLabel>("obsServerTips");
    // The failure is reported some time after the click, so the hint's appearance is awaited
    // before its text is compared.
    QTRY_VERIFY(!tips->isHidden());
    QCOMPARE(tips->text(), obsText("FaildToConnectOBS", "无法连接到 OBS Studio，请输入正确的服务器信息"));
    QVERIFY(!m_inspector->alreadySetServerInfo());
}

void TestOBSPropertyInspector::rowsPerKind_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("scene");
    QTest::addColumn<bool>("source");
    QTest::addColumn<bool>("mixer");

    // These kinds need no choice from a list, so no row is shown for them.
    for (const char *name : {"record", "stream", "virtualcamera", "studiomode", "screenshot", "transition"})
        QTest::newRow(name) << uuid(name) << false << false << false;
    QTest::newRow("scene") << uuid("scene") << true << false << false;
    QTest::newRow("source") << uuid("source") << true << true << false;
    QTest::newRow("mixeraudio") << uuid("mixeraudio") << false << false << true;
    QTest::newRow("shortcutup: status only") << uuid("shortcutup") << false << false << false;
}

// Runs without a connection: the button texts must come from the key's settings alone, with no
// list from OBS to match them against.
void TestOBSPropertyInspector::rowsPerKind()
{
    QFETCH(QString, action);
    QFETCH(bool, scene);
    QFETCH(bool, source);
    QFETCH(bool, mixer);

    makeInspector();
    // All three names are passed for each kind, so a row that appears is there because of the
    // action and not because a setting happens to exist.
    m_inspector->updatePropertyInspectorDisplay(
            action, "ctx", {{"scene", "One"}, {"sourceId", "Cam"}, {"mixerSourceId", "Mic"}});
    auto *sceneButton = child<OBSDropDownSelectButton>("obsSceneSelect");
    auto *sourceButton = child<OBSDropDownSelectButton>("obsSourceSelect");
    auto *mixerButton = child<OBSDropDownSelectButton>("obsMixerSourceSelect");
    // isHidden tells whether the widget itself was hidden, whatever its parents' state, whereas
    // isVisible would also depend on the window around it.
    QCOMPARE(!sceneButton->isHidden(), scene);
    QCOMPARE(!sourceButton->isHidden(), source);
    QCOMPARE(!mixerButton->isHidden(), mixer);
    // The scene collection label goes with both the scene and the mixer rows. The source kind is
    // covered by scene, which is true for it too.
    QCOMPARE(!child<QLabel>("obsSceneCollectionName")->isHidden(), scene || mixer);
    if (scene)
        QCOMPARE(sceneButton->text(), "One");
    if (source)
        QCOMPARE(sourceButton->text(), "Cam");
    if (mixer)
        QCOMPARE(mixerButton->text(), "Mic");
}

void TestOBSPropertyInspector::choicesStoreSettings()
{
    makeInspector();
    connectToServer();
    QTRY_COMPARE(m_server->requests("GetSceneCollectionList").size(), 1);
    // Answered before the scenes because the settings stored further down must carry this name as
    // sceneCollection.
    m_server->answer(m_server->requests("GetSceneCollectionList").constFirst(),
                     {{"currentSceneCollectionName", "Show"}, {"sceneCollections", QJsonArray{"Show"}}});
    answerScenes({"One", "Two"}, {{"One", {item(1, "Cam")}}, {"Two", {item(2, "Board")}}}, {});
    QTRY_COMPARE(m_connection->sceneCache()->currentSceneCollection(), "Show");
    // willAppear places the key and the next call opens its form, both under the context ctx.
    // Without the first, the final check of the key's stored settings would find no entry.
    m_connection->keyActions()->willAppear(uuid("source"), "ctx", {{"scene", "One"}, {"sourceId", "Cam"}});
    m_inspector->updatePropertyInspectorDisplay(uuid("source"), "ctx", {{"scene", "One"}, {"sourceId", "Cam"}});
    auto *sceneButton = child<OBSDropDownSelectButton>("obsSceneSelect");
    auto *sourceButton = child<OBSDropDownSelectButton>("obsSourceSelect");
    QCOMPARE(sourceButton->operationList(), QStringList{"Cam"});
    // Created after the form is filled, so only the two choices below are counted.
    QSignalSpy stored(m_inspector, &OBSPropertyInspector::sigSetSettings);

    // Another scene: the source is emptied on the button but kept in the settings until chosen.
    emit sceneButton->selectChange("Two");
    QCOMPARE(sourceButton->text(), QString());
    // The new list comes straight from the cache, which already holds the items of scene Two; no
    // further answer is given.
    QCOMPARE(sourceButton->operationList(), QStringList{"Board"});
    const QJsonObject sceneChosen{{"sceneCollection", "Show"}, {"scene", "Two"}, {"sourceId", "Cam"}};
    QCOMPARE(calls(stored), (SettingsCalls{{"ctx", sceneChosen}}));
    // Emitting selectChange by hand does not go through the button's own selection, so its text is
    // set here before the source is chosen.
    sceneButton->setText("Two");
    emit sourceButton->selectChange("Board");
    const QJsonObject sourceChosen{{"sceneCollection", "Show"}, {"scene", "Two"}, {"sourceId", "Board"}};
    QCOMPARE(calls(stored).last(), (QPair<QString, QJsonObject>{"ctx", sourceChosen}));
    // The choice must reach the placed key too, not just the signal. Index 0 is the only key
    // placed in this test.
    QCOMPARE(m_connection->keyActions()->actions().value(0).settings, sourceChosen);
}

// The form is opened before connecting, so the lists start without data and have to fill as the
// answers arrive.
void TestOBSPropertyInspector::listsFollowOBS()
{
    makeInspector();
    m_inspector->updatePropertyInspectorDisplay(uuid("source"), "ctx", {{"scene", "One"}});
    connectToServer();
    answerScenes({"One", "Two"},
                 {{"One", {item(1, "Cam"), item(2, "G", true), item(5, "Title")}}, {"Two", {item(6, "Board")}}},
                 {{"G", {item(3, "G1"), item(4, "G2")}}});
    QCOMPARE(child<OBSDropDownSelectButton>("obsSceneSelect")->operationList(), (QStringList{"One", "Two"}));
    // Members never at top level: each group is followed by its own.
    QCOMPARE(child<OBSDropDownSelectButton>("obsSourceSelect")->operationList(),
             (QStringList{"Cam", "G", "G1", "G2", "Title"}));

    // A new item in the shown scene: its list is asked again and refilled.
    m_server->event("SceneItemCreated", {{"sceneName", "One"}, {"sourceName", "Logo"}, {"sceneItemId", 7}});
    // The count is a running total: two requests from answerScenes, for One and Two, plus the one
    // caused by this event.
    QTRY_COMPARE(m_server->requests("GetSceneItemList").size(), 3);
    // last() picks the newest request, as the first two have been answered. This answer replaces
    // the whole list of scene One, so the group G is gone from it as well.
    m_server->answer(m_server->requests("GetSceneItemList").last(),
                     {{"sceneItems", QJsonArray{item(1, "Cam"), item(7, "Logo")}}});
    QTRY_COMPARE(child<OBSDropDownSelectButton>("obsSourceSelect")->operationList().contains("Logo"), true);
    // No answer follows this time, so the entry has to disappear on the strength of the event
    // alone.
    m_server->event("SceneItemRemoved", {{"sceneName", "One"}, {"sourceName", "Logo"}, {"sceneItemId", 7}});
    QTRY_COMPARE(child<OBSDropDownSelectButton>("obsSourceSelect")->operationList().contains("Logo"), false);

    // A lost connection forgets the questions it never answered.
    m_server->event("SceneItemCreated", {{"sceneName", "Two"}, {"sourceName", "X"}, {"sceneItemId", 8}});
    // The request for scene Two is left unanswered on purpose, which gives the disconnect below
    // something to drop.
    QTRY_COMPARE(m_connection->sceneCache()->pendingCount(), 1);
    m_connection->disconnectFromServer();
    QTRY_COMPARE(m_connection->sceneCache()->pendingCount(), 0);
    // The lists keep the last picture while OBS is away.
    QCOMPARE(child<OBSDropDownSelectButton>("obsSceneSelect")->operationList(), (QStringList{"One", "Two"}));
}

// No key is opened in the form here, yet the scene list must still follow the events. The key k1
// uses the scene that gets removed, to show that its settings stay as they were.
void TestOBSPropertyInspector::createdAndRemovedScenes()
{
    makeInspector();
    connectToServer();
    answerScenes({"One"}, {{"One", {item(1, "Cam")}}}, {});
    m_connection->keyActions()->willAppear(uuid("scene"), "k1", {{"scene", "One"}});
    QSignalSpy rewritten(m_connection->keyActions(), &OBSKeyActions::sigSetSettings);
    auto *sceneButton = child<OBSDropDownSelectButton>("obsSceneSelect");
    m_server->event("SceneCreated", {{"sceneName", "Two"}, {"isGroup", false}});
    QTRY_COMPARE(sceneButton->operationList(), (QStringList{"One", "Two"}));
    m_server->event("SceneRemoved", {{"sceneName", "One"}, {"isGroup", false}});
    QTRY_COMPARE(sceneButton->operationList(), (QStringList{"Two"}));
    // A removal changes no key.
    QCOMPARE(rewritten.size(), 0);
    QCOMPARE(m_connection->keyActions()->actions().value(0).settings.value("scene").toString(), "One");
}

// Each expected list holds only the keys that change, in the order renamesRewriteKeys places them.
// A key not listed must not be rewritten, such as other, which uses scene Two.
void TestOBSPropertyInspector::renamesRewriteKeys_data()
{
    QTest::addColumn<QString>("eventType");
    QTest::addColumn<QJsonObject>("eventData");
    QTest::addColumn<SettingsCalls>("expected");

    QTest::newRow("scene: scene and source keys, and a scene used as a source")
            << "SceneNameChanged" << QJsonObject{{"oldSceneName", "One"}, {"sceneName", "Uno"}}
            << SettingsCalls{{"scene1", {{"scene", "Uno"}}},
                             {"scene2", {{"scene", "Uno"}}},
                             {"source1", {{"scene", "Uno"}, {"sourceId", "Cam"}}},
                             {"nested", {{"scene", "Two"}, {"sourceId", "Uno"}}}};
    // A group's rename arrives as SceneNameChanged too. The old name may sit in either field:
    // member has G as its scene, group has G as its source.
    QTest::newRow("group: the source keys' scene or source")
            << "SceneNameChanged" << QJsonObject{{"oldSceneName", "G"}, {"sceneName", "H"}}
            << SettingsCalls{{"member", {{"scene", "H"}, {"sourceId", "G1"}}},
                             {"group", {{"scene", "Two"}, {"sourceId", "H"}}}};
    // Sources are matched by name, so a source key that shows the input Mic changes along with the
    // mixer key.
    QTest::newRow("input: mixer keys and source keys")
            << "InputNameChanged" << QJsonObject{{"oldInputName", "Mic"}, {"inputName", "Mike"}}
            << SettingsCalls{{"mixer", {{"mixerSourceId", "Mike"}}}, {"micSource", {{"scene", "Two"}, {"sourceId", "Mike"}}}};
}

void TestOBSPropertyInspector::renamesRewriteKeys()
{
    QFETCH(QString, eventType);
    QFETCH(QJsonObject, eventData);
    QFETCH(SettingsCalls, expected);

    makeInspector();
    connectToServer();
    // Scene Two contains scene One as a source and the group G, so one name can occur as a scene,
    // as a source and as a group.
    answerScenes({"One", "Two"}, {{"One", {item(1, "Cam")}}, {"Two", {item(2, "One"), item(3, "G", true)}}},
                 {{"G", {item(4, "G1")}}});
    OBSKeyActions *keys = m_connection->keyActions();
    keys->willAppear(uuid("scene"), "scene1", {{"scene", "One"}});
    keys->willAppear(uuid("scene"), "scene2", {{"scene", "One"}});
    keys->willAppear(uuid("source"), "source1", {{"scene", "One"}, {"sourceId", "Cam"}});
    keys->willAppear(uuid("scene"), "other", {{"scene", "Two"}});
    keys->willAppear(uuid("source"), "nested", {{"scene", "Two"}, {"sourceId", "One"}});
    keys->willAppear(uuid("source"), "member", {{"scene", "G"}, {"sourceId", "G1"}});
    keys->willAppear(uuid("source"), "group", {{"scene", "Two"}, {"sourceId", "G"}});
    keys->willAppear(uuid("mixeraudio"), "mixer", {{"mixerSourceId", "Mic"}});
    keys->willAppear(uuid("source"), "micSource", {{"scene", "Two"}, {"sourceId", "Mic"}});
    m_inspector->updatePropertyInspectorDisplay(uuid("scene"), "scene1", {{"scene", "One"}});
    // Attached after all keys are placed, so it records only what the rename event causes.
    QSignalSpy rewritten(keys, &OBSKeyActions::sigSetSettings);
    m_server->event(eventType, eventData);
    // Comparing whole lists checks the order as well, and that no key is written twice, even
    // scene1, which is also open in the form.
    QTRY_COMPARE(calls(rewritten), expected);
    // The signal alone is not enough: the settings kept for each key must match too, or the next
    // change would start from the old name.
    for (const auto &call : expected) {
        for (const OBSActionInfo &entry : keys->actions()) {
            if (entry.context == call.first)
                QCOMPARE(entry.settings, call.second);
        }
    }
}

void TestOBSPropertyInspector::audioInputs()
{
    makeInspector();
    connectToServer();
    const QJsonArray inputs{QJsonObject{{"inputName", "Clip"}, {"inputKind", "ffmpeg_source"}},
                            QJsonObject{{"inputName", "Picture"}, {"inputKind", "image_source"}},
                            QJsonObject{{"inputName", "Mic"}, {"inputKind", "pulse_input_capture"}},
                            QJsonObject{{"inputName", "Desk"}, {"inputKind", "pulse_output_capture"}},
                            QJsonObject{{"inputName", "Card"}, {"inputKind", "alsa_input_capture"}},
                            QJsonObject{{"inputName", "Jack"}, {"inputKind", "jack_output_client"}}};
    QTRY_COMPARE(m_server->requests("GetInputList").size(), 1);
    m_server->answer(m_server->requests("GetInputList").constFirst(), {{"inputs", inputs}});
    auto *mixer = child<OBSDropDownSelectButton>("obsMixerSourceSelect");
    // Picture is the one left out, as an image has no sound. The rest keep the order of the
    // answer.
    QTRY_COMPARE(mixer->operationList(), (QStringList{"Clip", "Mic", "Desk", "Card", "Jack"}));
    // Only the media input's mute state is asked.
    QTRY_COMPARE(m_server->requests("GetInputMute").size(), 1);
    QCOMPARE(m_server->requests("GetInputMute").constFirst().value("requestData").toObject().value("inputName"),
             "Clip");

    // This input arrives by event alone and is added at the end of the list.
    m_server->event("InputCreated", {{"inputName", "Tone"}, {"inputKind", "ffmpeg_source"}});
    QTRY_COMPARE(mixer->operationList().last(), "Tone");
    mixer->setText("Mic");
    // The rename must reach the button's chosen text as well as its list.
    m_server->event("InputNameChanged", {{"oldInputName", "Mic"}, {"inputName", "Voice"}});
    QTRY_COMPARE(mixer->text(), "Voice");
    QVERIFY(mixer->operationList().contains("Voice"));
    // Uses the new name, so the removal only works if the rename has reached the list first.
    m_server->event("InputRemoved", {{"inputName", "Voice"}});
    QTRY_COMPARE(mixer->operationList().contains("Voice"), false);
    // Six inputs were answered, Tone was added and Voice removed: 6 + 1 - 1 = 6. Picture is
    // counted, so the cache keeps inputs that the mixer list leaves out.
    QCOMPARE(m_connection->inputCache()->inputs().size(), 6);
}

ORVANE_TEST_MAIN(TestOBSPropertyInspector)
#include "tst_obspropertyinspector.moc"
