#include "httptestserver.h"
#include "mainroad.h"
#include "orvaneprocess.h"
#include "testdevicepeer.h"
#include "testenvironment.h"
#include "windowdriver.h"
#include "windowmanager.h"

#include <QRegularExpression>

using namespace WindowDriver;

// A TCP test device plugged into the test-device program in an X window and pulled out again: the
// window's title says the device is connected while it is there and that none is detected once it
// has gone, each time it comes and goes.

class TestTestDeviceTitleRoad : public QObject
{
    Q_OBJECT

    WindowManager m_windowManager;
    HttpTestServer m_allowList;
    quint16 m_port = 0;
    std::unique_ptr<OrvaneProcess> m_orvane;

    bool titled(const QString &status) const
    {
        return !waitForNamedWindow(m_orvane->processId(), " - " + QRegularExpression::escape(status) + "$").isEmpty();
    }
    // A test device of the shown model, greeted by the program.
    std::unique_ptr<TestDevicePeer> plugIn() const
    {
        auto device = std::make_unique<TestDevicePeer>(m_port);
        if (!device->isConnected())
            return {};
        device->hello(MainRoad::vid, MainRoad::pid, MainRoad::model);
        if (device->waitForEvent("passHello", 15000).isEmpty())
            return {};
        return device;
    }

private slots:
    void initTestCase()
    {
        WINDOW_TEST_NEEDS({"xdotool", "openbox", "xprop"});
        QVERIFY(m_windowManager.start());
        m_port = MainRoad::listTestDevice(m_allowList, MainRoad::model);
        QVERIFY(m_port != 0);
        m_orvane = std::make_unique<OrvaneProcess>(TestEnvironment::instance().home());
        m_orvane->environment().insert("QT_QPA_PLATFORM", "xcb");
        QVERIFY(m_orvane->start({}, QStringLiteral(ORVANE_TEST_DEVICE_BINARY)));
        QVERIFY2(!waitForMainWindow(m_orvane->processId()).isEmpty(), qPrintable(m_orvane->logText()));
    }

    void cleanupTestCase()
    {
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
        m_windowManager.stop();
    }

    void titleFollowsTheDevice()
    {
        for (int round = 0; round < 2; ++round) {
            std::unique_ptr<TestDevicePeer> device = plugIn();
            QVERIFY2(device, qPrintable(m_orvane->logText()));
            QVERIFY2(titled("Device connected"), qPrintable(m_orvane->logText()));
            device->socket().disconnectFromHost();
            device.reset();
            QVERIFY2(titled("No device detected!"), qPrintable(m_orvane->logText().right(3000)));
        }
    }
};

ORVANE_TEST_MAIN(TestTestDeviceTitleRoad)
#include "tst_testdevicetitleroad.moc"
