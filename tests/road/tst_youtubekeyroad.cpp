/*
 * Runs the program's test-device build as a separate process and drives it from three sides: a
 * simulated device connection for key presses and pictures, xdotool for the form, and a local peer
 * that records the requests meant for the platform. Configuration, sign-in and the page of five
 * keys are written first, then the program is started, then the device connects. The test slots
 * share that one running program in their declared order, so request counts and stored messages
 * carry over from slot to slot. Pictures pass from the device's lines through picturesWithin into
 * m_pictures, where later ones replace earlier ones.
 */
#include "configfile.h"
#include "httptestserver.h"
#include "mainroad.h"
#include "orvaneprocess.h"
#include "ovprofilemanager.h"
#include "secretstore.h"
#include "testdevicepeer.h"
#include "testenvironment.h"
#include "tlstestpeer.h"
#include "utilities.h"
#include "windowdriver.h"

#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QProcess>

using namespace WindowDriver;

namespace {
const QString deviceId = MainRoad::model;
constexpr int viewerKey = 1;
constexpr int secondViewerKey = 2;
constexpr int chatKey = 3;
constexpr int longChatKey = 4;
constexpr int emptyChatKey = 5;
constexpr int panelHeight = 288;
// 250 characters are 50 more than the 200 the tests expect to find stored, so a missing cut shows
// in the comparison.
const QString longMessage = QString(250, QLatin1Char('m'));
}

// The video-platform keys on the test-device program in an X window, signed in with tokens an earlier
// run left in a private gnome-keyring, against a fake of the platform on 127.0.0.1: the stored sign-in
// is refreshed at start, a viewer key's press redraws both viewer keys with the count, a chat key's
// press posts its message once, and the form under the canvas edits and stores the message.
class TestYouTubeKeyRoad : public QObject
{
    Q_OBJECT

    TlsTestPeer m_platform;
    // A member rather than a local of initTestCase, so that it lives as long as the program under
    // test.
    HttpTestServer m_allowList;
    // The page the keys are placed on; storedMessage reads the manifest under its profilePath.
    ProfileData m_main;
    std::unique_ptr<OrvaneProcess> m_orvane;
    std::unique_ptr<TestDevicePeer> m_device;
    QRect m_window;
    // The latest picture of each key by location. Copy an entry before a press if it is to be
    // compared afterwards, since picturesWithin overwrites it.
    QHash<int, QImage> m_pictures;

    QString shotPath(const QString &name) const { return QStringLiteral(ROAD_SCREENSHOT_DIR "/") + name; }

    // Sends down and up back to back and waits for nothing; the caller waits for the picture or
    // log line it expects.
    void press(int location)
    {
        m_device->send({{"event", "keyDown"}, {"key", location}});
        m_device->send({{"event", "keyUp"}, {"key", location}});
    }

    // Reads the device's lines for ms; the keys that got a picture, each picture kept.
    QSet<int> picturesWithin(int ms)
    {
        QSet<int> keys;
        for (const QByteArray &line : m_device->linesWithin(ms)) {
            const QJsonObject message = QJsonDocument::fromJson(line).object();
            // The default of -1 keeps a line without a location apart from location 0, which a
            // plain toInt() would return.
            const int at = message.value("payload").toObject().value("actionLocation").toInt(-1);
            const QImage picture = MainRoad::keyPicture(message, at);
            if (picture.isNull())
                continue;
            m_pictures.insert(at, picture);
            keys.insert(at);
        }
        return keys;
    }

    // Reads the manifest on disk with jq, so the result is what the program has written and not
    // what this process holds in memory. Because of -r the text comes without JSON quotes; a
    // missing entry reads as "null", and a failed jq leaves an empty string.
    QString storedMessage(int location) const
    {
        QProcess jq;
        jq.start("jq", {"-r", QStringLiteral(".Actions[\"%1\"].Settings.chatmessage").arg(MainRoad::coordinatesOf(location)),
                        m_main.profilePath + "/manifest.json"});
        jq.waitForFinished(10000);
        return QString::fromUtf8(jq.readAllStandardOutput()).trimmed();
    }

    bool click(const QPoint &at)
    {
        return xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
    }
    // The namespace has to be spelled out: inside the class the plain name finds this member and
    // hides the function of WindowDriver.
    QPoint keyCentre(int location) const { return WindowDriver::keyCentre(m_window, MainRoad::model, location); }
    // The message editor of the form under the canvas: right of the 76-pixel preview and the captions.
    QPoint messageEditor() const
    {
        const QRect column = libraryColumn(m_window);
        // The form is centred between the left column, 211 wide, and the library. With a window
        // from 0 to 1279 the library starts at 1020, the centre is (0 + 211 + 1020) / 2 = 615, and
        // the click lands at x 675.
        const int centre = (m_window.left() + 211 + column.left()) / 2;
        return QPoint(centre + 60, m_window.bottom() - panelHeight + 160);
    }

private slots:
    void initTestCase()
    {
        WINDOW_TEST_NEEDS({"xdotool", "jq"});
        // The real program reaches the fake over plain http on 127.0.0.1, which its address rule admits.
        QVERIFY2(m_platform.start("videoplatformpeer.py", false), qPrintable(m_platform.error()));
        const QString base = m_platform.baseUrl().toString();
        for (const auto &[key, value] : {std::pair{"GeneralApiUrl", base}, {"DataApiUrl", base},
                                         {"TokenUrl", base + "/token"}, {"AuthorizationUrl", base + "/authorize"},
                                         {"ClientId", QStringLiteral("road-client")}})
            QVERIFY(ConfigFile::setValue(QStringLiteral("YouTube/") + key, value));
        // Has to be stored before the program starts; the first test slot looks for this refresh
        // token in the request the peer records.
        QVERIFY(SecretStore::write("YouTube sign-in", R"({"access_token":"old","refresh_token":"refresh-road"})"));

        const quint16 port = MainRoad::listTestDevice(m_allowList, deviceId);
        QVERIFY(port != 0);
        OVProfileManager *store = OVProfileManager::instance();
        m_main = store->createProfile(MainRoad::model, QString());
        QVERIFY(!m_main.isEmpty());
        const QString viewers = QStringLiteral("com.verrow.orvane.youtube.viewers");
        const QString chat = QStringLiteral("com.verrow.orvane.youtube.chatmessage");
        QVERIFY(!MainRoad::placeOnPage(m_main, viewerKey, viewers).isEmpty());
        QVERIFY(!MainRoad::placeOnPage(m_main, secondViewerKey, viewers).isEmpty());
        // The quotation marks inside the message have to survive the manifest and the request
        // body; chatKeyPostsOnce compares them character by character.
        QVERIFY(!MainRoad::placeOnPage(m_main, chatKey, chat, {{"chatmessage", "hello \"road\""}}).isEmpty());
        QVERIFY(!MainRoad::placeOnPage(m_main, longChatKey, chat, {{"chatmessage", longMessage}}).isEmpty());
        QVERIFY(!MainRoad::placeOnPage(m_main, emptyChatKey, chat, {{"chatmessage", ""}}).isEmpty());
        Utilities::saveCurrentDevice(MainRoad::model);
        Utilities::saveDeviceConfig(MainRoad::model, m_main.profileName, m_main.profilePath, QString(), QString());
        // The program is another process and sees only what has reached the disk, so this comes
        // before its start.
        QVERIFY(store->flushManifests());

        m_orvane = std::make_unique<OrvaneProcess>(TestEnvironment::instance().home());
        m_orvane->environment().insert("QT_QPA_PLATFORM", "xcb");
        QVERIFY(m_orvane->start({}, QStringLiteral(ORVANE_TEST_DEVICE_BINARY)));
        // The program may not be listening yet. Each round builds a fresh peer, and the assignment
        // destroys the one whose connection failed.
        QVERIFY(QTest::qWaitFor([&] {
            m_device = std::make_unique<TestDevicePeer>(port);
            return m_device->isConnected();
        }, 20000));
        m_device->hello(MainRoad::vid, MainRoad::pid, deviceId);
        QVERIFY2(!m_device->waitForEvent("passHello", 15000).isEmpty(), qPrintable(m_orvane->logText()));
        QVERIFY2(!(m_window = waitForMainWindow(m_orvane->processId())).isEmpty(),
                 qPrintable(m_orvane->logText()));
        // Collects the pictures sent after the connection; viewerKeyRedrawsBothViewerKeys needs
        // them as its "before" state.
        picturesWithin(1500);
    }

    void cleanupTestCase()
    {
        // The device goes first, then the program is stopped. m_orvane is still null when
        // initTestCase failed before creating it.
        m_device.reset();
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
    }

    // The sign-in of the earlier run is refreshed and the account's e-mail fetched, without a browser.
    void storedSignInIsRefreshedAtStart()
    {
        // This request carries the refreshed access token, so once it has arrived the token
        // request is already recorded and can be read without another wait.
        QVERIFY(QTest::qWaitFor([&] { return !m_platform.requests("/oauth2/v1/userinfo").isEmpty(); }, 15000));
        const QList<QJsonObject> tokens = m_platform.requests("/token");
        QCOMPARE(tokens.size(), 1);
        QVERIFY(tokens.first().value("body").toString().contains("grant_type=refresh_token"));
        QVERIFY(tokens.first().value("body").toString().contains("refresh_token=refresh-road"));
        QCOMPARE(m_platform.requests("/oauth2/v1/userinfo").first().value("headers").toObject().value("Authorization"),
                 QJsonValue("Bearer access-refresh_token"));
    }

    // Both viewer keys get a new picture with the count; the chat keys get none.
    void viewerKeyRedrawsBothViewerKeys()
    {
        QVERIFY(m_pictures.contains(viewerKey) && m_pictures.contains(secondViewerKey));
        // Taken before the press, because the reads below replace the entries in m_pictures.
        const QImage first = m_pictures.value(viewerKey);
        const QImage second = m_pictures.value(secondViewerKey);
        press(viewerKey);
        QSet<int> sent;
        QDeadlineTimer deadline(15000);
        // The two pictures can arrive in different reads, so the sets are added up until both keys
        // are in or 15 seconds have passed.
        while (!(sent.contains(viewerKey) && sent.contains(secondViewerKey)) && !deadline.hasExpired())
            sent += picturesWithin(300);
        // Half a second more gives a wrongly redrawn chat key time to show up before the check
        // that it got no picture.
        sent += picturesWithin(500);
        QVERIFY2(sent.contains(viewerKey) && sent.contains(secondViewerKey), qPrintable(m_orvane->logText()));
        QVERIFY(!sent.contains(chatKey));
        QVERIFY(m_pictures.value(viewerKey) != first);
        QVERIFY(m_pictures.value(secondViewerKey) != second);
        // One press asks the platform once, although two keys show the answer.
        QCOMPARE(m_platform.requests("/youtube/v3/videos").size(), 1);
    }

    void chatKeyPostsOnce()
    {
        press(chatKey);
        QVERIFY2(m_orvane->waitForLog("Chat message succeeded, HTTP status 200"), qPrintable(m_orvane->logText()));
        const QList<QJsonObject> posts = m_platform.requests("/youtube/v3/liveChat/messages");
        // Down and up together make one post; a second one on release would give 2 here.
        QCOMPARE(posts.size(), 1);
        const QJsonObject body = QJsonDocument::fromJson(posts.first().value("body").toString().toUtf8()).object();
        QCOMPARE(body.value("snippet").toObject().value("textMessageDetails").toObject().value("messageText").toString(),
                 QStringLiteral("hello \"road\""));
        // The message is the user's text and must not appear in the log.
        QVERIFY(!m_orvane->logText().contains("hello \"road\""));
    }

    void emptyMessageSendsNothing()
    {
        press(emptyChatKey);
        QVERIFY(m_orvane->waitForLog(QString::fromUtf8("cannot send an empty message to YouTube")));
        // The count is still the one post of chatKeyPostsOnce, so this slot depends on running
        // after it. The log line is awaited first, so the press has been handled by then.
        QCOMPARE(m_platform.requests("/youtube/v3/liveChat/messages").size(), 1);
    }

    // A key stored with 250 characters, selected, is stored back cut to 200.
    void selectedLongMessageIsCut()
    {
        // Selecting the key is all that happens here; nothing is typed, yet the stored text must
        // shrink from 250 to 200 characters.
        QVERIFY(click(keyCentre(longChatKey)));
        QVERIFY2(QTest::qWaitFor([&] { return storedMessage(longChatKey) == longMessage.left(200); }, 10000),
                 qPrintable(storedMessage(longChatKey)));
    }

    // 250 characters typed into the form of the chat key: the first 200 are stored.
    void typedMessageIsStored()
    {
        QVERIFY(click(keyCentre(chatKey)));
        QTest::qWait(500);
        screen().save(shotPath("youtube-chat-form.png"));
        QVERIFY(click(messageEditor()));
        // Empties the editor of the message placed at the start, so that the stored text consists
        // of typed characters alone.
        QVERIFY(xdotool({"key", "ctrl+a", "BackSpace"}));
        QVERIFY(xdotool({"type", "--delay", "2", QString(250, QLatin1Char('x'))}));
        QVERIFY2(QTest::qWaitFor([&] { return storedMessage(chatKey) == QString(200, QLatin1Char('x')); }, 20000),
                 qPrintable(storedMessage(chatKey)));
        screen().save(shotPath("youtube-chat-typed.png"));
        // Shows the viewer key's form for the screenshot; nothing is checked after this click.
        QVERIFY(click(keyCentre(viewerKey)));
        QTest::qWait(500);
        screen().save(shotPath("youtube-viewer-form.png"));
    }
};

ORVANE_TEST_MAIN(TestYouTubeKeyRoad)
#include "tst_youtubekeyroad.moc"
