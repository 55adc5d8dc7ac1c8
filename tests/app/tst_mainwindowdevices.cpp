#include "actiondata.h"
#include "configfile.h"
#include "monitordisplayfrontapplicationtool.h"
#include "ovprofilemanager.h"
#include "profiledata.h"
#include "languageutilities.h"
#include "mainwindowfixture.h"
#include "ovactioncanvaslabel.h"
#include "ovactioncanvaswidget.h"
#include "ovcoreconfiguration.h"
#include "ovcontrollerselectioninterface.h"
#include "ovdebugger.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "ovpages.h"
#include "ovsearchwidget.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "utilities.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTextEdit>

namespace {
const QString model = QStringLiteral("Orvane[TavrikSV3]");
const QString serialNumber = QStringLiteral("HW-7");
constexpr int vid = 0x6603;
constexpr int pid = 0x1014;

QString titleWith(const char *key, const char *fallback)
{
    return OVCoreConfiguration::getSoftwareName() + " - " + LanguageUtilities::instance()->getTranslation(key, fallback);
}
}

// The assembled main window with a key-pad on the recording back end: the title follows the
// device, and the device becomes the selected one with a profile stored for it.
class TestMainWindowDevices : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<Orvane> m_window;
    QString m_records;

    // The steps the device was handed, by their command words.
    QStringList steps() const { return recordedSteps(m_records, serialNumber); }

private slots:
    void initTestCase()
    {
        m_records = TestEnvironment::instance().home() + "/records.txt";
        qputenv("ORVANE_DEVICE_BACKEND",
                QString("recording:6603:1014:%1,out=%2").arg(serialNumber, m_records).toUtf8());
        m_window = makeMainWindow();
    }

    void cleanupTestCase() { m_window.reset(); }

    void connectingDeviceIsNamedInTheTitleAndSelected()
    {
        QVERIFY(Utilities::getCurrentSerialNumber() != serialNumber);
        m_window->connectToDevice(vid, pid, serialNumber);
        QTRY_COMPARE_WITH_TIMEOUT(m_window->windowTitle(), titleWith("DeviceConnected", "设备已连接"), 10000);
        QCOMPARE(Utilities::getCurrentDevice(), model);
        QCOMPARE(Utilities::getCurrentSerialNumber(), serialNumber);
        const QString group = "OrvaneTavrikSV3" + serialNumber + "DeviceConfig/";
        const QString name = ConfigFile::value(group + "ovProfileName", QString()).toString();
        const QString path = ConfigFile::value(group + "ovProfilePath", QString()).toString();
        QVERIFY(name.endsWith(".ovProfile"));
        QVERIFY(QDir(path).exists("manifest.json"));
    }

    // The selected device's view is the one the canvas shows, and the canvas knows it open.
    void selectedDeviceIsShownOnTheCanvas()
    {
        auto *canvas = m_window->findChild<OVActionCanvasWidget *>();
        QVERIFY(canvas);
        const QPointer<OVDeviceDisplayWidget> view = canvas->getDeviceWidget(model, serialNumber);
        QVERIFY(view);
        QCOMPARE(canvas->getCurrentDisplayWidget(), view);
        QVERIFY(!view->isHidden());
        QCOMPARE(canvas->getCurrentDisplayActionCanvasLabel(), view->getActionCanvasLabelList());
        QVERIFY(canvas->isDeviceConnected(vid, pid, serialNumber));
        QCOMPARE(canvas->getDevice(model, serialNumber), view->getCurrentDevice());
    }

    // A click in the program lifts the screen-off time and wakes the shown device.
    void clickWakesTheShownDevice()
    {
        const qsizetype before = steps().size();
        m_window->pressedWindow();
        QTRY_COMPARE(steps().mid(before), QStringList({"SCRTIME -1", "DIS 0"}));
    }

    // The profile bound to the application in front becomes the device's profile only while the
    // program is put away.
    void frontApplicationSwitchesWhileHidden()
    {
        const ProfileData bound = OVProfileManager::instance()->createProfile(model, serialNumber);
        ProfileInformation information(bound.profileName, bound.profilePath, model, bound.Name, "mpv", serialNumber);
        const QString key = "OrvaneTavrikSV3" + serialNumber + "DeviceConfig/ovProfileName";
        const QString before = ConfigFile::value(key, QString()).toString();
        QVERIFY(before != bound.profileName);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        emit MonitorDisplayFrontApplicationTool::instance()->sigTargetApplicationDisplayFront(information);
        QTest::qWait(100);
        QCOMPARE(ConfigFile::value(key, QString()).toString(), before);

        m_window->close();
        emit MonitorDisplayFrontApplicationTool::instance()->sigTargetApplicationDisplayFront(information);
        QTRY_COMPARE(ConfigFile::value(key, QString()).toString(), bound.profileName);
        QCOMPARE(OVProfileManager::instance()->getCurrentMainOVProfileName(), bound.profileName);
        // The shown view took the profile.
        auto *canvas = m_window->findChild<OVActionCanvasWidget *>();
        QCOMPARE(canvas->getCurrentDisplayWidget()->getPageWidget()->getCurrentMainProfileName(), bound.profileName);
    }

    // Delete empties the shown device's selected keys but keeps a back key; the repeats of a held
    // Delete do nothing.
    void deleteKeepsTheBackKeyAndIgnoresRepeats()
    {
        auto *canvas = m_window->findChild<OVActionCanvasWidget *>();
        const QList<OVActionCanvasLabel *> keys = canvas->getCurrentDisplayActionCanvasLabel();
        QVERIFY(keys.size() >= 2);
        Utilities::setShowQueryDeleteActionDialogFlag(false);
        for (const auto &[key, type] : {std::pair(keys.at(0), QString("com.verrow.orvane.profile.backtoparent")),
                                        std::pair(keys.at(1), QString("com.verrow.orvane.system.hotkey"))}) {
            ActionData action;
            action.UUID = type;
            action.Name = "Key";
            key->setActionData(action, false);
            key->changeToClickStyles();
        }
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(m_window.get(), &repeat);
        QVERIFY(keys.at(1)->haveAction());
        QTest::keyClick(m_window.get(), Qt::Key_Delete);
        QVERIFY(!keys.at(1)->haveAction());
        QVERIFY(keys.at(0)->haveAction());
    }

    // A notice of the shown device's connection retitles the window from the device's state; one of
    // a device that is not shown changes nothing.
    void shownDevicesNoticeRetitlesTheWindow()
    {
        auto *canvas = m_window->findChild<OVActionCanvasWidget *>();
        OVDeviceDisplayWidget *hidden = canvas->createDeviceWidget(model, "HW-8");
        QVERIFY(hidden && hidden->getCurrentDevice());
        QVERIFY(canvas->getCurrentDisplayWidget() != hidden);
        m_window->setWindowTitle("before");
        emit hidden->getCurrentDevice()->sigSoftwareNotification(hidden->getCurrentDevice(), "link lost");
        QCOMPARE(m_window->windowTitle(), QString("before"));
        const QPointer<OVDevice> shown = canvas->getDevice(model, serialNumber);
        QVERIFY(shown);
        emit shown->sigSoftwareNotification(shown, "link lost");
        QCOMPARE(m_window->windowTitle(), titleWith("DeviceConnected", "设备已连接"));
    }

    // A clicked key opens the action library on its controller kind.
    void clickedKeyOpensTheLibraryOnItsController()
    {
        auto *canvas = m_window->findChild<OVActionCanvasWidget *>();
        auto *search = m_window->findChild<OVSearchWidget *>();
        QVERIFY(search);
        OVActionCanvasLabel *key = canvas->getCurrentDisplayActionCanvasLabel().value(2);
        QVERIFY(key);
        for (const QString controller : {"Knob", "Keypad"}) {
            key->setController(controller);
            QTest::mouseClick(key, Qt::LeftButton);
            QCOMPARE(search->controllerTabs()->getCurrentController(), controller);
        }
    }

    // A key's log lines reach the debug log window.
    void keyLogReachesTheDebugWindow()
    {
        auto *debugger = topLevelWindow<OVDebugger>();
        QVERIFY(debugger);
        debugger->show();
        auto *canvas = m_window->findChild<OVActionCanvasWidget *>();
        OVActionCanvasLabel *key = canvas->getCurrentDisplayActionCanvasLabel().value(2);
        QVERIFY(key);
        key->performActionKeyDown();
        key->performActionKeyUp();
        debugger->hide();
        QVERIFY(debugger->findChild<QTextEdit *>()->toPlainText().contains("performActionKeyDown()"));
    }

    void droppedConnectionIsNamedInTheTitle()
    {
        m_window->disconnectFromDevice(vid, pid, serialNumber);
        QTRY_COMPARE_WITH_TIMEOUT(m_window->windowTitle(), titleWith("DeviceNotDetected", "未检测到设备！"), 10000);
    }
};

ORVANE_TEST_MAIN(TestMainWindowDevices)
#include "tst_mainwindowdevices.moc"
