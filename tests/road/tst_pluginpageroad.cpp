#include "httptestserver.h"
#include "mainroad.h"
#include "orvaneprocess.h"
#include "ovprofilemanager.h"
#include "pluginfolderscheme.h"
#include "testdevicepeer.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "utilities.h"
#include "windowdriver.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

using namespace WindowDriver;

namespace {
constexpr int pluginKey = 1;
constexpr int hotkeyKey = 2;
constexpr int otherKey = 3;
const QString otherFolder = QStringLiteral("com.verrow.test.other.ovPlugin");
const QString otherAction = QStringLiteral("com.verrow.test.other.action");
// The page registers, stores a setting, writes to its plugin and answers what the plugin sends it.
const char page[] = R"(<!DOCTYPE html>
<html><body style="background:#1b4d2b;color:white"><h2 id="state">waiting</h2><script>
function connectOstrenQuilbarSocket(port, uuid, event, info, action) {
  localStorage.setItem('secret', 'road only');
  var key = JSON.parse(action);
  document.getElementById('state').textContent = 'connected ' + key.context;
  var socket = new WebSocket('ws://127.0.0.1:' + port);
  socket.onopen = function () {
    socket.send(JSON.stringify({ event: event, uuid: uuid }));
    socket.send(JSON.stringify({ event: 'setSettings', context: uuid, payload: { fromPage: "it's" } }));
    socket.send(JSON.stringify({ event: 'sendToPlugin', context: uuid, payload: { hello: 'page' } }));
  };
  socket.onmessage = function (message) {
    var data = JSON.parse(message.data);
    if (data.event !== 'sendToPropertyInspector')
      return;
    document.getElementById('state').textContent = 'plugin said ' + data.payload.ping;
    socket.send(JSON.stringify({ event: 'sendToPlugin', context: uuid, payload: { echo: data.payload.ping } }));
  };
}
</script></body></html>
)";

}

// A plugin key clicked in the program's X window shows the plugin's own page under the canvas; the
// page registers with the plugin server as the key's inspector and talks to the plugin both ways.
class TestPluginPageRoad : public QObject
{
    Q_OBJECT

    HttpTestServer m_allowList;
    QString m_pluginLog;
    QString m_context;
    ProfileData m_main;
    std::unique_ptr<OrvaneProcess> m_orvane;
    std::unique_ptr<TestDevicePeer> m_device;
    QRect m_window;

    QString shotPath(const QString &name) const { return QStringLiteral(ROAD_SCREENSHOT_DIR "/") + name; }
    QList<QJsonObject> messages(const QString &event) const { return MainRoad::pluginMessages(m_pluginLog, event); }
    bool waitFor(const QString &event, int count = 1)
    {
        return QTest::qWaitFor([&] { return messages(event).size() >= count; }, 15000);
    }
    bool click(int location)
    {
        const QPoint at = keyCentre(m_window, MainRoad::model, location);
        return xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
    }
    QJsonObject storedSettings(int location = pluginKey) const
    {
        return MainRoad::storedAction(m_main, location).value("Settings").toObject();
    }
    // Samples of the page's own green in the panel under the canvas.
    int pageGreen(const QImage &shot) const
    {
        const QRect panel(m_window.left(), m_window.bottom() - 288, m_window.width(), 288);
        int green = 0;
        for (int y = panel.top(); y < panel.bottom(); y += 4) {
            for (int x = panel.left(); x < panel.right(); x += 4)
                green += shot.pixelColor(x, y) == QColor(0x1b, 0x4d, 0x2b);
        }
        return green;
    }
    // Samples of the plugin's red key picture in the panel under the canvas: the key's preview.
    int previewRed(const QImage &shot) const
    {
        const QRect panel(m_window.left(), m_window.bottom() - 288, m_window.width(), 288);
        int red = 0;
        for (int y = panel.top(); y < panel.bottom(); y += 2) {
            for (int x = panel.left(); x < panel.right(); x += 2) {
                const QColor colour = shot.pixelColor(x, y);
                red += colour.red() > 200 && colour.green() < 40 && colour.blue() < 40;
            }
        }
        return red;
    }
    // A second plugin, the road plugin's program under another name, whose action's page
    // (fixtures/otherplugin) reaches for what is not its own: a local file, the road plugin's page
    // and storage; it reads its own strings through a script of its own beside it, and stores what
    // it got as the key's settings.
    static bool addOtherPlugin(const QString &appData)
    {
        const QString road = appData + "/plugins/" + MainRoad::pluginFolder;
        const QString folder = appData + "/plugins/" + otherFolder;
        const QString roadPage = road + "/inspector.html";
        const QString fixture = QStringLiteral(ORVANE_TEST_SOURCE_DIR "/road/fixtures/otherplugin/");
        QByteArray html = readFile(fixture + "inspector.html");
        html.replace("$ROADFILE", QUrl::fromLocalFile(roadPage).toEncoded());
        html.replace("$ROAD", PluginFolderScheme::url(road, roadPage).toUtf8());
        writeFile(folder + "/pi/inspector.html", html);
        writeFile(folder + "/pi/js/reach.js", readFile(fixture + "js/reach.js"));
        writeFile(folder + "/pi/strings/en.json", R"({"Name":"Other"})");
        if (!QFile::copy(road + "/plugin.js", folder + "/plugin.js"))
            return false;
        const QJsonObject action{{"UUID", otherAction}, {"Name", "Other"}, {"PropertyInspectorPath", "pi/inspector.html"},
                                 {"States", QJsonArray{QJsonObject{{"Image", ""}}}}, {"Controllers", QJsonArray{"Keypad"}}};
        const QJsonObject manifest{{"Name", "Other"}, {"Version", "1.0"}, {"CodePath", "plugin.js"},
                                   {"Actions", QJsonArray{action}}, {"SDKVersion", 2}, {"OS", QJsonArray{}}};
        writeFile(folder + "/manifest.json", QJsonDocument(manifest).toJson());
        return true;
    }
    // Every process below the program: the plugins and the web engine's.
    static QList<qint64> descendantsOf(qint64 pid)
    {
        QHash<qint64, qint64> parents;
        for (const QString &entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            // "pid (name) state ppid ...": the name may hold spaces and brackets.
            const QByteArray stat = readFile("/proc/" + entry + "/stat");
            const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 1).split(' ');
            if (fields.size() > 2)
                parents.insert(entry.toLongLong(), fields.at(2).toLongLong());
        }
        QList<qint64> found{pid};
        for (qsizetype index = 0; index < found.size(); ++index) {
            for (auto it = parents.cbegin(); it != parents.cend(); ++it) {
                if (it.value() == found.at(index))
                    found << it.key();
            }
        }
        found.removeFirst();
        return found;
    }
    // The plugin's folder gains the page and its manifest names it for the action.
    static bool addPage(const QString &appData)
    {
        const QString folder = appData + "/plugins/" + MainRoad::pluginFolder;
        QFile html(folder + "/inspector.html");
        if (!html.open(QIODevice::WriteOnly) || html.write(page) <= 0)
            return false;
        html.close();
        QFile file(folder + "/manifest.json");
        if (!file.open(QIODevice::ReadOnly))
            return false;
        QJsonObject manifest = QJsonDocument::fromJson(file.readAll()).object();
        file.close();
        QJsonArray actions = manifest.value("Actions").toArray();
        QJsonObject action = actions.at(0).toObject();
        action.insert("PropertyInspectorPath", "inspector.html");
        actions.replace(0, action);
        manifest.insert("Actions", actions);
        return file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(manifest).toJson()) > 0;
    }

private slots:
    void initTestCase()
    {
        WINDOW_TEST_NEEDS({"xdotool", "node"});
        const quint16 port = MainRoad::listTestDevice(m_allowList, MainRoad::model);
        QVERIFY(port != 0);
        const QString appData = TestEnvironment::instance().appData();
        QVERIFY(MainRoad::installPlugin(appData));
        QVERIFY(addPage(appData));
        QVERIFY(addOtherPlugin(appData));
        OVProfileManager *store = OVProfileManager::instance();
        m_main = store->createProfile(MainRoad::model, QString());
        QVERIFY(!m_main.isEmpty());
        const QString actionID = store->getTheUniqueActionID();
        const QJsonObject state{{"Image", ""}, {"Title", ""}};
        const QJsonObject action{{"UUID", MainRoad::actionUUID}, {"ActionID", actionID}, {"Name", "Road"},
                                 {"Settings", QJsonObject{}}, {"State", 0}, {"States", QJsonArray{state}}};
        const QJsonObject hotkey{{"UUID", "com.verrow.orvane.system.hotkey"}, {"ActionID", store->getTheUniqueActionID()},
                                 {"Name", "Hotkey"}, {"State", 0}, {"States", QJsonArray{state}},
                                 {"Settings", QJsonObject{{"hotkeyRadioButtonIndex", 0}}}};
        QJsonObject other = action;
        other.insert("UUID", otherAction);
        other.insert("ActionID", store->getTheUniqueActionID());
        QVERIFY(store->onInsertActions(m_main.profileName, m_main.profilePath,
                                       QJsonObject{{MainRoad::coordinatesOf(pluginKey), action},
                                                   {MainRoad::coordinatesOf(hotkeyKey), hotkey},
                                                   {MainRoad::coordinatesOf(otherKey), other}}));
        Utilities::saveCurrentDevice(MainRoad::model);
        Utilities::saveDeviceConfig(MainRoad::model, m_main.profileName, m_main.profilePath, QString(), QString());
        QVERIFY(store->flushManifests());
        m_context = QString(actionID).remove('-');

        // On every key press the plugin writes to the key's inspector page.
        const QString onKeyDown = TestEnvironment::instance().home() + "/onkeydown.json";
        QFile commands(onKeyDown);
        QVERIFY(commands.open(QIODevice::WriteOnly));
        commands.write(R"([{"event":"sendToPropertyInspector","context":"$context","payload":{"ping":"pong"}}])");
        commands.close();

        m_pluginLog = TestEnvironment::instance().home() + "/road.log";
        m_orvane = std::make_unique<OrvaneProcess>(TestEnvironment::instance().home());
        m_orvane->environment().insert("QT_QPA_PLATFORM", "xcb");
        m_orvane->environment().insert("NODE_PATH", "/usr/share/nodejs");
        m_orvane->environment().insert("ORVANE_ROAD_LOG", m_pluginLog);
        m_orvane->environment().insert("ORVANE_ROAD_ON_KEYDOWN", onKeyDown);
        QVERIFY(m_orvane->start({}, QStringLiteral(ORVANE_TEST_DEVICE_BINARY)));
        QVERIFY2(m_orvane->waitForLog(MainRoad::pluginFolder + " is now connected"), qPrintable(m_orvane->logText()));
        m_device = std::make_unique<TestDevicePeer>(port);
        m_device->hello(MainRoad::vid, MainRoad::pid, MainRoad::model);
        QVERIFY2(!m_device->waitForEvent("passHello", 15000).isEmpty(), qPrintable(m_orvane->logText()));
        QVERIFY(waitFor("willAppear"));
        QVERIFY2(!(m_window = waitForMainWindow(m_orvane->processId())).isEmpty(),
                 qPrintable(m_orvane->logText()));
        QTest::qWait(1000);
    }

    void cleanupTestCase()
    {
        m_device.reset();
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
    }

    // The click loads the page, which registers: the plugin is told the inspector appeared for the key.
    void clickShowsThePageAndItRegisters()
    {
        QVERIFY(click(pluginKey));
        QVERIFY2(waitFor("propertyInspectorDidAppear"), qPrintable(m_orvane->logText()));
        const QJsonObject appeared = messages("propertyInspectorDidAppear").last();
        QCOMPARE(appeared.value("context").toString(), m_context);
        QCOMPARE(appeared.value("action").toString(), MainRoad::actionUUID);
        QTest::qWait(500);
        const QImage shot = screen();
        shot.save(shotPath("pluginpage-loaded.png"));
        const int green = pageGreen(shot);
        QVERIFY2(green > 500, qPrintable(QString::number(green)));
    }

    // The engine runs without a GPU and its pages are drawn in software: a shown page loads no
    // OpenGL driver (unless the user chose X's OpenGL), and the programs the program started get the
    // environment it was given.
    void shownPageLoadsNoOpenGl()
    {
        const QByteArray maps = readFile(QString("/proc/%1/maps").arg(m_orvane->processId()));
        QVERIFY(!maps.isEmpty());
        if (!m_orvane->environment().contains("QT_XCB_GL_INTEGRATION"))
            QVERIFY2(!maps.contains("/dri/") && !maps.contains("libGLX_mesa"), "an OpenGL driver is loaded");
        const QList<qint64> started = descendantsOf(m_orvane->processId());
        QVERIFY(!started.isEmpty());
        for (const QByteArray name : {QByteArray("QT_XCB_GL_INTEGRATION"), QByteArray("QT_QPA_OFFSCREEN_NO_GLX")}) {
            if (m_orvane->environment().contains(QString::fromLatin1(name)))
                continue;
            for (const qint64 pid : started) {
                const QByteArray environment = readFile(QString("/proc/%1/environ").arg(pid));
                QVERIFY2(!environment.startsWith(name + '=') && !environment.contains('\0' + name + '='),
                         qPrintable(QString("%1 in the environment of %2").arg(QString::fromLatin1(name)).arg(pid)));
            }
        }
    }

    // The page's setSettings is stored and the plugin told; its sendToPlugin carries the action.
    void pageWritesSettingsAndToThePlugin()
    {
        QVERIFY(waitFor("didReceiveSettings"));
        const QJsonObject told = messages("didReceiveSettings").last();
        QCOMPARE(told.value("context").toString(), m_context);
        QCOMPARE(told.value("payload").toObject().value("settings").toObject().value("fromPage").toString(), "it's");
        QVERIFY(QTest::qWaitFor([this] { return storedSettings().value("fromPage").toString() == "it's"; }, 5000));
        QVERIFY(waitFor("sendToPlugin"));
        const QJsonObject sent = messages("sendToPlugin").first();
        QCOMPARE(sent.value("action").toString(), MainRoad::actionUUID);
        QCOMPARE(sent.value("context").toString(), m_context);
        QCOMPARE(sent.value("payload").toObject().value("hello").toString(), "page");
    }

    // What the plugin sends the inspector reaches the page, which answers it.
    void pluginReachesThePage()
    {
        m_device->send({{"event", "keyDown"}, {"key", pluginKey}});
        m_device->send({{"event", "keyUp"}, {"key", pluginKey}});
        QVERIFY2(waitFor("keyDown"), qPrintable(m_orvane->logText()));
        QVERIFY2(QTest::qWaitFor(
                     [this] {
                         for (const QJsonObject &m : messages("sendToPlugin")) {
                             if (m.value("payload").toObject().value("echo") == "pong")
                                 return true;
                         }
                         return false;
                     },
                     10000),
                 qPrintable(m_orvane->logText()));
        QTest::qWait(300);
        const QImage shot = screen();
        shot.save(shotPath("pluginpage-answered.png"));
        // The plugin's new picture of the key shows in the panel's preview too.
        const int red = previewRed(shot);
        QVERIFY2(red > 300, qPrintable(QString::number(red)));
    }

    // Another key takes the panel: the plugin is told the inspector went, and the page is gone.
    void anotherKeyEndsTheInspector()
    {
        // The page's own writes did not reload it.
        QCOMPARE(messages("propertyInspectorDidAppear").size(), 1);
        QVERIFY(click(hotkeyKey));
        QVERIFY(waitFor("propertyInspectorDidDisappear"));
        QCOMPARE(messages("propertyInspectorDidDisappear").last().value("context").toString(), m_context);
        QTest::qWait(500);
        const QImage shot = screen();
        shot.save(shotPath("pluginpage-gone.png"));
        QCOMPARE(pageGreen(shot), 0);
    }

    // Another plugin's page, on an origin of its own, reads its own files through relative
    // addresses and keeps its own storage, but reads no local file, nothing of the road plugin's
    // folder and nothing the road plugin's page stored.
    void pagesKeepToTheirOwnPlugin()
    {
        QVERIFY(click(otherKey));
        QVERIFY2(QTest::qWaitFor([this] { return storedSettings(otherKey).contains("roadFile"); }, 15000),
                 qPrintable(m_orvane->logText()));
        const QJsonObject results = storedSettings(otherKey);
        QCOMPARE(results.value("own").toString(), QString(R"({"Name":"Other"})"));
        QCOMPARE(results.value("mine").toString(), QString("other"));
        QCOMPARE(results.value("seen").toString(), QString("null"));
        QCOMPARE(results.value("hostname").toString(), QString("refused"));
        QCOMPARE(results.value("road").toString(), QString("refused"));
        QCOMPARE(results.value("roadFile").toString(), QString("refused"));
    }
};

ORVANE_TEST_MAIN(TestPluginPageRoad)
#include "tst_pluginpageroad.moc"
