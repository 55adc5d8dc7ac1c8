#include "configfile.h"
#include "freeport.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "urlrecorder.h"
#include "oauthpeer.h"
#include "tlstestpeer.h"
#include "youtube.h"
#include "youtubepluginwidget.h"

#include <QDesktopServices>
#include <QJsonDocument>
#include <QLabel>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QUrlQuery>

namespace {
QStringList s_log;
QMutex s_logMutex;
void keepMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    QMutexLocker locker(&s_logMutex);
    s_log << message;
}

// The tokens entry as secret-tool finds it in the private keyring.
QJsonObject storedTokens()
{
    QProcess tool;
    tool.start("secret-tool", {"lookup", "server", "Orvane", "user", "YouTube sign-in"});
    tool.waitForFinished(10000);
    return QJsonDocument::fromJson(tool.readAllStandardOutput()).object();
}
}

// Signing in to the video platform as a user does, against the npm OAuth 2 server on 127.0.0.1 and a
// private gnome-keyring: Login opens the browser on an address the test follows, the code comes back
// to the reply server and is exchanged with its PKCE verifier; the refresh token lives only in the
// keyring, and the next run refreshes without a browser. A forged state or a taken port fails.
class TestYouTubeSignIn : public QObject
{
    Q_OBJECT

    OAuthPeer m_oauth;
    TlsTestPeer m_api;
    UrlRecorder m_browser;
    quint16 m_replyPort = 0;

    static QLabel *status(YouTubePluginWidget &form) { return form.findChild<QLabel *>("youtubeAccountStatus"); }
    static void clickLogin(YouTubePluginWidget &form) { form.findChild<QPushButton *>("youtubeLogin")->click(); }

    // The browser's address after Login; empty when none came.
    QUrl browserAddress()
    {
        if (!QTest::qWaitFor([&] { return !m_browser.urls().isEmpty(); }, 5000))
            return {};
        return m_browser.urls().constLast();
    }

    // Gets address as a browser would, without following redirects; the redirect target, if any.
    static QUrl visit(const QUrl &address)
    {
        QNetworkAccessManager network;
        QNetworkRequest request(address);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        QNetworkReply *reply = network.get(request);
        QSignalSpy done(reply, &QNetworkReply::finished);
        done.wait(10000);
        const QUrl target = reply->header(QNetworkRequest::LocationHeader).toUrl();
        reply->deleteLater();
        return target;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_oauth.start(), qPrintable(m_oauth.error()));
        QVERIFY2(m_api.start("videoplatformpeer.py"), qPrintable(m_api.error()));
        m_api.trustCertificate();
        m_replyPort = freeLoopbackPort();
        QVERIFY(ConfigFile::setValue("YouTube/AuthorizationUrl", m_oauth.url("/authorize").toString()));
        QVERIFY(ConfigFile::setValue("YouTube/TokenUrl", m_oauth.url("/token").toString()));
        QVERIFY(ConfigFile::setValue("YouTube/ClientId", "orvane-test"));
        QVERIFY(ConfigFile::setValue("YouTube/ReplyPort", m_replyPort));
        QVERIFY(ConfigFile::setValue("YouTube/GeneralApiUrl", m_api.baseUrl().toString()));
        QVERIFY(ConfigFile::setValue("YouTube/DataApiUrl", m_api.baseUrl().toString()));
        QDesktopServices::setUrlHandler("http", &m_browser, "open");
        QDesktopServices::setUrlHandler("https", &m_browser, "open");
        qInstallMessageHandler(keepMessage);
    }

    void cleanupTestCase()
    {
        qInstallMessageHandler(nullptr);
        QDesktopServices::unsetUrlHandler("http");
        QDesktopServices::unsetUrlHandler("https");
    }

    void init() { m_browser.clear(); }

    void loginThroughTheBrowser()
    {
        YouTubePluginWidget form;
        clickLogin(form);
        const QUrl address = browserAddress();
        QVERIFY(address.isValid());
        const QUrlQuery query(address);
        QCOMPARE(query.queryItemValue("access_type"), QStringLiteral("offline"));
        QCOMPARE(query.queryItemValue("prompt"), QStringLiteral("select_account"));
        QCOMPARE(query.queryItemValue("code_challenge_method"), QStringLiteral("S256"));
        QCOMPARE(query.queryItemValue("code_challenge").size(), 43);
        QVERIFY(!query.queryItemValue("state").isEmpty());
        QCOMPARE(query.queryItemValue("client_id"), QStringLiteral("orvane-test"));
        const QUrl redirect(query.queryItemValue("redirect_uri", QUrl::FullyDecoded));
        QCOMPARE(redirect.host(), QStringLiteral("127.0.0.1"));
        QCOMPARE(redirect.port(), int(m_replyPort));
        QVERIFY(query.queryItemValue("scope", QUrl::FullyDecoded).split(' ').contains("openid"));

        const QUrl back = visit(address);
        QCOMPARE(back.port(), int(m_replyPort));
        visit(back);
        QVERIFY(QTest::qWaitFor([&] { return status(form)->text() == "viewer@example.test"; }, 10000));
        QVERIFY(!form.findChild<QWidget *>("youtubeLogout")->isHidden());

        const QList<QJsonObject> tokens = m_oauth.tokenRequests();
        QCOMPARE(tokens.size(), 1);
        QCOMPARE(tokens.first().value("grant_type").toString(), QStringLiteral("authorization_code"));
        QVERIFY(tokens.first().value("code_verifier").toBool());
        QCOMPARE(tokens.first().value("status").toInt(), 200);
        const QString refreshToken = tokens.first().value("refresh_token").toString();
        QVERIFY(!refreshToken.isEmpty());
        QCOMPARE(storedTokens().value("refresh_token").toString(), refreshToken);

        // Only the keyring holds it: no settings file, no log.
        QStringList holding = filesHolding(TestEnvironment::instance().home(), refreshToken.toUtf8());
        holding.removeIf([](const QString &path) { return path.contains("keyrings"); });
        QVERIFY2(holding.isEmpty(), qPrintable(holding.join(' ')));
        QMutexLocker locker(&s_logMutex);
        QVERIFY(!s_log.join('\n').contains(refreshToken));
    }

    // The next run finds the stored tokens: the panel's doOAuth refreshes them, no browser opens.
    void nextRunRefreshesWithoutBrowser()
    {
        const QString stored = storedTokens().value("refresh_token").toString();
        QVERIFY(!stored.isEmpty());
        YouTubePluginWidget form;
        QTRY_VERIFY(form.client().getLinkedStatus());
        form.doOAuth();
        QVERIFY(QTest::qWaitFor([&] { return status(form)->text() == "viewer@example.test"; }, 10000));
        QVERIFY(m_browser.urls().isEmpty());
        const QJsonObject last = m_oauth.tokenRequests().constLast();
        QCOMPARE(last.value("grant_type").toString(), QStringLiteral("refresh_token"));
        QCOMPARE(last.value("refresh_token_sent").toString(), stored);
    }

    // A reply whose state is not the one sent is refused, and no code is exchanged.
    void forgedStateFails()
    {
        YouTubePluginWidget form;
        form.client().logoutCurrentAccount();
        clickLogin(form);
        const QUrl address = browserAddress();
        QVERIFY(address.isValid());
        const qsizetype exchanges = m_oauth.tokenRequests().size();
        QUrl forged(QUrlQuery(address).queryItemValue("redirect_uri", QUrl::FullyDecoded));
        forged.setQuery("code=stolen&state=forged");
        visit(forged);
        QVERIFY(QTest::qWaitFor([&] { return status(form)->text() == "User login failure!"; }, 10000));
        QCOMPARE(m_oauth.tokenRequests().size(), exchanges);
        QVERIFY(!form.client().getLinkedStatus());
    }

    void takenPortFails()
    {
        QTcpServer squatter;
        QVERIFY(squatter.listen(QHostAddress::LocalHost, m_replyPort));
        YouTubePluginWidget form;
        clickLogin(form);
        QTRY_COMPARE(status(form)->text(), QStringLiteral("User login failure!"));
        QVERIFY(m_browser.urls().isEmpty());
    }
};

ORVANE_TEST_MAIN(TestYouTubeSignIn)
#include "tst_youtubesignin.moc"
