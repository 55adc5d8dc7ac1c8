#include "mainwindowfixture.h"
#include "ovactioncanvaswidget.h"
#include "ovdevicedisplaywidget.h"
#include "ovprofilemanager.h"
#include "profiledata.h"
#include "recordinginputbackend.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QPointer>
#include <QtTest>

namespace {
const QString shown = QStringLiteral("Orvane[TavrikSV3]");
const QString other = QStringLiteral("Orvane[TavrikV2]");
const QString otherSerial = QStringLiteral("START-2");
}

// What the window shows once it is built, before any device is attached: the selected device's
// view, and every model on its default scene. One window per process: the window releases the
// program's stores for good.
class TestMainWindowStart : public QObject
{
    Q_OBJECT

    ProfileData m_stored;
    ProfileData m_default;
    std::unique_ptr<Orvane> m_window;
    RecordingInputBackend m_input;

private slots:
    void initTestCase()
    {
        // The store edits the bindings of the selected device's profiles.
        Utilities::saveCurrentDevice(other);
        OVProfileManager *store = OVProfileManager::instance();
        m_stored = store->createProfile(other, otherSerial);
        m_default = store->createProfile(other, otherSerial);
        QVERIFY(!m_stored.isEmpty() && !m_default.isEmpty());
        for (ProfileInformation information : store->getManifestProfileNameList().value(other)) {
            if (information.profileName != m_default.profileName)
                continue;
            information.AppIdentifier = QStringLiteral("*");
            store->saveProfileAppIdentifier(information);
        }
        Utilities::saveDeviceConfig(other, m_stored.profileName, m_stored.profilePath, otherSerial, QString());
        Utilities::saveCurrentDevice(shown);
        Utilities::saveCurrentSerialNumber(QStringLiteral("START-1"));
        InputBackend::setCurrent(&m_input);
        m_window = makeMainWindow();
    }

    void cleanupTestCase()
    {
        m_window.reset();
        InputBackend::setCurrent(nullptr);
    }

    // The window readies the simulated input while it is made and once its panels are built.
    void startReadiesTheSimulatedInput()
    {
        QCOMPARE(m_input.steps().count("prepare"), 2);
    }

    void selectedDeviceIsShown()
    {
        auto *canvas = m_window->findChild<OVActionCanvasWidget *>();
        const QPointer<OVDeviceDisplayWidget> view = canvas->getCurrentDisplayWidget();
        QVERIFY(view);
        QCOMPARE(view->getCurrentDeviceUUID(), shown);
        QCOMPARE(canvas->minimumSize(), QSize(520, 340));
    }

    // A model whose stored scene is not its default one is switched to the default.
    void modelsGoToTheirDefaultScene()
    {
        QString name;
        QString path;
        Utilities::getDeviceConfig(other, name, path, otherSerial);
        QCOMPARE(name, m_default.profileName);
    }
};

ORVANE_TEST_MAIN(TestMainWindowStart)
#include "tst_mainwindowstart.moc"
