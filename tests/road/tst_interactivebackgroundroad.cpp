#include "devicedatasheet.h"
#include "mainroad.h"
#include "orvaneprocess.h"
#include "ovprofilemanager.h"
#include "reportscript.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "testtime.h"
#include "utilities.h"
#include "windowdriver.h"
#include "windowmanager.h"

#include <QFile>
#include <QJsonDocument>
#include <QProcess>

// The Pestow in the real program under an X server, on the recording back end, with the road plugin
// offering its action as an interactive background: the layer's menu opens the dynamic library, and
// picking the plugin's entry there clears the device's background, stores the action under a new
// ActionID in the main profile and makes the plugin see it appear. Screenshots stay in the build tree.

namespace {
const QString model = QStringLiteral("Pestow");
const QString serialNumber = QStringLiteral("IB1");
const QByteArray clearWord("CRT\0\0BGCLE", 10);
// The library's interactive section header below the collapsed dynamic one, the first thumbnail
// of the opened section, and Apply.
const QPoint interactiveHeader(320, 90);
const QPoint firstThumbnail(320, 190);
const QPoint applyButton(580, 380);

// A place on the 450 x 260 layer left of its keys: the layer and the 64-pixel column of knobs beside
// it are centred in the view, the keys start 33 pixels into the layer.
QPoint besideTheKeys(const QRect &main)
{
    const QPoint centre = WindowDriver::viewCentre(main);
    return QPoint(centre.x() - (450 + 16 + 64) / 2 + 12, centre.y());
}
}

class TestInteractiveBackgroundRoad : public QObject
{
    Q_OBJECT

private:
    WindowManager m_windowManager;
    std::unique_ptr<OrvaneProcess> m_orvane;
    ReportScript m_script;
    ProfileData m_main;
    QString m_records;
    QString m_pluginLog;
    QRect m_mainWindow;

    void saveScreen(const QString &name) const
    {
        WindowDriver::screen().save(QStringLiteral(ROAD_SCREENSHOT_DIR "/interactive-background-%1.png").arg(name));
    }

    int clears() const
    {
        int count = 0;
        for (const MainRoad::DeviceRecord &record : MainRoad::deviceRecords(m_records, serialNumber))
            count += record.payload.startsWith(clearWord) ? 1 : 0;
        return count;
    }

    // The action the main profile stores for the hidden key, where the view looks for it when the
    // profile loads; empty while there is none.
    QJsonObject storedInteractiveAction() const
    {
        QFile file(m_main.profilePath + "/manifest.json");
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object().value("Actions").toObject().value("10,10").toObject();
    }

private slots:
    void initTestCase()
    {
        const QString missing = WindowDriver::missingTool({"xdotool", "openbox", "xprop"});
        if (!missing.isEmpty())
            QFAIL(qPrintable(missing));
        QVERIFY(m_windowManager.start());
        const QString home = TestEnvironment::instance().home();
        QVERIFY(MainRoad::installPlugin(TestEnvironment::instance().appData(), true));
        m_main = MainRoad::makeCurrentDevice(model, serialNumber);
        QVERIFY(!m_main.isEmpty());
        // Calibrated before: no first-connection calibration dialog over the view.
        Utilities::setFirstConnection(model, serialNumber, false);

        m_records = home + "/records.txt";
        m_pluginLog = home + "/road.log";
        const QString fifo = home + "/reports.fifo";
        QVERIFY(m_script.create(fifo));
        m_orvane = std::make_unique<OrvaneProcess>(home);
        m_orvane->environment().insert("QT_QPA_PLATFORM", "xcb");
        const QPair<quint32, quint32> ids = DeviceDatasheet::getDeviceVpidByUUID(model);
        MainRoad::useRecordingDevices(*m_orvane,
                                      QString("0x%1:0x%2:%3")
                                          .arg(ids.first, 4, 16, QChar('0'))
                                          .arg(ids.second, 4, 16, QChar('0'))
                                          .arg(serialNumber),
                                      fifo, m_records, m_pluginLog);
        QVERIFY(m_orvane->start());
        const qint64 pid = m_orvane->processId();
        QVERIFY2(!(m_mainWindow = WindowDriver::waitForMainWindow(pid, 1001)).isEmpty(),
                 qPrintable(m_orvane->logText()));
        QVERIFY2(m_script.open(fifo), qPrintable(m_orvane->logText()));
        const QByteArray connected = "step " + serialNumber.toUtf8() + " STP 0";
        QVERIFY2(QTest::qWaitFor([&] { return readFile(m_records).contains(connected); }, testTime(20000)),
                 qPrintable(m_orvane->logText()));
        // The plugin is connected once it has its global settings.
        QVERIFY2(QTest::qWaitFor(
                     [&] { return !MainRoad::pluginMessages(m_pluginLog, "didReceiveGlobalSettings").isEmpty(); },
                     testTime(20000)),
                 qPrintable(m_orvane->logText()));
    }

    void cleanupTestCase()
    {
        if (m_orvane) {
            QFile log(QStringLiteral(ROAD_SCREENSHOT_DIR "/interactive-background-log.txt"));
            if (log.open(QIODevice::WriteOnly))
                log.write(m_orvane->logText().toUtf8());
            QCOMPARE(m_orvane->stop(), 0);
        }
        m_windowManager.stop();
    }

    void libraryPickStartsThePluginsBackground()
    {
        QVERIFY(storedInteractiveAction().isEmpty());
        QTest::qWait(testTime(500));
        const QPoint layer = besideTheKeys(m_mainWindow);
        QVERIFY(WindowDriver::xdotool(
            {"mousemove", QString::number(layer.x()), QString::number(layer.y()), "click", "3"}));
        QTest::qWait(testTime(700));
        saveScreen("layer-menu");
        // The menu's first entry below its title: the video background library.
        QVERIFY(WindowDriver::xdotool({"key", "Down", "Return"}));
        const QString library =
            WindowDriver::waitForNamedWindow(m_orvane->processId(), "^(视频背景库|Background Library)$", 10000);
        QVERIFY2(!library.isEmpty(), qPrintable(m_orvane->logText().right(3000)));
        QCOMPARE(WindowDriver::geometry(library).size(), QSize(640, 400));
        QTest::qWait(testTime(300));
        QVERIFY(WindowDriver::clickIn(library, interactiveHeader));
        QTest::qWait(testTime(300));
        QVERIFY(WindowDriver::clickIn(library, firstThumbnail));
        QTest::qWait(testTime(300));
        saveScreen("library");
        const int cleared = clears();
        QVERIFY(WindowDriver::clickIn(library, applyButton));

        QJsonObject stored;
        QVERIFY2(QTest::qWaitFor([&] { return !(stored = storedInteractiveAction()).isEmpty(); }, testTime(10000)),
                 qPrintable(m_orvane->logText().right(3000)));
        QCOMPARE(stored.value("UUID").toString(), MainRoad::actionUUID);
        const QString context = stored.value("ActionID").toString().remove('-');
        QVERIFY(!context.isEmpty());
        QVERIFY2(QTest::qWaitFor([&] { return MainRoad::pluginHeard(m_pluginLog, "willAppear", context); },
                                 testTime(10000)),
                 qPrintable(readFile(m_pluginLog).right(3000)));
        // The device's background is cleared once the reset's 200 ms have passed.
        QVERIFY2(QTest::qWaitFor([&] { return clears() > cleared; }, testTime(5000)),
                 qPrintable(m_orvane->logText().right(3000)));
        QVERIFY(WindowDriver::namedWindow(m_orvane->processId(), "^(视频背景库|Background Library)$").isEmpty());
    }
};

ORVANE_TEST_MAIN(TestInteractiveBackgroundRoad)
#include "tst_interactivebackgroundroad.moc"
