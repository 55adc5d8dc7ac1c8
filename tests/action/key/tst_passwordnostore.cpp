/*
 * Writes a page with one password action, checks the manifest and the signal that follow, then
 * drops the profile from the store and reads it again from disk. The same page object serves both
 * halves, so the closing checks see what the reload produced. initTestCase sets up the language,
 * device and plugins first, since the profile store and page work on top of them.
 */
#include "keypage.h"
#include "languageutilities.h"
#include "ovpluginmanager.h"
#include "ovprofilemanager.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "utilities.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSignalSpy>

// Password actions on a private session bus with no secret service: the store refuses the text, so
// it stays in the manifest and the key still has it after the page is read again.
class TestPasswordNoStore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Only the presence of a bus address is tested; a QFAIL here keeps Qt Test from running
        // the test function.
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            QFAIL("This test needs a private session bus without a secret service (dbus-run-session)");
        qputenv("ORVANE_PLUGIN_PORT", "0");
        LanguageUtilities::instance()->initLanguage("HEMBRAST");
        Utilities::saveCurrentDevice(KeyPage::model);
        const QDir folder(ORVANE_TEST_SOURCE_DIR "/../resources/plugins");
        for (const QString &name : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            OVPluginManager::instance()->addPrivatePlugin(
                name, QJsonDocument::fromJson(readFile(folder.filePath(name + "/manifest.json"))).object());
    }

    void refusedTextStaysInTheManifest()
    {
        const QString secret = QStringLiteral("kept wörd");
        KeyPage page;
        const QJsonObject action{{"UUID", "com.verrow.orvane.system.password"},
                                 {"ActionID", "0a1b2c3d-0000-4000-8000-0000000000bb"},
                                 {"Settings", QJsonObject{{"pastedText", secret}, {"useCopyAndPaste", false}}},
                                 {"State", 0},
                                 {"States", QJsonArray{QJsonObject{}}}};
        // Has to come before create(): the warning is swallowed once, and the test fails if it
        // never arrives.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not be stored in the secret service"));
        // A spy records only what is emitted after it is built, so it too precedes create().
        QSignalSpy told(OVProfileManager::instance(), &OVProfileManager::sigPasswordNotStored);
        QVERIFY(page.create(QJsonObject{{"0,0", action}}));
        QVERIFY(QJsonDocument(page.manifestOnDisk()).toJson().contains("pastedText"));
        // The window is told once for the action, however often its manifest is written.
        QCOMPARE(told.size(), 1);
        // The first argument of the first emission is a list holding just this action's ID.
        QCOMPARE(told.first().first().toStringList(), QStringList{action.value("ActionID").toString()});

        OVProfileManager *store = OVProfileManager::instance();
        store->removeTemporaryProfileData(page.profile().profileName, page.profile().profilePath);
        store->loadProfile(page.profile().profileName);
        page.load();
        QCOMPARE(page.key(0, 0)->getTextActionText(), secret);
        // Still 1: reading the text back from the manifest does not tell the window again.
        QCOMPARE(told.size(), 1);
    }
};

ORVANE_TEST_MAIN(TestPasswordNoStore)
#include "tst_passwordnostore.moc"
