#include "mainroad.h"
#include "orvaneprocess.h"
#include "testenvironment.h"
#include "testtime.h"
#include "utilities.h"
#include "windowdriver.h"

using namespace WindowDriver;

// The virtual device chosen in the Device selector of the real program in an X window, while a
// key-pad on the recording back end is connected: the window's title goes on saying a device is
// connected, as it does for the pad. Screenshots stay in the build tree.

namespace {
const QString serialNumber = QStringLiteral("VTITLE1");
const QString connectedTitle = QStringLiteral(" - Device connected$");
const QString notDetectedTitle = QStringLiteral(" - No device detected!$");
}

class TestVirtualTitleRoad : public QObject
{
    Q_OBJECT

    std::unique_ptr<OrvaneProcess> m_orvane;
    QRect m_window;

    static QString shotPath(const QString &name) { return QStringLiteral(ROAD_SCREENSHOT_DIR "/") + name; }

private slots:
    void initTestCase()
    {
        WINDOW_TEST_NEEDS({"xdotool"});
        // The user turned the virtual device on in an earlier start.
        VirtualOrvaneConfig config;
        config.Added = true;
        QVERIFY(Utilities::setVirtualOrvaneConfig(config));
        m_orvane = std::make_unique<OrvaneProcess>(TestEnvironment::instance().home());
        const QString pad = QStringLiteral("%1:%2:%3").arg(MainRoad::vid, MainRoad::pid, serialNumber);
        QVERIFY2(!(m_window = MainRoad::startOnRecordingDevices(*m_orvane, pad)).isEmpty(),
                 qPrintable(m_orvane->logText()));
        QVERIFY2(!waitForNamedWindow(m_orvane->processId(), connectedTitle).isEmpty(),
                 qPrintable(m_orvane->logText().right(3000)));
    }

    void cleanupTestCase()
    {
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
    }

    // The selector's second entry is the virtual device: chosen, it is the device shown, and the
    // title still says a device is connected.
    void choosingTheVirtualDeviceKeepsTheTitle()
    {
        const QString list = openDeviceSelector(m_orvane->processId(), m_window);
        QVERIFY2(!list.isEmpty(), qPrintable(m_orvane->logText().right(2000)));
        windowPicture(list).save(shotPath("virtualtitle-selector.png"));
        const QRect listed = geometry(list);
        const qsizetype before = m_orvane->logText().size();
        QVERIFY(clickOnScreen(QPoint(listed.center().x(), listed.top() + listed.height() * 3 / 4)));
        QVERIFY2(QTest::qWaitFor([] { return Utilities::getCurrentDevice() == QLatin1String("VirtualOrvane"); },
                                 testTime(10000)),
                 qPrintable(Utilities::getCurrentDevice()));
        // The window names the state of the device it now shows.
        QVERIFY2(QTest::qWaitFor(
                     [&] { return m_orvane->logText().mid(before).contains("Current display connection state"); },
                     testTime(10000)),
                 qPrintable(m_orvane->logText().mid(before).right(3000)));
        const qint64 pid = m_orvane->processId();
        QVERIFY2(!QTest::qWaitFor([&] { return !namedWindow(pid, notDetectedTitle).isEmpty(); }, testTime(2000)),
                 qPrintable(m_orvane->logText().mid(before).right(3000)));
        screen().save(shotPath("virtualtitle-chosen.png"));
        QVERIFY(!namedWindow(pid, connectedTitle).isEmpty());
    }
};

ORVANE_TEST_MAIN(TestVirtualTitleRoad)
#include "tst_virtualtitleroad.moc"
