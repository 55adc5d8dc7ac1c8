/*
 * Drives the program from outside as a separate process: input goes in through xdotool, and
 * results come back as X windows found by process id and as JSON lines in the plugin's log. Setup
 * installs the plugin, writes a deck of 2 rows by 3 columns and places the action before the
 * program starts. The cases share that one process and build on each other in the declared order:
 * the first leaves the deck shown, the second clicks in it, the last hides it.
 */
#include "mainroad.h"
#include "orvaneprocess.h"
#include "testenvironment.h"
#include "utilities.h"
#include "windowdriver.h"

#include <QStandardPaths>

// The virtual device of the real program in an X session: its hot key shows the floating deck, a
// click on a deck key runs that key's plugin action, the hot key again hides the deck.

namespace {
const QString model = QStringLiteral("VirtualOrvane");
const QString deckTitle = QStringLiteral("^VirtualOrvane$");
}

class TestVirtualDeviceRoad : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<OrvaneProcess> m_orvane;
    QString m_context;
    QString m_pluginLog;

    // Looks the window up afresh at each call; an empty string means that the deck is not shown.
    QString deck() const { return WindowDriver::namedWindow(m_orvane->processId(), deckTitle); }
    bool waitForDeck(bool shown)
    {
        // With shown true this waits for a non-empty window id, with false for an empty one.
        return QTest::qWaitFor([&] { return deck().isEmpty() != shown; }, 10000);
    }
    // Reads the whole log again at each call and keeps its order, so the click case can take the
    // first entry as the press. Events of other contexts are dropped.
    QList<QJsonObject> keyEvents() const
    {
        QList<QJsonObject> events;
        for (const QJsonObject &line : MainRoad::pluginLog(m_pluginLog)) {
            const QJsonObject message = line.value("recv").toObject();
            const QString event = message.value("event").toString();
            if ((event == "keyDown" || event == "keyUp") && message.value("context").toString() == m_context)
                events.append(message);
        }
        return events;
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("This test needs an X server (xvfb-run)");
        const QString missing = WindowDriver::missingTool({"xdotool", "node"});
        if (!missing.isEmpty())
            QFAIL(qPrintable("This test needs " + missing + " (scripts/install-deps.sh installs it)"));
        const QString home = TestEnvironment::instance().home();
        QVERIFY(MainRoad::installPlugin(TestEnvironment::instance().appData()));
        VirtualOrvaneConfig config;
        config.Added = true;
        config.Rows = 2;
        config.Columns = 3;
        QVERIFY(Utilities::setVirtualOrvaneConfig(config));
        // The first virtual key (row 0, column 0) holds the plugin's action.
        m_context = MainRoad::placeAction(model, QString(), 0);
        QCOMPARE(m_context.size(), 32);
        m_pluginLog = home + "/road.log";
        m_orvane = std::make_unique<OrvaneProcess>(home);
        // xdotool can only find and click X11 windows, so Qt has to use its xcb platform.
        m_orvane->environment().insert("QT_QPA_PLATFORM", "xcb");
        m_orvane->environment().insert("NODE_PATH", "/usr/share/nodejs");
        m_orvane->environment().insert("ORVANE_ROAD_LOG", m_pluginLog);
        QVERIFY(m_orvane->start());
        QVERIFY2(!WindowDriver::waitForMainWindow(m_orvane->processId(), 1).isEmpty(),
                 qPrintable(m_orvane->logText()));
        // The plugin logs the answer to its first request once it is connected.
        QVERIFY2(QTest::qWaitFor([&] { return !MainRoad::pluginLog(m_pluginLog).isEmpty(); }, 20000),
                 "the road plugin did not start");
    }

    void cleanupTestCase()
    {
        // The pointer is still null if setup ended before creating the process.
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
    }

    void hotKeyShowsTheDeck()
    {
        // The hot key toggles, so a deck already shown would be hidden by the press below.
        QVERIFY(deck().isEmpty());
        QVERIFY(WindowDriver::xdotool({"key", "ctrl+r"}));
        QVERIFY2(waitForDeck(true), qPrintable(m_orvane->logText()));
        // A window can be found before its contents are painted, so the picture waits a little.
        QTest::qWait(500);
        WindowDriver::screen().save(QStringLiteral(VIRTUALDEVICE_SCREENSHOT_DIR "/virtualdevice-deck.png"));
        const QRect geometry = WindowDriver::geometry(deck());
        // Three keys of 150 px a row, two rows.
        QCOMPARE(geometry.size(), QSize(3 * 150, 2 * 150));
    }

    void aClickOnTheFirstKeyRunsItsAction()
    {
        const QString window = deck();
        QVERIFY(!window.isEmpty());
        // With keys of 150 px, (75, 75) is the middle of the key at row 0, column 0.
        QVERIFY(WindowDriver::clickIn(window, QPoint(75, 75)));
        // Waiting for two events keeps at(0) and at(1) below within range.
        QVERIFY2(QTest::qWaitFor([&] { return keyEvents().size() >= 2; }, 15000),
                 qPrintable(m_orvane->logText()));
        const QList<QJsonObject> events = keyEvents();
        QCOMPARE(events.at(0).value("event").toString(), QString("keyDown"));
        QCOMPARE(events.at(1).value("event").toString(), QString("keyUp"));
        QCOMPARE(events.at(0).value("device").toString().isEmpty(), false);
    }

    void hotKeyAgainHidesTheDeck()
    {
        QVERIFY(WindowDriver::xdotool({"key", "ctrl+r"}));
        QVERIFY(waitForDeck(false));
    }
};

ORVANE_TEST_MAIN(TestVirtualDeviceRoad)
#include "tst_virtualdeviceroad.moc"
