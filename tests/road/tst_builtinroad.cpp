/*
 * Plays the keyboard side of a running program over a socket and checks each press by its effect
 * outside that program. initTestCase writes a profile to disk, then starts the program, which is
 * told about the device by an allow list served from this process, and joins it with a hello line.
 * Each test sends key lines through the one Device and watches the line edit, the web server's
 * log, a marker file, the process table or the sink. The order of the slots matters: the close
 * test needs the script that the open test started.
 */
#include "focusedlineedit.h"
#include "freeport.h"
#include "httptestserver.h"
#include "mainroad.h"
#include "orvaneprocess.h"
#include "ovprofilemanager.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "testtime.h"
#include "utilities.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpSocket>

// The test device is a socket of this process; its key lines go to the program directly.
namespace {
// The allow list and the hello line must carry the same id, so both take it from here.
const QString listedId = QStringLiteral("BUILTIN-1");
const QString prefix = QStringLiteral("com.verrow.orvane.");

// Locations of the keys the test places, one per action.
enum Key { SelectAll = 1, Repeat, Text, Web, Open, Close, Volume, PlayPause };

// One connection for the whole run; messages in both directions are lines of text, and what
// arrives is kept in m_received.
class Device
{
public:
    // Returns false when nothing accepts the connection, so a caller can poll it until the program
    // listens. The hello goes out first, ahead of any key line.
    bool connect(quint16 port)
    {
        m_socket.connectToHost(QHostAddress::LocalHost, port);
        if (!m_socket.waitForConnected(5000))
            return false;
        send(QJsonObject{{"event", "hello"}, {"vid", MainRoad::vid}, {"pid", MainRoad::pid}, {"deviceId", listedId}});
        return true;
    }
    // Compact JSON holds no raw line break, so the added '\n' ends exactly one message. The flush
    // hands the bytes to the system at once instead of at the next turn of the event loop.
    void send(const QJsonObject &message)
    {
        m_socket.write(QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n');
        m_socket.flush();
    }
    void down(int key) { send(QJsonObject{{"event", "keyDown"}, {"key", key}}); }
    void up(int key) { send(QJsonObject{{"event", "keyUp"}, {"key", key}}); }
    // Waits, serving this process's events, until the program sent a line holding the text.
    bool waitFor(const QByteArray &text, int timeoutMs = 20000)
    {
        // m_received is never emptied: a text split over two reads is still found, but one that
        // came before the call also counts. Use it only for the first appearance of a text.
        return QTest::qWaitFor([&] {
            m_received += m_socket.readAll();
            return m_received.contains(text);
        }, testTime(timeoutMs));
    }

private:
    QTcpSocket m_socket;
    QByteArray m_received;
};

// Reads the percentage of the first channel pactl lists, or -1 when the output has no '%', as when
// pactl fails.
int sinkVolume()
{
    QProcess pactl;
    pactl.start("pactl", {"get-sink-volume", "@DEFAULT_SINK@"});
    pactl.waitForFinished(5000);
    const QByteArray out = pactl.readAllStandardOutput();
    const int percent = out.indexOf('%');
    if (percent < 0)
        return -1;
    int start = percent;
    // Walks back over the digits before the first '%': for "16384 /  25% / -36 dB" it stops at the
    // blank before 25 and yields 25.
    while (start > 0 && QChar(out.at(start - 1)).isDigit())
        --start;
    return out.mid(start, percent - start).toInt();
}
}

// Built-in actions pressed on a TCP test device of the test-device program, acting on this X
// display: hotkeys and text reach a focused line edit, a web action sends its request, open starts
// a program, close leaves everything running, a volume key moves the sound server's volume.
class TestBuiltInRoad : public QObject
{
    Q_OBJECT

private:
    HttpTestServer m_allowList;
    QProcess m_web;
    quint16 m_webPort = 0;
    QString m_marker;
    QString m_script;
    // Null until initTestCase reaches the start, which cleanupTestCase has to allow for.
    std::unique_ptr<OrvaneProcess> m_orvane;
    Device m_device;
    FocusedLineEdit m_line;

    // Needs m_webPort and m_script already set, since both are copied into the stored settings.
    void placeActions()
    {
        OVProfileManager *store = OVProfileManager::instance();
        const ProfileData main = store->createProfile(MainRoad::model, QString());
        const ProfileData page = store->getCurrentPageProfileData(main);
        const auto entry = [](const QString &uuid, const QJsonObject &settings) {
            return QJsonObject{{"UUID", prefix + uuid}, {"Name", uuid}, {"Settings", settings}, {"State", 0},
                               {"States", QJsonArray{QJsonObject{{"Image", ""}}}}};
        };
        const QHash<int, QJsonObject> actions{
            {SelectAll, entry("system.hotkey", MainRoad::hotkeySettings(0, true, 0x00))},
            {Repeat, entry("system.hotkey", MainRoad::hotkeySettings(1, false, 0x0B))},
            {Text, entry("system.text", {{"pastedText", QString::fromUtf8("héllo wörld")},
                                         {"isSendingEnter", true},
                                         {"useCopyAndPaste", false}})},
            {Web, entry("system.website", {{"path", QString("http://127.0.0.1:%1/pressed").arg(m_webPort)},
                                           {"openInBrowser", false}})},
            {Open, entry("system.open", {{"path", m_script}, {"appArguments", "first \"second word\""}})},
            {Close, entry("system.close", {{"path", "/"}, {"forceOut", true}})},
            {Volume, entry("system.multimedia", {{"actionIdx", 5}})},
        };
        QJsonObject placed;
        for (auto it = actions.cbegin(); it != actions.cend(); ++it) {
            // The profile keys its actions by "x,y", not by location number, so each location is
            // converted for the model first.
            const QPoint place = Utilities::getCoordinatesByLocation(MainRoad::model, it.key());
            placed.insert(QString("%1,%2").arg(place.x()).arg(place.y()), it.value());
        }
        // The actions belong to the current page's profile, while the device configuration below
        // names the main profile that holds the page.
        QVERIFY(store->onInsertActions(page.profileName, page.profilePath, placed));
        Utilities::saveDeviceConfig(MainRoad::model, main.profileName, main.profilePath, QString(), QString());
        // On disk before the program is started to read it.
        QVERIFY(store->flushManifests());
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QFAIL("This test needs an X display (run it under xvfb-run)");
        const quint16 port = MainRoad::listTestDevice(m_allowList, listedId);
        QVERIFY(port != 0);

        m_webPort = freeLoopbackPort();
        // Python's http.server logs requests to standard error; merged, they turn up in the
        // readAll() of the web test.
        m_web.setProcessChannelMode(QProcess::MergedChannels);
        m_web.start("python3", {"-u", "-m", "http.server", QString::number(m_webPort), "--bind", "127.0.0.1",
                                "--directory", TestEnvironment::instance().home()});
        QVERIFY(m_web.waitForStarted(5000));

        m_marker = TestEnvironment::instance().home() + "/opened.txt";
        m_script = TestEnvironment::instance().home() + "/opened.sh";
        // Writes one argument per line, so the marker shows where arguments were split. The sleep
        // keeps the process alive for the close test.
        writeFile(m_script, QString("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\nsleep 60\n").arg(m_marker).toUtf8(),
                  true);
        placeActions();

        QVERIFY(m_line.show());

        m_orvane = std::make_unique<OrvaneProcess>(TestEnvironment::instance().home());
        QVERIFY2(m_orvane->start({}, QStringLiteral(ORVANE_TEST_DEVICE_BINARY)), qPrintable(m_orvane->logText()));
        // The program opens its port some time after it starts, so the connection is tried again
        // until it succeeds.
        QVERIFY2(QTest::qWaitFor([&] { return m_device.connect(port); }, 20000), "no test-device server");
        QVERIFY2(m_device.waitFor("passHello"), qPrintable(m_orvane->logText()));
        QVERIFY2(m_device.waitFor("clearAllDisplay"), qPrintable(m_orvane->logText()));
    }

    void cleanupTestCase()
    {
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
        m_web.kill();
        m_web.waitForFinished(5000);
    }

    // The selection can only cover the whole text if the hotkey came through the X server to the
    // focused edit.
    void hotkeySelectsAllText()
    {
        QVERIFY(m_line.focus("select me"));
        m_device.down(SelectAll);
        m_device.up(SelectAll);
        QTRY_COMPARE(m_line.edit()->selectedText(), QString("select me"));
    }

    // Held, a long-press hotkey's key repeats 400 ms after the press, then every 40 ms; the release ends it.
    void longPressRepeatsUntilTheRelease()
    {
        QVERIFY(m_line.focus(QString()));
        QElapsedTimer clock;
        m_device.down(Repeat);
        clock.start();
        QTRY_COMPARE(m_line.edit()->text(), QString("b"));
        // 300 ms stays under the 400 ms delay, so there must still be a single "b".
        QTest::qWait(300);
        QCOMPARE(m_line.edit()->text(), QString("b"));
        // Five characters are the press plus four repeats, at about 400, 440, 480 and 520 ms.
        QTRY_VERIFY(m_line.edit()->text().size() >= 5);
        m_device.up(Repeat);
        // Lets keys already on their way arrive before the text is noted; from then on it must not
        // grow.
        QTest::qWait(200);
        const QString atRelease = m_line.edit()->text();
        QTest::qWait(300);
        QCOMPARE(m_line.edit()->text(), atRelease);
        QVERIFY(clock.elapsed() > 500);
    }

    void textIsTypedWithReturn()
    {
        QVERIFY(m_line.focus(QString()));
        // Set up before the press so that the Return can't be missed.
        QSignalSpy returned(m_line.edit(), &QLineEdit::returnPressed);
        m_device.down(Text);
        m_device.up(Text);
        QTRY_COMPARE(m_line.edit()->text(), QString::fromUtf8("héllo wörld"));
        QTRY_COMPARE(returned.size(), 1);
    }

    void webActionSendsOneGet()
    {
        m_device.down(Web);
        m_device.up(Web);
        QByteArray log;
        QVERIFY2(QTest::qWaitFor([&] {
            // readAll() empties the process's buffer, so the pieces are gathered in log for the
            // count below.
            log += m_web.readAll();
            return log.contains("GET /pressed");
        }, 10000), qPrintable(log + m_orvane->logText()));
        // Leaves time for a second request to show up, which would make the count 2.
        QTest::qWait(500);
        log += m_web.readAll();
        QCOMPARE(log.count("GET /pressed"), 1);
    }

    void openStartsTheProgramWithItsArguments()
    {
        m_device.down(Open);
        m_device.up(Open);
        // The shell creates the marker before printf fills it, so the wait is for a size, not for
        // existence.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(m_marker).size() > 0, 10000);
        QCOMPARE(readFile(m_marker), QByteArray("first\nsecond word\n"));
    }

    // Closing "/" ends no process: the opened program and the program itself keep running.
    void closeOfTheRootEndsNothing()
    {
        QProcess pgrep;
        // With -f the whole command line is matched, which for a script run by /bin/sh includes
        // its path.
        pgrep.start("pgrep", {"-f", m_script});
        QVERIFY(pgrep.waitForFinished(5000));
        const QByteArray before = pgrep.readAllStandardOutput();
        QVERIFY(!before.isEmpty());
        m_device.down(Close);
        m_device.up(Close);
        QTest::qWait(500);
        pgrep.start("pgrep", {"-f", m_script});
        QVERIFY(pgrep.waitForFinished(5000));
        // The same process ids, not just some match: a script ended and started again would
        // differ.
        QCOMPARE(pgrep.readAllStandardOutput(), before);
        QVERIFY(m_orvane->processId() > 0);
        QVERIFY(QFileInfo::exists(QString("/proc/%1").arg(m_orvane->processId())));
        QProcess::execute("pkill", {"-f", m_script});
    }

    // A held volume key raises the sink at the press, at 250 ms and then every 10 ms; nothing after
    // the release, also when it comes at once.
    void heldVolumeKeyMovesTheSink()
    {
        if (qEnvironmentVariableIsEmpty("PULSE_SERVER"))
            QFAIL("This test needs the private PulseAudio server of with_pulseaudio.sh");
        // A known start makes the steps countable: one step of 5 takes 20 to 25.
        QCOMPARE(QProcess::execute("pactl", {"set-sink-volume", "@DEFAULT_SINK@", "20%"}), 0);
        m_device.down(Volume);
        m_device.up(Volume);
        QTRY_COMPARE(sinkVolume(), 25);
        // Outlasts the 250 ms at which a held key would repeat, so a repeat that survived the
        // release would show.
        QTest::qWait(400);
        QCOMPARE(sinkVolume(), 25);

        m_device.down(Volume);
        QTest::qWait(400);
        m_device.up(Volume);
        QTest::qWait(100);
        // Read after a 100 ms pause so that a step under way at the release is included.
        const int atRelease = sinkVolume();
        // Each step is one round trip to the sound server; on a loaded machine fewer than one per 10 ms.
        QVERIFY2(atRelease >= 25 + 2 * 5, qPrintable(QString::number(atRelease)));
        QTest::qWait(300);
        QCOMPARE(sinkVolume(), atRelease);
    }
};

ORVANE_TEST_MAIN(TestBuiltInRoad)
#include "tst_builtinroad.moc"
