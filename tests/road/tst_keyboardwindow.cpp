#include "configfile.h"
#include "freeport.h"
#include "mainroad.h"
#include "orvaneprocess.h"
#include "ovprofilemanager.h"
#include "recordtail.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "testtime.h"
#include "windowdriver.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

using namespace WindowDriver;

// The keyboard with a corner of screen keys in the real program's window on an X server: the
// recording back end stands in for a "SibrowPro", whose side button xdotool clicks, and for a
// wireless "SibrowProWUS" whose link goes up and down. Screenshots stay in the build tree.

namespace {
const QString model = QStringLiteral("SibrowPro");
const QString serialNumber = QStringLiteral("SIBROW-1");
// The face of the side button's picture, narrow and wide alike.
constexpr QRgb sideButtonFace = 0xff2d2f36;
// The colour the keyboard's page turns when its address names the keyboard and its query "abc" is
// answered "ABC"; red for anything else.
constexpr QRgb answeredPage = 0xff00ff7f;
// The same page's colour in the newer bundle.
constexpr QRgb newerPage = 0xff3050ff;
const QByteArray fixturePage = R"HTML(<!doctype html><html><head><title>keyboard</title></head>
<body style="background:#203040;margin:0;height:100vh"><script>
var query = new URLSearchParams(location.search);
var named = query.get('serialNumber') === 'SIBROW-1' && query.get('deviceUUID') === 'SibrowPro';
CallBridge.query('abc').then(function (answer) {
    document.body.style.background = named && answer === 'ABC' ? '#00ff7f' : '#ff0000';
}, function () { document.body.style.background = '#ff0000'; });
</script></body></html>)HTML";
}

class TestKeyboardWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<OrvaneProcess> m_orvane;
    std::unique_ptr<RecordTail> m_tail;
    QRect m_window;
    QString m_script;
    int m_runs = 0;
    QTcpServer m_silentServer; // takes the page's update check and never answers
    QString m_bundle;

    QString shotPath(const QString &name) const { return QStringLiteral(ROAD_SCREENSHOT_DIR "/") + name; }
    // The side button on the screen; empty while none is shown.
    QRect sideButton()
    {
        m_window = mainWindow(m_orvane->processId());
        const QRect found = colourArea(screen().copy(m_window), sideButtonFace);
        return found.height() >= 60 && found.width() <= 24 ? found.translated(m_window.topLeft()) : QRect();
    }
    // The middles of the scene list's rows at the top left of the window, top down: the bands of rows
    // holding light text.
    QList<QPoint> sceneRows()
    {
        m_window = mainWindow(m_orvane->processId());
        const QRect column(m_window.topLeft() + QPoint(10, 55), QSize(130, 300));
        const QImage shot = screen().copy(column);
        QList<QPoint> rows;
        int first = -1;
        for (int y = 0; y <= shot.height(); ++y) {
            bool text = false;
            for (int x = 0; y < shot.height() && x < shot.width() && !text; ++x)
                text = qGray(shot.pixel(x, y)) > 100;
            if (text && first < 0)
                first = y;
            if (!text && first >= 0) {
                rows.append(column.topLeft() + QPoint(50, (first + y) / 2));
                first = -1;
            }
        }
        return rows;
    }
    bool startProgram(const QString &devices, const QString &program = QStringLiteral(ORVANE_BINARY))
    {
        const QString home = TestEnvironment::instance().home();
        const QString records = home + "/records.txt";
        m_tail = std::make_unique<RecordTail>(records, serialNumber);
        m_tail->skipToEnd();
        // Each run reads a script of its own: a run reads its script from the start.
        m_script = QString("%1/reports-%2.txt").arg(TestEnvironment::instance().home()).arg(++m_runs);
        QFile script(m_script);
        if (!script.open(QIODevice::WriteOnly))
            return false;
        script.close();
        m_orvane = std::make_unique<OrvaneProcess>(home);
        m_orvane->environment().insert("QT_QPA_PLATFORM", "xcb");
        m_orvane->environment().insert("ORVANE_KEYBOARD_WEB", m_bundle);
        MainRoad::useRecordingDevices(*m_orvane, devices, m_script, records, home + "/road.log");
        return m_orvane->start({}, program)
               && !(m_window = waitForMainWindow(m_orvane->processId())).isEmpty();
    }
    // A line appended to the script the devices read.
    bool scriptLine(const QByteArray &line)
    {
        QFile script(m_script);
        return script.open(QIODevice::Append) && script.write(line + '\n') == line.size() + 1;
    }
    QStringList stepWords()
    {
        m_tail->read();
        QStringList words;
        for (const RecordTail::Step &step : std::as_const(m_tail->steps))
            words << QString::fromLatin1(step.word);
        return words;
    }
    // Once the connection's own commands are out, the link goes up: the notice, then the link object
    // woken (LinkUp), the keyboard given its brightness and asked for its state.
    void linkGoesUp()
    {
        QTest::qWait(1500);
        m_tail->skipToEnd();
        QVERIFY(scriptLine("link 1"));
        QVERIFY2(m_orvane->waitForLog(QStringLiteral("无线设备断开连接")), qPrintable(m_orvane->logText().right(3000)));
        QVERIFY(QTest::qWaitFor([this] { return askedState(); }, testTime(5000)));
        QVERIFY(stepWords().contains("LINKUP"));
        QVERIFY(stepWords().contains("LIG"));
    }
    // Marks the scene as the keyboard's page ("IsKeyBoard"), on disk.
    static bool markKeyboardScene(const ProfileData &scene)
    {
        QFile manifest(scene.profilePath + "/manifest.json");
        if (!manifest.open(QIODevice::ReadWrite))
            return false;
        QJsonObject marked = QJsonDocument::fromJson(manifest.readAll()).object();
        marked.insert("IsKeyBoard", true);
        return manifest.resize(0) && manifest.write(QJsonDocument(marked).toJson()) > 0;
    }
    bool askedState()
    {
        m_tail->read();
        for (const MainRoad::DeviceRecord &record : std::as_const(m_tail->records))
            if (record.payload == QByteArray("CRT\0\0INFO", 9))
                return true;
        return false;
    }

private slots:
    void initTestCase()
    {
        WINDOW_TEST_NEEDS({"xdotool"});
        // The keyboard's page comes from a bundle of the test's own; its update check goes to a
        // server that never answers.
        const QString bundle = TestEnvironment::instance().home() + "/keyboardweb-bundle";
        QVERIFY(QDir().mkpath(bundle + "/page"));
        QFile page(bundle + "/page/index.html");
        QVERIFY(page.open(QIODevice::WriteOnly) && page.write(fixturePage) == fixturePage.size());
        page.close();
        QFile version(bundle + "/page/version.json");
        QVERIFY(version.open(QIODevice::WriteOnly) && version.write(R"({"version": "1.0.0"})") > 0);
        version.close();
        m_bundle = bundle;
        QVERIFY(m_silentServer.listen(QHostAddress::LocalHost));
        QVERIFY(ConfigFile::setValue("Services/UpdateInformationUrl",
                                     QString("http://127.0.0.1:%1/update.json").arg(m_silentServer.serverPort())));
        // A second scene of the keyboard: its keyboard page.
        QVERIFY(!MainRoad::makeCurrentDevice(model, serialNumber).isEmpty());
        const ProfileData keyboardScene = OVProfileManager::instance()->createProfile(model, serialNumber);
        QVERIFY(!keyboardScene.isEmpty() && OVProfileManager::instance()->flushManifests());
        QVERIFY(markKeyboardScene(keyboardScene));
        QVERIFY2(startProgram(QString("0x6603:0x1016:%1").arg(serialNumber)),
                 qPrintable(m_orvane->logText().right(3000)));
    }

    void cleanupTestCase()
    {
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
    }

    // Once connected the keyboard is asked for its state, then woken: "CRT" 00 00 "INFO", then the
    // 10-byte "CRT" 00 00 "wake".
    void connectionAsksTheStateThenWakes()
    {
        const QByteArray info = QByteArray::fromHex("4352540000494e464f");
        const QByteArray wake("CRT\0\0wake", 9);
        // The first of the records from the one at index on that starts so; -1 when none.
        const auto found = [&](const QByteArray &start, qsizetype from) {
            for (qsizetype i = qMax<qsizetype>(0, from); i < m_tail->records.size(); ++i)
                if (m_tail->records.at(i).payload.startsWith(start))
                    return i;
            return qsizetype(-1);
        };
        qsizetype woken = -1;
        const bool asked = QTest::qWaitFor(
            [&] {
                m_tail->read();
                const qsizetype at = found(info, 0);
                return at >= 0 && (woken = found(wake, at + 1)) >= 0;
            },
            testTime(20000));
        QString sent;
        for (const MainRoad::DeviceRecord &record : std::as_const(m_tail->records))
            sent += QString::number(record.type) + ":" + QString::fromLatin1(record.payload.left(10).toHex()) + " ";
        QVERIFY2(asked, qPrintable(sent));
        QCOMPARE(m_tail->records.at(woken).payload, wake + QByteArray(1, '\0'));
    }

    // The side button widens the picture to the keyboard's whole layout (the window grows to make
    // room for it) and narrows it again.
    void sideButtonWidensThePicture()
    {
        QRect narrow;
        QVERIFY2(QTest::qWaitFor([&] { return !(narrow = sideButton()).isEmpty(); }, testTime(20000)),
                 qPrintable(m_orvane->logText().right(2000)));
        screen().save(shotPath("keyboardside-narrow.png"));
        const int keyboardToButton = narrow.left() - m_window.left();
        QVERIFY(xdotool({"mousemove", QString::number(narrow.center().x()), QString::number(narrow.center().y()),
                         "click", "1"}));
        QRect wide;
        const bool widened = QTest::qWaitFor(
            [&] { return !(wide = sideButton()).isEmpty() && wide.left() - m_window.left() > keyboardToButton + 250; },
            testTime(5000));
        QTest::qWait(300);
        screen().save(shotPath("keyboardside-wide.png"));
        QVERIFY2(widened, qPrintable(QString("%1 -> %2").arg(keyboardToButton).arg(wide.left() - m_window.left())));
        QVERIFY2(m_window.width() >= 1550, qPrintable(QString::number(m_window.width())));

        QVERIFY(xdotool({"mousemove", QString::number(wide.center().x()), QString::number(wide.center().y()),
                         "click", "1"}));
        QVERIFY(QTest::qWaitFor(
            [&] { const QRect back = sideButton(); return !back.isEmpty() && back.left() - m_window.left() < keyboardToButton + 100; },
            testTime(5000)));
    }

    // The keyboard scene shows the keyboard's page in place of its picture and no page bar; the
    // other scene brings the picture and the page bar back.
    void keyboardSceneShowsTheKeyboardPage()
    {
        QList<QPoint> rows;
        const bool listed = QTest::qWaitFor([&] { return (rows = sceneRows()).size() >= 2; }, testTime(10000));
        screen().save(shotPath("keyboard-scenes.png"));
        QVERIFY2(listed, qPrintable(QString::number(rows.size())));
        QVERIFY(!currentPageButton().isNull());
        QVERIFY(xdotool({"mousemove", QString::number(rows.at(1).x()), QString::number(rows.at(1).y()), "click", "1"}));
        const bool paged = QTest::qWaitFor([] { return currentPageButton().isNull(); }, testTime(10000));
        // The page loads with its keyboard in its address and is answered, whatever its update check.
        const bool answered = QTest::qWaitFor(
            [this] { return colourArea(screen().copy(m_window), answeredPage).width() >= 200; }, testTime(20000));
        screen().save(shotPath("keyboard-page.png"));
        QVERIFY2(paged, qPrintable(m_orvane->logText().right(2000)));
        QVERIFY2(answered, qPrintable(m_orvane->logText().right(2000)));

        QVERIFY(xdotool({"mousemove", QString::number(rows.at(0).x()), QString::number(rows.at(0).y()), "click", "1"}));
        QVERIFY(QTest::qWaitFor([] { return !currentPageButton().isNull(); }, testTime(10000)));
        QTest::qWait(300);
        screen().save(shotPath("keyboard-keys.png"));
    }

    // The wireless keyboard connected through its second (wireless) interface, whose link goes up and
    // down: up, the link object is woken (LinkUp), given its brightness and asked for its state;
    // down, only the notice goes out.
    void wirelessLink()
    {
        QCOMPARE(m_orvane->stop(), 0);
        QVERIFY(!MainRoad::makeCurrentDevice("SibrowProWUS", serialNumber).isEmpty());
        QVERIFY2(startProgram(QString("0x6603:0x1021:%1").arg(serialNumber)),
                 qPrintable(m_orvane->logText().right(3000)));
        linkGoesUp();
        if (QTest::currentTestFailed())
            return;

        m_tail->skipToEnd();
        const int notices = int(m_orvane->logText().count(QStringLiteral("无线设备断开连接")));
        QVERIFY(scriptLine("link 0"));
        QVERIFY(QTest::qWaitFor(
            [&] { return m_orvane->logText().count(QStringLiteral("无线设备断开连接")) > notices; }, testTime(5000)));
        QTest::qWait(300);
        QVERIFY(!stepWords().contains("LINKUP"));
        QVERIFY(!askedState());
    }

    // Both interfaces of the wireless keyboard announced: the view runs on the cable, and the
    // wireless interface is opened only when it came first, so only then does its link report.
    void wirelessLinkWithBothInterfaces()
    {
        const QString wireless = QString("0x6603:0x1021:%1").arg(serialNumber);
        const QString cable = QString("0x6603:0x1020:%1").arg(serialNumber);
        QCOMPARE(m_orvane->stop(), 0);
        QVERIFY2(startProgram(wireless + "," + cable), qPrintable(m_orvane->logText().right(3000)));
        linkGoesUp();
        if (QTest::currentTestFailed())
            return;

        QCOMPARE(m_orvane->stop(), 0);
        QVERIFY2(startProgram(cable + "," + wireless), qPrintable(m_orvane->logText().right(3000)));
        QTest::qWait(1500); // the connection's own commands
        m_tail->skipToEnd();
        QVERIFY(scriptLine("link 1"));
        QTest::qWait(1000);
        QVERIFY(!stepWords().contains("LINKUP"));
        QVERIFY(!m_orvane->logText().contains(QStringLiteral("无线设备断开连接")));
    }

    // A build trusting the test key, offered a newer bundle signed with it from this machine:
    // the page folder is replaced and the page loads again with its keyboard in its address.
    void newerSignedBundleReplacesThePage()
    {
        QCOMPARE(m_orvane->stop(), 0);
        QTemporaryDir served;
        QVERIFY(served.isValid());
        const QByteArray newer = QByteArray(fixturePage).replace("#00ff7f", "#3050ff");
        const QString archive = served.filePath("page-2.zip");
        QVERIFY(runTool("python3", {"-c",
                                    "import sys,zipfile\n"
                                    "z=zipfile.ZipFile(sys.argv[1],'w')\n"
                                    "z.writestr('page/index.html',sys.argv[2])\n"
                                    "z.writestr('page/version.json','{\"version\": \"2.0.0\"}')\n"
                                    "z.close()\n",
                                    archive, QString::fromUtf8(newer)}));
        QVERIFY(runTool("openssl", {"pkeyutl", "-sign", "-rawin", "-inkey",
                                    ORVANE_TEST_SOURCE_DIR "/fixtures/update/update-private.pem", "-in", archive,
                                    "-out", archive + ".sig"}));
        const quint16 port = freeLoopbackPort();
        const QString address = QString("http://127.0.0.1:%1/").arg(port);
        QFile information(served.filePath("update.json"));
        QVERIFY(information.open(QIODevice::WriteOnly));
        information.write(QJsonDocument(QJsonObject{{"SibrowWeb", QJsonObject{{"Version", "2.0.0"},
                                                                               {"downloadURL", address + "page-2.zip"}}}})
                              .toJson());
        information.close();
        QProcess server;
        server.setWorkingDirectory(served.path());
        server.start("python3", {"-m", "http.server", "--bind", "127.0.0.1", QString::number(port)});
        QVERIFY(server.waitForStarted());
        QVERIFY(QTest::qWaitFor(
            [port] {
                QTcpSocket probe;
                probe.connectToHost("127.0.0.1", port);
                return probe.waitForConnected(200);
            },
            testTime(10000)));
        QVERIFY(ConfigFile::setValue("Services/UpdateInformationUrl", address + "update.json"));

        // The keyboard's own scene is its keyboard page.
        const ProfileData main = MainRoad::makeCurrentDevice(model, serialNumber);
        QVERIFY(!main.isEmpty() && markKeyboardScene(main));
        QVERIFY2(startProgram(QString("0x6603:0x1016:%1").arg(serialNumber), QStringLiteral(ORVANE_UPDATE_TEST_BINARY)),
                 qPrintable(m_orvane->logText().right(3000)));
        const bool replaced = QTest::qWaitFor(
            [this] { return colourArea(screen().copy(m_window), newerPage).width() >= 200; }, testTime(30000));
        screen().save(shotPath("keyboard-page-newer.png"));
        server.terminate();
        server.waitForFinished(5000);
        QVERIFY2(replaced, qPrintable(m_orvane->logText().right(3000)));
        const QString page = TestEnvironment::instance().appData() + "/keyboardWeb/page";
        QVERIFY(readFile(page + "/version.json").contains("2.0.0"));
        QVERIFY(readFile(page + "/index.html").contains("#3050ff"));
    }
};

ORVANE_TEST_MAIN(TestKeyboardWindow)
#include "tst_keyboardwindow.moc"
