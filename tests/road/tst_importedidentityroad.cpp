#include "mainroad.h"
#include "orvaneprocess.h"
#include "profilearchivefixture.h"
#include "reportscript.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "testtime.h"
#include "unreplaceablefile.h"
#include "utilities.h"
#include "windowdriver.h"
#include "windowmanager.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

using namespace WindowDriver;

namespace {
const QString serialNumber = QStringLiteral("IDENTITY-7");
const QString sceneName = QStringLiteral("Doubled");
// The one ActionID the first two keys of the archive carry; the third carries it without its dashes,
// which gives plugins the same context.
const QString sharedId = QStringLiteral("cccccccc-0000-0000-0000-000000000001");
constexpr int firstKey = 1;
constexpr int secondKey = 2;
constexpr int thirdKey = 3;
const QList<int> keys{firstKey, secondKey, thirdKey};
// The scene list is the 200 px column under the 50 px toolbar row; scenes are 40 px high.
constexpr int sceneTop = 50;
constexpr int sceneHeight = 40;

QPoint sceneRow(int row)
{
    return {100, sceneTop + 21 + row * sceneHeight};
}

// A scene archive as another machine might hand it over: the road plugin's action on three keys
// that carry one ActionID, the third in all but its dashes.
bool writeScene(const QString &archive)
{
    QTemporaryDir folder;
    if (!QDir().mkpath(folder.filePath("Images")) || !QDir().mkpath(folder.filePath("profiles")))
        return false;
    QJsonObject actions;
    for (int location : keys) {
        actions.insert(MainRoad::coordinatesOf(location),
                       QJsonObject{{"ActionID", location == thirdKey ? QString(sharedId).remove('-') : sharedId},
                                   {"UUID", MainRoad::actionUUID},
                                   {"Name", "Road"},
                                   {"Settings", QJsonObject{}},
                                   {"State", 0},
                                   {"States", QJsonArray{QJsonObject{{"Image", ""}, {"Title", ""}}}}});
    }
    writeFile(folder.filePath("manifest.json"),
              QJsonDocument(QJsonObject{{"Name", sceneName}, {"DeviceUUID", MainRoad::model}, {"Version", "1.0"},
                                        {"Actions", actions}})
                  .toJson());
    return ProfileArchiveFixture::zip(folder.path(), archive, {"."});
}

// The key's Settings as the imported scene's manifest on disk holds them.
QJsonObject storedSettings(int location)
{
    const QString folder = ProfileArchiveFixture::profileFolder(TestEnvironment::instance().appData(), sceneName);
    if (folder.isEmpty())
        return {};
    return QJsonDocument::fromJson(readFile(folder + "/manifest.json"))
        .object()
        .value("Actions")
        .toObject()
        .value(MainRoad::coordinatesOf(location))
        .toObject()
        .value("Settings")
        .toObject();
}
}

// An archive whose three keys share one ActionID (the third in all but its dashes), handed over by a
// second start to the real program in an X window under a window manager, on the recording back end,
// with the road plugin as a real Node.js process: once the scene is picked in the list, the plugin
// meets the three keys under three contexts, and the settings it sets from a key's press land on that
// key alone; when the disk refuses to save them, the user is told which scene was not saved, and
// they are saved once it takes them again.
class TestImportedIdentityRoad : public QObject
{
    Q_OBJECT

    WindowManager m_windowManager;
    QTemporaryDir m_files;
    std::unique_ptr<OrvaneProcess> m_orvane;
    QString m_window;
    QString m_pluginLog;
    QString m_fifo;
    QString m_onKeyDown;
    ReportScript m_script;

    QString log() const { return m_orvane ? m_orvane->logText().right(4000) : QString(); }

    // The notices the notification panel keeps, as "title: text".
    static QStringList notices()
    {
        QStringList said;
        const QJsonObject cache =
            QJsonDocument::fromJson(readFile(TestEnvironment::instance().appData() + "/data/application_cache.json")).object();
        for (const QJsonValue &notice : cache.value("notifications").toArray())
            said.append(notice.toObject().value("title").toString() + ": " + notice.toObject().value("content").toString());
        return said;
    }

    // The context the plugin was told for the key at the location in the message's payload, from the
    // last such message; empty when none came.
    QString contextOf(const QString &event, int location) const
    {
        const QPoint place = Utilities::getCoordinatesByLocation(MainRoad::model, location);
        QString context;
        for (const QJsonObject &message : MainRoad::pluginMessages(m_pluginLog, event)) {
            const QJsonObject at = message.value("payload").toObject().value("coordinates").toObject();
            if (at.value("column").toInt() == place.x() && at.value("row").toInt() == place.y())
                context = message.value("context").toString();
        }
        return context;
    }

    // Presses the key; the plugin answers the press with setSettings {"mark": mark} for its context.
    bool pressWithMark(int location, const QString &mark)
    {
        writeFile(m_onKeyDown, QJsonDocument(QJsonArray{QJsonObject{{"event", "setSettings"},
                                                                    {"context", "$context"},
                                                                    {"payload", QJsonObject{{"mark", mark}}}}})
                                   .toJson());
        const qsizetype before = MainRoad::pluginMessages(m_pluginLog, "keyDown").size();
        return m_script.report(MainRoad::keyCode(location), 1) && m_script.report(MainRoad::keyCode(location), 0)
               && QTest::qWaitFor([&] { return MainRoad::pluginMessages(m_pluginLog, "keyUp").size() > before; },
                                  testTime(10000));
    }

private slots:
    void initTestCase()
    {
        WINDOW_TEST_NEEDS({"xdotool", "openbox", "zip", "node"});
        const QString home = TestEnvironment::instance().home();
        QVERIFY(MainRoad::installPlugin(TestEnvironment::instance().appData()));
        QVERIFY(writeScene(m_files.filePath("doubled.orvaneProfile")));
        m_pluginLog = home + "/road.log";
        m_fifo = home + "/reports.fifo";
        m_onKeyDown = home + "/onkeydown.json";
        QVERIFY(m_script.create(m_fifo));
        QVERIFY(m_windowManager.start());

        m_orvane = std::make_unique<OrvaneProcess>(home);
        m_orvane->environment().insert("QT_QPA_PLATFORM", "xcb");
        m_orvane->environment().insert("NODE_PATH", "/usr/share/nodejs");
        m_orvane->environment().insert("ORVANE_ROAD_LOG", m_pluginLog);
        m_orvane->environment().insert("ORVANE_ROAD_ON_KEYDOWN", m_onKeyDown);
        m_orvane->environment().insert("ORVANE_ROAD_ONLY_COMMANDS", "1");
        // Nobody clicks in a test: the question before a handed-over file is answered Yes by the test hook.
        m_orvane->environment().insert("ORVANE_TEST_YES", "Import a file");
        m_orvane->environment().insert("ORVANE_DEVICE_BACKEND",
                                       QString("recording:%1:%2:%3,script=%4,out=%5")
                                           .arg(MainRoad::vid, MainRoad::pid, serialNumber, m_fifo, home + "/records.txt"));
        QVERIFY(m_orvane->start());
        m_window = waitForNamedWindow(m_orvane->processId(), "orvane");
        QVERIFY2(!m_window.isEmpty(), qPrintable(log()));
        QVERIFY2(m_orvane->waitForLog("USB device opened"), qPrintable(log()));
        QVERIFY2(m_script.open(m_fifo), qPrintable(log()));
    }

    void cleanupTestCase()
    {
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
        m_windowManager.stop();
    }

    // The scene handed over and picked in the list: the plugin meets its three keys under three contexts.
    void keysOfTheArchiveAppearApart()
    {
        OrvaneProcess second(TestEnvironment::instance().home());
        QVERIFY(second.start({m_files.filePath("doubled.orvaneProfile")}));
        QCOMPARE(second.waitForExit(), 0);
        QVERIFY2(QTest::qWaitFor(
                     [] { return !ProfileArchiveFixture::profileFolder(TestEnvironment::instance().appData(), sceneName).isEmpty(); },
                     testTime(15000)),
                 qPrintable(log()));
        QTest::qWait(testTime(500));
        QVERIFY(clickIn(m_window, sceneRow(1)));
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         return std::all_of(keys.cbegin(), keys.cend(),
                                            [&](int key) { return !contextOf("willAppear", key).isEmpty(); });
                     },
                     testTime(15000)),
                 qPrintable(log()));
        windowPicture(m_window).save(QStringLiteral(ROAD_SCREENSHOT_DIR "/importedidentity-picked.png"));
        QSet<QString> contexts;
        for (int key : keys)
            contexts.insert(contextOf("willAppear", key));
        QVERIFY2(contexts.size() == keys.size(), qPrintable(QStringList(contexts.cbegin(), contexts.cend()).join(' ')));
    }

    // The plugin sets settings from each key's press, the last key first: each lands on its own key,
    // on disk, and the presses came under the contexts the keys appeared with.
    void settingsLandOnTheirOwnKey()
    {
        const QHash<int, QString> marks{{firstKey, "first"}, {secondKey, "second"}, {thirdKey, "third"}};
        for (int key : {thirdKey, secondKey, firstKey})
            QVERIFY(pressWithMark(key, marks.value(key)));
        for (int key : keys)
            QCOMPARE(contextOf("keyDown", key), contextOf("willAppear", key));
        const auto landed = [&] {
            return std::all_of(keys.cbegin(), keys.cend(), [&](int key) {
                return storedSettings(key) == QJsonObject{{"mark", marks.value(key)}};
            });
        };
        QStringList stored;
        QVERIFY2(QTest::qWaitFor(landed, testTime(10000)), qPrintable([&] {
                     for (int key : keys)
                         stored.append(QJsonDocument(storedSettings(key)).toJson(QJsonDocument::Compact));
                     return stored.join(" | ");
                 }()));
    }

    // Settings a plugin sets while the scene's file takes no replacement (append-only) are not saved:
    // the user is told so by the scene's name, the file keeps what it held, and the settings are
    // saved with the scene's next change once the file takes it.
    void refusedSaveIsToldAndKept()
    {
        const QString manifest =
            ProfileArchiveFixture::profileFolder(TestEnvironment::instance().appData(), sceneName) + "/manifest.json";
        QVERIFY(QFileInfo::exists(manifest));
        auto unreplaceable = std::make_unique<UnreplaceableFile>(manifest);
        if (!unreplaceable->isHeld())
            QSKIP("a file that takes no replacement needs chattr +a (root)");
        const QByteArray held = readFile(manifest);
        QVERIFY(pressWithMark(firstKey, "kept"));
        const QString told = "Scene not saved: The changes of “" + sceneName
                             + "” could not be written to the disk. They are kept and written again with the scene's "
                               "next change and when the program quits.";
        QVERIFY2(QTest::qWaitFor([&] { return notices().contains(told); }, testTime(10000)),
                 qPrintable(notices().join('\n') + log()));
        QTest::qWait(800); // the banner slides in: a picture of it, to look at
        windowPicture(m_window).save(QStringLiteral(ROAD_SCREENSHOT_DIR "/importedidentity-not-saved.png"));
        QCOMPARE(readFile(manifest), held);

        unreplaceable.reset();
        QVERIFY(pressWithMark(secondKey, "next change"));
        QVERIFY2(QTest::qWaitFor(
                     [] {
                         return storedSettings(firstKey) == QJsonObject{{"mark", "kept"}}
                                && storedSettings(secondKey) == QJsonObject{{"mark", "next change"}};
                     },
                     testTime(10000)),
                 qPrintable(QJsonDocument(storedSettings(firstKey)).toJson(QJsonDocument::Compact)));
        QCOMPARE(notices().count(told), 1);
    }
};

ORVANE_TEST_MAIN(TestImportedIdentityRoad)
#include "tst_importedidentityroad.moc"
