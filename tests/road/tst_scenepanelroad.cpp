#include "httptestserver.h"
#include "mainroad.h"
#include "orvaneprocess.h"
#include "ovcoreconfiguration.h"
#include "ovprofilemanager.h"
#include "sceneroad.h"
#include "settingsfixture.h"
#include "testdevicepeer.h"
#include "testenvironment.h"
#include "testtime.h"
#include "utilities.h"
#include "windowmanager.h"

#include <QGuiApplication>
#include <QJsonDocument>
#include <QProcess>
#include <QScreen>
#include <QSet>
#include <QSettings>

namespace {
const QString deviceId = QStringLiteral("SCENES-1");
// A key type whose picture is sent without a plugin behind it.
const QString keyType = QStringLiteral("com.verrow.orvane.page.next");
// The scene list is the 200 px panel under the 50 px toolbar row of the window's left column;
// scenes are 40 px high.
constexpr int panelCentre = 100;
constexpr int firstSceneCentre = 50 + 21;
constexpr int sceneHeight = 40;

// The Profile rows of the model's display-order table in DataCache.db, as sqlite3 prints them.
QStringList storedOrder(const QString &model)
{
    QProcess sqlite;
    const QString database = Utilities::getOrvaneConfigPath() + QStringLiteral("/DataCache.db");
    sqlite.start(QStringLiteral("sqlite3"), {database, QStringLiteral("SELECT Profile FROM \"%1\"").arg(model)});
    if (!sqlite.waitForFinished(10000) || sqlite.exitCode() != 0)
        return {QStringLiteral("sqlite3 failed: ") + QString::fromUtf8(sqlite.readAllStandardError())};
    return QString::fromUtf8(sqlite.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}
}

// The scene panel of the test-device program in an X window: four scenes listed in their stored
// order with the current one checked; a click switches the test device to another scene's keys;
// deleting every scene leaves the device with a new one; DataCache.db follows.
class TestScenePanelRoad : public QObject
{
    Q_OBJECT

private:
    WindowManager m_windowManager;
    HttpTestServer m_allowList;
    quint16 m_port = 0;
    std::unique_ptr<OrvaneProcess> m_orvane;
    std::unique_ptr<TestDevicePeer> m_device;
    QList<ProfileData> m_scenes; // A, B, C, D with their key at 1, 2, 3, 4
    QString m_window;

    static QPoint scene(int position) { return {panelCentre, firstSceneCentre + position * sceneHeight}; }
    bool click(int position, int button)
    {
        const QPoint at = scene(position);
        return SceneRoad::xdotool({"mousemove", "--window", m_window, QString::number(at.x()), QString::number(at.y()), "click",
                        QString::number(button)});
    }
    QString folderOf(int scene) const { return m_scenes.at(scene).profileName; }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("This test needs an X server (xvfb-run)");
        for (const char *tool : {"xdotool", "openbox", "xprop", "sqlite3"}) {
            if (QStandardPaths::findExecutable(tool).isEmpty())
                QFAIL(qPrintable(QStringLiteral("%1 is needed (scripts/install-deps.sh --tests)").arg(tool)));
        }
        QVERIFY(m_windowManager.start());
        m_port = MainRoad::listTestDevice(m_allowList, deviceId);
        QVERIFY(m_port != 0);

        OVCoreConfiguration::setBuildEdition(QStringLiteral("VEMLOST"));
        OVProfileManager *store = OVProfileManager::instance();
        Utilities::saveCurrentDevice(MainRoad::model);
        for (int i = 0; i < 4; ++i) {
            const ProfileData created = store->createProfile(MainRoad::model, QString());
            QVERIFY(!created.isEmpty());
            QVERIFY(!MainRoad::placeOnPage(created, i + 1, keyType).isEmpty());
            ProfileInformation named(created.profileName, created.profilePath, MainRoad::model,
                                     QString(QChar('A' + i)), QString(), QString());
            store->renameManifestProfileName(named);
            m_scenes.append(created);
        }
        QVERIFY(store->flushManifests());
        // Stored order C, A, D, B; B is current.
        Utilities::updateDisplayProfileList(OVCoreConfiguration::getSoftwareUUID(), MainRoad::model,
                                            {folderOf(2), folderOf(0), folderOf(3), folderOf(1)});
        // A test device has no serial number.
        Utilities::saveDeviceConfig(MainRoad::model, folderOf(1), m_scenes.at(1).profilePath, QString(), QString());

        QVERIFY2(SceneRoad::startWithTestDevice(m_orvane, m_device, m_port, deviceId),
                 qPrintable(m_orvane ? m_orvane->logText() : QString()));
        QVERIFY2(SceneRoad::deviceShows(*m_device, {2}), qPrintable(m_orvane->logText()));
        QVERIFY(QTest::qWaitFor([&] {
            QString found;
            SceneRoad::xdotool({"search", "--onlyvisible", "--pid", QString::number(m_orvane->processId()), "--name", "."}, &found);
            m_window = found.section('\n', 0, 0);
            return !m_window.isEmpty();
        }, testTime(15000)));
        QTest::qWait(testTime(1000));
    }

    void cleanupTestCase()
    {
        m_device.reset();
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
        m_windowManager.stop();
    }

    // The first listed scene is C, the fourth B: clicking them shows their keys on the device.
    void clickingAScene_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("scene");
        QTest::newRow("first listed: C") << 0 << 2;
        QTest::newRow("second listed: A") << 1 << 0;
        QTest::newRow("fourth listed: B") << 3 << 1;
    }
    void clickingAScene()
    {
        QFETCH(int, position);
        QFETCH(int, scene);
        if (position == 0)
            QGuiApplication::primaryScreen()->grabWindow(0).save(QStringLiteral(ROAD_SCREENSHOT_DIR "/scenepanel.png"));
        QVERIFY(click(position, 1));
        QVERIFY2(SceneRoad::deviceShows(*m_device, {scene + 1}), qPrintable(m_orvane->logText()));
        QVERIFY(QTest::qWaitFor([&] { return SceneRoad::currentProfile() == folderOf(scene); }, testTime(5000)));
    }

    // Every scene deleted through its menu and the question: the device keeps a new, empty scene.
    void deletingEverySceneLeavesANewOne()
    {
        const QSet<QString> old{folderOf(0), folderOf(1), folderOf(2), folderOf(3)};
        for (int left = 4; left > 0; --left) {
            QVERIFY(click(0, 3));
            QTest::qWait(testTime(500));
            QVERIFY(SceneRoad::xdotool({"key", "--delay", "100", "Down", "Down", "Return"}));
            QTest::qWait(testTime(800));
            if (left == 4)
                QGuiApplication::primaryScreen()->grabWindow(0).save(QStringLiteral(ROAD_SCREENSHOT_DIR "/scenepanel-delete.png"));
            QVERIFY(SceneRoad::xdotool({"key", "Return"}));
            QVERIFY2(QTest::qWaitFor([&] {
                const QStringList order = storedOrder(MainRoad::model);
                return left > 1 ? order.size() == left - 1 : order.size() == 1 && !old.contains(order.first());
            }, testTime(10000)), qPrintable(storedOrder(MainRoad::model).join(' ') + m_orvane->logText()));
        }
        for (const QString &folder : old) {
            const QString path = Utilities::getOrvaneProfilePath() + "/" + folder;
            QVERIFY2(QTest::qWaitFor([&] { return !QFileInfo::exists(path); }, testTime(5000)),
                     qPrintable(QDir(path).entryList().join(' ')));
        }
        const QString created = storedOrder(MainRoad::model).first();
        QVERIFY(QTest::qWaitFor([&] { return SceneRoad::currentProfile() == created; }, testTime(5000)));
        QGuiApplication::primaryScreen()->grabWindow(0).save(QStringLiteral(ROAD_SCREENSHOT_DIR "/scenepanel-new.png"));
    }
};

ORVANE_TEST_MAIN(TestScenePanelRoad)
#include "tst_scenepanelroad.moc"
