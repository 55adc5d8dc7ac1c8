#include "orvaneprocess.h"
#include "testenvironment.h"
#include "testtime.h"
#include "windowdriver.h"
#include "windowmanager.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTcpServer>

using namespace WindowDriver;

namespace {
constexpr quint16 storePort = 56018;
// The toolbar's store and tutorials buttons, in the main window.
const QPoint storeButton(62, 26);
const QPoint tutorialsButton(99, 26);
}

// The store window of the real program in an X window: opened by the toolbar on the store page,
// which connects on another port while 56018 is held; web sites and pages without the run's token
// are not heard.
class TestStoreWindowRoad : public QObject
{
    Q_OBJECT

    WindowManager m_windowManager;
    QTcpServer m_portHolder;
    std::unique_ptr<OrvaneProcess> m_orvane;
    QString m_main;
    quint16 m_storePort = 0;

    int registrations() const { return int(m_orvane->logText().count("Store page registered")); }
    QString shotPath(const QString &name) const { return QStringLiteral(ROAD_SCREENSHOT_DIR "/") + name; }
    // A Node client's printed lines after it sent its standard input and stood for the time given.
    QStringList peer(const QStringList &arguments, const QByteArray &input, const QString &waitForLog)
    {
        QProcess node;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("NODE_PATH", "/usr/share/nodejs");
        node.setProcessEnvironment(environment);
        node.start("node", QStringList{QStringLiteral(ORVANE_TEST_SOURCE_DIR "/tools/pluginpeer.js"), "-port",
                                       QString::number(m_storePort), "-registerEvent", "none"}
                               + arguments);
        if (!node.waitForStarted())
            return {"did not start"};
        if (!QTest::qWaitFor([&] { return node.canReadLine() || node.state() == QProcess::NotRunning; }, testTime(10000)))
            return {"no first line"};
        node.write(input);
        if (!waitForLog.isEmpty())
            m_orvane->waitForLog(waitForLog, testTime(10000));
        node.closeWriteChannel();
        node.terminate();
        node.waitForFinished(5000);
        return QString::fromUtf8(node.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }

    // Starts the program while the store's own port is taken: held by the test for the whole run
    // when it is free, else by another test's program. That one may let it go before this program
    // listens; a program that got the port is stopped, and the test holds the port the next time.
    bool startWithTheStorePortTaken()
    {
        const QString taken = QString("Failed to listen store websocket server with port %1 because of").arg(storePort);
        const QString got = QString("Store websocket server listen successful with port: %1").arg(storePort);
        for (int attempt = 0; attempt < 5; ++attempt) {
            if (!m_portHolder.isListening())
                m_portHolder.listen(QHostAddress::LocalHost, storePort);
            m_orvane = std::make_unique<OrvaneProcess>(TestEnvironment::instance().home());
            m_orvane->environment().insert("QT_QPA_PLATFORM", "xcb");
            if (!m_orvane->start() || !m_orvane->waitForLog("Run a.exec()."))
                return false;
            if (!QTest::qWaitFor([&] { return m_orvane->logText().contains(taken) || m_orvane->logText().contains(got); },
                                 startupTime())) {
                qWarning("The store server did not try its port");
                return false;
            }
            if (m_orvane->logText().contains(taken))
                return true;
            if (m_orvane->stop() != 0)
                return false;
        }
        qWarning("The store's port was never taken while the program started");
        return false;
    }

private slots:
    void initTestCase()
    {
        const QString missing = missingTool({"xdotool", "openbox", "xprop", "node"});
        if (!missing.isEmpty())
            QFAIL(qPrintable(missing));
        QVERIFY(m_windowManager.start());
        // The page shows the store cache it is handed.
        const QString cache = TestEnvironment::instance().appData() + "/storecache";
        QVERIFY(QDir().mkpath(cache));
        QFile records(cache + "/StoreCache.json");
        QVERIFY(records.open(QIODevice::WriteOnly));
        records.write(R"({"icons": [{"title": "Road icons", "fileName": "Road.ovIconPack", "device": ["Orvane[TavrikSV3]"]}]})");
        records.close();
        QVERIFY(startWithTheStorePortTaken());
        QVERIFY(!waitForMainWindow(m_orvane->processId()).isEmpty());
        QVERIFY(QTest::qWaitFor([&] { return !(m_main = namedWindow(m_orvane->processId(), "orvane")).isEmpty(); },
                                testTime(10000)));
        QTest::qWait(500);
    }

    void cleanupTestCase()
    {
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
        m_portHolder.close();
        m_windowManager.stop();
    }

    // The store button opens "Store" at the edition's section; its page connects on the port the
    // server moved to.
    void storeButtonOpensTheStore()
    {
        QVERIFY(m_orvane->logText().contains(
            QString("Failed to listen store websocket server with port %1 because of").arg(storePort)));
        QVERIFY(clickIn(m_main, storeButton));
        QString store;
        QVERIFY(QTest::qWaitFor([&] { return !(store = namedWindow(m_orvane->processId(), "^Store$")).isEmpty(); },
                                testTime(15000)));
        QVERIFY2(m_orvane->waitForLog("Store page registered", testTime(20000)), qPrintable(m_orvane->logText()));
        QVERIFY(m_orvane->logText().contains("showStoreWindow \"discover\""));
        const QRegularExpressionMatch listening =
            QRegularExpression("listen successful with port: (\\d+)").match(m_orvane->logText());
        QVERIFY(listening.hasMatch());
        m_storePort = quint16(listening.captured(1).toUInt());
        QVERIFY(m_storePort != storePort);
        QTest::qWait(testTime(800));
        QGuiApplication::primaryScreen()->grabWindow(store.toULongLong()).save(shotPath("store-window.png"));
        QVERIFY(geometry(store).width() >= 1080);
    }

    // The tutorials button asks for the tutorials section of the shown store.
    void tutorialsButtonAsksForTutorials()
    {
        const int before = registrations();
        // The store opened over the main window: the main window comes to the front first.
        QVERIFY(xdotool({"windowactivate", "--sync", m_main}));
        QVERIFY(clickIn(m_main, tutorialsButton));
        QVERIFY(m_orvane->waitForLog("showStoreWindow \"tutorials\"", testTime(10000)));
        QVERIFY(QTest::qWaitFor([&] { return registrations() > before; }, testTime(20000)));
    }

    // A client from a web site is refused at the handshake; one without the run's token gets no hello.
    void strangersAreNotHeard()
    {
        QVERIFY(m_storePort != 0);
        const QStringList site = peer({"-origin", "https://shop.example"}, {}, QString());
        QVERIFY2(site.contains("{\"refused\":403}"), qPrintable(site.join('\n')));
        const QByteArray registration = R"({"orvaneStoreModule":"plugins","orvaneStoreEvent":"registerIndex","payload":{"token":"guess"}})"
                                        "\n"
                                        R"({"orvaneStoreModule":"plugins","orvaneStoreEvent":"registerIndex","payload":{}})"
                                        "\n";
        const QStringList local = peer({}, registration, "a page registered without this run's token");
        QVERIFY2(local.contains("{\"open\":true}"), qPrintable(local.join('\n')));
        for (const QString &line : local)
            QVERIFY2(!line.startsWith("{\"recv\""), qPrintable(line));
    }
};

ORVANE_TEST_MAIN(TestStoreWindowRoad)
#include "tst_storewindowroad.moc"
