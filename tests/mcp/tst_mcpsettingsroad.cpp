#include "mcproad.h"
#include "mcpwire.h"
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

// Where the row's Renew button is on a picture of the General page: the last button right of the
// token field, the lowest wide run of the fields' grey.
QPoint renewButton(const QImage &page)
{
    const QColor field(61, 61, 61);
    const QColor ground(48, 48, 48);
    for (int y = page.height() - 1; y >= 0; --y) {
        int run = 0;
        for (int x = 0; x < page.width(); ++x) {
            run = page.pixelColor(x, y) == field ? run + 1 : 0;
            if (run < 150 || (x + 1 < page.width() && page.pixelColor(x + 1, y) == field))
                continue;
            int last = -1;
            for (int right = x + 1; right < page.width(); ++right) {
                if (page.pixelColor(right, y) != ground)
                    last = right;
            }
            return last > x ? QPoint(last - 12, y) : QPoint();
        }
    }
    return QPoint();
}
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
        const QString main = WindowDriver::waitForNamedWindow(m_road.program().processId(), "orvane");
        QVERIFY2(!main.isEmpty(), "the main window did not show");
        QTest::qWait(500);
        m_settings = WindowDriver::openSettings(m_road.program().processId(), main);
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
        const QPoint renew = renewButton(shot("on"));
        QVERIFY(!renew.isNull());
        QVERIFY(WindowDriver::clickIn(m_settings, renew));
        QByteArray after;
        QVERIFY(QTest::qWaitFor([&] { return (after = m_road.token()) != before; }, testTime(10000)));
        QCOMPARE(after.size(), 64);
        QCOMPARE(status(before), 401);
        QCOMPARE(status(after), 200);
    }

    // The switch, reached from Renew with the keyboard, stops the server and starts it again.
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
    }
};

ORVANE_TEST_MAIN(TestMcpSettingsRoad)
#include "tst_mcpsettingsroad.moc"
