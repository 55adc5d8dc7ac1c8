/*
 * Drives two registered plugins against one server and checks both sides: the signals the server
 * emits and the messages the plugins get back. initTestCase() starts the two peers once and the
 * tests share them, so what a plugin did in one test can still hold it back in the next. Tests
 * therefore use device ids of their own, and some end with a pause. sendAll() is the synchronising
 * step: once it returns true, counts taken from a signal spy cover the commands sent.
 */
#include "ovpluginmanager.h"
#include "ovpluginserver.h"
#include "pluginserverfixture.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QSignalSpy>

// Two plugins painting device backgrounds, screen-saver registrations, and what a plugin learns
// when it registers.
class TestPluginBackground : public QObject
{
    Q_OBJECT

private:
    TestPlugin m_first;
    TestPlugin m_second;
    int m_deviceCount = 0;

    // The counter grows first, so ids run "device-1", "device-2" and on, and a new id has no owner
    // yet.
    QString newDevice() { return QString("device-%1").arg(++m_deviceCount); }
    static QJsonObject setBackground(const QString &device, const QString &image)
    {
        return {{"event", "setBackground"}, {"device", device}, {"payload", QJsonObject{{"image", image}}}};
    }
    // Sends the commands, then waits until a "webConnectDevice" has been answered: all were handled.
    static bool sendAll(PluginPeerProcess *peer, const QList<QJsonObject> &commands)
    {
        // Without this, an "updateLanguage" from an earlier call would end the wait at once. It
        // also drops earlier events, so later checks see just what came since this call.
        peer->clearReceived();
        for (const QJsonObject &command : commands)
            peer->send(command);
        peer->send({{"event", "webConnectDevice"}});
        return peer->waitForEvent("updateLanguage");
    }

private slots:
    void initTestCase()
    {
        OVPluginManager::instance();
        QVERIFY(PluginServerFixture::startPlugin(m_first, "first"));
        QVERIFY(PluginServerFixture::startPlugin(m_second, "second"));
    }

    void cleanupTestCase()
    {
        // The peers outlive both singletons, as members of the test object; their QPointers go
        // null if the host deletes the processes.
        OVPluginServer::release();
        OVPluginManager::release();
    }

    void takeoverWithAnImage()
    {
        OVPluginServer *server = PluginServerFixture::server();
        const QString device = newDevice();
        QSignalSpy painted(server, &OVPluginServer::sigSetBackGround);
        QVERIFY(sendAll(m_first.peer.get(), {setBackground(device, "A")}));
        QCOMPARE(painted.count(), 1);

        // Clears just the second peer's messages; a "stopBackground" for the first one stays to be
        // found below.
        QVERIFY(sendAll(m_second.peer.get(), {setBackground(device, "B")}));
        QCOMPARE(painted.count(), 1); // the takeover itself shows nothing
        QVERIFY(m_first.peer->waitForEvent("stopBackground"));
        QCOMPARE(m_first.peer->receivedEvents("stopBackground").constLast(),
                 (QJsonObject{{"event", "stopBackground"}, {"device", device}}));
        // Within the settling time the former owner is ignored, on any device.
        QVERIFY(sendAll(m_first.peer.get(), {setBackground(newDevice(), "A")}));
        QCOMPARE(painted.count(), 1);
        // Longer than the settling time, after which the new owner's image is shown and the count
        // goes from 1 to 2.
        QTest::qWait(600);
        QVERIFY(sendAll(m_second.peer.get(), {setBackground(device, "B")}));
        QCOMPARE(painted.count(), 2);
        QCOMPARE(painted.last().value(1).toString(), QString("B"));
    }

    void takeoverWithoutAnImageTellsNobody()
    {
        const QString device = newDevice();
        QVERIFY(sendAll(m_first.peer.get(), {setBackground(device, "A")}));
        QVERIFY(sendAll(m_second.peer.get(), {setBackground(device, "")}));
        QVERIFY(sendAll(m_first.peer.get(), {}));
        QVERIFY(m_first.peer->receivedEvents("stopBackground").isEmpty());
        // Lets a settling time end before the next test, where the first plugin must own a
        // background again.
        QTest::qWait(600);
    }

    void stopBackgroundRules()
    {
        OVPluginServer *server = PluginServerFixture::server();
        const QString device = newDevice();
        QSignalSpy stopped(server, &OVPluginServer::sigStopBackGround);
        QVERIFY(sendAll(m_first.peer.get(), {setBackground(device, "A")}));
        // Not the owner: nothing.
        QVERIFY(sendAll(m_second.peer.get(), {{{"event", "stopBackground"}, {"device", device}}}));
        QCOMPARE(stopped.count(), 0);
        QVERIFY(sendAll(m_first.peer.get(), {{{"event", "stopBackground"}, {"device", device},
                                              {"payload", QJsonObject{{"clearIcon", true}}}}}));
        QCOMPARE(stopped.count(), 1);
        QCOMPARE(stopped.first(), (QList<QVariant>{device, true, true}));
        QTest::qWait(250);
    }

    void hostStopHoldsThePluginUntilItStops()
    {
        OVPluginServer *server = PluginServerFixture::server();
        QSignalSpy painted(server, &OVPluginServer::sigSetBackGround);
        const QString model = "Orvane[TavrikSV3]";
        // The host call below takes the model and "HOLD" while plugin messages carry the id, so
        // the id is derived from the same pair.
        const QString device = Utilities::getDeviceInfo(model, "HOLD").value("id").toString();
        QVERIFY(sendAll(m_first.peer.get(), {setBackground(device, "A")}));
        QCOMPARE(painted.count(), 1);
        server->stopBackGround(model, "HOLD", "sceneChange");
        QVERIFY(m_first.peer->waitForEvent("stopBackground"));
        QCOMPARE(m_first.peer->receivedEvents("stopBackground").constLast().value("source").toString(),
                 QString("sceneChange"));
        // Another device makes no difference: the hold applies to the plugin, so the count stays
        // 1.
        QVERIFY(sendAll(m_first.peer.get(), {setBackground(newDevice(), "A")}));
        QCOMPARE(painted.count(), 1);
        // The plugin's own "stopBackground" lifts the hold; after the pause its next image brings
        // the count to 2.
        QVERIFY(sendAll(m_first.peer.get(), {{{"event", "stopBackground"}, {"device", device}}}));
        QTest::qWait(250);
        QVERIFY(sendAll(m_first.peer.get(), {setBackground(device, "A")}));
        QCOMPARE(painted.count(), 2);
    }

    void screenSaverRegistrations()
    {
        OVPluginServer *server = PluginServerFixture::server();
        const QString model = "Orvane[TavrikSV3]";
        const QString device = Utilities::getDeviceInfo(model, "SAVER").value("id").toString();
        QVERIFY(sendAll(m_first.peer.get(), {{{"event", "registrationScreenSaverEvent"}, {"device", device},
                                              {"action", "a1"}, {"context", "c1"}}}));
        // The later registration displaces the earlier one for this device, and the first plugin
        // gets back its own action "a1" and context "c1".
        QVERIFY(sendAll(m_second.peer.get(), {{{"event", "registrationScreenSaverEvent"}, {"device", device},
                                               {"action", "a2"}, {"context", "c2"}}}));
        QVERIFY(m_first.peer->waitForEvent("unRegistrationScreenSaverEvent"));
        QCOMPARE(m_first.peer->receivedEvents("unRegistrationScreenSaverEvent").constLast(),
                 (QJsonObject{{"event", "unRegistrationScreenSaverEvent"}, {"device", device}, {"context", "c1"},
                              {"action", "a1"}}));
        server->stopBackGroundScreenSaver(model, "SAVER", "sceneChange");
        QVERIFY(m_second.peer->waitForEvent("stopBackground"));
        QCOMPARE(m_second.peer->receivedEvents("stopBackground").constLast(),
                 (QJsonObject{{"event", "stopBackground"}, {"device", device}, {"source", "sceneChange"}}));
    }

    // After a wake: "systemDidWakeUp", then one "applicationDidLaunch" per running monitored
    // application (the plugin's own runtime, node, runs), then the registration signal.
    void registrationAfterWake()
    {
        OVPluginServer *server = PluginServerFixture::server();
        // Created before the plugin starts, since a spy misses signals emitted earlier.
        QSignalSpy registered(server, &OVPluginServer::sigRegisterPlugin);
        TestPlugin plugin;
        // Three entries yield one launch message: "node" is running, while the name that is not
        // running and the empty one add nothing. With the wake-up that makes two messages.
        const QJsonObject monitored{{"ApplicationsToMonitor",
                                     QJsonObject{{"mac", QJsonArray{"node", "com.example.notrunning", ""}}}}};
        QVERIFY(PluginServerFixture::startPlugin(plugin, "woken", {}, monitored, true));
        // Waits for the last message expected, so the wake-up sent before it is in the list too.
        QVERIFY(plugin.peer->waitForEvent("applicationDidLaunch"));
        const QList<QJsonObject> received = plugin.peer->received();
        QCOMPARE(received.size(), 2);
        QCOMPARE(received.at(0), (QJsonObject{{"event", "systemDidWakeUp"}}));
        QCOMPARE(received.at(1), (QJsonObject{{"event", "applicationDidLaunch"},
                                              {"payload", QJsonObject{{"application", "node"}}}}));
        // The signal follows the messages, so it may not have been emitted yet.
        QTRY_COMPARE(registered.count(), 1);
        QVERIFY(!OVPluginManager::instance()->getPluginCode(plugin.uuid).pendingWakeUp);
    }
};

ORVANE_TEST_MAIN(TestPluginBackground)
#include "tst_pluginbackground.moc"
