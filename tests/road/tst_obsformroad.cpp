#include "httptestserver.h"
#include "mainroad.h"
#include "obsstudioprocess.h"
#include "orvaneprocess.h"
#include "ovprofilemanager.h"
#include "qtsqlite.h"
#include "testdevicepeer.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "utilities.h"
#include "windowdriver.h"

#include <QFile>
#include <QProcess>

using namespace WindowDriver;

namespace {
constexpr int recordKey = 1;
const QString identified = QStringLiteral("OBS Studio identified at 127.0.0.1:");

QString lookup()
{
    QProcess tool;
    tool.start("secret-tool", {"lookup", "server", "Orvane", "user", "OBS Studio WebSocket"});
    tool.waitForFinished(10000);
    return QString::fromUtf8(tool.readAllStandardOutput());
}
}

// The OBS connection as a user makes it in the program's X window: an OBS key clicked the first time
// opens the connection window, the server typed there connects, the password goes only to the secret
// store, and the next start connects by itself.
class TestOBSFormRoad : public QObject
{
    Q_OBJECT

    OBSStudioProcess m_obs;
    HttpTestServer m_allowList;
    quint16 m_devicePort = 0;
    ProfileData m_main;
    std::unique_ptr<OrvaneProcess> m_orvane;
    std::unique_ptr<TestDevicePeer> m_device;
    QRect m_window;

    QString shotPath(const QString &name) const { return QStringLiteral(ROAD_SCREENSHOT_DIR "/") + name; }

    bool startProgram()
    {
        m_orvane = std::make_unique<OrvaneProcess>(TestEnvironment::instance().home());
        m_orvane->environment().insert("QT_QPA_PLATFORM", "xcb");
        if (!m_orvane->start({}, QStringLiteral(ORVANE_TEST_DEVICE_BINARY)))
            return false;
        if (!QTest::qWaitFor([&] {
                m_device = std::make_unique<TestDevicePeer>(m_devicePort);
                return m_device->isConnected();
            }, 15000))
            return false;
        m_device->hello(MainRoad::vid, MainRoad::pid, MainRoad::model);
        if (m_device->waitForEvent("passHello", 15000).isEmpty())
            return false;
        return !(m_window = waitForMainWindow(m_orvane->processId())).isEmpty();
    }

private slots:
    void initTestCase()
    {
        WINDOW_TEST_NEEDS({"xdotool", "node", "secret-tool", "sqlite3"});
        QVERIFY2(m_obs.start(), qPrintable(m_obs.error()));
        m_devicePort = MainRoad::listTestDevice(m_allowList, MainRoad::model);
        QVERIFY(m_devicePort != 0);
        OVProfileManager *store = OVProfileManager::instance();
        m_main = store->createProfile(MainRoad::model, QString());
        QVERIFY(!m_main.isEmpty());
        QVERIFY(!MainRoad::placeOnPage(m_main, recordKey, "com.verrow.orvane.obsstudio.record").isEmpty());
        Utilities::saveCurrentDevice(MainRoad::model);
        Utilities::saveDeviceConfig(MainRoad::model, m_main.profileName, m_main.profilePath, QString(), QString());
        QVERIFY(store->flushManifests());
        QVERIFY2(startProgram(), qPrintable(m_orvane->logText()));
        QTest::qWait(1000);
    }

    void cleanupTestCase()
    {
        m_device.reset();
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
        m_obs.stop();
    }

    // Nothing configured: the key's first click opens the window, where the server is typed.
    void serverTypedIntoTheWindowConnects()
    {
        const QPoint at = keyCentre(m_window, MainRoad::model, recordKey);
        QVERIFY(xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"}));
        QString window;
        QVERIFY2(QTest::qWaitFor([&] { return !(window = namedWindow(m_orvane->processId(), "OBS Studio Plugin")).isEmpty(); },
                                 10000),
                 "the connection window did not open");
        QTest::qWait(500);
        // The address field is the first row (no window manager here: the click gives it the focus);
        // Tab leads to the port, the password and Connect.
        QVERIFY(clickIn(window, QPoint(200, 23)));
        QVERIFY(xdotool({"key", "ctrl+a"}));
        QVERIFY(xdotool({"type", "127.0.0.1"}));
        QVERIFY(xdotool({"key", "Tab", "ctrl+a"}));
        QVERIFY(xdotool({"type", QString::number(m_obs.port())}));
        QVERIFY(xdotool({"key", "Tab", "ctrl+a"}));
        QVERIFY(xdotool({"type", m_obs.password()}));
        QVERIFY(xdotool({"key", "Tab", "space"}));
        QVERIFY2(m_orvane->waitForLog(identified + QString::number(m_obs.port())), qPrintable(m_orvane->logText()));
        QTest::qWait(800);
        screen().save(shotPath("obsform-connected.png"));
    }

    // The password is in the secret store only; the table keeps the server with an empty password.
    void passwordOnlyInTheSecretStore()
    {
        QCOMPARE(lookup(), m_obs.password());
        const QString database = Utilities::getOrvaneConfigPath() + "/DataCache.db";
        QCOMPARE(run("sqlite3", {database, "SELECT ServerHost, ServerPort, ServerPassword, ConnectionAvailable FROM "
                                           "OBSServerInfo ORDER BY rowid DESC LIMIT 1"}),
                 "127.0.0.1|" + QString::number(m_obs.port()) + "||1");
        QVERIFY(!m_orvane->logText().contains(m_obs.password()));
        // Only the keyring holds it.
        QStringList holding = filesHolding(TestEnvironment::instance().home(), m_obs.password().toUtf8());
        holding.removeIf([](const QString &path) { return path.contains("keyrings"); });
        QVERIFY2(holding.isEmpty(), qPrintable(holding.join(' ')));
    }

    // The next start connects with what was saved, without the user.
    void restartConnectsAlone()
    {
        m_device.reset();
        QCOMPARE(m_orvane->stop(), 0);
        QVERIFY2(startProgram(), qPrintable(m_orvane->logText()));
        QVERIFY2(m_orvane->waitForLog(identified + QString::number(m_obs.port())), qPrintable(m_orvane->logText()));
        QVERIFY(namedWindow(m_orvane->processId(), "OBS Studio Plugin").isEmpty());
    }
};

ORVANE_TEST_MAIN(TestOBSFormRoad)
#include "tst_obsformroad.moc"
