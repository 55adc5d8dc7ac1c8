#include "monitorapplicationstool.h"
#include "monitordisplayfrontapplicationtool.h"
#include "recordingfrontapplicationsource.h"
#include "testenvironment.h"
#include "usbeventtracker.h"

#include <QProcess>
#include <QSignalSpy>

// The USB event decoding and the two application monitors, fed by fakes or by real processes.
class TestSystemObservers : public QObject
{
    Q_OBJECT

private:
    RecordingFrontApplicationSource *m_source = nullptr;

    static ProfileInformation binding(const QString &model, const QString &serial, const QString &folder,
                                      const QString &application)
    {
        return ProfileInformation(folder, "/profiles/" + folder, model, folder, application, serial);
    }

private slots:
    void usbEvents_data()
    {
        QTest::addColumn<QStringList>("events"); // "action path key=value,key=value"
        QTest::addColumn<QStringList>("expected"); // "+vid:pid:serial" or "-vid:pid:serial"
        QTest::newRow("arrival with ids and serial")
            << QStringList{"add /a ID_VENDOR_ID=6603,ID_MODEL_ID=1014,ID_SERIAL_SHORT=XYZ1234"}
            << QStringList{"+26115:4116:XYZ1234"};
        QTest::newRow("removal without ids uses what arrived")
            << QStringList{"add /a ID_VENDOR_ID=6603,ID_MODEL_ID=1014,ID_SERIAL_SHORT=S1", "remove /a "}
            << QStringList{"+26115:4116:S1", "-26115:4116:S1"};
        QTest::newRow("ids from PRODUCT when ID_ properties are missing")
            << QStringList{"add /b PRODUCT=483/5750/200"} << QStringList{"+1155:22352:"};
        QTest::newRow("device without ids is ignored") << QStringList{"add /c DEVTYPE=usb_device", "remove /c "}
                                                       << QStringList{};
        QTest::newRow("other actions are ignored")
            << QStringList{"bind /a ID_VENDOR_ID=6603,ID_MODEL_ID=1014", "change /a ID_VENDOR_ID=6603,ID_MODEL_ID=1014"}
            << QStringList{};
        QTest::newRow("malformed hex is no id") << QStringList{"add /d ID_VENDOR_ID=zz,ID_MODEL_ID=1014"}
                                                << QStringList{};
    }

    void usbEvents()
    {
        QFETCH(QStringList, events);
        QFETCH(QStringList, expected);
        UsbEventTracker tracker;
        QStringList seen;
        for (const QString &line : events) {
            const QStringList parts = line.split(' ');
            QHash<QString, QString> properties;
            for (const QString &pair : parts.value(2).split(',', Qt::SkipEmptyParts))
                properties.insert(pair.section('=', 0, 0), pair.section('=', 1));
            if (const auto event = tracker.onEvent(parts[0], parts[1], properties))
                seen << QStringLiteral("%1%2:%3:%4")
                            .arg(event->arrived ? '+' : '-')
                            .arg(event->vendorId)
                            .arg(event->productId)
                            .arg(event->serialNumber);
        }
        QCOMPARE(seen, expected);
    }

    void applicationIdentifiers_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<bool>("matches");
        QTest::newRow("executable path") << "/usr/lib/firefox-esr/firefox-esr" << true;
        QTest::newRow("executable name") << "firefox-esr" << true;
        QTest::newRow("window class, any case") << "firefox-ESR" << true;
        QTest::newRow("desktop id") << "Firefox-esr.desktop" << true;
        QTest::newRow("other application") << "chromium" << false;
        QTest::newRow("part of a name") << "firefox" << false;
        QTest::newRow("empty") << "" << false;
    }

    void applicationIdentifiers()
    {
        QFETCH(QString, identifier);
        QFETCH(bool, matches);
        const RunningApplication application{42, "/usr/lib/firefox-esr/firefox-esr", {"Navigator", "Firefox-esr"}};
        QCOMPARE(application.isIdentifiedBy(identifier), matches);
    }

    void init()
    {
        auto source = std::make_unique<RecordingFrontApplicationSource>();
        m_source = source.get();
        MonitorDisplayFrontApplicationTool::instance()->setSource(std::move(source));
        MonitorDisplayFrontApplicationTool::instance()->startThread();
    }

    void cleanup()
    {
        MonitorDisplayFrontApplicationTool::release();
        MonitorApplicationsTool::release();
    }

    // While hidden, a bound application in front reports its profile once per device; another
    // application then sends that model back to its default scene.
    void frontApplicationSwitchesAndReturns()
    {
        auto *tool = MonitorDisplayFrontApplicationTool::instance();
        QCOMPARE(m_source->calls, QStringList{"start"});
        tool->addMonitorApplication(binding("TavrikSV3", "S1", "a.ovProfile", "gimp"));
        tool->addMonitorApplication(binding("TavrikSV3", "S1", "b.ovProfile", "gimp"));
        tool->addMonitorApplication(binding("TavrikSV3", "S2", "c.ovProfile", "gimp"));
        tool->addMonitorApplication(binding("Kestor6", "S9", "d.ovProfile", "inkscape"));
        QSignalSpy switched(tool, &MonitorDisplayFrontApplicationTool::sigTargetApplicationDisplayFront);
        QSignalSpy back(tool, &MonitorDisplayFrontApplicationTool::sigSwitchToDefaultScene);

        tool->updateAppVisibleState(false);
        emit m_source->frontApplicationChanged({7, "/usr/bin/gimp", {}});
        QCOMPARE(switched.size(), 2);
        QCOMPARE(switched[0][0].value<ProfileInformation>().profileName, QString("a.ovProfile"));
        QCOMPARE(switched[1][0].value<ProfileInformation>().profileName, QString("c.ovProfile"));
        QCOMPARE(back.size(), 0);

        emit m_source->frontApplicationChanged({8, "/usr/bin/xterm", {}});
        QCOMPARE(switched.size(), 2);
        QCOMPARE(back.size(), 1);
        QCOMPARE(back[0][0].toString(), QString("TavrikSV3"));

        // Nothing moved since: no second return to the default scene.
        emit m_source->frontApplicationChanged({9, "/usr/bin/xclock", {}});
        QCOMPARE(back.size(), 1);
    }

    void frontApplicationIgnoredWhileWindowVisibleAndAfterRemoval()
    {
        auto *tool = MonitorDisplayFrontApplicationTool::instance();
        const ProfileInformation gimp = binding("TavrikSV3", "S1", "a.ovProfile", "gimp");
        tool->addMonitorApplication(gimp);
        tool->addMonitorApplication(gimp);
        tool->addMonitorApplication(binding("TavrikSV3", "S1", "e.ovProfile", ""));
        QCOMPARE(tool->monitoredApplications().size(), 1);
        QSignalSpy switched(tool, &MonitorDisplayFrontApplicationTool::sigTargetApplicationDisplayFront);

        tool->updateAppVisibleState(true);
        emit m_source->frontApplicationChanged({7, "/usr/bin/gimp", {}});
        QCOMPARE(switched.size(), 0);

        tool->updateAppVisibleState(false);
        tool->removeMonitorApplication(gimp);
        emit m_source->frontApplicationChanged({7, "/usr/bin/gimp", {}});
        QCOMPARE(switched.size(), 0);
    }

    // A real process under a name of our own: its start and end reach the plugin that listed it.
    void applicationLaunchAndExitAreReported()
    {
        QTemporaryDir folder;
        const QString program = folder.filePath("orvane-test-app");
        QVERIFY(QFile::copy("/bin/sleep", program));
        auto *tool = MonitorApplicationsTool::instance();
        QSignalSpy changed(tool, &MonitorApplicationsTool::applicationLaunchedStateChanged);
        tool->addMonitorApplication("plugin.one", {{"orvane-test-app", false}, {"never-running-app", false}});
        tool->addMonitorApplication("plugin.two", {});
        tool->startThread();

        QProcess app;
        app.start(program, {"30"});
        QVERIFY(app.waitForStarted());
        QVERIFY(changed.wait(5000));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed[0], (QVariantList{"plugin.one", "orvane-test-app", true}));

        app.kill();
        app.waitForFinished();
        QTRY_COMPARE_WITH_TIMEOUT(changed.size(), 2, 5000);
        QCOMPARE(changed[1], (QVariantList{"plugin.one", "orvane-test-app", false}));

        // A plugin that is gone hears nothing more.
        tool->removeMonitorApplication("plugin.one");
        app.start(program, {"30"});
        QVERIFY(app.waitForStarted());
        QTest::qWait(2500);
        QCOMPARE(changed.size(), 2);
        app.kill();
        app.waitForFinished();
    }
};

ORVANE_TEST_MAIN(TestSystemObservers)
#include "tst_systemobservers.moc"
