#include "httptestserver.h"
#include "originpolicy.h"
#include "ovpluginmanager.h"
#include "ovpluginserver.h"
#include "pluginloglimit.h"
#include "pluginserverfixture.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "urlrecorder.h"
#include "utilities.h"

#include <QDesktopServices>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QStandardPaths>

#include <algorithm>
#include <memory>
#include <vector>

// Commands as plugins send them over the real WebSocket: which signal or effect each of the 60
// names has, that an unregistered connection gets no action, and the refusals.
class TestPluginCommands : public QObject
{
    Q_OBJECT

private:
    TestPlugin m_plugin;
    std::unique_ptr<PluginPeerProcess> m_stranger; // connected, never registered
    UrlRecorder m_urls;
    QStringList m_chooserCalls;

    // One spy on every signal of the server.
    struct SignalSpies
    {
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        QStringList names;
        explicit SignalSpies(OVPluginServer *server)
        {
            const QMetaObject *meta = server->metaObject();
            for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
                const QMetaMethod method = meta->method(i);
                // Signals with default arguments have clones that fire with them.
                if (method.methodType() != QMetaMethod::Signal || (method.attributes() & QMetaMethod::Cloned))
                    continue;
                spies.push_back(std::make_unique<QSignalSpy>(server, QByteArray("2") + method.methodSignature()));
                names.append(QString::fromLatin1(method.name()));
            }
        }
        // "name" for each emission, in no particular order.
        QStringList emitted() const
        {
            QStringList result;
            for (size_t i = 0; i < spies.size(); ++i) {
                for (int n = 0; n < spies[i]->count(); ++n)
                    result.append(names[int(i)]);
            }
            return result;
        }
        QList<QVariant> arguments(const QString &name) const
        {
            const int index = names.indexOf(name);
            return index >= 0 && spies[size_t(index)]->count() > 0 ? spies[size_t(index)]->first() : QList<QVariant>();
        }
    };

    // Sends the command, then a "webConnectDevice" whose "updateLanguage" answer shows that the
    // server has handled both. A "webConnectDevice" command is answered itself as well: both answers
    // are awaited, or the late one would settle the next command before it is handled.
    static bool sendAndSettle(PluginPeerProcess *peer, const QByteArray &command)
    {
        peer->clearReceived();
        peer->sendLine(command);
        peer->send({{"event", "webConnectDevice"}});
        const bool answered = QJsonDocument::fromJson(command).object().value("event").toString() == "webConnectDevice";
        return peer->waitForEvent("updateLanguage", answered ? 2 : 1);
    }

    static QByteArray compact(const QJsonObject &object)
    {
        return QJsonDocument(object).toJson(QJsonDocument::Compact);
    }

    static bool sameValue(const QVariant &actual, const QVariant &expected)
    {
        if (!expected.isValid())
            return true; // not compared (a socket)
        if (expected.metaType() == QMetaType::fromType<QJsonObject>())
            return actual.value<QJsonObject>() == expected.value<QJsonObject>();
        if (expected.metaType() == QMetaType::fromType<QJsonArray>())
            return actual.value<QJsonArray>() == expected.value<QJsonArray>();
        return actual == expected;
    }

private slots:
    void initTestCase()
    {
        OVPluginManager::instance();
        OVPluginServer *server = PluginServerFixture::server();
        server->setSaveFileChooser([this](const QString &caption, const QString &proposed, const QString &filter,
                                          const OVPluginServer::ChosenFile &chosen) {
            m_chooserCalls.append(caption + "|" + proposed + "|" + filter);
            chosen(QString());
        });
        for (const char *scheme : {"http", "https", "file"})
            QDesktopServices::setUrlHandler(scheme, &m_urls, "open");
        QVERIFY(PluginServerFixture::startPlugin(m_plugin, "commands"));
        m_stranger = PluginServerFixture::startUnregistered();
        QVERIFY(m_stranger->waitForOpen());
    }

    void cleanupTestCase()
    {
        for (const char *scheme : {"http", "https", "file"})
            QDesktopServices::unsetUrlHandler(scheme);
        m_stranger.reset();
        OVPluginServer::release();
        OVPluginManager::release();
    }

    void init()
    {
        m_urls.clear();
        m_chooserCalls.clear();
    }

    void commandRow_data()
    {
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<QString>("effect"); // a signal name, "chooser", "open" or empty for nothing seen
        QTest::addColumn<QVariantList>("arguments");
        QTest::addColumn<bool>("acting"); // refused to an unregistered connection

        const auto json = &TestPluginCommands::compact;
        const QJsonObject payload{{"k", "v"}, {"n", 3}};
        const auto envelope = [&](const char *event, const QJsonObject &body = QJsonObject()) {
            return json(QJsonObject{{"event", event}, {"action", "a"}, {"context", "c"}, {"device", "d"},
                                    {"payload", body}});
        };
        for (const char *event : {"keyDown", "keyUp", "willAppear", "willDisappear", "deviceDidConnect",
                                  "deviceDidDisconnect", "applicationDidLaunch", "applicationDidTerminate",
                                  "systemDidWakeUp", "titleParametersDidChange", "didReceiveSettings",
                                  "didReceiveGlobalSettings", "propertyInspectorDidAppear",
                                  "propertyInspectorDidDisappear", "dialDown", "dialUp", "dialRotate", "touchTap"})
            QTest::newRow(event) << envelope(event, payload) << QString() << QVariantList() << false;
        QTest::newRow("setTitle: defaults") << envelope("setTitle", {{"title", "T"}}) << "sigSetTitle"
                                            << QVariantList{"c", "T", 0, -1} << true;
        QTest::newRow("setAcImgTop") << envelope("setAcImgTop", {{"image", "I"}}) << "sigShowAcTop"
                                     << QVariantList{"c", "I"} << true;
        QTest::newRow("setImage") << envelope("setImage", {{"image", "I"}, {"target", 1}, {"state", 2}})
                                  << "sigSetImage" << QVariantList{"c", "I", 1, 2} << true;
        QTest::newRow("showAlert") << envelope("showAlert") << "sigShowAlert" << QVariantList{"c"} << true;
        QTest::newRow("showOk") << envelope("showOk") << "sigShowOk" << QVariantList{"c"} << true;
        QTest::newRow("getSettings") << envelope("getSettings") << "sigGetSettings" << QVariantList{"c"} << true;
        QTest::newRow("exitFullScreen") << envelope("exitFullScreen") << "sigExitAcTop" << QVariantList{"c"} << true;
        QTest::newRow("setSettings") << envelope("setSettings", payload) << "sigSetSettings"
                                     << QVariantList{"c", payload} << true;
        QTest::newRow("getGlobalSettings") << envelope("getGlobalSettings") << "sigGetGlobalSettings"
                                           << QVariantList{"c"} << true;
        QTest::newRow("setGlobalSettings") << envelope("setGlobalSettings", payload) << "sigSetGlobalSettings"
                                           << QVariantList{"c", payload} << true;
        QTest::newRow("setState: default") << envelope("setState") << "sigSetState" << QVariantList{"c", 0} << true;
        QTest::newRow("switchToProfile") << envelope("switchToProfile", {{"profile", "P"}}) << "sigSwitchToProfile"
                                         << QVariantList{"c", "a", "d", "P"} << true;
        QTest::newRow("onSwitchToFolderProfile")
            << envelope("onSwitchToFolderProfile", {{"settings", payload}}) << "sigSwitchFolderProfile"
            << QVariantList{"c", "a", "d", payload} << true;
        QTest::newRow("onSwitchFromFolderProfile") << envelope("onSwitchFromFolderProfile")
                                                   << "sigSwitchFromFolderProfile" << QVariantList{"c", "a", "d"} << true;
        QTest::newRow("openTouchbarSecondaryMenu")
            << envelope("openTouchbarSecondaryMenu", {{"actions", QJsonArray{1, "two"}}}) << "sigTouchbarTofolder"
            << QVariantList{"c", "a", "d", QJsonArray{1, "two"}} << true;
        QTest::newRow("exitTouchbarSecondaryMenu") << envelope("exitTouchbarSecondaryMenu") << "sigTouchbarFormfolder"
                                                   << QVariantList{"c", "a", "d"} << true;
        QTest::newRow("enterGatheringEvent") << envelope("enterGatheringEvent") << "sigTouchbarEnterGatheringEvent"
                                             << QVariantList{"c", "a", "d"} << true;
        const QByteArray toInspector = envelope("sendToPropertyInspector", payload);
        QTest::newRow("sendToPropertyInspector: the whole text") << toInspector << "sigSendToPropertyInspector"
                                                                 << QVariantList{"c", QString(toInspector), "a"} << true;
        const QByteArray toPlugin = envelope("sendToPlugin", payload);
        QTest::newRow("sendToPlugin: the whole text") << toPlugin << "sigSendToPlugin"
                                                      << QVariantList{"c", QString(toPlugin), "a", payload} << true;
        QTest::newRow("sendToDevice") << envelope("sendToDevice", payload) << "sigSendToDevice"
                                      << QVariantList{"c", "a", payload} << true;
        QTest::newRow("webSendToDevice: the device page") << envelope("webSendToDevice", payload) << "sigWebSendToDevice"
                                                        << QVariantList{"c", "a", payload, QVariant()} << false;
        QTest::newRow("webConnectDevice: the device page")
            << envelope("webConnectDevice", {{"deviceUUID", "U"}, {"serialNumber", "S"}}) << "sigWebConnectDevice"
            << QVariantList{QVariant(), "U", "S"} << false;
        QTest::newRow("downUrlFile with the dialog")
            << json({{"event", "downUrlFile"}, {"url", "http://127.0.0.1:9/f.bin"}, {"name", "f.bin"},
                     {"useDialog", true}})
            << "chooser" << QVariantList() << true;
        QTest::newRow("webSaveJson") << json({{"event", "webSaveJson"}, {"jsonString", "{}"}, {"name", "s.json"}})
                                     << "chooser" << QVariantList() << true;
        QTest::newRow("registerWebRequiredCommand: open to pages")
            << json({{"event", "registerWebRequiredCommand"}, {"command", "X"}}) << "sigRegisterWebRequiredCommand"
            << QVariantList{"X", QVariant()} << false;
        QTest::newRow("openUrl") << envelope("openUrl", {{"url", "https://example.org/help"}}) << "open"
                                 << QVariantList{QUrl("https://example.org/help")} << true;
        QTest::newRow("logMessage") << envelope("logMessage", {{"message", "hello"}}) << "sigPrintLog"
                                    << QVariantList{"hello"} << true;
        QTest::newRow("setBackground") << envelope("setBackground", {{"image", "I"}, {"clearIcon", true}})
                                       << "sigSetBackGround" << QVariantList{"d", "I", true} << true;
        QTest::newRow("stopBackground: not interactive") << envelope("stopBackground") << "sigStopBackGround"
                                                         << QVariantList{"d", false, true} << true;
        QTest::newRow("registrationScreenSaverEvent") << envelope("registrationScreenSaverEvent") << QString()
                                                      << QVariantList() << true;
        QTest::newRow("setFeedback") << envelope("setFeedback", payload) << QString() << QVariantList() << false;
        QTest::newRow("setText") << envelope("setText", {{"message", "text"}}) << "sigPrintLog"
                                 << QVariantList{"text"} << true;
        for (const char *event : {"getUserInfo", "getScreenshot", "startAudioCapture", "stopAudioCapture",
                                  "getSystemAudioVolume"})
            QTest::newRow(event) << envelope(event) << QString() << QVariantList() << true;
        QTest::newRow("registerPlugin again on its own connection")
            << json({{"event", "registerPlugin"}, {"uuid", "%PLUGIN%"}}) << "sigRegisterPlugin"
            << QVariantList{"%PLUGIN%"} << true;
        QTest::newRow("registerPropertyInspector with an issued UUID")
            << json({{"event", "registerPropertyInspector"}, {"uuid", "%INSPECTOR%"}}) << "sigRegisterPropertyInspector"
            << QVariantList{"%INSPECTOR%"} << true;
        const QByteArray sensors = envelope("getDetectedSensorsData");
        QTest::newRow("getDetectedSensorsData") << sensors << "sigGetDetectedSensorsData"
                                                << QVariantList{QString(sensors)} << true;
        QTest::newRow("setRGB") << envelope("setRGB", payload) << "sigSetRGB" << QVariantList{"c", "a", payload}
                                << true;
        QTest::newRow("triggerKey") << envelope("triggerKey", payload) << "sigPluginTriggerKey"
                                    << QVariantList{"c", "a", payload} << true;
    }

    void commandRow()
    {
        QFETCH(QByteArray, command);
        QFETCH(QString, effect);
        QFETCH(QVariantList, arguments);
        QFETCH(bool, acting);
        OVPluginServer *server = PluginServerFixture::server();
        const QString inspectorUUID = OVPluginManager::instance()->issuePropertyInspectorUUID();
        command.replace("%PLUGIN%", m_plugin.uuid.toUtf8()).replace("%INSPECTOR%", inspectorUUID.toUtf8());
        for (QVariant &argument : arguments) {
            if (argument == QVariant("%PLUGIN%"))
                argument = m_plugin.uuid;
            if (argument == QVariant("%INSPECTOR%"))
                argument = inspectorUUID;
        }

        // An inspector registers on a connection of its own: the plugin's keeps its one identity.
        PluginPeerProcess *sender = m_plugin.peer.get();
        std::unique_ptr<PluginPeerProcess> inspector;
        if (command.contains("registerPropertyInspector")) {
            inspector = PluginServerFixture::startUnregistered();
            QVERIFY(inspector->waitForOpen());
            sender = inspector.get();
        }
        {
            SignalSpies spies(server);
            QVERIFY(sendAndSettle(sender, command));
            const QStringList emitted = spies.emitted();
            if (effect.startsWith("sig")) {
                QCOMPARE(emitted, QStringList{effect});
                const QList<QVariant> actual = spies.arguments(effect);
                QCOMPARE(actual.size(), arguments.size());
                for (int i = 0; i < arguments.size(); ++i)
                    QVERIFY2(sameValue(actual.at(i), arguments.at(i)), qPrintable(QString::number(i)));
            } else {
                QVERIFY2(emitted.isEmpty(), qPrintable(emitted.join(',')));
            }
            if (effect == "chooser")
                QCOMPARE(m_chooserCalls.size(), 1);
            if (effect == "open")
                QTRY_COMPARE(m_urls.urls(), QList<QUrl>{arguments.value(0).toUrl()});
        }
        if (!acting)
            return;
        m_urls.clear();
        m_chooserCalls.clear();
        SignalSpies spies(server);
        QVERIFY(sendAndSettle(m_stranger.get(), command));
        QVERIFY2(spies.emitted().isEmpty(), qPrintable(spies.emitted().join(',')));
        QVERIFY(m_chooserCalls.isEmpty());
        QTest::qWait(50);
        QVERIFY(m_urls.urls().isEmpty());
    }

    void nonCommandsDoNothing_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("not JSON") << QByteArray("setTitle");
        QTest::newRow("an array") << QByteArray("[{\"event\":\"setTitle\"}]");
        QTest::newRow("no event") << QByteArray("{\"context\":\"c\"}");
        QTest::newRow("event of another case") << QByteArray("{\"event\":\"SETTITLE\"}");
    }

    void nonCommandsDoNothing()
    {
        QFETCH(QByteArray, text);
        SignalSpies spies(PluginServerFixture::server());
        QVERIFY(sendAndSettle(m_plugin.peer.get(), text));
        QVERIFY(spies.emitted().isEmpty());
    }

    void binaryFrameActsAsText()
    {
        QSignalSpy titles(PluginServerFixture::server(), &OVPluginServer::sigSetTitle);
        m_plugin.peer->sendLine("binary " + compact({{"event", "setTitle"}, {"context", "b"}, {"payload", QJsonObject{{"title", "über"}}}}));
        QVERIFY(titles.wait(5000));
        QCOMPARE(titles.first().value(1).toString(), QString("über"));
    }

    void foreignOriginIsRefused_data()
    {
        QTest::addColumn<QString>("origin");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("a web site") << "https://example.com" << false;
        QTest::newRow("a web site over http") << "http://127.0.0.1:8080" << false;
        QTest::newRow("null (a local page)") << "null" << true;
        QTest::newRow("file page") << "file://" << true;
        QTest::newRow("the program's own portal") << OriginPolicy::originOf(Utilities::getPortalBaseUrl()) << true;
    }

    void foreignOriginIsRefused()
    {
        QFETCH(QString, origin);
        QFETCH(bool, accepted);
        if (!accepted)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("handshake refused for origin"));
        auto peer = PluginServerFixture::startUnregistered({"-origin", origin});
        if (accepted) {
            QVERIFY(peer->waitForOpen());
        } else {
            const QJsonObject refused = peer->waitForLine("refused");
            QVERIFY2(!refused.isEmpty(), "the handshake was not refused");
            QVERIFY(peer->lines().size() == 1);
        }
    }

    void registrationNeedsAnIssuedFreeUUID()
    {
        OVPluginServer *server = PluginServerFixture::server();
        QSignalSpy registrations(server, &OVPluginServer::sigRegisterPlugin);
        QSignalSpy inspectors(server, &OVPluginServer::sigRegisterPropertyInspector);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("registerPlugin.*refused"));
        auto madeUp = std::make_unique<PluginPeerProcess>();
        madeUp->start(server->getServerPort(), "MADEUPUUID0000000000000000000000", "registerPlugin",
                      PluginServerFixture::withPageToken({}));
        QVERIFY(madeUp->waitForOpen());
        // A second socket for the running plugin's UUID, and an inspector under a plugin's UUID.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("registerPlugin.*refused"));
        auto thief = std::make_unique<PluginPeerProcess>();
        thief->start(server->getServerPort(), m_plugin.uuid, "registerPlugin", PluginServerFixture::withPageToken({}));
        QVERIFY(thief->waitForOpen());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("registerPropertyInspector.*refused"));
        auto impostor = std::make_unique<PluginPeerProcess>();
        impostor->start(server->getServerPort(), m_plugin.uuid, "registerPropertyInspector",
                        PluginServerFixture::withPageToken({}));
        QVERIFY(impostor->waitForOpen());
        for (PluginPeerProcess *peer : {madeUp.get(), thief.get(), impostor.get()})
            QVERIFY(sendAndSettle(peer, "{}"));
        QCOMPARE(registrations.count(), 0);
        QCOMPARE(inspectors.count(), 0);
        QVERIFY(OVPluginManager::instance()->getPluginCode("MADEUPUUID0000000000000000000000").pluginUUID.isEmpty());

        // The running plugin keeps its events, its entry stays a plugin's.
        server->keyDown(m_plugin.actionUUID, "ctx", "Orvane[TavrikSV3]", "Keypad", {}, 0, 0, 0, false, "S");
        QVERIFY(m_plugin.peer->waitForEvent("keyDown"));
        QVERIFY(sendAndSettle(thief.get(), "{}"));
        QVERIFY(thief->receivedEvents("keyDown").isEmpty());
        QVERIFY(!OVPluginManager::instance()->getPluginCode(m_plugin.uuid).isPropertyInspector);
    }

    void openUrlOpensOnlyWebAddresses()
    {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("only http and https"));
        QVERIFY(sendAndSettle(m_plugin.peer.get(),
                              compact({{"event", "openUrl"}, {"payload", QJsonObject{{"url", "file:///etc/passwd"}}}})));
        QTest::qWait(100);
        QVERIFY(m_urls.urls().isEmpty());
    }

    // What a plugin sends reaches the log line cut, its message quoted, so that a message reading
    // like the program's count of dropped lines cannot pass for one.
    void peerTextsInTheLogAreQuotedAndCut_data()
    {
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<QString>("lineStart");
        const QString countLike = QStringLiteral("9 lines dropped (more than 5 a second)");
        QTest::newRow("a message like the count")
            << compact({{"event", "logMessage"}, {"payload", QJsonObject{{"message", countLike}}}})
            << QString("Plugin message \"%1\" \"%2\"").arg(m_plugin.folderName, countLike);
        QTest::newRow("a long message")
            << compact({{"event", "logMessage"}, {"payload", QJsonObject{{"message", QString(5000, 'm')}}}})
            << QString("Plugin message \"%1\" \"mmm").arg(m_plugin.folderName);
        QTest::newRow("a long refused address")
            << compact({{"event", "openUrl"}, {"payload", QJsonObject{{"url", "javascript:" + QString(5000, 'u')}}}})
            << QString("openUrl refused, only http and https addresses are opened: \"%1\" \"javascript:uuu")
                   .arg(m_plugin.folderName);
    }

    void peerTextsInTheLogAreQuotedAndCut()
    {
        QFETCH(QByteArray, command);
        QFETCH(QString, lineStart);
        static QStringList *lines = nullptr;
        static QtMessageHandler previous = nullptr;
        QStringList seen;
        lines = &seen;
        previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &text) {
            if (qstrcmp(context.category, "orvane.plugin") == 0)
                lines->append(text);
            else
                previous(type, context, text);
        });
        // The lines of the commands before have had their second.
        QTest::qWait(PluginLogLimit::secondMs + 100);
        const bool settled = sendAndSettle(m_plugin.peer.get(), command);
        qInstallMessageHandler(previous);
        QVERIFY(settled);
        const auto line = std::find_if(seen.cbegin(), seen.cend(), [&](const QString &text) { return text.startsWith(lineStart); });
        QVERIFY2(line != seen.cend(), qPrintable(seen.join('\n')));
        QVERIFY2(line->size() < 400, qPrintable(*line));
    }

    void downloadStaysInTheDownloadFolder()
    {
        HttpTestServer http;
        QVERIFY(http.listen());
        http.setHandler([](const HttpTestServer::Request &request) {
            return HttpTestServer::fileResponse(request, "plugin file");
        });
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
        const QJsonObject command{{"event", "downUrlFile"}, {"url", http.url("/x")}, {"name", "../../x"}};
        QVERIFY(sendAndSettle(m_plugin.peer.get(), compact(command)));
        QTRY_COMPARE(readFile(folder + "/x"), QByteArray("plugin file"));
        QVERIFY(!QFileInfo::exists(QDir(folder).absoluteFilePath("../../x")));
        QVERIFY(!QFileInfo::exists(QDir(folder).absoluteFilePath("../x")));

        // Asked again: a second file, the first one kept.
        writeFile(folder + "/x", "the user's file");
        QVERIFY(sendAndSettle(m_plugin.peer.get(), compact(command)));
        QTRY_COMPARE(readFile(folder + "/x (1)"), QByteArray("plugin file"));
        QCOMPARE(readFile(folder + "/x"), QByteArray("the user's file"));

        // No file name, or not a web address: nothing is fetched.
        http.clearRequests();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no file name"));
        QVERIFY(sendAndSettle(m_plugin.peer.get(),
                              compact({{"event", "downUrlFile"}, {"url", http.url("/x")}, {"name", "a/.."}})));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("only http and https"));
        QVERIFY(sendAndSettle(m_plugin.peer.get(),
                              compact({{"event", "downUrlFile"}, {"url", "file:///etc/passwd"}, {"name", "p"}})));
        QVERIFY(http.requests().isEmpty());
        QVERIFY(!QFileInfo::exists(folder + "/p"));
    }

    // Raw device commands only from the connection whose first message carried this run's page
    // token; every other one is refused, logged once per connection.
    void deviceCommandsNeedThePageToken_data()
    {
        QTest::addColumn<QString>("firstToken"); // "" : none
        QTest::addColumn<bool>("lateToken");
        QTest::newRow("no token") << QString() << false;
        QTest::newRow("a wrong token") << QString("0123456789abcdef") << false;
        QTest::newRow("the token after the first message") << QString() << true;
    }

    void deviceCommandsNeedThePageToken()
    {
        QFETCH(QString, firstToken);
        QFETCH(bool, lateToken);
        OVPluginServer *server = PluginServerFixture::server();
        static QStringList warnings;
        warnings.clear();
        static QtMessageHandler previous = nullptr;
        previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &text) {
            warnings.append(text);
            previous(type, context, text);
        });
        auto peer = PluginServerFixture::startUnregistered({"-token", firstToken});
        QVERIFY(peer->waitForOpen());
        if (lateToken)
            peer->send({{"event", "logMessage"}});
        if (lateToken)
            peer->send({{"token", server->devicePageToken()}});
        QSignalSpy connects(server, &OVPluginServer::sigWebConnectDevice);
        QSignalSpy sends(server, &OVPluginServer::sigWebSendToDevice);
        for (int i = 0; i < 3; ++i) {
            peer->send({{"event", "webConnectDevice"}, {"payload", QJsonObject{{"deviceUUID", "U"}, {"serialNumber", "S"}}}});
            peer->send({{"event", "webSendToDevice"}, {"payload", QJsonObject{{"command", "AAEC"}}}});
        }
        // Handled in order: once this refusal is logged, so are the commands before it.
        peer->send({{"event", "registerPlugin"}, {"uuid", "SETTLE"}});
        QTRY_VERIFY(warnings.filter("refused for UUID").size() == 1);
        qInstallMessageHandler(previous);
        QCOMPARE(connects.count(), 0);
        QCOMPARE(sends.count(), 0);
        QVERIFY(peer->receivedEvents("updateLanguage").isEmpty());
        QCOMPARE(warnings.filter("not the program's device page").size(), 1);
    }

    // A download towards a server that never answers holds up none of the plugin's later commands.
    void commandsAreAnsweredWhileADownloadWaits()
    {
        HttpTestServer silent;
        QVERIFY(silent.listen());
        silent.setHandler([](const HttpTestServer::Request &) {
            HttpTestServer::Response response;
            response.silent = true;
            return response;
        });
        const QJsonObject command{{"event", "downUrlFile"}, {"url", silent.url("/never")}, {"name", "never.bin"}};
        m_plugin.peer->send(command);
        QTRY_VERIFY(!silent.requests().isEmpty());
        QVERIFY(sendAndSettle(m_plugin.peer.get(), compact({{"event", "logMessage"}})));
        QVERIFY(!QFileInfo::exists(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation) + "/never.bin"));
    }

    void closedConnections()
    {
        OVPluginManager *manager = OVPluginManager::instance();
        OVPluginServer *server = PluginServerFixture::server();

        // An inspector's entry leaves the table.
        QString inspectorUUID;
        auto inspector = PluginServerFixture::startInspector(&inspectorUUID);
        QVERIFY(inspector);
        inspector->sendLine("close");
        QTRY_VERIFY(manager->getPluginCode(inspectorUUID).pluginUUID.isEmpty());

        // A started plugin is to be restarted; its background is given back.
        TestPlugin plugin;
        QVERIFY(PluginServerFixture::startPlugin(plugin, "closing"));
        QSignalSpy painted(server, &OVPluginServer::sigSetBackGround);
        plugin.peer->send({{"event", "setBackground"}, {"device", "dev-a"}, {"payload", QJsonObject{{"image", "x"}}}});
        plugin.peer->send({{"event", "setBackground"}, {"device", "dev-b"}, {"payload", QJsonObject{{"image", "x"}}}});
        QTRY_COMPARE(painted.count(), 2);
        QSignalSpy restarts(manager, &OVPluginManager::sigPluginNeedsRestart);
        QSignalSpy stopped(server, &OVPluginServer::sigStopBackGround);
        plugin.peer->sendLine("close");
        QTRY_COMPARE(restarts.count(), 1);
        QCOMPARE(restarts.first().first().toString(), plugin.uuid);
        QCOMPARE(stopped.count(), 2);
        QVERIFY(!server->getPluginActionUUIDIsConnected(plugin.actionUUID));
    }
};

ORVANE_TEST_MAIN(TestPluginCommands)
#include "tst_plugincommands.moc"
