#include "mcproad.h"
#include "mcpwire.h"
#include "screenregion.h"
#include "testenvironment.h"
#include "testtime.h"
#include "windowdriver.h"
#include "windowmanager.h"

#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>

namespace {
const QByteArray initialize = McpWire::call("initialize", R"({"protocolVersion":"2025-06-18"})");
}

// The MCP server's row of the settings window in the real program under a window manager: the
// token renewed by a click, and the switch that stops and starts the server. Screenshots stay in
// the build tree.
class TestMcpSettingsRoad : public QObject
{
    Q_OBJECT

private:
    WindowManager m_windowManager;
    McpRoad m_road;
    QString m_settings;

    int status(const QByteArray &token)
    {
        McpWire wire(m_road.port(), token);
        return wire.isConnected() ? wire.post(initialize).status : 0;
    }
    QImage shot(const QString &name) const
    {
        const QImage picture = QGuiApplication::primaryScreen()->grabWindow(m_settings.toULongLong()).toImage();
        picture.save(QStringLiteral(ROAD_SCREENSHOT_DIR "/mcp-settings-%1.png").arg(name));
        return picture;
    }

private slots:
    void initTestCase()
    {
        QString missing = WindowDriver::missingTool({"xdotool", "openbox", "xprop"});
        if (missing.isEmpty())
            missing = McpRoad::missing();
        if (!missing.isEmpty())
            QFAIL(qPrintable(missing));
        QVERIFY(m_windowManager.start());
        QVERIFY(m_road.prepare());
        QVERIFY2(m_road.start(true, "xcb"), qPrintable(m_road.program().logText()));
        m_settings = m_road.openSettingsWindow();
        QVERIFY2(!m_settings.isEmpty(), qPrintable(m_road.program().logText()));
        QTest::qWait(testTime(400));
    }

    void cleanupTestCase()
    {
        QCOMPARE(m_road.stop(), 0);
        m_windowManager.stop();
    }

    // The row's Renew makes a new token: the old one is refused from then on, the new one admitted.
    void renewReplacesTheToken()
    {
        const QByteArray before = m_road.token();
        QCOMPARE(status(before), 200);
        const QPoint renew = McpRoad::renewButton(shot("on"));
        QVERIFY(!renew.isNull());
        QVERIFY(WindowDriver::clickIn(m_settings, renew));
        QByteArray after;
        QVERIFY(QTest::qWaitFor([&] { return (after = m_road.token()) != before; }, testTime(10000)));
        QCOMPARE(after.size(), 64);
        QCOMPARE(status(before), 401);
        QCOMPARE(status(after), 200);
    }

    // The switch, reached from Renew with the keyboard, stops the server and starts it again; the
    // lines it brings back show whole, the page scrolled to them, none cut by the window's edge.
    void switchStopsAndStartsTheServer()
    {
        const QByteArray token = m_road.token();
        QVERIFY(WindowDriver::xdotool({"key", "--clearmodifiers", "shift+Tab", "shift+Tab", "shift+Tab", "space"}));
        QVERIFY(QTest::qWaitFor([&] { return status(token) == 0; }, testTime(10000)));
        QTest::qWait(testTime(500)); // the window's repaint
        shot("off");
        QVERIFY(WindowDriver::xdotool({"key", "space"}));
        QVERIFY(QTest::qWaitFor([&] { return status(token) == 200; }, testTime(10000)));
        QCOMPARE(m_road.token(), token);
        QTest::qWait(testTime(500));
        const QImage page = shot("on-again");
        // Text in the row's column (light grey and white on the page's ground) in the last rows of
        // the window is a line the window's edge cuts.
        const QRect bottom(150, page.height() - 4, page.width() - 300, 4);
        QVERIFY2(!ScreenRegion::any(page, bottom, [](const QColor &colour) { return colour.lightness() > 120; }),
                 "a line of the MCP row is cut by the window's lower edge");
    }
};

ORVANE_TEST_MAIN(TestMcpSettingsRoad)
#include "tst_mcpsettingsroad.moc"
