/*
 * Drives the client and its form through chat, viewer count, sign-in and e-mail requests, and
 * compares the signals they emit with the requests a local TLS peer recorded. initTestCase()
 * points the configuration at that peer and captures opened addresses and log messages; init()
 * then resets addresses, peer state, records and tokens, so each test sets only what it changes.
 * The captured log is the exception: it grows over the whole run, and logsHoldNoPersonalData()
 * reads what the earlier tests left there. The last test needs no peer and checks only how an
 * answer is classified.
 */
#include "configfile.h"
#include "endlessanswers.h"
#include "freeport.h"
#include "secretstore.h"
#include "testenvironment.h"
#include "urlrecorder.h"
#include "tlstestpeer.h"
#include "youtube.h"
#include "youtubeanswer.h"
#include "youtubepluginwidget.h"
#include "youtubetokens.h"

#include <QDesktopServices>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QMutex>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QUrlQuery>

namespace {
// Compared in full with the outcome of both operations, so a change of wording in the client has
// to be made here too.
const QString noBroadcast =
    QStringLiteral("Could not find an appropriate broadcast. Please make sure that you are live streaming.");

// Filled by keepMessage() and not cleared between tests. The mutex is needed because Qt calls a
// message handler on whichever thread logs.
QStringList s_log;
QMutex s_logMutex;
void keepMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    QMutexLocker locker(&s_logMutex);
    s_log << message;
}

// The chat id is derived from the broadcast id: broadcast("live", "video-2") carries
// "chat-video-2". That differs from the "chat-1" seen when a test leaves the peer's broadcasts
// alone.
QJsonObject broadcast(const QString &lifeCycle, const QString &id = "video-1")
{
    return {{"id", id}, {"snippet", QJsonObject{{"liveChatId", "chat-" + id}}},
            {"status", QJsonObject{{"lifeCycleStatus", lifeCycle}}}};
}
}

// The video-platform client against a fake of its six REST endpoints over TLS, signed in with tokens
// the test put in a private secret store: what goes over the wire, how answers are read, and that
// every chat and viewer operation ends in its own outcome.
class TestYouTubeClient : public QObject
{
    Q_OBJECT

    TlsTestPeer m_peer;
    // Receives the http addresses that would otherwise open in a real browser. It is registered by
    // pointer, so cleanupTestCase() unregisters it while it still exists.
    UrlRecorder m_browser;

    // A failing QVERIFY returns from this helper only; the failure is recorded, but the calling
    // function goes on with its next line.
    static void signIn()
    {
        const QJsonObject tokens{{"access_token", "access-1"}, {"refresh_token", "refresh-1"}};
        QVERIFY(SecretStore::write(YouTubeTokens::account, QJsonDocument(tokens).toJson(QJsonDocument::Compact)));
    }

    // The outcome of one chat message sent on a fresh client.
    QString chatOutcome(const QString &message)
    {
        YouTube client;
        QSignalSpy outcome(&client, &YouTube::updateSendChatMessageRequestResult);
        client.sendChatMessage(message);
        // wait() notices only signals emitted after it starts. An outcome emitted inside
        // sendChatMessage() itself is already in the spy, so it has to be looked for first or the
        // wait would run its full ten seconds.
        if (outcome.isEmpty() && !outcome.wait(10000))
            return "(no outcome)";
        return outcome.first().first().toString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_peer.start("videoplatformpeer.py"), qPrintable(m_peer.error()));
        // The peer speaks TLS, so its certificate has to be trusted before a client makes its
        // first request.
        m_peer.trustCertificate();
        const QString base = m_peer.baseUrl().toString();
        QVERIFY(ConfigFile::setValue("YouTube/GeneralApiUrl", base));
        // The two base addresses differ in form: this one ends in a slash, the general one does
        // not. init() writes them back the same way.
        QVERIFY(ConfigFile::setValue("YouTube/DataApiUrl", base + "/"));
        QVERIFY(ConfigFile::setValue("YouTube/AuthorizationUrl", "http://127.0.0.1:1/authorize"));
        QVERIFY(ConfigFile::setValue("YouTube/TokenUrl", "http://127.0.0.1:1/token"));
        QVERIFY(ConfigFile::setValue("YouTube/ClientId", "test-client"));
        QVERIFY(ConfigFile::setValue("YouTube/ReplyPort", freeLoopbackPort()));
        // Qt calls the slot by its name, so m_browser must have a slot "open" that takes a QUrl.
        // Only the http scheme is covered, which is why the authorization address above is plain
        // http.
        QDesktopServices::setUrlHandler("http", &m_browser, "open");
        qInstallMessageHandler(keepMessage);
    }

    // Qt Test runs this before every test function and every data row. It undoes what a test may
    // leave behind: endlessAnswersAreCutOff() ends with both addresses on another server, and
    // unauthorisedStartsNewSignIn() ends with no stored tokens.
    void init()
    {
        QVERIFY(ConfigFile::setValue("YouTube/GeneralApiUrl", m_peer.baseUrl().toString()));
        QVERIFY(ConfigFile::setValue("YouTube/DataApiUrl", m_peer.baseUrl().toString() + "/"));
        m_peer.setState({});
        m_peer.clearRequests();
        m_browser.clear();
        signIn();
    }

    void cleanupTestCase()
    {
        // A null handler brings back Qt's default one, so later messages no longer go to s_log.
        qInstallMessageHandler(nullptr);
        QDesktopServices::unsetUrlHandler("http");
    }

    // Quotes, a line break and a backslash reach the chat as the text typed, in valid JSON.
    void chatMessageIsPostedAsJson()
    {
        // As typed, the text holds two quotes, a real line break and a single backslash. Each
        // needs escaping in JSON, so pasting the text unescaped into a body would fail the parse
        // check below.
        const QString message = QStringLiteral("say \"hi\"\nand a \\ too");
        QCOMPARE(chatOutcome(message), QStringLiteral("Send chat message successfully!"));
        const QList<QJsonObject> posts = m_peer.requests("/youtube/v3/liveChat/messages");
        QCOMPARE(posts.size(), 1);
        const QJsonObject post = posts.first();
        QCOMPARE(post.value("method").toString(), QStringLiteral("POST"));
        QJsonParseError error;
        const QJsonObject body = QJsonDocument::fromJson(post.value("body").toString().toUtf8(), &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        const QJsonObject snippet = body.value("snippet").toObject();
        QCOMPARE(snippet.value("liveChatId").toString(), QStringLiteral("chat-1"));
        QCOMPARE(snippet.value("type").toString(), QStringLiteral("textMessageEvent"));
        QCOMPARE(snippet.value("textMessageDetails").toObject().value("messageText").toString(), message);
        const QJsonObject headers = post.value("headers").toObject();
        // The token is the one signIn() stored, so this also shows that the client reads it from
        // the secret store.
        QCOMPARE(headers.value("Authorization").toString(), QStringLiteral("Bearer access-1"));
        QCOMPARE(headers.value("Content-Type").toString(), QStringLiteral("application/json"));
        // No request of the chain carries the token in its address.
        for (const QJsonObject &request : m_peer.requests())
            QVERIFY2(!request.value("path").toString().contains("access_token"), qPrintable(request.value("path").toString()));
    }

    // A platform whose answers never end (no length, chunked, a terabyte announced): the chat
    // message ends in a failure, and the client stops reading at its limit.
    void endlessAnswersAreCutOff()
    {
        TlsTestPeer endless;
        QVERIFY2(endless.start("endlesspeer.py", false), qPrintable(endless.error()));
        for (const QString &path : EndlessAnswers::paths("platform")) {
            // Both addresses lead to the endless path, so it does not matter which of them the
            // client asks first.
            QVERIFY(ConfigFile::setValue("YouTube/GeneralApiUrl", endless.baseUrl().toString() + path));
            QVERIFY(ConfigFile::setValue("YouTube/DataApiUrl", endless.baseUrl().toString() + path));
            const QString outcome = chatOutcome("hello");
            // Two endings are ruled out: a client still waiting after ten seconds, and one that
            // takes a cut-off answer for success. The exact failure text is left open.
            QVERIFY2(outcome != "(no outcome)" && outcome != QStringLiteral("Send chat message successfully!"),
                     qPrintable(outcome));
            // An empty text means the limit held; anything else is shown as the reason for the
            // failure.
            const QString overrun = EndlessAnswers::overrun(endless, path);
            QVERIFY2(overrun.isEmpty(), qPrintable(overrun));
        }
    }

    // The platform echoes the message: the word "error" in it, or in the broadcast's title, is no failure.
    void messageWithErrorWordSucceeds()
    {
        QCOMPARE(chatOutcome("no error here"), QStringLiteral("Send chat message successfully!"));
    }

    // Every row must end in the same refusal. In the first row a live broadcast stands second, so
    // a client that searched the whole list would find it and fail the test. The "Live" row pins
    // the comparison to exact case, and the last row puts a string where an object is expected.
    void onlyTheFirstBroadcastCounts_data()
    {
        QTest::addColumn<QJsonArray>("broadcasts");
        QTest::newRow("first is ready, second live") << QJsonArray{broadcast("ready"), broadcast("live", "video-2")};
        QTest::newRow("\"Live\" is not live") << QJsonArray{broadcast("Live")};
        QTest::newRow("no broadcast") << QJsonArray{};
        QTest::newRow("first is not an object") << QJsonArray{QString("video-1"), broadcast("live")};
    }

    void onlyTheFirstBroadcastCounts()
    {
        QFETCH(QJsonArray, broadcasts);
        m_peer.setState({{"broadcasts", broadcasts}});
        QCOMPARE(chatOutcome("hello"), noBroadcast);
        // The viewer count depends on the same broadcast check as the chat message, so it has to
        // end with the same text and without emitting a count.
        YouTube client;
        QSignalSpy outcome(&client, &YouTube::updateGetViewersCountsRequestResult);
        QSignalSpy count(&client, &YouTube::updateViewersCounts);
        client.getViewersCounts();
        QVERIFY(outcome.wait(10000));
        QCOMPARE(outcome.first().first().toString(), noBroadcast);
        QCOMPARE(count.size(), 0);
        // Neither the chat nor the video address may be asked: both operations have to stop at the
        // broadcast list.
        QVERIFY(m_peer.requests("/youtube/v3/liveChat").isEmpty());
        QVERIFY(m_peer.requests("/youtube/v3/videos").isEmpty());
    }

    // A count is passed on only when the JSON value is a string: "42" gives "42", while the number
    // 42 gives an empty text, just as a missing member does.
    void viewerCount_data()
    {
        QTest::addColumn<QJsonObject>("details");
        QTest::addColumn<QString>("count");
        QTest::newRow("a count") << QJsonObject{{"concurrentViewers", "42"}} << "42";
        QTest::newRow("no count") << QJsonObject{{"activeLiveChatId", "chat-1"}} << "";
        QTest::newRow("a number, not a text") << QJsonObject{{"concurrentViewers", 42}} << "";
    }

    void viewerCount()
    {
        QFETCH(QJsonObject, details);
        QFETCH(QString, count);
        m_peer.setState({{"viewers", details}});
        YouTube client;
        QSignalSpy outcome(&client, &YouTube::updateGetViewersCountsRequestResult);
        QSignalSpy counts(&client, &YouTube::updateViewersCounts);
        client.getViewersCounts();
        QVERIFY(outcome.wait(10000));
        QCOMPARE(outcome.first().first().toString(), QStringLiteral("Succeeded in get viewers counts."));
        // The count signal comes exactly once even when there is no count. The operation still
        // succeeds, and the empty text tells the receiver that nothing is known.
        QCOMPARE(counts.size(), 1);
        QCOMPARE(counts.first().first().toString(), count);
        const QList<QJsonObject> videos = m_peer.requests("/youtube/v3/videos");
        // The recorded path includes the query. Its last argument has to be the id of the
        // broadcast found in the step before.
        QVERIFY(videos.last().value("path").toString().endsWith("&id=video-1"));
    }

    // A refused token ends the operation with its error and starts a new sign-in in the browser.
    void unauthorisedStartsNewSignIn()
    {
        m_peer.setState({{"status", QJsonObject{{"/youtube/v3/liveChat", 401}}}});
        const QString outcome = chatOutcome("hello");
        QVERIFY2(outcome.startsWith("Unable to send chat message. Please make sure that live chat is enabled. "),
                 qPrintable(outcome));
        // The sign-in page may open after the outcome has been emitted, so the test polls for up
        // to five seconds instead of checking once.
        QVERIFY(QTest::qWaitFor([&] { return !m_browser.urls().isEmpty(); }, 5000));
        QCOMPARE(m_browser.urls().first().path(), QStringLiteral("/authorize"));
        // The refused tokens must be gone from the store, or the next operation would send them
        // again. init() puts them back for the next test.
        QVERIFY(!SecretStore::read(YouTubeTokens::account).has_value());
    }

    // A chat message and a viewer count asked for at once each end with their own outcome, and both
    // busy flags clear: each key works again at its next press.
    void overlappingOperationsEachEnd()
    {
        // Holding back the video answer by 300 ms keeps the viewer count busy while the chat
        // message and the repeated presses are made.
        m_peer.setState({{"delay_ms", QJsonObject{{"/youtube/v3/videos", 300}}}});
        YouTubePluginWidget form;
        // The labels are found by object name. findChild() gives null when no label has that name,
        // so renaming one in the form breaks this test.
        QLabel *chat = form.findChild<QLabel *>("youtubeChatResult");
        QLabel *viewers = form.findChild<QLabel *>("youtubeViewerResult");
        QSignalSpy chatOutcome(&form.client(), &YouTube::updateSendChatMessageRequestResult);
        QSignalSpy viewerOutcome(&form.client(), &YouTube::updateGetViewersCountsRequestResult);
        QSignalSpy counts(&form, &YouTubePluginWidget::viewersCountsChanged);
        form.showViewersCounts();
        form.sendChatMessage("first");
        // Pressed again while busy: ignored.
        form.showViewersCounts();
        form.sendChatMessage("again");
        // Equality is enough here because the ignored presses must add no outcome. A second viewer
        // count would also show in the single count checked below.
        QVERIFY(QTest::qWaitFor([&] { return chatOutcome.size() == 1 && viewerOutcome.size() == 1; }, 10000));
        QCOMPARE(chatOutcome.first().first().toString(), QStringLiteral("Send chat message successfully!"));
        QCOMPARE(viewerOutcome.first().first().toString(), QStringLiteral("Succeeded in get viewers counts."));
        QCOMPARE(chat->toolTip(), QStringLiteral("Send chat message successfully!"));
        QCOMPARE(viewers->toolTip(), QStringLiteral("Succeeded in get viewers counts."));
        QCOMPARE(counts.size(), 1);
        QCOMPARE(m_peer.requests("/youtube/v3/liveChat").size(), 1);
        form.showViewersCounts();
        form.sendChatMessage("second");
        // The spies and the peer's records are not cleared between the rounds, so two means one
        // from each round. A busy flag that stayed set would leave its spy at one and run into the
        // timeout.
        QVERIFY(QTest::qWaitFor([&] { return chatOutcome.size() == 2 && viewerOutcome.size() == 2; }, 10000));
        QCOMPARE(m_peer.requests("/youtube/v3/liveChat").size(), 2);
    }

    // Signed out comes before an empty message; neither sends anything.
    void refusedBeforeAnyRequest()
    {
        // Both calls send an empty message, and only the sign-in state differs. The first must
        // report the missing link, which shows that sign-in is checked before the text.
        QVERIFY(SecretStore::remove(YouTubeTokens::account));
        QCOMPARE(chatOutcome(""), QStringLiteral("ERROR: Application is not linked!"));
        signIn();
        QCOMPARE(chatOutcome(""), QString::fromUtf8("聊天消息不能为空！"));
        QVERIFY(m_peer.requests().isEmpty());
    }

    // Addresses that are neither https nor http to this machine are refused before any request.
    void plainAddressElsewhereIsRefused()
    {
        // The .invalid domain is reserved and never resolves, so no real host could be reached
        // even if the request were made.
        QVERIFY(ConfigFile::setValue("YouTube/GeneralApiUrl", "http://example.invalid"));
        const QString outcome = chatOutcome("hello");
        // The address is put back before the checks because a failing QVERIFY2 leaves the function
        // at once.
        QVERIFY(ConfigFile::setValue("YouTube/GeneralApiUrl", m_peer.baseUrl().toString()));
        QVERIFY2(outcome.startsWith("Unable to get live broadcasts! Error: "), qPrintable(outcome));
        QVERIFY(m_peer.requests().isEmpty());
    }

    // The form learns the e-mail by its own signal; status texts never show the signed-in row.
    void emailReachesTheForm()
    {
        YouTubePluginWidget form;
        QLabel *status = form.findChild<QLabel *>("youtubeAccountStatus");
        QWidget *logout = form.findChild<QWidget *>("youtubeLogout");
        // The spy is created before the request so that it cannot miss the signal. The e-mail
        // arrives through the event loop, which is why the logout button can still be checked as
        // hidden right after the call.
        QSignalSpy email(&form.client(), &YouTube::emailReady);
        form.client().getGoogleUserInformation();
        // The progress text of any language leaves the buttons as they are.
        QVERIFY(logout->isHidden());
        QVERIFY(email.wait(10000));
        QCOMPARE(status->text(), QStringLiteral("viewer@example.test"));
        QVERIFY(!logout->isHidden());
        QCOMPARE(form.client().getEmail(), QStringLiteral("viewer@example.test"));
    }

    // The log says what was asked and how it ended, never a token, a body or the e-mail.
    void logsHoldNoPersonalData()
    {
        QString log;
        {
            // The text is copied inside a short scope and checked after the lock is released.
            // QMutex is not recursive, so a message logged on this thread while holding it would
            // block in keepMessage().
            QMutexLocker locker(&s_logMutex);
            log = s_log.join('\n');
        }
        // Qt Test runs the functions in the order they are declared, so the earlier chat messages
        // are in the log by now; run alone, this test finds no such line. It also proves that
        // messages were captured, since an empty log would pass the checks below.
        QVERIFY(log.contains("Chat message succeeded, HTTP status 200"));
        // Each text was really in use earlier: the stored tokens, the account's e-mail, the start
        // of a message sent and the id of the chat it went to.
        for (const char *secret : {"access-1", "refresh-1", "viewer@example.test", "say \"hi\"", "chat-1"})
            QVERIFY2(!log.contains(QLatin1String(secret)), secret);
    }

    // The enum is carried as int, which a test column and QCOMPARE handle without registering a
    // type.
    void answerKinds_data()
    {
        QTest::addColumn<int>("networkError");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("kind");
        using K = YouTubeAnswer::Kind;
        // A network error with status 0 means that no HTTP answer came. The 404 row also has a
        // network error, but its status and body make it an error answer.
        QTest::newRow("timed out") << int(QNetworkReply::OperationCanceledError) << 0 << QByteArray() << int(K::NetworkError);
        QTest::newRow("404 with a body") << int(QNetworkReply::ContentNotFoundError) << 404
                                         << QByteArray(R"({"error":{"code":404}})") << int(K::ErrorAnswer);
        // Only an "error" member at the top level counts, even with status 200. The next row has
        // the word as a value deeper down and stays data.
        QTest::newRow("top-level error member") << 0 << 200 << QByteArray(R"({"error":"x"})") << int(K::ErrorAnswer);
        QTest::newRow("error inside data") << 0 << 200 << QByteArray(R"({"items":[{"title":"error"}]})") << int(K::Data);
        QTest::newRow("not JSON") << 0 << 200 << QByteArray("error") << int(K::Empty);
        // This is valid JSON, yet it is treated like unreadable text because the top level is not
        // an object.
        QTest::newRow("an array") << 0 << 200 << QByteArray("[1]") << int(K::Empty);
        QTest::newRow("an empty object") << 0 << 200 << QByteArray("{}") << int(K::Empty);
    }

    void answerKinds()
    {
        QFETCH(int, networkError);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, kind);
        QCOMPARE(int(YouTubeAnswer::classify(networkError, status, body).kind), kind);
    }
};

// The class has Q_OBJECT inside a .cpp file, so its moc output has to be included here, after the
// class is complete.
ORVANE_TEST_MAIN(TestYouTubeClient)
#include "tst_youtubeclient.moc"
