#include "mcproad.h"
#include "mcpwire.h"
#include "testenvironment.h"
#include "testtime.h"
#include "windowdriver.h"
#include "windowmanager.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>

namespace {
const QByteArray initialize = McpWire::call("initialize", R"({"protocolVersion":"2025-06-18"})");
const QString notKept = QStringLiteral("MCP: the secret store did not keep the token");
}

// The test-device program with its MCP server on, while the keyring is locked and its unlock prompt
// stands on the screen with nobody to answer it: the program comes up and serves at once, the row
// says that the token lasts for this run, and the switch stops and starts the server while the
// prompt still waits. Screenshots stay in the build tree.
class TestMcpKeyringRoad : public QObject
{
    Q_OBJECT

private:
    WindowManager m_windowManager;
    McpRoad m_road;
    QString m_settings;

    // The answer to an initialize without a token: 401 while the server listens, 0 when nothing does.
    int status()
    {
        McpWire wire(m_road.port(), QByteArray());
        return wire.isConnected() ? wire.post(initialize).status : 0;
    }
    int notKeptLines() { return int(m_road.program().logText().count(notKept)); }
    void shot(const QString &name) const
    {
        QGuiApplication::primaryScreen()->grabWindow(m_settings.toULongLong()).save(
            QStringLiteral(ROAD_SCREENSHOT_DIR "/mcp-keyring-%1.png").arg(name));
    }

private slots:
    void initTestCase()
    {
        QString missing = WindowDriver::missingTool({"xdotool", "openbox", "xprop"});
        if (missing.isEmpty())
            missing = McpRoad::missing();
        if (!missing.isEmpty())
            QFAIL(qPrintable(missing));
        if (qEnvironmentVariableIsEmpty("ORVANE_KEYRING_LOCKED"))
            QFAIL("run through tests/action/key/with_keyring.sh --prompting");
        QVERIFY(m_windowManager.start());
        QVERIFY(m_road.prepare());
        QVERIFY2(m_road.start(true, "xcb"), qPrintable(m_road.program().logText()));
    }

    void cleanupTestCase()
    {
        QCOMPARE(m_road.stop(), 0);
        m_windowManager.stop();
    }

    // The prompt waits on the screen while the server already answers; once the keyring has been
    // given its time, the row says that the token lasts for this run.
    void serverAnswersWhileThePromptWaits()
    {
        QString prompt;
        QVERIFY2(QTest::qWaitFor([&] {
                     prompt = WindowDriver::run("xdotool", {"search", "--onlyvisible", "--class", "gcr-prompter"});
                     return !prompt.isEmpty();
                 }, testTime(15000)),
                 "no unlock prompt: the keyring does not ask as it should here");
        // Hidden, as behind other windows: it still waits, and holds no grab of the keyboard.
        for (const QString &window : prompt.split('\n', Qt::SkipEmptyParts))
            QVERIFY(WindowDriver::xdotool({"windowunmap", "--sync", window}));
        QCOMPARE(status(), 401);
        m_settings = m_road.openSettingsWindow();
        QVERIFY2(!m_settings.isEmpty(), qPrintable(m_road.program().logText()));
        QVERIFY2(QTest::qWaitFor([&] { return notKeptLines() >= 1; }, testTime(20000)), qPrintable(m_road.program().logText()));
        QTest::qWait(testTime(400)); // the window's repaint
        shot("not-kept");
        QCOMPARE(status(), 401);
    }

    // Off and on again from the row while the prompt still waits: nothing listens, then the server
    // answers again at once, and the new token is again said to last for this run.
    void switchWorksWhileThePromptWaits()
    {
        const QPoint renew = McpRoad::renewButton(QGuiApplication::primaryScreen()->grabWindow(m_settings.toULongLong()).toImage());
        QVERIFY(!renew.isNull());
        QVERIFY(WindowDriver::clickIn(m_settings, renew));
        QVERIFY(WindowDriver::xdotool({"key", "--clearmodifiers", "shift+Tab", "shift+Tab", "shift+Tab", "space"}));
        QVERIFY(QTest::qWaitFor([&] { return status() == 0; }, testTime(10000)));
        const int before = int(m_road.program().logText().count("did not answer"));
        QVERIFY(WindowDriver::xdotool({"key", "space"}));
        // The keyring, still asked by the first prompt, may keep the new question waiting too: the row
        // says so until the server starts without it.
        QTest::qWait(testTime(1000));
        shot("waiting");
        QVERIFY2(QTest::qWaitFor([&] { return status() == 401; }, testTime(20000)), qPrintable(m_road.program().logText()));
        QTest::qWait(testTime(400));
        shot("on-again");
        qInfo() << "keyring waits after switching on again:" << m_road.program().logText().count("did not answer") - before;
    }
};

ORVANE_TEST_MAIN(TestMcpKeyringRoad)
#include "tst_mcpkeyringroad.moc"
