#include "configfile.h"
#include "languageutilities.h"
#include "orvane.h"
#include "ovcoreconfiguration.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QDir>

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

private slots:
    void initTestCase()
    {
        qputenv("ORVANE_DEVICE_BACKEND", QString("recording:6603:1014:%1").arg(serialNumber).toUtf8());
        OVCoreConfiguration::setBuildEdition("HEMBRAST");
        LanguageUtilities::instance()->initLanguage(OVCoreConfiguration::getSoftwareUUID());
        LanguageUtilities::instance()->setLanguageString("en");
        m_window = std::make_unique<Orvane>();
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

    void droppedConnectionIsNamedInTheTitle()
    {
        m_window->disconnectFromDevice(vid, pid, serialNumber);
        QTRY_COMPARE_WITH_TIMEOUT(m_window->windowTitle(), titleWith("DeviceNotDetected", "未检测到设备！"), 10000);
    }
};

ORVANE_TEST_MAIN(TestMainWindowDevices)
#include "tst_mainwindowdevices.moc"
