/*
 * Drives the plugin server's send methods against two connected peer processes, a plugin and an
 * inspector, and compares the JSON that arrives with hand-built objects. Each golden row pairs a
 * call on the server with a choice of peer and an expected message. goldenEvent clears that peer,
 * makes the call, waits for the event by name and compares the latest one. The other tests check
 * who gets nothing, what happens after a reconnect, and that a run of key presses arrives complete
 * and in order. They share the two peers set up in initTestCase, so received messages are cleared
 * before a test counts or compares them.
 */
#include "ovpluginmanager.h"
#include "ovpluginserver.h"
#include "pluginserverfixture.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QJsonArray>
#include <QSignalSpy>

using Trigger = std::function<void(OVPluginServer *)>;
// Qt Test keeps the values of a data row by meta type, so a std::function has to be declared as
// one before addColumn and QFETCH can use it.
Q_DECLARE_METATYPE(Trigger)

// Every event the server sends, as a registered Node.js plugin and an inspector page receive it,
// compared with the expected JSON object (exact keys).
class TestPluginEvents : public QObject
{
    Q_OBJECT

private:
    // Filled by startPlugin in initTestCase. Its UUIDs go into the golden rows and its peer is
    // what most tests read. The reconnect test uses a plugin of its own, so this connection stays
    // up.
    TestPlugin m_plugin;
    QString m_inspectorUUID;
    std::unique_ptr<PluginPeerProcess> m_inspector;
    const QString m_model = "Orvane[TavrikSV3]";
    const QString m_serial = "SN-0001";

    // The id comes from the Utilities helper and not from a literal, so expected messages follow
    // whatever format that helper gives an id.
    QString device() const { return Utilities::getDeviceInfo(m_model, m_serial).value("id").toString(); }
    // The connect message carries the id at its top level as "device", so the nested "deviceInfo"
    // is expected without it.
    QJsonObject deviceInfoWithoutId() const
    {
        QJsonObject info = Utilities::getDeviceInfo(m_model, m_serial);
        info.remove("id");
        return info;
    }
    // The four keys shared by events tied to one action instance. QJsonObject compares by key, so
    // the order in which keys are written here or in the rows has no effect.
    QJsonObject envelope(const QString &event, const QString &action, const QString &context) const
    {
        return QJsonObject{{"action", action}, {"event", event}, {"context", context}, {"device", device()}};
    }
    // The message is taken by value, so the caller's object stays unchanged. An existing "payload"
    // would be replaced.
    QJsonObject withPayload(QJsonObject message, const QJsonObject &payload) const
    {
        message.insert("payload", payload);
        return message;
    }
    // A grid cell as the key, dial and card events report it. The cord events use "x" and "y"
    // instead and don't go through this helper.
    static QJsonObject at(int column, int row) { return QJsonObject{{"column", column}, {"row", row}}; }

private slots:
    // Qt Test runs this before any data function, which is why goldenEvent_data can already read
    // the UUIDs of both peers. If a check fails here, none of the tests run.
    void initTestCase()
    {
        OVPluginManager::instance();
        QVERIFY(PluginServerFixture::startPlugin(m_plugin, "golden"));
        m_inspector = PluginServerFixture::startInspector(&m_inspectorUUID);
        QVERIFY(m_inspector);
    }

    void cleanupTestCase()
    {
        OVPluginServer::release();
        OVPluginManager::release();
    }

    // The whole table is built before the first row runs, so the triggers are only stored here and
    // called later by goldenEvent. They capture by value, because the locals below are gone by
    // then. "toInspector" picks the peer whose messages are compared.
    void goldenEvent_data()
    {
        QTest::addColumn<Trigger>("trigger");
        QTest::addColumn<bool>("toInspector");
        QTest::addColumn<QJsonObject>("expected");

        const QString action = m_plugin.actionUUID;
        const QString multi = m_plugin.multiActionUUID;
        const QString model = m_model;
        const QString serial = m_serial;
        const QJsonObject settings{{"volume", 7}};
        // Traced from the keyDown call below: 2 and 1 become column and row, the following 0
        // becomes "state", and false becomes "isInMultiAction".
        const QJsonObject keyPayload{{"controller", "Keypad"}, {"coordinates", at(2, 1)}, {"isInMultiAction", false},
                                     {"settings", settings}, {"state", 0}, {"userDesiredState", 0}};

        QTest::newRow("keyDown") << Trigger([=](OVPluginServer *s) {
            s->keyDown(action, "ctx", model, "Keypad", settings, 2, 1, 0, false, serial);
        }) << false << withPayload(envelope("keyDown", action, "ctx"), keyPayload);
        // With this action's UUID, state 1 inside a multi-action is expected in both "state" and
        // "userDesiredState". The ordinary action keeps "userDesiredState" at 0 in the same
        // situation, as keyEventsFollowEveryInput expects.
        QTest::newRow("keyUp: action not in multi-actions, in a multi-action") << Trigger([=](OVPluginServer *s) {
            s->keyUp(multi, "ctx", model, "Keypad", settings, 2, 1, 1, true, serial);
        }) << false << withPayload(envelope("keyUp", multi, "ctx"),
                                   {{"controller", "Keypad"}, {"coordinates", at(2, 1)}, {"isInMultiAction", true},
                                    {"settings", settings}, {"state", 1}, {"userDesiredState", 1}});
        {
            // A point adds a "mouse" object beside the payload, not inside it. QPoint(3, 4) with
            // true becomes "point" [3, 4] and "left" true, while the payload stays that of a plain
            // key press.
            QJsonObject message = withPayload(envelope("keyDown", action, "ctx"), keyPayload);
            message.insert("mouse", QJsonObject{{"point", QJsonArray{3, 4}}, {"left", true}});
            QTest::newRow("keyDown with a point") << Trigger([=](OVPluginServer *s) {
                s->keyDown(action, "ctx", model, "Keypad", settings, 2, 1, 0, false, serial, QPoint(3, 4), true);
            }) << false << message;
            // Inserting an existing key replaces its value, so the keyDown message turns into the
            // keyUp one. The row above already holds its own copy and isn't affected.
            message.insert("event", "keyUp");
            message.insert("mouse", QJsonObject{{"point", QJsonArray{5, 6}}, {"left", false}});
            QTest::newRow("keyUp with a point") << Trigger([=](OVPluginServer *s) {
                s->keyUp(action, "ctx", model, "Keypad", settings, 2, 1, 0, false, serial, QPoint(5, 6), false);
            }) << false << message;
        }
        const QJsonObject dialPayload{{"controller", "Knob"}, {"coordinates", at(0, 3)}, {"settings", settings}};
        QTest::newRow("dialDown") << Trigger([=](OVPluginServer *s) {
            s->dialDown(action, "knob", model, "Knob", settings, 0, 3, serial);
        }) << false << withPayload(envelope("dialDown", action, "knob"), dialPayload);
        QTest::newRow("dialUp") << Trigger([=](OVPluginServer *s) {
            s->dialUp(action, "knob", model, "Knob", settings, 0, 3, serial);
        }) << false << withPayload(envelope("dialUp", action, "knob"), dialPayload);
        // The negative tick count has to keep its sign. The comparison is exact, so a "controller"
        // key in this payload would fail the row.
        QTest::newRow("dialRotate: no controller") << Trigger([=](OVPluginServer *s) {
            s->dialRotate(action, "knob", model, settings, 0, 3, -2, true, serial);
        }) << false << withPayload(envelope("dialRotate", action, "knob"),
                                   {{"coordinates", at(0, 3)}, {"pressed", true}, {"settings", settings}, {"ticks", -2}});
        // Takes the same arguments as a key press with a point, but here "point" and "left" belong
        // to the payload and there is no "mouse" object.
        QTest::newRow("deviceCoordinates: point and left in the payload") << Trigger([=](OVPluginServer *s) {
            s->sendDeviceCoordinates(action, "ctx", model, "Keypad", settings, 2, 1, 0, false, serial, QPoint(7, 8), true);
        }) << false << withPayload(envelope("deviceCoordinates", action, "ctx"),
                                   {{"controller", "Keypad"}, {"coordinates", at(2, 1)}, {"isInMultiAction", false},
                                    {"left", true}, {"point", QJsonArray{7, 8}}, {"settings", settings}, {"state", 0},
                                    {"userDesiredState", 0}});
        // The two numbers after the cell, 30 and 40, become the "tapPos" array. The empty
        // resources object is expected as an empty object and isn't left out.
        QTest::newRow("touchTap") << Trigger([=](OVPluginServer *s) {
            s->TouchTap(action, "card", model, "Card", settings, 1, 0, 30, 40, serial, true, QJsonObject());
        }) << false << withPayload(envelope("touchTap", action, "card"),
                                   {{"controller", "Card"}, {"coordinates", at(1, 0)}, {"hold", true},
                                    {"resources", QJsonObject()}, {"settings", settings}, {"tapPos", QJsonArray{30, 40}}});
        // The last argument, 1, comes out as "area". The rest of the payload has the same keys as
        // a key press.
        QTest::newRow("keyboardArea") << Trigger([=](OVPluginServer *s) {
            s->KeyboardAreaEvent(action, "card", model, "Card", settings, 0, 2, 0, false, serial, 1);
        }) << false << withPayload(envelope("keyboardArea", action, "card"),
                                   {{"area", 1}, {"controller", "Card"}, {"coordinates", at(0, 2)},
                                    {"isInMultiAction", false}, {"settings", settings}, {"state", 0},
                                    {"userDesiredState", 0}});

        // One expected payload serves the three rows below, although willAppear takes the
        // controller before the state and the other two take it last. A mixed-up argument would
        // show in "controller" or "state". Unlike key events, these carry no "userDesiredState".
        const QJsonObject appearance{{"controller", "Keypad"}, {"coordinates", at(2, 1)}, {"isInMultiAction", true},
                                     {"settings", settings}, {"state", 1}};
        QTest::newRow("willAppear: controller before state") << Trigger([=](OVPluginServer *s) {
            s->willAppear(action, "ctx", model, settings, 2, 1, "Keypad", 1, true, serial);
        }) << false << withPayload(envelope("willAppear", action, "ctx"), appearance);
        QTest::newRow("willDisappear: controller last") << Trigger([=](OVPluginServer *s) {
            s->willDisappear(action, "ctx", model, settings, 2, 1, 1, true, "Keypad", serial);
        }) << false << withPayload(envelope("willDisappear", action, "ctx"), appearance);
        QTest::newRow("deleteAction") << Trigger([=](OVPluginServer *s) {
            s->deleteAction(action, "ctx", model, settings, 2, 1, 1, true, "Keypad", serial);
        }) << false << withPayload(envelope("deleteAction", action, "ctx"), appearance);

        // The four combinations of the two flags, each with the single "fontStyle" text they must
        // be merged into. For example, italic without bold gives "Italic", and neither gives
        // "Regular".
        const struct
        {
            const char *name;
            bool italic;
            bool bold;
            const char *style;
        } styles[] = {{"title: bold italic", true, true, "Bold Italic"},
                      {"title: italic", true, false, "Italic"},
                      {"title: bold", false, true, "Bold"},
                      {"title: regular", false, false, "Regular"}};
        for (const auto &style : styles) {
            // Copied out so that the stored trigger carries just the two flags. The expected text
            // is read from the table at once, while the row is being built.
            const bool italic = style.italic;
            const bool bold = style.bold;
            QTest::newRow(style.name) << Trigger([=](OVPluginServer *s) {
                s->titleParametersDidChange(action, "ctx", model, settings, 2, 1, 0, "Hello", "Arial", 12, italic, bold,
                                            true, false, "bottom", "#ff00aa", "Keypad", serial);
            }) << false << withPayload(envelope("titleParametersDidChange", action, "ctx"),
                                       {{"controller", "Keypad"}, {"coordinates", at(2, 1)}, {"settings", settings},
                                        {"state", 0}, {"title", "Hello"},
                                        {"titleParameters", QJsonObject{{"fontFamily", "Arial"}, {"fontSize", 12},
                                                                        {"fontStyle", style.style},
                                                                        {"fontUnderline", true}, {"showTitle", false},
                                                                        {"titleAlignment", "bottom"},
                                                                        {"titleColor", "#ff00aa"}}}});
        }
        // The envelope is the whole message, so even an empty "payload" object would fail this row
        // and the next.
        QTest::newRow("propertyInspectorDidAppear: no payload") << Trigger([=](OVPluginServer *s) {
            s->propertyInspectorDidAppear(action, "ctx", model, serial);
        }) << false << envelope("propertyInspectorDidAppear", action, "ctx");
        QTest::newRow("propertyInspectorDidDisappear") << Trigger([=](OVPluginServer *s) {
            s->propertyInspectorDidDisappear(action, "ctx", model, serial);
        }) << false << envelope("propertyInspectorDidDisappear", action, "ctx");

        // Device events have neither action nor context. The "Display name" text passed in the
        // calls below isn't an input to this object, so the expected "deviceInfo" doesn't depend
        // on it.
        const QJsonObject connectMessage{{"event", "deviceDidConnect"}, {"device", device()},
                                         {"deviceInfo", deviceInfoWithoutId()}};
        QTest::newRow("deviceDidConnect broadcast") << Trigger([=](OVPluginServer *s) {
            s->deviceDidConnect(model, "Display name", serial);
        }) << false << connectMessage;
        const QString uuid = m_plugin.uuid;
        // The overload with a leading UUID addresses one plugin and must send the same message as
        // the broadcast.
        QTest::newRow("deviceDidConnect to one plugin") << Trigger([=](OVPluginServer *s) {
            s->deviceDidConnect(uuid, model, "Display name", serial);
        }) << false << connectMessage;
        // A lamp is looked up by two numbers and a serial instead of a model name. take() returns
        // the id and removes it from the object, so what is left in lamp is exactly the expected
        // "deviceInfo". It has to run before the rows below copy lamp.
        QJsonObject lamp = Utilities::getDeviceInfo(0x1234, 0x00ab, "LAMP1");
        const QString lampId = lamp.take("id").toString();
        QTest::newRow("deviceDidConnect of a lamp: hardwareInfo") << Trigger([=](OVPluginServer *s) {
            s->deviceDidConnect(0x1234, 0x00ab, "LAMP1");
        }) << false << QJsonObject{{"event", "deviceDidConnect"}, {"device", lampId}, {"deviceInfo", lamp}};
        QTest::newRow("deviceDidConnect of a lamp to one plugin") << Trigger([=](OVPluginServer *s) {
            s->deviceDidConnect(uuid, 0x1234, 0x00ab, "LAMP1");
        }) << false << QJsonObject{{"event", "deviceDidConnect"}, {"device", lampId}, {"deviceInfo", lamp}};
        QTest::newRow("deviceDidDisconnect") << Trigger([=](OVPluginServer *s) {
            s->deviceDidDisconnect(model, serial);
        }) << false << QJsonObject{{"event", "deviceDidDisconnect"}, {"device", device()}};
        QTest::newRow("deviceDidDisconnect of a lamp") << Trigger([=](OVPluginServer *s) {
            s->deviceDidDisconnect(0x1234, 0x00ab, "LAMP1");
        }) << false << QJsonObject{{"event", "deviceDidDisconnect"}, {"device", lampId}};
        // Addressed by UUID alone, so the message names no action, context or device.
        QTest::newRow("applicationDidLaunch") << Trigger([=](OVPluginServer *s) {
            s->applicationDidLaunch(uuid, "com.example.player");
        }) << false << QJsonObject{{"event", "applicationDidLaunch"},
                                   {"payload", QJsonObject{{"application", "com.example.player"}}}};
        QTest::newRow("applicationDidTerminate") << Trigger([=](OVPluginServer *s) {
            s->applicationDidTerminate(uuid, "com.example.player");
        }) << false << QJsonObject{{"event", "applicationDidTerminate"},
                                   {"payload", QJsonObject{{"application", "com.example.player"}}}};
        const QString inspector = m_inspectorUUID;
        // The same call with an inspector's UUID. The true in this row makes goldenEvent listen on
        // the inspector instead of the plugin.
        QTest::newRow("applicationDidLaunch to an inspector") << Trigger([=](OVPluginServer *s) {
            s->applicationDidLaunch(inspector, "com.example.player");
        }) << true << QJsonObject{{"event", "applicationDidLaunch"},
                                  {"payload", QJsonObject{{"application", "com.example.player"}}}};
        QTest::newRow("systemDidWakeUp to one plugin") << Trigger([=](OVPluginServer *s) {
            s->systemDidWakeUp(uuid);
        }) << false << QJsonObject{{"event", "systemDidWakeUp"}};
        // Only the inspector's side is read in this row. broadcastsSkipInspectors checks that a
        // wake-up reaches both peers.
        QTest::newRow("wake-up broadcast reaches inspectors") << Trigger([=](OVPluginServer *s) {
            s->sendGlobalEvent("systemDidWakeUp", "", "");
        }) << true << QJsonObject{{"event", "systemDidWakeUp"}};

        const QJsonObject settingsPayload{{"settings", settings}, {"coordinates", at(2, 1)}, {"state", 1},
                                          {"isInMultiAction", false}, {"controller", "Keypad"}};
        QTest::newRow("didReceiveSettings to the action's plugin") << Trigger([=](OVPluginServer *s) {
            s->didReceiveSettings("", action, "ctx", model, settings, 2, 1, 1, false, "Keypad", serial);
        }) << false << withPayload(envelope("didReceiveSettings", action, "ctx"), settingsPayload);
        // The first argument names the receiver here, and the message must equal the one the
        // plugin gets for the same action and context.
        QTest::newRow("didReceiveSettings to an inspector") << Trigger([=](OVPluginServer *s) {
            s->didReceiveSettings(inspector, action, "ctx", model, settings, 2, 1, 1, false, "Keypad", serial);
        }) << true << withPayload(envelope("didReceiveSettings", action, "ctx"), settingsPayload);
        QTest::newRow("didReceiveGlobalSettings") << Trigger([=](OVPluginServer *s) {
            s->didReceiveGlobalSettings(uuid, QJsonObject{{"theme", "dark"}});
        }) << false << QJsonObject{{"event", "didReceiveGlobalSettings"},
                                   {"payload", QJsonObject{{"settings", QJsonObject{{"theme", "dark"}}}}}};

        // Sent as raw text with the context "old", while both relay calls pass "new". The context
        // must be replaced, and the event and payload must come through as they are.
        const QString relayed = R"({"event":"sendToPlugin","context":"old","payload":{"x":1}})";
        QTest::newRow("relay to the plugin: context replaced") << Trigger([=](OVPluginServer *s) {
            s->sendToPlugin(action, "new", relayed);
        }) << false << QJsonObject{{"event", "sendToPlugin"}, {"context", "new"}, {"payload", QJsonObject{{"x", 1}}}};
        // The event name is taken from the text, so it stays "sendToPlugin" even though the
        // message goes to an inspector.
        QTest::newRow("relay to an inspector") << Trigger([=](OVPluginServer *s) {
            s->sendToPropertyInspector(inspector, "new", relayed);
        }) << true << QJsonObject{{"event", "sendToPlugin"}, {"context", "new"}, {"payload", QJsonObject{{"x", 1}}}};
        // A text that is not JSON becomes an object with the context alone; found by its lack of "event".
        QTest::newRow("relay of a text that is not JSON") << Trigger([=](OVPluginServer *s) {
            s->sendToPlugin(action, "ctx", "not json");
        }) << false << QJsonObject{{"context", "ctx"}};

        // The plugin paints a background in initTestCase, so it receives the background events.
        QTest::newRow("lockScreen") << Trigger([=](OVPluginServer *s) { s->lockScreen(model, serial); })
                                    << false << QJsonObject{{"event", "lockScreen"}, {"device", device()}};
        QTest::newRow("unLockScreen") << Trigger([=](OVPluginServer *s) { s->unLockScreen(model, serial); })
                                      << false << QJsonObject{{"event", "unLockScreen"}, {"device", device()}};
        // The pixel position 10, 20 and the QSize become "coordinates" and "size". The controller,
        // the settings and the flag are passed too, but must not appear in the message.
        QTest::newRow("keyDownCord: no action, no context") << Trigger([=](OVPluginServer *s) {
            s->keyDownCord(model, "Keypad", settings, 10, 20, QSize(854, 480), false, serial);
        }) << false << QJsonObject{{"event", "keyDownCord"}, {"device", device()},
                                   {"payload", QJsonObject{{"coordinates", QJsonObject{{"x", 10}, {"y", 20}}},
                                                           {"size", QJsonObject{{"width", 854}, {"height", 480}}}}}};
        QTest::newRow("keyUpCord") << Trigger([=](OVPluginServer *s) {
            s->keyUpCord(model, "Keypad", settings, 11, 21, QSize(854, 480), false, serial);
        }) << false << QJsonObject{{"event", "keyUpCord"}, {"device", device()},
                                   {"payload", QJsonObject{{"coordinates", QJsonObject{{"x", 11}, {"y", 21}}},
                                                           {"size", QJsonObject{{"width", 854}, {"height", 480}}}}}};
        // The reason text is expected at the top level as "source", not in a payload.
        QTest::newRow("stopBackground from the host") << Trigger([=](OVPluginServer *s) {
            s->stopBackGround(model, serial, "sceneChange");
        }) << false << QJsonObject{{"event", "stopBackground"}, {"device", device()}, {"source", "sceneChange"}};
    }

    void goldenEvent()
    {
        QFETCH(Trigger, trigger);
        QFETCH(bool, toInspector);
        QFETCH(QJsonObject, expected);
        OVPluginServer *server = PluginServerFixture::server();
        // Qt Test calls goldenEvent once for each row, so a member flag keeps the painting to a
        // single time. It is needed before the background rows at the end of the table, which
        // depend on a painted background.
        if (server->getPluginActionUUIDIsConnected(m_plugin.actionUUID) && !m_backgroundPainted) {
            // The spy has to exist before the request is sent, or the signal could be missed. If
            // it doesn't come within five seconds the row fails with the flag still false, and the
            // next row tries again.
            QSignalSpy painted(server, &OVPluginServer::sigSetBackGround);
            m_plugin.peer->send({{"event", "setBackground"}, {"device", device()}, {"payload", QJsonObject{{"image", "x"}}}});
            QVERIFY(painted.wait(5000));
            m_backgroundPainted = true;
        }
        PluginPeerProcess *peer = toInspector ? m_inspector.get() : m_plugin.peer.get();
        // Several rows wait for the same event name, such as the two keyDown rows. Without
        // clearing first, a message left from an earlier row could satisfy the wait.
        peer->clearReceived();
        trigger(server);
        // A missing "event" key reads as an empty string, so the row without an event waits for an
        // empty name.
        const QString event = expected.value("event").toString();
        QVERIFY2(peer->waitForEvent(event), qPrintable(event));
        // The successful wait means the list isn't empty, as constLast requires. Whole objects are
        // compared, so a missing key, an extra key or a different value fails. Only the latest
        // message is checked, not how many came.
        QCOMPARE(peer->receivedEvents(event).constLast(), expected);
    }

    // Who gets a broadcast: plugins but not inspectors, except the wake-up.
    void broadcastsSkipInspectors()
    {
        OVPluginServer *server = PluginServerFixture::server();
        m_inspector->clearReceived();
        m_plugin.peer->clearReceived();
        server->deviceDidConnect(m_model, "Display name", m_serial);
        server->deviceDidDisconnect(m_model, m_serial);
        // Sent last as a marker. Once it has arrived on a connection, the two earlier broadcasts
        // would have arrived there too, so the inspector's empty lists below mean they weren't
        // sent and not that they were late.
        server->systemDidWakeUp();
        QVERIFY(m_inspector->waitForEvent("systemDidWakeUp"));
        QVERIFY(m_plugin.peer->waitForEvent("systemDidWakeUp"));
        QCOMPARE(m_plugin.peer->receivedEvents("deviceDidConnect").size(), 1);
        QVERIFY(m_inspector->receivedEvents("deviceDidConnect").isEmpty());
        QVERIFY(m_inspector->receivedEvents("deviceDidDisconnect").isEmpty());
    }

    // Nothing is sent for an action no plugin declares, or to a UUID nothing registered under.
    void unknownTargetsGetNothing()
    {
        OVPluginServer *server = PluginServerFixture::server();
        // Needed because the final check counts every message received, not just those of one
        // event.
        m_plugin.peer->clearReceived();
        server->keyDown("com.nobody.action", "ctx", m_model, "Keypad", {}, 0, 0, 0, false, m_serial);
        // The action does belong to the connected plugin, but the named receiver isn't registered.
        // The message must not fall back to the action's plugin.
        server->didReceiveSettings("NOT-REGISTERED", m_plugin.actionUUID, "ctx", m_model, {}, 0, 0, 0, false, "Keypad",
                                   m_serial);
        server->propertyInspectorDidAppear(m_plugin.actionUUID, "", m_model, m_serial);
        server->systemDidWakeUp(m_plugin.uuid); // a marker that arrives after everything above
        QVERIFY(m_plugin.peer->waitForEvent("systemDidWakeUp"));
        // The one message is the marker itself, so none of the three calls before it reached the
        // plugin.
        QCOMPARE(m_plugin.peer->received().size(), 1);
        QVERIFY(!server->getPluginActionUUIDIsConnected("com.nobody.action"));
    }

    // A plugin whose connection ended and that came back on a new one gets the next press.
    void reconnectedPluginGetsTheNextPress()
    {
        OVPluginServer *server = PluginServerFixture::server();
        OVPluginManager *manager = OVPluginManager::instance();
        TestPlugin plugin;
        QVERIFY(PluginServerFixture::startPlugin(plugin, "reconnect"));
        // Captures by reference and is used in all three phases: connected, gone and reconnected.
        // The same action UUID is pressed each time, so the server has to find the current
        // connection again.
        const auto press = [&] {
            server->keyDown(plugin.actionUUID, "ctx", m_model, "Keypad", {}, 0, 0, 0, false, m_serial);
        };
        // Proves that the first connection delivers presses, so the later checks are about losing
        // and regaining it.
        press();
        QVERIFY(plugin.peer->waitForEvent("keyDown"));
        // Without its process the entry leaves the table with its connection rather than restart.
        PluginCode entry = manager->getPluginCode(plugin.uuid);
        // The entry is a copy, so it has to be written back to take effect, and this must happen
        // before the peer is dropped below.
        entry.process = nullptr;
        manager->setPluginCode(plugin.uuid, entry);
        plugin.peer.reset();
        // The server learns of the closed connection through the event loop, so this retries until
        // the lookup returns an entry with an empty UUID, meaning the plugin has left the table.
        QTRY_VERIFY(manager->getPluginCode(plugin.uuid).pluginUUID.isEmpty());
        // Pressed while nobody is connected. The count at the end shows that this press isn't kept
        // and delivered after the reconnect.
        press();
        QVERIFY(!server->getPluginActionUUIDIsConnected(plugin.actionUUID));

        QVERIFY(PluginServerFixture::connectPlugin(plugin));
        press();
        QVERIFY(plugin.peer->waitForEvent("keyDown"));
        // Exactly one: the press made after the reconnect, without the one missed in between.
        QCOMPARE(plugin.peer->receivedEvents("keyDown").size(), 1);
    }

    // A key pressed again sends its kept text: every input that shapes the message still shows in what
    // the plugin gets, and key downs and ups, devices and keys in turn never take each other's text.
    void keyEventsFollowEveryInput()
    {
        OVPluginServer *server = PluginServerFixture::server();
        const QString action = m_plugin.actionUUID;
        const QString other = "SN-0002";
        const QJsonObject quiet{{"volume", 7}};
        const QJsonObject loud{{"volume", 9}};
        struct Press
        {
            QString event;
            QString context;
            QString serial;
            QJsonObject settings;
            int column;
            int state;
            bool inMultiAction;
        };
        // Mostly one change at a time. The second press repeats the first, the third switches to
        // keyUp, the fourth changes the settings, the fifth the state and the sixth the device.
        // The seventh returns to the first device, the eighth changes key and context together,
        // and the ninth enters a multi-action. The tenth repeats the third, so the keyUp must come
        // out unchanged after all the keyDowns between them.
        const QList<Press> presses{
            {"keyDown", "ctx", m_serial, quiet, 2, 0, false}, {"keyDown", "ctx", m_serial, quiet, 2, 0, false},
            {"keyUp", "ctx", m_serial, quiet, 2, 0, false},   {"keyDown", "ctx", m_serial, loud, 2, 0, false},
            {"keyDown", "ctx", m_serial, quiet, 2, 1, false}, {"keyDown", "ctx", other, quiet, 2, 1, false},
            {"keyDown", "ctx", m_serial, quiet, 2, 1, false}, {"keyDown", "ctx2", m_serial, quiet, 3, 1, false},
            {"keyDown", "ctx2", m_serial, quiet, 3, 1, true}, {"keyUp", "ctx", m_serial, quiet, 2, 0, false},
        };
        m_plugin.peer->clearReceived();
        QList<QJsonObject> expected;
        for (const Press &press : presses) {
            if (press.event == "keyDown")
                server->keyDown(action, press.context, m_model, "Keypad", press.settings, press.column, 1, press.state,
                                press.inMultiAction, press.serial);
            else
                server->keyUp(action, press.context, m_model, "Keypad", press.settings, press.column, 1, press.state,
                              press.inMultiAction, press.serial);
            // "userDesiredState" is expected to stay 0 throughout, even for the ninth press, which
            // has state 1 in a multi-action. Every press is on row 1.
            const QJsonObject payload{{"controller", "Keypad"},         {"coordinates", at(press.column, 1)},
                                      {"isInMultiAction", press.inMultiAction}, {"settings", press.settings},
                                      {"state", press.state},            {"userDesiredState", 0}};
            // Looked up for each press because the serial varies. The device() helper covers
            // m_serial alone, and this local hides it inside the loop.
            const QString device = Utilities::getDeviceInfo(m_model, press.serial).value("id").toString();
            expected.append({{"action", action},
                             {"event", press.event},
                             {"context", press.context},
                             {"device", device},
                             {"payload", payload}});
        }
        // The table holds two keyUps, the third and the tenth press, and eight keyDowns. These
        // counts must change along with the table, or the comparison could run before everything
        // has arrived.
        QVERIFY(m_plugin.peer->waitForEvent("keyUp", 2));
        QVERIFY(m_plugin.peer->waitForEvent("keyDown", 8));
        QList<QJsonObject> received;
        // Goes through all messages in arrival order and keeps both key events in one list.
        // Fetching each event separately would lose how the downs and ups were interleaved.
        for (const QJsonObject &message : m_plugin.peer->received()) {
            const QString event = message.value("event").toString();
            if (event == "keyDown" || event == "keyUp")
                received.append(message);
        }
        // Compares the lists element by element, so a lost, repeated, swapped or outdated message
        // fails.
        QCOMPARE(received, expected);
    }

private:
    // Set by goldenEvent once the server has signalled the background, and kept for the remaining
    // rows.
    bool m_backgroundPainted = false;
};

ORVANE_TEST_MAIN(TestPluginEvents)
#include "tst_pluginevents.moc"
