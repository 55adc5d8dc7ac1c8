#include "mainroad.h"
#include "orvaneprocess.h"
#include "reportscript.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "testtime.h"
#include "utilities.h"
#include "windowdriver.h"
#include "windowmanager.h"

using namespace WindowDriver;

// The magnetic-key calibration of a "Pestow" in the real program under openbox, in a fresh home, the
// recording back end reading its reports from a FIFO: the wizard opens on the first connection, its
// Start sends the device "CHECK", Escape leaves the wizard and the device calibrating, and the
// device's end shows the last page, whose Done closes the wizard. Screenshots stay in the build tree.

namespace {
const QString model = QStringLiteral("Pestow");
const QString serialNumber = QStringLiteral("CAL1");
const QByteArray checkWord("CRT\0\0CHECK", 10);
constexpr int wizardWidth = 620;
// The pages' buttons stand centred above the pages' bottom margin of 27, 48 high.
constexpr int buttonFromBottom = 27 + 24;

bool checkSent(const QString &records)
{
    for (const MainRoad::DeviceRecord &record : MainRoad::deviceRecords(records, serialNumber)) {
        if (record.type == 15 && record.payload.startsWith(checkWord))
            return true;
    }
    return false;
}
}

class TestCalibrationRoad : public QObject
{
    Q_OBJECT

    WindowManager m_windowManager;
    std::unique_ptr<OrvaneProcess> m_orvane;
    ReportScript m_script;
    QString m_records;
    QString m_wizard;

    QString shotPath(const QString &name) const { return QStringLiteral(ROAD_SCREENSHOT_DIR "/calibration-") + name; }

    // The wizard: the process's shown window as wide as it is; empty while none is shown.
    QString wizard() const
    {
        for (const QString &window : shownWindows(m_orvane->processId())) {
            if (geometry(window).width() == wizardWidth)
                return window;
        }
        return {};
    }
    bool wizardShown() const { return !m_wizard.isEmpty() && shownWindows(m_orvane->processId()).contains(m_wizard); }
    bool clickButton()
    {
        const QSize size = geometry(m_wizard).size();
        return clickIn(m_wizard, QPoint(size.width() / 2, size.height() - buttonFromBottom));
    }

private slots:
    void initTestCase()
    {
        const QString missing = missingTool({"xdotool", "openbox"});
        if (!missing.isEmpty())
            QFAIL(qPrintable(missing));
        QVERIFY(m_windowManager.start());
        const QString home = TestEnvironment::instance().home();
        m_records = home + "/records.txt";
        const QString fifo = home + "/reports.fifo";
        QVERIFY(m_script.create(fifo));
        m_orvane = std::make_unique<OrvaneProcess>(home);
        m_orvane->environment().insert("QT_QPA_PLATFORM", "xcb");
        MainRoad::useRecordingDevices(*m_orvane, "0x5548:0x1020:" + serialNumber, fifo, m_records, home + "/road.log");
        QVERIFY(m_orvane->start());
        QVERIFY2(!waitForMainWindow(m_orvane->processId(), 1001).isEmpty(), qPrintable(m_orvane->logText()));
        QVERIFY2(m_script.open(fifo), qPrintable(m_orvane->logText()));
    }

    void cleanupTestCase()
    {
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
        m_windowManager.stop();
    }

    // The first connection opens the wizard; its intro leads to the ready page, whose Start sends
    // the device the calibration command.
    void firstConnectionOpensTheWizard()
    {
        QVERIFY2(QTest::qWaitFor([&] { return !(m_wizard = wizard()).isEmpty(); }, testTime(20000)),
                 qPrintable(m_orvane->logText().right(2000)));
        QTest::qWait(testTime(300));
        windowPicture(m_wizard).save(shotPath("intro.png"));
        QVERIFY(clickButton());
        QTest::qWait(testTime(300));
        windowPicture(m_wizard).save(shotPath("ready.png"));
        QVERIFY(!checkSent(m_records));
        QVERIFY(clickButton());
        QVERIFY2(QTest::qWaitFor([&] { return checkSent(m_records); }, testTime(5000)), "Start sent no CHECK");
    }

    // Escape while the device calibrates leaves the wizard on its calibrating page.
    void escapeLeavesTheCalibrationRunning()
    {
        QVERIFY(wizardShown());
        QVERIFY(xdotool({"windowactivate", "--sync", m_wizard}));
        QVERIFY(xdotool({"key", "Escape"}));
        QTest::qWait(testTime(700));
        windowPicture(m_wizard).save(shotPath("after-escape.png"));
        QVERIFY2(wizardShown(), "Escape closed the wizard while the device calibrates");
        QVERIFY(Utilities::isFirstConnection(model, serialNumber));
    }

    // The device's end sets it up again and shows the last page; Done closes the wizard, and the
    // device is calibrated.
    void devicesEndFinishesTheWizard()
    {
        QVERIFY(m_script.read(QByteArray::fromHex("41434b00415258434845434b0103")));
        QVERIFY(m_script.read(QByteArray::fromHex("41434b00415258434845434b4f4b")));
        QVERIFY2(QTest::qWaitFor([&] { return readFile(m_records).contains("step " + serialNumber.toUtf8() + " CALRESET"); },
                                 testTime(5000)),
                 "the device was not set up again");
        QVERIFY(QTest::qWaitFor([&] { return !Utilities::isFirstConnection(model, serialNumber); }, testTime(5000)));
        QTest::qWait(testTime(300));
        windowPicture(m_wizard).save(shotPath("completed.png"));
        QVERIFY(clickButton());
        QVERIFY2(QTest::qWaitFor([&] { return !wizardShown(); }, testTime(5000)), "Done left the wizard open");
    }
};

ORVANE_TEST_MAIN(TestCalibrationRoad)
#include "tst_calibrationroad.moc"
