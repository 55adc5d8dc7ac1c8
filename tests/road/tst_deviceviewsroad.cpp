#include "devicepictures.h"
#include "mainroad.h"
#include "orvaneprocess.h"
#include "recordtail.h"
#include "testenvironment.h"
#include "testtime.h"
#include "windowdriver.h"

#include <QDir>
#include <QFile>

using namespace WindowDriver;

// Device views of the real program in an X window, each model on the recording back end in a home of
// its own as a first start has it: a Teskar shows its device's drawing behind its keys; a
// "Wrenfall-X85 PRO" keyboard gets its keyboard picture, whose widened layout is the system the
// settings show, and the light colours its hidden device page sends stay off the device; a
// "Yestrom–Harnvel" key-pad gets its view and its device is opened. Screenshots stay in the build tree.

namespace {
// The face of the keyboard's side button, narrow and wide alike.
constexpr QRgb sideButtonFace = 0xff2d2f36;
// The body of the drawn device pictures.
constexpr QRgb deviceBody = 0xff141414;
// The shade of the drawn keyboard layouts' modifier keys.
constexpr QRgb modifierFace = 0xff3a4054;
const QByteArray lightColours("CRT\0\0RGBS", 9);
const QByteArray hiddenMark("CRT\0\0HIDDEN", 11);

// The keyboard's device page: once loaded it links itself to its keyboard and sends a light colour
// command (RGBS), then a mark, through the plugin server whose port and token are in its address.
const QByteArray devicePage = R"HTML(<!doctype html><html><head><title>keyboard</title></head>
<body style="background:#203040;margin:0;height:100vh"><script>
var query = new URLSearchParams(location.search);
function command(bytes) { return btoa(String.fromCharCode.apply(null, bytes)); }
function send(socket, bytes) {
    socket.send(JSON.stringify({event: 'webSendToDevice', payload: {command: command(bytes)}}));
}
var socket = new WebSocket('ws://127.0.0.1:' + query.get('port'));
socket.onopen = function () {
    socket.send(JSON.stringify({token: query.get('token')}));
    socket.send(JSON.stringify({event: 'webConnectDevice',
                                payload: {deviceUUID: query.get('deviceUUID'), serialNumber: query.get('serialNumber')}}));
    send(socket, [0x43, 0x52, 0x54, 0, 0, 0x52, 0x47, 0x42, 0x53, 0xff, 0, 0]);
    send(socket, [0x43, 0x52, 0x54, 0, 0, 0x48, 0x49, 0x44, 0x44, 0x45, 0x4e]);
};
</script></body></html>)HTML";
}

class TestDeviceViewsRoad : public QObject
{
    Q_OBJECT

    std::unique_ptr<OrvaneProcess> m_orvane;
    std::unique_ptr<RecordTail> m_tail;
    QRect m_window;
    QString m_home;
    int m_runs = 0;

    static QString shotPath(const QString &name) { return QStringLiteral(ROAD_SCREENSHOT_DIR "/") + name; }

    // The program started in a home of its own with the recording device; false when no main window came.
    bool startProgram(const QString &device, const QString &serialNumber, const QString &bundle = QString(),
                      const QString &defaultProfiles = QString())
    {
        if (m_orvane && m_orvane->stop() != 0)
            return false;
        m_home = QString("%1/run-%2").arg(TestEnvironment::instance().home()).arg(++m_runs);
        const QString script = m_home + "/reports.txt";
        if (!QDir().mkpath(m_home))
            return false;
        QFile(script).open(QIODevice::WriteOnly);
        const QString records = m_home + "/records.txt";
        m_tail = std::make_unique<RecordTail>(records, serialNumber);
        m_orvane = std::make_unique<OrvaneProcess>(m_home);
        m_orvane->environment().insert("QT_QPA_PLATFORM", "xcb");
        if (!bundle.isEmpty())
            m_orvane->environment().insert("ORVANE_KEYBOARD_WEB", bundle);
        if (!defaultProfiles.isEmpty())
            m_orvane->environment().insert("ORVANE_DEFAULT_PROFILES", defaultProfiles);
        MainRoad::useRecordingDevices(*m_orvane, device + ":" + serialNumber, script, records, m_home + "/road.log");
        return m_orvane->start()
               && !(m_window = waitForMainWindow(m_orvane->processId())).isEmpty();
    }
    // Whether a record handed to the device starts so.
    bool sent(const QByteArray &start) { return m_tail->sentRecordStarting(start); }
    // The keyboard's side button on the screen; empty while none is shown.
    QRect sideButton()
    {
        m_window = mainWindow(m_orvane->processId());
        const QRect found = colourArea(screen().copy(m_window), sideButtonFace);
        return found.height() >= 60 && found.width() <= 24 ? found.translated(m_window.topLeft()) : QRect();
    }
    // The width of the modifier keys in the drawn layout picture of the system.
    static int modifierWidth(const QString &picture)
    {
        return colourArea(DevicePictures::pixmap(picture, QSize(1024, 384)).toImage(), modifierFace).width();
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("This test needs an X server (xvfb-run)");
        const QString missing = missingTool({"xdotool"});
        if (!missing.isEmpty())
            QFAIL(qPrintable(missing));
    }

    void cleanupTestCase()
    {
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
    }

    // The Teskar's keys lie on its device's drawing, which fills the 740 x 420 layer behind them.
    void teskarViewShowsTheDevicePicture()
    {
        QVERIFY2(startProgram("0x5548:0x1028", "TESKAR01"), qPrintable(m_orvane->logText().right(3000)));
        QVERIFY2(QTest::qWaitFor([this] { return sent(QByteArray("CRT\0\0QUCMD", 10)); }, testTime(20000)),
                 qPrintable(m_orvane->logText().right(3000)));
        const QPoint centre = viewCentre(m_window);
        const QRect around(centre - QPoint(400, 235), QSize(800, 470));
        QRect body;
        const bool drawn = QTest::qWaitFor(
            [&] { body = colourArea(screen().copy(around), deviceBody); return body.width() >= 700 && body.height() >= 380; },
            testTime(10000));
        screen().save(shotPath("deviceviews-teskar.png"));
        QVERIFY2(drawn, qPrintable(QString("%1 x %2").arg(body.width()).arg(body.height())));
        QVERIFY2(body.width() <= 740 && body.height() <= 420, qPrintable(QString("%1 x %2").arg(body.width()).arg(body.height())));
    }

    // The keyboard met by its catalogue identifier gets the keyboard's picture; its device page, loaded
    // while hidden, links itself and sends a light colour command that does not reach the keyboard,
    // while the mark after it does; the picture widened on a first start shows the layout of the
    // system the settings show (Mac).
    void keyboardGetsItsPictureAndItsHiddenPageIsHeldBack()
    {
        const QString bundle = TestEnvironment::instance().home() + "/keyboardweb-bundle";
        QVERIFY(QDir().mkpath(bundle + "/page"));
        QFile page(bundle + "/page/index.html");
        QVERIFY(page.open(QIODevice::WriteOnly) && page.write(devicePage) == devicePage.size());
        page.close();
        QFile version(bundle + "/page/version.json");
        QVERIFY(version.open(QIODevice::WriteOnly) && version.write(R"({"version": "1.0.0"})") > 0);
        version.close();
        // Without the default profiles the keyboard has no keyboard scene: its picture shows and its
        // page stays hidden.
        const QString noDefaults = TestEnvironment::instance().home() + "/no-default-profiles/";
        QVERIFY(QDir().mkpath(noDefaults));
        QVERIFY2(startProgram("0x1200:0x2021", "WRENFALL01", bundle, noDefaults),
                 qPrintable(m_orvane->logText().right(3000)));

        QRect narrow;
        const bool pictured = QTest::qWaitFor([&] { return !(narrow = sideButton()).isEmpty(); }, testTime(20000));
        screen().save(shotPath("deviceviews-keyboard.png"));
        QVERIFY2(pictured, qPrintable(m_orvane->logText().right(2000)));

        QVERIFY2(QTest::qWaitFor([this] { return sent(hiddenMark); }, testTime(30000)),
                 qPrintable(m_orvane->logText().right(3000)));
        QVERIFY(!sent(lightColours));

        QVERIFY(xdotool({"mousemove", QString::number(narrow.center().x()), QString::number(narrow.center().y()),
                         "click", "1"}));
        const QString mac = QStringLiteral(":/images/Sibrowpro/Sibrow22mac.png");
        const QString windows = QStringLiteral(":/images/Sibrowpro/Sibrow22win.png");
        QVERIFY(qAbs(modifierWidth(mac) - modifierWidth(windows)) > 20);
        int shown = 0;
        const bool widened = QTest::qWaitFor(
            [&] {
                m_window = mainWindow(m_orvane->processId());
                shown = colourArea(screen().copy(m_window), modifierFace).width();
                return qAbs(shown - modifierWidth(mac)) <= 4;
            },
            testTime(10000));
        screen().save(shotPath("deviceviews-keyboard-wide.png"));
        QVERIFY2(widened, qPrintable(QString("modifier keys %1 wide; Mac %2, Windows %3")
                                         .arg(shown).arg(modifierWidth(mac)).arg(modifierWidth(windows))));
    }

    // The key-pad met by its catalogue identifier gets its view: its device is opened and sent its
    // display, the window shows it as the connected device, and no "failed to create" message comes.
    void keyPadGetsItsView()
    {
        QVERIFY2(startProgram("0x1200:0x2006", "YESTROM01"), qPrintable(m_orvane->logText().right(3000)));
        QVERIFY2(QTest::qWaitFor([this] { return sent(QByteArray("CRT\0\0QUCMD", 10)); }, testTime(20000)),
                 qPrintable(m_orvane->logText().right(3000)));
        const bool shown = !waitForNamedWindow(m_orvane->processId(), "Device connected").isEmpty();
        screen().save(shotPath("deviceviews-keypad.png"));
        QVERIFY2(shown, qPrintable(m_orvane->logText().right(3000)));
        QVERIFY(!m_orvane->logText().contains(QStringLiteral("界面创建再次失败")));
    }
};

ORVANE_TEST_MAIN(TestDeviceViewsRoad)
#include "tst_deviceviewsroad.moc"
