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
const QString deviceId = QStringLiteral("FRONT-1");
const QString keyType = QStringLiteral("com.verrow.orvane.page.next");
const QString screenshots = QStringLiteral(ROAD_SCREENSHOT_DIR);
// Places in the 700 x 540 settings window: the Scene tab, the editor's rows (40 px), the first
// picker of the binding panel, the first entry of its popup, the default-scene box.
const QPoint sceneTab(260, 22);
constexpr int firstRowY = 75;
constexpr int rowHeight = 40;
constexpr int rowX = 120;
const QPoint firstPicker(510, 188);
const QPoint firstPopupEntry(420, 250);
const QPoint defaultSceneBox(312, 384);

QString windowOf(const QStringList &search)
{
    QString found;
    SceneRoad::xdotool(QStringList{"search", "--all", "--onlyvisible"} + search, &found);
    return found.section('\n', 0, 0);
}

// Brings the window to the front and clicks in it.
bool clickIn(const QString &window, QPoint at)
{
    SceneRoad::xdotool({"windowactivate", "--sync", window});
    return SceneRoad::xdotool({"mousemove", "--window", window, QString::number(at.x()), QString::number(at.y()), "click", "1"});
}

void screenshot(const QString &name)
{
    QGuiApplication::primaryScreen()->grabWindow(0).save(screenshots + "/" + name);
}

QJsonObject manifestOf(const ProfileData &profile)
{
    QFile file(profile.profilePath + "/manifest.json");
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}
}

// Real X clients under openbox, with a system tray: in the settings window's editor scene B is bound to xterm through the
// picker and A made the default scene; with the program's windows closed, xterm in front switches the
// test device to B and an unbound application in front brings A back. (xcalc stands for it: xclock
// takes no input focus, so the window manager never makes it the active window.)
class TestFrontApplicationRoad : public QObject
{
    Q_OBJECT

private:
    WindowManager m_windowManager;
    QProcess m_tray;
    QProcess m_xterm;
    QProcess m_xcalc;
    HttpTestServer m_allowList;
    quint16 m_port = 0;
    std::unique_ptr<OrvaneProcess> m_orvane;
    std::unique_ptr<TestDevicePeer> m_device;
    ProfileData m_a; // key 1
    ProfileData m_b; // key 2
    QString m_main;
    QString m_settings;

    static QString pidWindow(const QProcess &process)
    {
        return windowOf({"--pid", QString::number(process.processId()), "--name", "."});
    }
    // For clients that do not name their process on their window.
    static QString classWindow(const QString &name) { return windowOf({"--class", name}); }

    // Closes the main window; true once only the tray icon stays.
    bool closeWindows()
    {
        if (!SceneRoad::xdotool({"windowactivate", "--sync", m_main}) || !SceneRoad::xdotool({"key", "alt+F4"}))
            return false;
        return QTest::qWaitFor([&] {
            QString shown;
            SceneRoad::xdotool({"search", "--all", "--onlyvisible", "--pid", QString::number(m_orvane->processId())},
                               &shown);
            const QStringList windows = shown.split('\n', Qt::SkipEmptyParts);
            return !windows.contains(m_main) && !windows.contains(m_settings);
        }, testTime(5000));
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("This test needs an X server (xvfb-run)");
        for (const char *tool : {"xdotool", "openbox", "trayer", "xterm", "xcalc"}) {
            if (QStandardPaths::findExecutable(tool).isEmpty())
                QFAIL(qPrintable(QStringLiteral("%1 is needed (scripts/install-deps.sh --tests)").arg(tool)));
        }
        QVERIFY(m_windowManager.start());
        // A desktop with a system tray, where closing the window puts the program away.
        m_tray.start("trayer", {"--edge", "bottom", "--align", "right", "--widthtype", "pixel", "--width", "120",
                                "--height", "28"});
        QVERIFY(m_tray.waitForStarted());
        QVERIFY(QTest::qWaitFor([&] { return !classWindow("trayer").isEmpty(); }, testTime(10000)));
        // Running before the program, so the settings window offers them.
        m_xterm.start("xterm", {"-geometry", "40x10+0+0"});
        m_xcalc.start("xcalc", {"-geometry", "+400+0"});
        QVERIFY(m_xterm.waitForStarted() && m_xcalc.waitForStarted());
        QVERIFY(QTest::qWaitFor([&] { return !pidWindow(m_xterm).isEmpty() && !classWindow("xcalc").isEmpty(); },
                                testTime(10000)));

        m_port = MainRoad::listTestDevice(m_allowList, deviceId);
        QVERIFY(m_port != 0);
        OVCoreConfiguration::setBuildEdition(QStringLiteral("VEMLOST"));
        OVProfileManager *store = OVProfileManager::instance();
        Utilities::saveCurrentDevice(MainRoad::model);
        for (ProfileData *profile : {&m_a, &m_b}) {
            *profile = store->createProfile(MainRoad::model, QString());
            QVERIFY(!profile->isEmpty());
            QVERIFY(!MainRoad::placeOnPage(*profile, profile == &m_a ? 1 : 2, keyType).isEmpty());
            store->renameManifestProfileName(ProfileInformation(profile->profileName, profile->profilePath,
                                                                MainRoad::model, profile == &m_a ? "A" : "B",
                                                                QString(), QString()));
        }
        QVERIFY(store->flushManifests());
        Utilities::updateDisplayProfileList(OVCoreConfiguration::getSoftwareUUID(), MainRoad::model,
                                            {m_a.profileName, m_b.profileName});
        Utilities::saveDeviceConfig(MainRoad::model, m_a.profileName, m_a.profilePath, QString(), QString());

        QVERIFY2(SceneRoad::startWithTestDevice(m_orvane, m_device, m_port, deviceId),
                 qPrintable(m_orvane ? m_orvane->logText() : QString()));
        QVERIFY2(SceneRoad::deviceShows(*m_device, {1}), qPrintable(m_orvane->logText()));
        QVERIFY(QTest::qWaitFor([&] { return !(m_main = windowOf({"--pid", QString::number(m_orvane->processId()),
                                                                  "--name", "orvane"})).isEmpty(); },
                                testTime(15000)));
        QTest::qWait(testTime(500));
    }

    void cleanupTestCase()
    {
        m_device.reset();
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
        for (QProcess *process : {&m_xcalc, &m_xterm, &m_tray}) {
            process->terminate();
            process->waitForFinished(5000);
        }
        m_windowManager.stop();
    }

    // The picker lists the running xterm; B gets it, A becomes the default scene.
    void bindingInTheEditor()
    {
        for (int attempt = 0; attempt < 3 && m_settings.isEmpty(); ++attempt) {
            QVERIFY(clickIn(m_main, {136, 26}));
            // A click that did not arrive is tried again.
            static_cast<void>(QTest::qWaitFor(
                [&] { return !(m_settings = windowOf({"--pid", QString::number(m_orvane->processId()), "--name",
                                                      "^Settings$"})).isEmpty(); },
                testTime(3000)));
        }
        QVERIFY2(!m_settings.isEmpty(), qPrintable(m_orvane->logText()));
        // Beside the main window, which raises itself.
        QVERIFY(SceneRoad::xdotool({"windowmove", "--sync", m_settings, "1800", "100"}));
        QVERIFY(clickIn(m_settings, sceneTab));
        QTest::qWait(testTime(500));
        QVERIFY(clickIn(m_settings, {rowX, firstRowY + rowHeight}));
        QTest::qWait(testTime(500));
        QVERIFY(clickIn(m_settings, firstPicker));
        QTest::qWait(testTime(500));
        QVERIFY(SceneRoad::xdotool({"type", "--delay", "50", "xterm"}));
        QTest::qWait(testTime(500));
        screenshot("front-picker.png");
        QVERIFY(SceneRoad::xdotool({"mousemove", "--window", m_settings, QString::number(firstPopupEntry.x()),
                         QString::number(firstPopupEntry.y()), "click", "1"}));
        const QString xterm = QFileInfo(QStandardPaths::findExecutable("xterm")).canonicalFilePath();
        QVERIFY2(QTest::qWaitFor([&] { return manifestOf(m_b).value("AppIdentifier0").toString() == xterm; },
                                 testTime(5000)),
                 qPrintable(QJsonDocument(manifestOf(m_b)).toJson()));
        // Ticked and unticked, the default-scene box leaves B's application where it was.
        const auto bHolds = [&](const QString &mark) {
            const QJsonObject manifest = manifestOf(m_b);
            return manifest.value("AppIdentifier0").toString() == xterm
                   && manifest.value("AppIdentifier3").toString() == mark;
        };
        QVERIFY(clickIn(m_settings, defaultSceneBox));
        QVERIFY2(QTest::qWaitFor([&] { return bHolds("*"); }, testTime(5000)),
                 qPrintable(QJsonDocument(manifestOf(m_b)).toJson()));
        screenshot("front-default-kept.png");
        QVERIFY(clickIn(m_settings, defaultSceneBox));
        QVERIFY2(QTest::qWaitFor([&] { return bHolds(QString()); }, testTime(5000)),
                 qPrintable(QJsonDocument(manifestOf(m_b)).toJson()));
        QVERIFY(clickIn(m_settings, defaultSceneBox));
        QVERIFY2(QTest::qWaitFor([&] { return bHolds("*"); }, testTime(5000)),
                 qPrintable(QJsonDocument(manifestOf(m_b)).toJson()));

        // A takes the default scene from B, which keeps its application.
        QVERIFY(clickIn(m_settings, {rowX, firstRowY}));
        QTest::qWait(testTime(500));
        QVERIFY(clickIn(m_settings, defaultSceneBox));
        QVERIFY2(QTest::qWaitFor([&] { return manifestOf(m_a).value("AppIdentifier0").toString() == "*"; }, testTime(5000)),
                 qPrintable(QJsonDocument(manifestOf(m_a)).toJson()));
        QVERIFY2(QTest::qWaitFor([&] { return bHolds(QString()); }, testTime(5000)),
                 qPrintable(QJsonDocument(manifestOf(m_b)).toJson()));
        screenshot("front-editor.png");
    }

    // Renamed in place, B's manifest and the scene panel take the new name; dragged under B, A moves
    // down in the stored order.
    void renameAndReorderInTheEditor()
    {
        const int rowB = firstRowY + rowHeight;
        QVERIFY(clickIn(m_settings, {rowX, rowB}));
        QVERIFY(SceneRoad::xdotool({"click", "--repeat", "2", "--delay", "80", "1"}));
        QTest::qWait(testTime(500));
        QVERIFY(SceneRoad::xdotool({"key", "ctrl+a"}));
        QVERIFY(SceneRoad::xdotool({"type", "--delay", "50", "Work"}));
        QVERIFY(SceneRoad::xdotool({"key", "Return"}));
        QVERIFY2(QTest::qWaitFor([&] { return manifestOf(m_b).value("Name").toString() == "Work"; }, testTime(5000)),
                 qPrintable(QJsonDocument(manifestOf(m_b)).toJson()));

        const QString x = QString::number(rowX);
        QVERIFY(SceneRoad::xdotool({"mousemove", "--window", m_settings, x, QString::number(firstRowY), "mousedown", "1"}));
        for (int y = firstRowY + 5; y <= rowB + 10; y += 5)
            QVERIFY(SceneRoad::xdotool({"mousemove", "--window", m_settings, x, QString::number(y)}));
        QTest::qWait(testTime(300));
        QVERIFY(SceneRoad::xdotool({"mouseup", "1"}));
        const QString edition = OVCoreConfiguration::getSoftwareUUID();
        QVERIFY2(QTest::qWaitFor([&] {
            return Utilities::getDisplayProfileList(edition, MainRoad::model, {})
                   == QStringList({m_b.profileName, m_a.profileName});
        }, testTime(5000)), qPrintable(Utilities::getDisplayProfileList(edition, MainRoad::model, {}).join(' ')));
        screenshot("front-renamed.png");
    }

    // With the windows closed, the application in front chooses the device's scene.
    void frontApplicationSwitchesTheScene()
    {
        QVERIFY(closeWindows());
        QVERIFY(SceneRoad::xdotool({"windowactivate", "--sync", pidWindow(m_xterm)}));
        QVERIFY2(SceneRoad::deviceShows(*m_device, {2}), qPrintable(m_orvane->logText()));
        QVERIFY(QTest::qWaitFor([&] { return SceneRoad::currentProfile() == m_b.profileName; }, testTime(5000)));
        QVERIFY(SceneRoad::xdotool({"windowactivate", "--sync", classWindow("xcalc")}));
        QVERIFY2(SceneRoad::deviceShows(*m_device, {1}), qPrintable(m_orvane->logText()));
        QVERIFY(QTest::qWaitFor([&] { return SceneRoad::currentProfile() == m_a.profileName; }, testTime(5000)));
    }

    // A default scene that also binds an application keeps both across a restart of the program.
    void defaultAndBindingSurviveARestart()
    {
        const QString xterm = QFileInfo(QStandardPaths::findExecutable("xterm")).canonicalFilePath();
        // B bound to xterm becomes the default scene as well, as the box leaves it.
        QJsonObject manifest = manifestOf(m_b);
        QCOMPARE(manifest.value("AppIdentifier0").toString(), xterm);
        m_device.reset();
        QCOMPARE(m_orvane->stop(), 0);
        manifest.insert("AppIdentifier3", "*");
        QFile file(m_b.profilePath + "/manifest.json");
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QJsonDocument(manifest).toJson());
        file.close();
        QJsonObject a = manifestOf(m_a);
        a.insert("AppIdentifier0", QString());
        QFile fileA(m_a.profilePath + "/manifest.json");
        QVERIFY(fileA.open(QIODevice::WriteOnly | QIODevice::Truncate));
        fileA.write(QJsonDocument(a).toJson());
        fileA.close();

        QVERIFY2(SceneRoad::startWithTestDevice(m_orvane, m_device, m_port, deviceId),
                 qPrintable(m_orvane ? m_orvane->logText() : QString()));
        QVERIFY(QTest::qWaitFor([&] { return !(m_main = windowOf({"--pid", QString::number(m_orvane->processId()),
                                                                  "--name", "orvane"})).isEmpty(); },
                                testTime(15000)));
        QVERIFY(closeWindows());
        // An unbound application in front brings the default scene, B; so does xterm, its own.
        QVERIFY(SceneRoad::xdotool({"windowactivate", "--sync", classWindow("xcalc")}));
        QVERIFY2(SceneRoad::deviceShows(*m_device, {2}), qPrintable(m_orvane->logText()));
        QVERIFY(QTest::qWaitFor([&] { return SceneRoad::currentProfile() == m_b.profileName; }, testTime(5000)));
        const QJsonObject kept = manifestOf(m_b);
        QCOMPARE(kept.value("AppIdentifier0").toString(), xterm);
        QCOMPARE(kept.value("AppIdentifier3").toString(), QStringLiteral("*"));
    }
};

ORVANE_TEST_MAIN(TestFrontApplicationRoad)
#include "tst_frontapplicationroad.moc"
