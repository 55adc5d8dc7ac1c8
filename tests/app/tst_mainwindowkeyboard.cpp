#include "configfile.h"
#include "languageutilities.h"
#include "orvane.h"
#include "ovcoreconfiguration.h"
#include "ovdevice.h"
#include "ovsetting.h"
#include "recordingdevicebackend.h"
#include "testenvironment.h"

// A keyboard that connects before the window was ever drawn still has its system set: the settings
// window that holds the choice is made for it.
class TestMainWindowKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void aKeyboardMetBeforeTheFirstDrawingGetsItsSystemSet()
    {
        OVCoreConfiguration::setBuildEdition("HEMBRAST");
        LanguageUtilities::instance()->initLanguage(OVCoreConfiguration::getSoftwareUUID());
        Orvane window;
        QVERIFY(!OVSetting::GetInstance());
        ConfigFile::setValue(QStringLiteral("sibrow/osCombox"), 0);
        OVDevice keyboard(std::make_unique<RecordingDeviceBackend>());
        keyboard.setCurrentDeviceUUID(QStringLiteral("SibrowPro"));
        window.onDeviceConnected(&keyboard);
        QVERIFY(OVSetting::GetInstance());
        QCOMPARE(ConfigFile::value(QStringLiteral("sibrow/osCombox"), 0).toInt(), 1);
    }
};

ORVANE_TEST_MAIN(TestMainWindowKeyboard)
#include "tst_mainwindowkeyboard.moc"
