#include "configfile.h"
#include "mainwindowfixture.h"
#include "ovactioncanvaswidget.h"
#include "ovcoreconfiguration.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "ovpropertyinspectorwidget.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "utilities.h"

#include <QPointer>

namespace {
const QString keyPad = QStringLiteral("PlaskirLuntra");
const QString gorvat = QStringLiteral("Qeltra-Gorvat");
const QString keyPadSerial = QStringLiteral("SELA01");
const QString gorvatSerial = QStringLiteral("SELG01");
const QString kazzik = QStringLiteral("Orvane[KazzikD]");
const QString kazzikSerial = QStringLiteral("SELK01");
}

// The PlaskirWistel edition's window with two recording devices: its Luntra is refreshed as it
// connects, and a picture-mode model selected later applies its display mode again.
class TestMainWindowSelection : public QObject
{
    Q_OBJECT

    std::unique_ptr<Orvane> m_window;
    QString m_records;

    QStringList steps(const QString &serialNumber) const { return recordedSteps(m_records, serialNumber); }

private slots:
    void initTestCase()
    {
        m_records = TestEnvironment::instance().home() + "/records.txt";
        qputenv("ORVANE_DEVICE_BACKEND", QString("recording:5548:1001:%1,6603:1011:%2,5548:6667:%3,everymodel,out=%4")
                                             .arg(keyPadSerial, gorvatSerial, kazzikSerial, m_records)
                                             .toUtf8());
        OVSystemTrayIcon::assumeTrayAvailable(true);
        OVCoreConfiguration::setBuildEdition("PlaskirWistel");
        LanguageUtilities::instance()->initLanguage(OVCoreConfiguration::getSoftwareUUID());
        LanguageUtilities::instance()->setLanguageString("en");
        m_window = std::make_unique<Orvane>();
        m_window->settingWindow();
        m_window->connectToDevice(0x5548, 0x1001, keyPadSerial);
        QTRY_COMPARE_WITH_TIMEOUT(Utilities::getCurrentSerialNumber(), keyPadSerial, 10000);
        m_window->connectToDevice(0x6603, 0x1011, gorvatSerial);
        auto *canvas = m_window->findChild<OVActionCanvasWidget *>();
        QTRY_VERIFY_WITH_TIMEOUT(canvas->getDevice(gorvat, gorvatSerial), 10000);
    }

    void cleanupTestCase() { m_window.reset(); }

    // Selecting the Gorvat applies its view's display mode again after its page is loaded: the mode
    // stored for the model, moved meanwhile, follows the view's again.
    void pictureModeModelReappliesItsModeWhenSelected()
    {
        auto *canvas = m_window->findChild<OVActionCanvasWidget *>();
        const QPointer<OVDeviceDisplayWidget> gorvatView = canvas->getDeviceWidget(gorvat, gorvatSerial);
        QVERIFY(gorvatView);
        const int shownMode = gorvatView->pictureMode();
        const QString storedMode = QStringLiteral("Gorvat/actionLocation");
        ConfigFile::setValue(storedMode, 204);
        // A keyboard page of the device shown before hid the inspector: it comes back.
        auto *inspector = m_window->findChild<OVPropertyInspectorWidget *>();
        QVERIFY(inspector);
        inspector->hide();
        m_window->onUsbDeviceChanged(OVCoreConfiguration::getDeviceInfoName(gorvat) + "_" + gorvatSerial.right(4),
                                     gorvatSerial);
        QCOMPARE(Utilities::getCurrentDevice(), gorvat);
        QCOMPARE(canvas->getCurrentDisplayWidget(), gorvatView);
        QCOMPARE(ConfigFile::value(storedMode, 0).toInt(), shownMode);
        QVERIFY(!inspector->isHidden());
    }

    // The PlaskirWistel edition's Luntra shows its keys again whenever it is met: a whole refresh of
    // its display (a clear and its keys) where another model met gets none.
    void wistelLuntraIsRefreshedWhenMet()
    {
        auto *canvas = m_window->findChild<OVActionCanvasWidget *>();
        const QPointer<OVDevice> luntra = canvas->getDevice(keyPad, keyPadSerial);
        const QPointer<OVDevice> other = canvas->getDevice(gorvat, gorvatSerial);
        QVERIFY(luntra && other);
        QTRY_VERIFY_WITH_TIMEOUT(steps(keyPadSerial).count("STP 0") >= 2, 10000);
        const qsizetype luntraBefore = steps(keyPadSerial).count("STP 0");
        const qsizetype otherBefore = steps(gorvatSerial).count("STP 0");
        m_window->onDeviceConnected(other);
        m_window->onDeviceConnected(luntra);
        QTRY_COMPARE_WITH_TIMEOUT(steps(keyPadSerial).count("STP 0"), luntraBefore + 1, 10000);
        QCOMPARE(steps(gorvatSerial).count("STP 0"), otherBefore);
    }

    // A key-pad that switches modes is put in key mode a second after it connects; another model
    // met is not.
    void modeSwitchingKeyPadGetsKeyModeAfterConnecting()
    {
        auto *canvas = m_window->findChild<OVActionCanvasWidget *>();
        m_window->connectToDevice(0x5548, 0x6667, kazzikSerial);
        QTRY_VERIFY_WITH_TIMEOUT(canvas->getDevice(kazzik, kazzikSerial), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(steps(kazzikSerial).contains("MODE 50"), 10000);
        const QPointer<OVDevice> device = canvas->getDevice(kazzik, kazzikSerial);
        const QPointer<OVDevice> other = canvas->getDevice(gorvat, gorvatSerial);
        QVERIFY(device && other);
        const qsizetype before = steps(kazzikSerial).count("MODE 50");
        const qsizetype otherBefore = steps(gorvatSerial).count("MODE 50");
        m_window->onDeviceConnected(other);
        m_window->onDeviceConnected(device);
        // Not at once: the timer runs on the event loop.
        QCOMPARE(steps(kazzikSerial).count("MODE 50"), before);
        QTRY_COMPARE_WITH_TIMEOUT(steps(kazzikSerial).count("MODE 50"), before + 1, 10000);
        QCOMPARE(steps(gorvatSerial).count("MODE 50"), otherBefore);
    }
};

ORVANE_TEST_MAIN(TestMainWindowSelection)
#include "tst_mainwindowselection.moc"
