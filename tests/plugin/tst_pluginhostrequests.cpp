/*
 * Plays a plugin, an unregistered connection and a device web page against the in-process plugin
 * server, and checks what each gets back over its socket. One registered plugin peer is shared by
 * the tests; its received messages pile up until clearReceived(), so a test clears them before it
 * counts answers. Two local HTTP servers act as the primary and the fallback token service, and
 * their addresses go into the configuration before any test runs. The tests depend on their order:
 * the one where both endpoints fail relies on the sign-in and the failing primary handler left by
 * the one before it.
 */
#include "httptestserver.h"
#include "ovpluginmanager.h"
#include "ovpluginserver.h"
#include "pluginserverfixture.h"
#include "qtaeshandler.h"
#include "testenvironment.h"
#include "userloginstate.h"
#include "utilities.h"

#include "configfile.h"

#include <QCryptographicHash>
#include <QImage>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QUrlQuery>

// Answers to plugins' host requests over the real WebSocket: screenshots of the X screen, the
// signed-in user's information from a local token-login service, and a device web page's messages.
class TestPluginHostRequests : public QObject
{
    Q_OBJECT

private:
    TestPlugin m_plugin;
    HttpTestServer m_primary;
    HttpTestServer m_fallback;

    // Puts the application into the signed-in state: the token is stored encrypted, and the static
    // login fields are set directly. The key goes into the settings first, so that the stored
    // token can be decrypted with it. A failing QVERIFY in here leaves only this helper; the
    // calling test goes on.
    static void signIn(const QString &userToken)
    {
        // Sixteen characters, the length of an AES-128 key.
        const QString key = "TestAESKey012345";
        QSettings().setValue("OVLibrary/AESKey", key);
        QVERIFY(Utilities::saveUserToken(QtAESHandler::encryptECB(userToken, key)));
        UserLoginState::isLoginState = true;
        UserLoginState::loginName = "Ada";
        UserLoginState::loginImageUrl = "https://example.org/ada.png";
        UserLoginState::loginID = "42";
    }

private slots:
    void initTestCase()
    {
        // A skip in initTestCase skips all the test slots of the class, not just this function.
        if (QGuiApplication::platformName() != "xcb")
            QSKIP("needs an X server (the CTest entry runs under xvfb-run)");
        QVERIFY(PluginServerFixture::startPlugin(m_plugin, "hostrequests"));
        QVERIFY(m_primary.listen());
        QVERIFY(m_fallback.listen());
        ConfigFile::setValue("Services/AIServiceBaseUrl", m_primary.url());
        ConfigFile::setValue("Services/AIServiceFallbackBaseUrl", m_fallback.url());
    }

    void cleanupTestCase()
    {
        // The peer is dropped while the server it is connected to still exists.
        m_plugin.peer.reset();
        OVPluginManager::release();
        OVPluginServer::release();
    }

    void screenshotOfTheScreenForRegisteredConnectionsOnly()
    {
        // Connected but never registered. Waiting for the open socket makes its later silence a
        // refusal, not a connection that came too late.
        auto stranger = PluginServerFixture::startUnregistered();
        QVERIFY(stranger->waitForOpen());
        // One answer per request once the previous one has been answered.
        m_plugin.peer->clearReceived();
        // The second argument of waitForEvent is the total received since the clear, so request 1
        // waits for one answer and request 2 for two.
        for (int request = 1; request <= 2; ++request) {
            m_plugin.peer->send({{"event", "getScreenshot"}});
            QVERIFY(m_plugin.peer->waitForEvent("getScreenshot", request));
        }
        // Gives a surplus answer time to arrive; without the pause the exact count could pass too
        // early.
        QTest::qWait(300);
        QCOMPARE(m_plugin.peer->receivedEvents("getScreenshot").size(), 2);

        m_plugin.peer->clearReceived();
        m_plugin.peer->send({{"event", "getScreenshot"}});
        m_plugin.peer->send({{"event", "getScreenshot"}});
        stranger->send({{"event", "getScreenshot"}});
        QVERIFY(m_plugin.peer->waitForEvent("getScreenshot"));
        QTest::qWait(300);
        // A request made while the socket waits for a capture is answered by that capture; one made
        // after it finished gets its own: one or two answers, never more.
        const qsizetype answers = m_plugin.peer->receivedEvents("getScreenshot").size();
        QVERIFY2(answers == 1 || answers == 2, qPrintable(QString::number(answers)));
        QVERIFY(stranger->receivedEvents("getScreenshot").isEmpty());

        const QString image = m_plugin.peer->receivedEvents("getScreenshot").first().value("payload").toObject().value("image").toString();
        QVERIFY(image.startsWith("data:image/png;base64,"));
        // The prefix "data:image/png;base64," is 22 characters long, so mid(22) leaves just the
        // Base64 text.
        const QImage picture = QImage::fromData(QByteArray::fromBase64(image.mid(22).toLatin1()), "PNG");
        // QScreen::size() is in device-independent pixels while the picture is in physical ones,
        // hence the ratio.
        QCOMPARE(picture.size(), QGuiApplication::primaryScreen()->size() * QGuiApplication::primaryScreen()->devicePixelRatio());
        // Ties the test to an X screen of this size; with another resolution this line fails
        // though the capture is right.
        QCOMPARE(picture.size(), QSize(1280, 1024));
    }

    void keyboardDeviceWebPageMessages()
    {
        OVPluginServer *server = PluginServerFixture::server();
        auto page = PluginServerFixture::startUnregistered();
        QVERIFY(page->waitForOpen());
        page->send({{"event", "webConnectDevice"}});
        // The language message is the sign that the page's request was handled, so the missing id
        // message means that no ids are known yet, not that the answer is still on its way.
        QVERIFY(page->waitForEvent("updateLanguage"));
        QVERIFY(page->receivedEvents("keyBoardDeviceConnect").isEmpty());

        // An id of -1 means "not given" and leaves the remembered one alone. The first call sends
        // pid -1 with vid 1234; the second brings pid 5678 and keeps vid 1234.
        server->onKeyBoardDeviceConnect(-1, 1234, nullptr);
        server->onKeyBoardDeviceConnect(5678, -1, nullptr);
        server->onDeviceSendToWeb(QByteArray("\x01\x02\xff"));
        server->onDeviceSendToWeb(QByteArray());
        // Without a target connection no page may get the message, not even the one that is
        // connected.
        server->sendChangeWebPage(nullptr, 3);
        // Messages on one WebSocket arrive in order, so once the second command is here, the ids
        // sent before it are here too.
        QVERIFY(page->waitForEvent("onDeviceSendToWeb", 2));
        const QList<QJsonObject> ids = page->receivedEvents("keyBoardDeviceConnect");
        QCOMPARE(ids.size(), 2);
        QCOMPARE(ids.at(0), (QJsonObject{{"event", "keyBoardDeviceConnect"}, {"pid", -1}, {"vid", 1234}}));
        QCOMPARE(ids.at(1), (QJsonObject{{"event", "keyBoardDeviceConnect"}, {"pid", 5678}, {"vid", 1234}}));
        // Bytes 01 02 ff are the six-bit groups 0, 16, 11 and 63, which is "AQL/" in the standard
        // Base64 alphabet; the URL-safe one would end in "_".
        QCOMPARE(page->receivedEvents("onDeviceSendToWeb").at(0).value("command").toString(), QString("AQL/"));
        // Empty data is still sent on, as a message with an empty command.
        QCOMPARE(page->receivedEvents("onDeviceSendToWeb").at(1).value("command").toString(), QString());
        QVERIFY(page->receivedEvents("changeWebPage").isEmpty());

        // A page that connects later learns the remembered ids.
        auto later = PluginServerFixture::startUnregistered();
        QVERIFY(later->waitForOpen());
        later->send({{"event", "webConnectDevice"}});
        QVERIFY(later->waitForEvent("updateLanguage"));
        // One message with the merged ids, not a replay of the two sent earlier.
        QCOMPARE(later->receivedEvents("keyBoardDeviceConnect").size(), 1);
        QCOMPARE(later->receivedEvents("keyBoardDeviceConnect").first().value("pid").toInt(), 5678);
    }

    void userInfoFromTheFallbackWhenThePrimaryFails()
    {
        // Fails the test if a warning contains the start of the token, so the token must not reach
        // the log in readable form.
        QTest::failOnWarning(QRegularExpression("user token"));
        // The space, "&" and "=" show whether the token is encoded: put into the query as it is,
        // it would end at "user token" and add a parameter x.
        signIn("user token&x=1");
        m_primary.setHandler([](const HttpTestServer::Request &) {
            HttpTestServer::Response response;
            response.status = 500;
            return response;
        });
        m_fallback.setHandler([](const HttpTestServer::Request &) {
            HttpTestServer::Response response;
            response.body = R"({"access_token":"AI-TOKEN","expires_in":3600})";
            return response;
        });
        m_plugin.peer->clearReceived();
        QElapsedTimer timer;
        timer.start();
        m_plugin.peer->send({{"event", "getUserInfo"}});
        QVERIFY(m_plugin.peer->waitForEvent("sendUserInfo"));
        const QJsonObject payload = m_plugin.peer->receivedEvents("sendUserInfo").first().value("payload").toObject();
        QCOMPARE(payload.value("token").toString(), QString("AI-TOKEN"));
        QCOMPARE(payload.value("expires_in").toInt(), 3600);
        QCOMPARE(payload.value("loginName").toString(), QString("Ada"));
        // The plugin gets the MD5 hex digest of the login ID, not the ID itself.
        QCOMPARE(payload.value("loginID").toString(),
                 QString(QCryptographicHash::hash("42", QCryptographicHash::Md5).toHex()));
        QTest::qWait(200);
        QCOMPARE(m_plugin.peer->receivedEvents("sendUserInfo").size(), 1);

        // Both endpoints got the user's token, percent-encoded, with the nonce equal to the timestamp.
        QCOMPARE(m_primary.requests().size(), 1);
        QCOMPARE(m_fallback.requests().size(), 1);
        // The recorded path includes the query; a made-up host turns it into a full URL that QUrl
        // can take apart.
        const QUrl fallback("http://h" + QString::fromUtf8(m_fallback.requests().first().path));
        QCOMPARE(fallback.path(), QString("/auth/token_login"));
        const QUrlQuery query(fallback);
        QCOMPARE(query.queryItemValue("token", QUrl::FullyDecoded), QString("user token&x=1"));
        QCOMPARE(query.queryItemValue("nonce"), query.queryItemValue("timestamp"));
    }

    void userInfoWhenBothEndpointsFailOrSignedOut()
    {
        // Only the fallback's handler changes; the primary still answers 500 and the user is still
        // signed in from the test before.
        m_fallback.setHandler([](const HttpTestServer::Request &) {
            HttpTestServer::Response response;
            response.status = 503;
            return response;
        });
        m_plugin.peer->clearReceived();
        m_plugin.peer->send({{"event", "getUserInfo"}});
        QVERIFY(m_plugin.peer->waitForEvent("sendUserInfo"));
        // Holds for an empty token and for a missing one, as toString() gives an empty string for
        // both. The answer itself must still come.
        QCOMPARE(m_plugin.peer->receivedEvents("sendUserInfo").first().value("payload").toObject().value("token").toString(), QString());

        UserLoginState::isLoginState = false;
        // Forgets the requests made while signed in, so that the last check counts only those made
        // after signing out.
        m_primary.clearRequests();
        m_plugin.peer->clearReceived();
        m_plugin.peer->send({{"event", "getUserInfo"}});
        QVERIFY(m_plugin.peer->waitForEvent("sendUserInfo"));
        // Signed out, the plugin is answered at once with an empty payload, and the token service
        // is not asked.
        QVERIFY(m_plugin.peer->receivedEvents("sendUserInfo").first().value("payload").toObject().isEmpty());
        QVERIFY(m_primary.requests().isEmpty());
    }

    void userInfoNotForUnregisteredConnections()
    {
        // Signs in again, so that the silence can only come from the missing registration and not
        // from the signed-out state.
        signIn("token");
        auto stranger = PluginServerFixture::startUnregistered();
        QVERIFY(stranger->waitForOpen());
        stranger->send({{"event", "getUserInfo"}});
        QTest::qWait(300);
        QVERIFY(stranger->receivedEvents("sendUserInfo").isEmpty());
    }
};

ORVANE_TEST_MAIN(TestPluginHostRequests)
#include "tst_pluginhostrequests.moc"
