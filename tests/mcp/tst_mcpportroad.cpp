#include "freeport.h"
#include "orvaneprocess.h"
#include "screenregion.h"
#include "testenvironment.h"
#include "testtime.h"
#include "windowdriver.h"

#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>

using namespace WindowDriver;

namespace {
// A point inside the lowest push button of the picture, just under its top border (the border's grey
// over the button's own fill); null when none shows.
QPoint lowestButton(const QImage &picture)
{
    const QRgb border = qRgb(122, 122, 122) & 0xffffff;
    const auto buttonFill = [](const QColor &c) { return qGray(c.rgb()) < 70 && qGray(c.rgb()) > 49; };
    for (int y = picture.height() - 3; y > picture.height() / 2; --y) {
        int run = 0;
        for (int x = 0; x < picture.width(); ++x) {
            const bool edge = (picture.pixel(x, y) & 0xffffff) == border;
            run = edge ? run + 1 : 0;
            if (run == 60 && ScreenRegion::shows(picture, QRect(x - 40, y + 2, 20, 2), buttonFill))
                return QPoint(x - 30, y + 5);
        }
    }
    return {};
}

bool listensOn(quint16 port)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    return socket.waitForConnected(2000);
}
}

// The MCP row of the real program's settings window when another program holds the server's port:
// the row says so and offers a free port, and a click on that offer starts the server there.
// Screenshots stay in the build tree.
class TestMcpPortRoad : public QObject
{
    Q_OBJECT

    QTcpServer m_holder; // the other program
    std::unique_ptr<OrvaneProcess> m_orvane;
    QString m_settings;

    QString settingsFile() const { return TestEnvironment::instance().appData() + "/config/OrvaneConfig.plist"; }
    QImage shot(const QString &name) const
    {
        const QImage picture = windowPicture(m_settings);
        picture.save(QStringLiteral(ROAD_SCREENSHOT_DIR "/mcp-port-%1.png").arg(name));
        return picture;
    }

private slots:
    void initTestCase()
    {
        const QString missing = missingTool({"xdotool"});
        if (!missing.isEmpty())
            QFAIL(qPrintable(missing));
        QVERIFY(m_holder.listen(QHostAddress::LocalHost, freeLoopbackPort()));
        {
            // The user switched the server on in an earlier run; its port is the one the test holds
            // (the default one may be another test run's).
            QSettings settings(settingsFile(), QSettings::IniFormat);
            settings.setValue("MCP/Enabled", true);
            settings.setValue("MCP/Port", m_holder.serverPort());
        }
        m_orvane = std::make_unique<OrvaneProcess>(TestEnvironment::instance().home());
        m_orvane->environment().insert("QT_QPA_PLATFORM", "xcb");
        QVERIFY(m_orvane->start());
        const QString main = waitForNamedWindow(m_orvane->processId(), "orvane");
        QVERIFY2(!main.isEmpty(), qPrintable(m_orvane->logText()));
        m_settings = openSettings(m_orvane->processId(), main);
        QVERIFY2(!m_settings.isEmpty(), qPrintable(m_orvane->logText()));
        QTest::qWait(testTime(400));
    }

    void cleanupTestCase()
    {
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
    }

    void takenPortOffersAnother()
    {
        const quint16 taken = m_holder.serverPort();
        QVERIFY2(m_orvane->waitForLog(QString("cannot listen on 127.0.0.1:%1").arg(taken)), qPrintable(m_orvane->logText()));
        // The row is the page's last: scrolled to, its offer is the lowest button of the page. The
        // settings window in front first: the main window may have come over it while the program started.
        QVERIFY(xdotool({"windowraise", m_settings}));
        const QRect window = geometry(m_settings);
        QVERIFY(xdotool({"mousemove", QString::number(window.center().x()), QString::number(window.center().y())}));
        for (int step = 0; step < 10; ++step)
            QVERIFY(xdotool({"click", "5"}));
        QTest::qWait(testTime(300));
        QPoint offer;
        QVERIFY(QTest::qWaitFor([&] { return !(offer = lowestButton(shot("taken"))).isNull(); }, testTime(5000)));
        QVERIFY(clickIn(m_settings, offer));

        quint16 offered = 0;
        QVERIFY2(QTest::qWaitFor([&] {
                     offered = quint16(QSettings(settingsFile(), QSettings::IniFormat).value("MCP/Port").toUInt());
                     return offered != taken;
                 }, testTime(10000)),
                 qPrintable(m_orvane->logText()));
        QVERIFY2(m_orvane->waitForLog(QString("MCP server listening on \"http://127.0.0.1:%1\"").arg(offered)),
                 qPrintable(m_orvane->logText()));
        QVERIFY(listensOn(offered));
        QTest::qWait(testTime(300));
        shot("offered-taken");
    }
};

ORVANE_TEST_MAIN(TestMcpPortRoad)
#include "tst_mcpportroad.moc"
