/*
 * Tests how a test device is admitted and then drives keys, from its greeting on the socket to the
 * events its plugin receives. Each Rig joins a canvas and a TCP server by the program's own wiring
 * and serves the allow-list from a local HTTP server. A listed device whose model is known gets
 * passHello and a view; a refused one is closed. Later tests place an action on a key of that
 * view, send reports as the device and read what the plugin heard. The plugin and the stored
 * settings outlive each Rig, so init() resets what the tests depend on.
 */
#include "configfile.h"
#include "editionregistration.h"
#include "httptestserver.h"
#include "ovactioncanvaslabel.h"
#include "ovactioncanvaswidget.h"
#include "ovcoreconfiguration.h"
#include "ovdevicedisplaywidget.h"
#include "ovtcpserver.h"
#include "pluginserverfixture.h"
#include "testdeviceallowlist.h"
#include "testdevicepeer.h"
#include "testdevicewiring.h"
#include "testenvironment.h"
#include "testkeyaction.h"
#include "utilities.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSignalSpy>

#include <vector>

namespace {
const QString tavrikModel = "Orvane[TavrikSV3]";
// U-1 is listed but its model gets no view. N-1 carries its VID as a number, which must not match
// the text "6603".
const QByteArray allowList = R"({"DeviceList":[
    {"VID":"0x6603","PID":"0x1014","DeviceID":"T-1"},
    {"VID":"0x6603","PID":"0x1014","DeviceID":"T-2"},
    {"VID":"0x1234","PID":"0x5678","DeviceID":"U-1"},
    {"VID":6603,"PID":"0x1014","DeviceID":"N-1"}]})";

// The canvas with the program's own server wiring, the allow-list served locally.
struct Rig
{
    // Declared first and so destroyed last: the canvas outlives the server that is wired to it.
    OVActionCanvasWidget canvas;
    OVTcpServer server;
    HttpTestServer http;
    // The handler reads this at each request, so a test may change it after the Rig is built.
    QByteArray document = allowList;
    int requests = 0;
    int silentRequests = 0; // the first ones get no answer at all

    Rig()
    {
        connectTestDeviceServer(&server, &canvas, &canvas);
        server.listen(0);
        http.listen();
        http.setHandler([this](const HttpTestServer::Request &request) {
            HttpTestServer::Response response;
            // Counts each request, answered or not. With silentRequests at 1 the first request (0
            // < 1) gets no answer and the second (1 < 1 fails) gets the list.
            if (requests++ < silentRequests) {
                response.silent = true;
                return response;
            }
            // Just this path holds the list; a request for another gives 404, which the "list not
            // found" row relies on.
            if (request.path != "/Custom/Test/TestDevice.json")
                response.status = 404;
            else
                response.body = document;
            return response;
        });
        // Written once the HTTP server listens, as its port is part of the address. Each Rig
        // writes it anew, which also undoes what an earlier test changed or removed.
        ConfigFile::setValue("TestDevice/AllowListAddress", http.url("/"));
    }

    // Returns once the greeting is sent, not once it is answered; the caller waits for passHello
    // or the close. The peer must be kept, since destroying it ends the connection.
    std::unique_ptr<TestDevicePeer> greet(const QString &vid, const QString &pid, const QString &id)
    {
        auto peer = std::make_unique<TestDevicePeer>(server.serverPort());
        peer->hello(vid, pid, id);
        return peer;
    }

    // Null entries of the canvas's list are skipped, so the size is the number of live views.
    QList<OVDeviceDisplayWidget *> views() const
    {
        QList<OVDeviceDisplayWidget *> live;
        for (const auto &view : canvas.getDeviceWidgetList())
            if (view)
                live.append(view);
        return live;
    }

    // Looks in the first view, so one must exist: call it after passHello has arrived. Null when
    // no key has that location.
    OVActionCanvasLabel *key(int location) const
    {
        for (OVActionCanvasLabel *key : views().first()->getActionCanvasLabelList())
            if (key->getLocation() == location)
                return key;
        return nullptr;
    }
};
}

class TestTestDeviceAdmission : public QObject
{
    Q_OBJECT

private:
    // One plugin serves the whole class, so what it received in one test is still there in the
    // next unless cleared.
    TestPlugin m_plugin;

private slots:
    void initTestCase()
    {
        OVCoreConfiguration::setBuildEdition("VEMLOST");
        registerEditionWithCatalogue();
        QVERIFY(PluginServerFixture::startPlugin(m_plugin, "tcpdevice"));
        // An installed plugin has its folder; without it its keys do not act.
        QVERIFY(QDir().mkpath(Utilities::getOrvanePluginsPath() + "/" + m_plugin.folderName));
    }

    // Runs before every test and every data row. The remembered device is set to a name that is
    // neither the id nor the model used here, so a value saved by an earlier row has no effect.
    void init()
    {
        m_plugin.peer->clearReceived();
        Utilities::saveCurrentDevice("UnknownDevice");
    }

    // The other tests rest on this: in this edition the numbers 0x6603 and 0x1014 resolve to the
    // model whose view they expect.
    void theTestEditionKnowsItsTestModel()
    {
        QCOMPARE(OVCoreConfiguration::getSoftwareUUID(), QString("VEMLOST"));
        QCOMPARE(OVCoreConfiguration::getDeviceByVidPid(0x6603, 0x1014), tavrikModel);
    }

    // Matching is by exact text: "0X6603" and "6603" both miss the entry "0x6603". A document that
    // is not an object with a DeviceList array admits nobody.
    void listParsing_data()
    {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<QString>("vid");
        QTest::addColumn<bool>("admitted");
        QTest::newRow("listed") << allowList << "0x6603" << true;
        QTest::newRow("other letter case") << allowList << "0X6603" << false;
        QTest::newRow("without prefix") << allowList << "6603" << false;
        QTest::newRow("a number in the list is no text") << QByteArray(R"({"DeviceList":[{"VID":6603,"PID":"0x1014","DeviceID":"T-1"}]})") << "6603" << false;
        QTest::newRow("no DeviceList") << QByteArray(R"({"Devices":[{"VID":"0x6603","PID":"0x1014","DeviceID":"T-1"}]})") << "0x6603" << false;
        QTest::newRow("not an object") << QByteArray(R"([{"VID":"0x6603","PID":"0x1014","DeviceID":"T-1"}])") << "0x6603" << false;
        QTest::newRow("not JSON") << QByteArray("<html>") << "0x6603" << false;
        QTest::newRow("empty") << QByteArray() << "0x6603" << false;
    }

    void listParsing()
    {
        QFETCH(QByteArray, document);
        QFETCH(QString, vid);
        QFETCH(bool, admitted);
        // PID and device id are fixed to a listed pair, so the document and the VID decide the
        // result.
        QCOMPARE(TestDeviceAllowList::admits(document, vid, "0x1014", "T-1"), admitted);
    }

    // The new view is expected to be hidden when the remembered device is the model's name, and
    // not hidden when it is the device id.
    void aListedClientIsAttachedToANewView_data()
    {
        QTest::addColumn<QString>("currentDevice");
        QTest::addColumn<bool>("hidden");
        QTest::newRow("remembered device is the id") << "T-1" << false;
        QTest::newRow("remembered device is the model") << tavrikModel << true;
    }

    void aListedClientIsAttachedToANewView()
    {
        QFETCH(QString, currentDevice);
        QFETCH(bool, hidden);
        Utilities::saveCurrentDevice(currentDevice);
        Rig rig;
        auto peer = rig.greet("0x6603", "0x1014", "T-1");
        // Waiting for this line runs the program's event loop. By the time it arrives the view has
        // been made and its client set, so the checks below need no waiting.
        QCOMPARE(peer->readLine(), QByteArray(R"({"event":"passHello"})"));
        QCOMPARE(rig.views().size(), 1);
        OVDeviceDisplayWidget *view = rig.views().first();
        QCOMPARE(view->getCurrentDeviceUUID(), tavrikModel);
        QVERIFY(view->getCurrentTcpClient());
        QCOMPARE(view->isHidden(), hidden);
        QCOMPARE(rig.http.requests().size(), 1);

        // A greeting soon after reuses the list; a known model reuses its view.
        auto again = rig.greet("0x6603", "0x1014", "T-2");
        QCOMPARE(again->readLine(), QByteArray(R"({"event":"passHello"})"));
        QCOMPARE(rig.http.requests().size(), 1);
        QCOMPARE(rig.views().size(), 1);

        peer->socket().disconnectFromHost();
        again->socket().disconnectFromHost();
        // Awaited, because the server learns of the disconnections through the event loop. The
        // view itself stays, now without a client.
        QTRY_VERIFY(!view->getCurrentTcpClient());
        QCOMPARE(rig.views().size(), 1);
    }

    void refusedClientsAreClosed_data()
    {
        QTest::addColumn<QString>("vid");
        QTest::addColumn<QString>("pid");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("address"); // "" keeps the local list, "none" removes the setting
        QTest::newRow("not listed") << "0x6603" << "0x1014" << "T-9" << "";
        QTest::newRow("VID in another letter case") << "0X6603" << "0x1014" << "T-1" << "";
        QTest::newRow("listed with a number") << "6603" << "0x1014" << "N-1" << "";
        // The one row whose device the list admits: it is refused because its model has no view.
        QTest::newRow("model without a view") << "0x1234" << "0x5678" << "U-1" << "";
        QTest::newRow("list unreachable") << "0x6603" << "0x1014" << "T-1" << "http://127.0.0.1:1";
        // refusedClientsAreClosed() puts the local server's port in place of %1.
        QTest::newRow("list not found") << "0x6603" << "0x1014" << "T-1" << "http://127.0.0.1:%1/elsewhere";
        QTest::newRow("no list configured") << "0x6603" << "0x1014" << "T-1" << "none";
        QTest::newRow("not a web address") << "0x6603" << "0x1014" << "T-1" << "file:///etc";
    }

    void refusedClientsAreClosed()
    {
        QFETCH(QString, vid);
        QFETCH(QString, pid);
        QFETCH(QString, id);
        QFETCH(QString, address);
        // Built before the address is changed, because its constructor writes the same setting.
        Rig rig;
        if (address == "none")
            ConfigFile::remove("TestDevice/AllowListAddress");
        else if (!address.isEmpty())
            ConfigFile::setValue("TestDevice/AllowListAddress",
                                 address.contains("%1") ? address.arg(rig.http.port()) : address);
        auto peer = rig.greet(vid, pid, id);
        QVERIFY(peer->waitForClose());
        // waitForClose() kept what it read, so a passHello sent before the close would show up
        // here.
        QVERIFY(peer->linesWithin(0).isEmpty());
        QVERIFY(rig.views().isEmpty());
    }

    // A list that never answers is a refusal, at the time limit, for every greeting that waited for
    // it; the next greeting asks again.
    void aSilentListIsARefusalForThoseWaiting()
    {
        Rig rig;
        rig.silentRequests = 1;
        QElapsedTimer clock;
        clock.start();
        auto stalled = rig.greet("0x6603", "0x1014", "T-1");
        // The second greeting is sent once the request is open, so that it joins a fetch under way
        // and does not start one.
        QTRY_COMPARE(rig.http.requests().size(), 1);
        auto waiting = rig.greet("0x6603", "0x1014", "T-2");
        // The 5000 ms on top leave room for a slow machine.
        QVERIFY(stalled->waitForClose(TestDeviceAllowList::fetchTimeLimitMs + 5000));
        // Shows that the refusal came from the time limit and not from an early failure. The 500
        // ms allow for timer inaccuracy.
        QVERIFY(clock.elapsed() >= TestDeviceAllowList::fetchTimeLimitMs - 500);
        // Greeted later, yet closed along with the first: it waited for the same fetch and has no
        // time limit of its own.
        QVERIFY(waiting->waitForClose(2000));
        QCOMPARE(rig.http.requests().size(), 1);
        QVERIFY(rig.views().isEmpty());

        // The failure was not kept as a result: this greeting causes request 2, which the handler
        // answers.
        auto next = rig.greet("0x6603", "0x1014", "T-2");
        QCOMPARE(next->readLine(), QByteArray(R"({"event":"passHello"})"));
        QCOMPARE(rig.http.requests().size(), 2);
    }

    // Greetings in a burst, on one connection or many, share one fetch of the list at a time.
    void greetingsShareOneFetch()
    {
        Rig rig;
        // One connection sends 200 greetings in a single write while ten others greet once each:
        // 210 greetings for one request.
        auto flood = std::make_unique<TestDevicePeer>(rig.server.serverPort());
        QByteArray burst;
        for (int i = 0; i < 200; ++i)
            burst += R"({"event":"hello","vid":"0x6603","pid":"0x1014","deviceId":"T-1"})" "\n";
        flood->socket().write(burst);
        std::vector<std::unique_ptr<TestDevicePeer>> others;
        for (int i = 0; i < 10; ++i)
            others.push_back(rig.greet("0x6603", "0x1014", "T-2"));
        for (const auto &peer : others)
            QCOMPARE(peer->waitForEvent("passHello").value("event").toString(), QString("passHello"));
        // Leaves time for a further fetch to show up before the requests are counted.
        QTest::qWait(300);
        QCOMPARE(rig.http.requests().size(), 1);
    }

    void aSecondClientOfTheModelTakesTheViewOver()
    {
        Rig rig;
        auto first = rig.greet("0x6603", "0x1014", "T-1");
        QCOMPARE(first->readLine(), QByteArray(R"({"event":"passHello"})"));
        OVActionCanvasLabel *key = rig.key(1);
        QVERIFY(key);
        // Placed before the spy is made, so log lines from placing the action are not counted.
        placeAction(key, m_plugin.actionUUID, "tcp-action");
        QSignalSpy keyLog(key, &OVActionCanvasLabel::sigPrintLog);
        auto second = rig.greet("0x6603", "0x1014", "T-2");
        QCOMPARE(second->readLine(), QByteArray(R"({"event":"passHello"})"));
        QCOMPARE(rig.views().size(), 1);
        // Cleared after the takeover, so that just the reports sent below are counted.
        m_plugin.peer->clearReceived();

        // The old client's press is sent first. Two connections have no fixed order between them,
        // so the test waits a little longer after the first log line to catch a late press.
        first->send({{"event", "keyDown"}, {"key", 1}});
        second->send({{"event", "keyUp"}, {"key", 1}});
        QTRY_COMPARE(keyLog.count(), 1);
        QTest::qWait(100);
        QCOMPARE(keyLog.count(), 1);
        // The one log line must come from the release, which the second client sent.
        QVERIFY(keyLog.first().first().toString().startsWith("OVActionCanvasLabel::performActionKeyUp()"));
        // The replaced client is ignored but not disconnected.
        QCOMPARE(first->socket().state(), QAbstractSocket::ConnectedState);
        // A second release as a marker: the plugin heard the new client's release and nothing of the first.
        second->send({{"event", "keyUp"}, {"key", 1}});
        // The 2 asks for both releases. A press from the first client would appear in the list
        // below as a keyDown.
        QVERIFY(m_plugin.peer->waitForEvent("keyUp", 2));
        QCOMPARE(m_plugin.peer->inputEvents(m_plugin.actionUUID), (QStringList{"keyUp", "keyUp"}));
    }

    void aPressRedrawsTheKeyOnTheTestDevice()
    {
        Rig rig;
        auto peer = rig.greet("0x6603", "0x1014", "T-1");
        QCOMPARE(peer->readLine(), QByteArray(R"({"event":"passHello"})"));
        OVActionCanvasLabel *key = rig.key(2);
        QVERIFY(key);
        placeAction(key, m_plugin.actionUUID, "tcp-action");
        // Reads away the lines caused by placing the action, so the setImage awaited below comes
        // from the press.
        peer->linesWithin(100);
        peer->send({{"event", "keyDown"}, {"key", 2}});
        const QJsonObject image = peer->waitForEvent("setImage");
        QCOMPARE(image.value("context").toString(), QString("tcp-action"));
        QCOMPARE(image.value("payload").toObject().value("actionLocation").toInt(), 2);
    }

    // Each row gives the report a device sends, the plugin events it must cause without the final
    // marker, and the ticks of a turn. Ticks are 0 where no turn is expected.
    void keyAndDialEventsReachThePluginOfTheKey_data()
    {
        QTest::addColumn<QJsonObject>("report");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<int>("ticks");
        QTest::newRow("key down") << QJsonObject{{"event", "keyDown"}, {"key", 2}} << QStringList{"keyDown"} << 0;
        QTest::newRow("key up") << QJsonObject{{"event", "keyUp"}, {"key", 2}} << QStringList{"keyUp"} << 0;
        // A click is one report from the device but a press and a release for the plugin.
        QTest::newRow("click") << QJsonObject{{"event", "keyClick"}, {"key", 2}} << QStringList{"keyDown", "keyUp"}
                               << 0;
        // A dial press has no release report, so this one report gives both plugin events.
        QTest::newRow("dial press, any value")
            << QJsonObject{{"event", "dialPress"}, {"key", 2}, {"value", 1}} << QStringList{"dialDown", "dialUp"} << 0;
        QTest::newRow("turn one way") << QJsonObject{{"event", "dialRotate"}, {"key", 2}, {"direction", 1}, {"flag", false}}
                                      << QStringList{"dialRotate"} << 1;
        QTest::newRow("turn the other way")
            << QJsonObject{{"event", "dialRotate"}, {"key", 2}, {"direction", -1}, {"flag", true}}
            << QStringList{"dialRotate"} << -1;
        // A turn without direction sends nothing, not a dialRotate with 0 ticks.
        QTest::newRow("direction 0") << QJsonObject{{"event", "dialRotate"}, {"key", 2}, {"direction", 0}, {"flag", false}}
                                     << QStringList{} << 0;
        // A location without a key is ignored and the connection goes on working, as the marker on
        // key 2 still arrives.
        QTest::newRow("no key there") << QJsonObject{{"event", "keyDown"}, {"key", 999}} << QStringList{} << 0;
    }

    void keyAndDialEventsReachThePluginOfTheKey()
    {
        QFETCH(QJsonObject, report);
        QFETCH(QStringList, events);
        QFETCH(int, ticks);
        Rig rig;
        auto peer = rig.greet("0x6603", "0x1014", "T-1");
        QCOMPARE(peer->readLine(), QByteArray(R"({"event":"passHello"})"));
        OVActionCanvasLabel *key = rig.key(2);
        QVERIFY(key);
        placeAction(key, m_plugin.actionUUID, "tcp-action");
        // Dial events act only on a key of the knob kind.
        if (report.value("event").toString().startsWith("dial"))
            key->setController("Knob");
        m_plugin.peer->clearReceived();
        peer->send(report);
        // A marker after the report, once a turn window (65 ms) and a press's dialUp (50 ms) are
        // over: once it arrived, everything before it did too.
        QTest::qWait(150);
        peer->send({{"event", "keyUp"}, {"key", 2}});
        // Counts the report's own releases too: a click causes one keyUp, so the marker is the
        // second and the wait is for 2.
        QVERIFY(m_plugin.peer->waitForEvent("keyUp", events.count("keyUp") + 1));
        QStringList expected = events + QStringList{"keyUp"};
        // inputEvents() lists a turn with its ticks, so "dialRotate" becomes "dialRotate -1" in
        // the row with direction -1. Rows without a turn stay as they are.
        expected.replaceInStrings(QRegularExpression("^dialRotate$"), QString("dialRotate %1").arg(ticks));
        QCOMPARE(m_plugin.peer->inputEvents(m_plugin.actionUUID), expected);
    }

    // On a knob: turn lines within 65 ms reach the plugin as one dialRotate of their sum, turns
    // both ways cancel, and a press whose release is not reported gives dialUp 50 ms after dialDown.
    void dialLinesOfAKnobRunOncePerTurnWindow()
    {
        Rig rig;
        auto peer = rig.greet("0x6603", "0x1014", "T-1");
        // The key is looked up after a good greeting alone, since without one there is no view to
        // search. Either failure leaves null and stops the test below.
        OVActionCanvasLabel *key = peer->readLine().contains("passHello") ? rig.key(1) : nullptr;
        QVERIFY(key);
        key->setController("Knob");
        placeAction(key, m_plugin.actionUUID, "tcp-knob");
        const QJsonObject clockwise{{"event", "dialRotate"}, {"key", 1}, {"direction", 1}, {"flag", false}};
        const QJsonObject anticlockwise{{"event", "dialRotate"}, {"key", 1}, {"direction", -1}, {"flag", false}};

        m_plugin.peer->clearReceived();
        // Three turns of 1 sent back to back fall in one window and must arrive as a single event
        // with 3 ticks.
        for (int i = 0; i < 3; ++i)
            peer->send(clockwise);
        QVERIFY(m_plugin.peer->waitForEvent("dialRotate"));
        // Waits past a further window, so that a second dialRotate would be counted.
        QTest::qWait(150);
        QCOMPARE(m_plugin.peer->receivedEvents("dialRotate").size(), 1);
        QCOMPARE(m_plugin.peer->receivedEvents("dialRotate").constFirst().value("payload").toObject().value("ticks").toInt(),
                 3);

        m_plugin.peer->clearReceived();
        peer->send(clockwise);
        peer->send(anticlockwise);
        // The sum is 1 - 1 = 0, so there is no event to wait for; the time is well past the
        // window.
        QTest::qWait(200);
        QCOMPARE(m_plugin.peer->receivedEvents("dialRotate").size(), 0);

        m_plugin.peer->clearReceived();
        peer->send({{"event", "dialPress"}, {"key", 1}, {"value", 1}});
        QVERIFY(m_plugin.peer->waitForEvent("dialUp"));
        // -1 stands for an event not found. A missing dialDown fails the check on down, and a
        // missing dialUp makes the difference negative.
        qint64 down = -1;
        qint64 up = -1;
        // Each line wraps the message under "recv" and its time under "at". Comparing these times
        // measures the gap at the plugin, free of delays in this thread's reading.
        for (const QJsonObject &line : m_plugin.peer->lines()) {
            const QString event = line.value("recv").toObject().value("event").toString();
            if (event == "dialDown")
                down = qint64(line.value("at").toDouble());
            else if (event == "dialUp")
                up = qint64(line.value("at").toDouble());
        }
        QVERIFY(down >= 0);
        // The gap aimed at is 50 ms: 45 allows for a timer that fires slightly early, 150 for a
        // busy machine. The message prints the measured gap.
        QVERIFY2(up - down >= 45 && up - down <= 150, qPrintable(QString::number(up - down)));
    }
};

ORVANE_TEST_MAIN(TestTestDeviceAdmission)
#include "tst_testdeviceadmission.moc"
