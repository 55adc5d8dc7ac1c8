/*
 * Stores two profiles for one key-pad serial number and saves the second as its choice before the
 * main window is built. The test then connects the pad through the recording back end and checks
 * that the display widget already on the canvas is kept and loads that choice. The set-up hands
 * the expected profile to the test in m_chosen.
 */
#include "mainwindowfixture.h"
#include "ovactioncanvaswidget.h"
#include "ovdevicedisplaywidget.h"
#include "ovpages.h"
#include "ovprofilemanager.h"
#include "profiledata.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QPointer>
#include <QtTest>

namespace {
const QString model = QStringLiteral("Orvane[TavrikSV3]");
const QString serialNumber = QStringLiteral("ATTACH-1");
constexpr int vid = 0x6603;
constexpr int pid = 0x1014;
}

// No device was selected before: the window starts on a view of the default model without a serial
// number. The key-pad that then attaches takes that view and must show the profile stored for it.
class TestMainWindowAttach : public QObject
{
    Q_OBJECT

    ProfileData m_chosen;
    std::unique_ptr<Orvane> m_window;

private slots:
    void initTestCase()
    {
        qputenv("ORVANE_DEVICE_BACKEND", QString("recording:6603:1014:%1").arg(serialNumber).toUtf8());
        OVProfileManager *store = OVProfileManager::instance();
        // A second profile that was not chosen, so that loading just any profile of the pad can
        // fail the name check.
        const ProfileData other = store->createProfile(model, serialNumber);
        m_chosen = store->createProfile(model, serialNumber);
        QVERIFY(!other.isEmpty() && !m_chosen.isEmpty());
        Utilities::saveDeviceConfig(model, m_chosen.profileName, m_chosen.profilePath, serialNumber, QString());
        QVERIFY(store->flushManifests());
        m_window = makeMainWindow();
    }

    void cleanupTestCase() { m_window.reset(); }

    void attachingDeviceShowsItsStoredProfile()
    {
        auto *canvas = m_window->findChild<OVActionCanvasWidget *>();
        // A QPointer turns null when its widget is deleted, so a start view that was replaced and
        // deleted fails the later comparison instead of leaving a dangling address.
        const QPointer<OVDeviceDisplayWidget> startView = canvas->getCurrentDisplayWidget();
        QVERIFY(startView);
        QCOMPARE(startView->getCurrentDeviceUUID(), model);
        QVERIFY(startView->getCurrentDeviceSerialNumber().isEmpty());

        m_window->connectToDevice(vid, pid, serialNumber);
        QTRY_COMPARE_WITH_TIMEOUT(Utilities::getCurrentSerialNumber(), serialNumber, 10000);
        const QPointer<OVDeviceDisplayWidget> view = canvas->getCurrentDisplayWidget();
        QCOMPARE(view, startView);
        QCOMPARE(view->getCurrentDeviceSerialNumber(), serialNumber);
        QCOMPARE(view->getPageWidget()->getCurrentMainProfileName(), m_chosen.profileName);
        QString name;
        QString path;
        // Read back from the store: attaching must not have overwritten the saved choice.
        Utilities::getDeviceConfig(model, name, path, serialNumber);
        QCOMPARE(name, m_chosen.profileName);
    }
};

ORVANE_TEST_MAIN(TestMainWindowAttach)
#include "tst_mainwindowattach.moc"
