#include "mainroad.h"
#include "mainwindowfixture.h"
#include "monitordisplayfrontapplicationtool.h"
#include "ovactioncanvaswidget.h"
#include "ovdevicedisplaywidget.h"
#include "ovdeviceprofilemanagewidget.h"
#include "ovpages.h"
#include "ovprofilemanager.h"
#include "profiledata.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "utilities.h"

#include <QPointer>
#include <QtTest>

namespace {
const QString padModel = QStringLiteral("Orvane[TavrikSV3]");
const QString firstPad = QStringLiteral("DEFAULT-A");
const QString secondPad = QStringLiteral("DEFAULT-B");
constexpr int vid = 0x6603;
constexpr int pid = 0x1014;
const QString keyboardModel = QStringLiteral("SibrowPro");
const QString keyboard = QStringLiteral("DEFAULT-K");
const QString plainModel = QStringLiteral("Orvane[TavrikV2]");
const QString plain = QStringLiteral("DEFAULT-P");

// A device with its scenes: the one the test keeps choosing and the one it must come back to.
struct Device
{
    QString model;
    QString serialNumber;
    ProfileInformation chosen;
    ProfileInformation home; // the chosen one again when the device has no default scene
};

// A new scene of the device with a key, named, bound to the application given.
ProfileInformation makeScene(const QString &model, const QString &serialNumber, const QString &name,
                             const QString &binding = {})
{
    OVProfileManager *store = OVProfileManager::instance();
    // The store edits the bindings of the selected model's profiles.
    Utilities::saveCurrentDevice(model);
    const ProfileData created = store->createProfile(model, serialNumber);
    if (MainRoad::placeOnPage(created, 1, QStringLiteral("com.verrow.orvane.page.next")).isEmpty())
        return {};
    for (ProfileInformation profile : store->getManifestProfileNameList().value(model)) {
        if (profile.profileName != created.profileName)
            continue;
        profile.Name = name;
        store->renameManifestProfileName(profile);
        if (!binding.isEmpty()) {
            profile.AppIdentifier = binding;
            profile.AppIdentifiers = {binding, QString(), QString()};
            store->saveProfileAppIdentifier(profile);
        }
        return profile;
    }
    return {};
}

QString storedProfile(const Device &device)
{
    QString name;
    QString path;
    Utilities::getDeviceConfig(device.model, name, path, device.serialNumber);
    return name;
}
}

// Back to the default scenes: two key-pads of one model, each with its own default scene, a
// keyboard whose default is its "Keyboard" scene and a device without one. At start-up, when the
// front-application monitor asks for the model and when the window is put away, every device goes
// to its own default scene and no device to another's; a device without one keeps what the user chose.
class TestMainWindowDefaultScenes : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<Orvane> m_window;
    QList<Device> m_devices;
    QString m_records;

    // The user picks the other scene of every device in the scene panel.
    void chooseScenes()
    {
        auto *panel = m_window->findChild<OVDeviceProfileManageWidget *>();
        for (const Device &device : std::as_const(m_devices)) {
            panel->onSwitchProfile(device.model, device.chosen.profileName, device.serialNumber);
            QCOMPARE(storedProfile(device), device.chosen.profileName);
        }
    }

    void verifyHome()
    {
        auto *canvas = m_window->findChild<OVActionCanvasWidget *>();
        for (const Device &device : std::as_const(m_devices)) {
            QCOMPARE(storedProfile(device), device.home.profileName);
            // A connected key-pad's view loads it.
            if (const QPointer<OVDeviceDisplayWidget> view = canvas->getDeviceWidget(device.model, device.serialNumber))
                QCOMPARE(view->getPageWidget()->getCurrentMainProfileName(), device.home.profileName);
        }
    }

    qsizetype recordsOf(const QString &serialNumber) const
    {
        qsizetype count = 0;
        for (const QByteArray &line : readFile(m_records).split('\n'))
            count += line.startsWith("record " + serialNumber.toUtf8() + ' ');
        return count;
    }

    // The pads' record counts once the pictures of earlier switches have all arrived: one second
    // without a new one.
    QPair<qsizetype, qsizetype> settledRecords() const
    {
        QPair<qsizetype, qsizetype> last{-1, -1};
        for (int quiet = 0, poll = 0; quiet < 10 && poll < 200; ++poll) {
            const QPair<qsizetype, qsizetype> now{recordsOf(firstPad), recordsOf(secondPad)};
            quiet = now == last ? quiet + 1 : 0;
            last = now;
            QTest::qWait(100);
        }
        return last;
    }

private slots:
    void initTestCase()
    {
        // The first pad's scenes come first: its default scene is the model's first one.
        for (const QString &serialNumber : {firstPad, secondPad}) {
            const ProfileInformation chosen = makeScene(padModel, serialNumber, "Work");
            const ProfileInformation home = makeScene(padModel, serialNumber, "Home", "*");
            m_devices.append({padModel, serialNumber, chosen, home});
        }
        const ProfileInformation typing = makeScene(keyboardModel, keyboard, "Keyboard");
        m_devices.append({keyboardModel, keyboard, makeScene(keyboardModel, keyboard, "Notes"), typing});
        makeScene(plainModel, plain, "X");
        const ProfileInformation y = makeScene(plainModel, plain, "Y");
        m_devices.append({plainModel, plain, y, y});
        for (const Device &device : std::as_const(m_devices)) {
            QVERIFY(!device.chosen.profileName.isEmpty() && !device.home.profileName.isEmpty());
            Utilities::saveDeviceConfig(device.model, device.chosen.profileName, device.chosen.profilePath,
                                        device.serialNumber, QString());
        }
        QVERIFY(OVProfileManager::instance()->flushManifests());
        Utilities::saveCurrentDevice(padModel);
        Utilities::saveCurrentSerialNumber(firstPad);

        m_records = TestEnvironment::instance().home() + "/records.txt";
        qputenv("ORVANE_DEVICE_BACKEND", QString("recording:6603:1014:%1,6603:1014:%2,out=%3")
                                             .arg(firstPad, secondPad, m_records)
                                             .toUtf8());
        m_window = makeMainWindow();
    }

    void cleanupTestCase() { m_window.reset(); }

    void startUpGoesHome() { verifyHome(); }

    void monitorAsksForTheModel()
    {
        auto *canvas = m_window->findChild<OVActionCanvasWidget *>();
        for (const QString &serialNumber : {firstPad, secondPad}) {
            m_window->connectToDevice(vid, pid, serialNumber);
            QTRY_VERIFY_WITH_TIMEOUT(canvas->getDeviceWidget(padModel, serialNumber), 10000);
        }
        chooseScenes();
        for (const QString &model : {padModel, keyboardModel, plainModel})
            emit MonitorDisplayFrontApplicationTool::instance()->sigSwitchToDefaultScene(model);
        verifyHome();
    }

    void puttingAwayGoesHome()
    {
        chooseScenes();
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_window->close();
        verifyHome();
    }

    // With the window put away, the application in front reports each pad's current profile:
    // neither pad is switched again, so neither is sent its key again.
    void currentProfileIsNotSwitchedAgain()
    {
        const QPair<qsizetype, qsizetype> before = settledRecords();
        QVERIFY(before.first > 0 && before.second > 0);
        for (const Device &device : std::as_const(m_devices).mid(0, 2)) {
            ProfileInformation report = device.home;
            report.AppIdentifier = QStringLiteral("mpv");
            emit MonitorDisplayFrontApplicationTool::instance()->sigTargetApplicationDisplayFront(report);
        }
        QCOMPARE(settledRecords(), before);
        verifyHome();
    }
};

ORVANE_TEST_MAIN(TestMainWindowDefaultScenes)
#include "tst_mainwindowdefaultscenes.moc"
