/*
 * Drives the real program through clicks on its canvas and checks what each click leaves in the
 * stored profile. The setup builds a profile in this process, flushes it to disk and only then
 * starts the program, which runs as a separate process and shares no memory with the test. Each
 * data row clicks one key, saves a screenshot and reads that key's settings back. Rows for
 * repairing panels poll until the expected values arrive, while rows for the removed and grey keys
 * require the settings to stay exactly as they were set up.
 */
#include "httptestserver.h"
#include "mainroad.h"
#include "orvaneprocess.h"
#include "ovprofilemanager.h"
#include "sceneroad.h"
#include "testdevicepeer.h"
#include "testenvironment.h"
#include "utilities.h"
#include "windowdriver.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>

using namespace WindowDriver;

namespace {
// Location 0 is not a key of the model's canvas.
enum Location { hotkeyKey = 1, mouseKey, routineKey, removedKey, greyKey };

// Builds one stored key action with a fresh ActionID for each call. The name is the last dotted
// part of the UUID, so "com.verrow.orvane.system.hotkey" gives "hotkey". A state passed in
// replaces the default whole, so it has to repeat Image and Title.
QJsonObject action(const QString &uuid, const QJsonObject &settings, const QJsonObject &state = {{"Image", ""}, {"Title", ""}})
{
    return {{"UUID", uuid},
            {"ActionID", OVProfileManager::instance()->getTheUniqueActionID()},
            {"Name", uuid.section('.', -1)},
            {"Settings", settings},
            {"State", 0},
            {"States", QJsonArray{state}}};
}
}

// Built-in keys clicked on the canvas of the test-device program in an X window: each shows its panel,
// and the panels that repair missing or negative values store them in the profile.
class TestPanelsRoad : public QObject
{
    Q_OBJECT

    HttpTestServer m_allowList;
    ProfileData m_main;
    // Members are destroyed in reverse order: the device peer first, then the program, then the
    // list server.
    std::unique_ptr<OrvaneProcess> m_orvane;
    std::unique_ptr<TestDevicePeer> m_device;
    // Empty until the setup has found the main window; click positions are worked out from it.
    QRect m_window;

    QJsonObject settingsAt(int location) const
    {
        return MainRoad::storedAction(m_main, location).value("Settings").toObject();
    }
    // Returns false when xdotool fails or the picture can't be saved, so callers wrap it in
    // QVERIFY.
    bool clickAndShoot(int location, const QString &shot)
    {
        const QPoint at = keyCentre(m_window, MainRoad::model, location);
        if (!xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"}))
            return false;
        // Gives the panel time to draw before the screen is captured.
        QTest::qWait(400);
        return screen().save(QStringLiteral(ROAD_SCREENSHOT_DIR "/") + shot);
    }

private slots:
    void initTestCase()
    {
        WINDOW_TEST_NEEDS({"xdotool"});
        const quint16 port = MainRoad::listTestDevice(m_allowList, MainRoad::model);
        QVERIFY(port != 0);
        OVProfileManager *store = OVProfileManager::instance();
        m_main = store->createProfile(MainRoad::model, QString());
        QVERIFY(!m_main.isEmpty());
        // Starts from a negative loop count, so the stored 1 expected later can only come from a
        // repair.
        QJsonObject routine = action("com.verrow.orvane.multiactions.routine", {{"cycleNumber", -1}});
        routine.insert("Actions", QJsonArray{action("com.verrow.orvane.system.text", {})});
        const QJsonObject actions{
            {MainRoad::coordinatesOf(hotkeyKey), action("com.verrow.orvane.system.hotkey", {})},
            {MainRoad::coordinatesOf(mouseKey), action("com.verrow.orvane.mouse.event", {})},
            {MainRoad::coordinatesOf(routineKey), routine},
            {MainRoad::coordinatesOf(removedKey), action("com.test.gone.action", {{"kept", 1}})},
            {MainRoad::coordinatesOf(greyKey),
             action("com.verrow.orvane.system.text", {{"kept", 2}}, {{"Image", ""}, {"Title", ""}, {"isGrey", true}})}};
        QVERIFY(store->onInsertActions(m_main.profileName, m_main.profilePath, actions));
        Utilities::saveCurrentDevice(MainRoad::model);
        Utilities::saveDeviceConfig(MainRoad::model, m_main.profileName, m_main.profilePath, QString(), QString());
        // The program reads the profile from disk, so pending manifests have to be written before
        // it starts.
        QVERIFY(store->flushManifests());

        QVERIFY2(SceneRoad::startWithTestDevice(m_orvane, m_device, port, MainRoad::model),
                 m_orvane ? qPrintable(m_orvane->logText()) : "");
        QVERIFY2(!(m_window = waitForMainWindow(m_orvane->processId())).isEmpty(),
                 qPrintable(m_orvane->logText()));
        QTest::qWait(1000);
    }

    void cleanupTestCase()
    {
        m_device.reset();
        // The pointer is still null if the setup failed before creating the process.
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
    }

    // Showing a panel stores the defaults it repairs, once, in the profile's manifest.
    void panelsStoreTheirDefaults_data()
    {
        QTest::addColumn<int>("location");
        QTest::addColumn<QJsonObject>("stored");
        // The cast matches the int column; Qt Test checks the type of each value against its
        // column.
        QTest::newRow("new hotkey: one click") << int(hotkeyKey) << QJsonObject{{"hotkeyRadioButtonIndex", 0}};
        QTest::newRow("new mouse key: four indexes")
            << int(mouseKey)
            << QJsonObject{{"mouseEventIndex", 0}, {"mouseButtonIndex", 0}, {"mouseRadioButtonIndex", 0}, {"openModifier", 0}};
        QTest::newRow("routine loop count -1 becomes 1") << int(routineKey) << QJsonObject{{"cycleNumber", 1}};
    }
    void panelsStoreTheirDefaults()
    {
        QFETCH(int, location);
        QFETCH(QJsonObject, stored);
        QVERIFY(clickAndShoot(location, QStringLiteral("panels-%1.png").arg(location)));
        const auto storedAll = [&] {
            const QJsonObject settings = settingsAt(location);
            // Only the expected keys are compared, so a panel may store others too. A missing key
            // reads as undefined, which differs from 0, so an untouched hotkey doesn't pass.
            for (auto it = stored.begin(); it != stored.end(); ++it) {
                if (settings.value(it.key()) != it.value())
                    return false;
            }
            return true;
        };
        QVERIFY2(QTest::qWaitFor(storedAll, 5000), QJsonDocument(settingsAt(location)).toJson().constData());
    }

    // The key of a removed plugin and a grey key show their header or tip and store nothing.
    void removedAndGreyKeysWriteNothing_data()
    {
        QTest::addColumn<int>("location");
        QTest::addColumn<QJsonObject>("settings");
        QTest::newRow("removed plugin") << int(removedKey) << QJsonObject{{"kept", 1}};
        QTest::newRow("grey") << int(greyKey) << QJsonObject{{"kept", 2}};
    }
    void removedAndGreyKeysWriteNothing()
    {
        QFETCH(int, location);
        QFETCH(QJsonObject, settings);
        QVERIFY(clickAndShoot(location, QStringLiteral("panels-%1.png").arg(location)));
        // Compares the whole object, so an added key fails as well as a changed one.
        QCOMPARE(settingsAt(location), settings);
    }
};

ORVANE_TEST_MAIN(TestPanelsRoad)
#include "tst_panelsroad.moc"
