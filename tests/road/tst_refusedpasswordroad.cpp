#include "mainroad.h"
#include "orvaneprocess.h"
#include "ovprofilemanager.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "testtime.h"
#include "utilities.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// The real program started over a page whose password action's text the keyring refuses, the key
// stored so that the page is written again at start: with the title keys of an older manifest (written
// as the profiles load) or a state outside its list (written as the key is first shown). The keyring is
// a real gnome-keyring whose collection is locked, with no prompter to unlock it
// (tests/action/key/with_keyring.sh --locked). The test-device edition runs, its model the current
// device.
class TestRefusedPasswordRoad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("ORVANE_KEYRING_LOCKED"))
            QFAIL("This test runs under tests/action/key/with_keyring.sh --locked (a locked gnome-keyring)");
    }

    // The program comes up and tells the user; the page keeps the text.
    void startsAndTellsTheRefusal_data()
    {
        QTest::addColumn<QJsonObject>("state");
        QTest::addColumn<int>("stateIndex");
        QTest::newRow("older title keys, written as profiles load")
            << QJsonObject{{"Image", ""}, {"Title", "pw"}, {"TitleShow", true}} << 0;
        QTest::newRow("a state outside its list, written when first shown")
            << QJsonObject{{"Image", ""}, {"Title", "pw"}, {"ShowTitle", true}} << 3;
    }
    void startsAndTellsTheRefusal()
    {
        QFETCH(QJsonObject, state);
        QFETCH(int, stateIndex);
        // A session of the user's before: the keyring refused the text, which stayed in the page.
        const ProfileData main = MainRoad::makeCurrentDevice(MainRoad::model, QString());
        QVERIFY(!main.isEmpty());
        OVProfileManager *store = OVProfileManager::instance();
        const ProfileData page = store->getCurrentPageProfileData(main);
        QVERIFY(!page.isEmpty());
        const QString coordinates = MainRoad::coordinatesOf(1);
        const QString secret = QStringLiteral("kept wörd");
        const QJsonObject action{{"UUID", "com.verrow.orvane.system.password"},
                                 {"ActionID", store->getTheUniqueActionID()},
                                 {"Name", "Password"},
                                 {"Settings", QJsonObject{{"pastedText", secret}, {"useCopyAndPaste", false}}},
                                 {"State", stateIndex},
                                 {"States", QJsonArray{state}}};
        QVERIFY(store->onInsertActions(page.profileName, page.profilePath, QJsonObject{{coordinates, action}}));
        QVERIFY(store->flushManifests());
        const auto stored = [&] {
            const QJsonObject manifest = QJsonDocument::fromJson(readFile(page.profilePath + "/manifest.json")).object();
            return manifest.value("Actions").toObject().value(coordinates).toObject();
        };
        QCOMPARE(stored().value("Settings").toObject().value("pastedText").toString(), secret);

        OrvaneProcess orvane(TestEnvironment::instance().home());
        QVERIFY(orvane.start({}, QStringLiteral(ORVANE_TEST_DEVICE_BINARY)));
        QVERIFY2(orvane.waitForLog("Init app - end"), qPrintable(orvane.logText().right(3000)));
        QVERIFY2(orvane.waitForLog("Notice: Password not stored in the keyring"), qPrintable(orvane.logText().right(3000)));
        QVERIFY(orvane.waitForLog("Run a.exec()."));
        QCOMPARE(orvane.stop(), 0);
        QCOMPARE(stored().value("Settings").toObject().value("pastedText").toString(), secret);
    }
};

ORVANE_TEST_MAIN(TestRefusedPasswordRoad)
#include "tst_refusedpasswordroad.moc"
