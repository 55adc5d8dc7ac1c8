/*
 * Builds two profiles for one device on disk, runs the real program on them and judges the switch
 * solely by the order of messages in the plugin's log. The setup slot has to run first: it places
 * the keys, keeps their contexts and makes the first profile the device's current one. The test
 * slot then starts the program, feeds it key reports through a script file and polls the log,
 * which the contexts let it search per profile.
 */
#include "mainroad.h"
#include "orvaneprocess.h"
#include "ovprofilemanager.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

namespace {
const QString serialNumber = QStringLiteral("SWITCH-1");
constexpr int pluginKey = 1;
constexpr int routineKey = 2;
}

// A routine whose item rotates to another profile, pressed on the real program as a USB key-pad
// presses it: the device then shows the other profile, and the plugin hears its key leave and the
// other profile's key appear.
class TestProfileSwitchRoad : public QObject
{
    Q_OBJECT

private:
    QString m_pluginLog;
    // Both keys sit at the same location with the same action, so only the context tells the two
    // profiles apart in the log.
    QString m_firstContext;
    QString m_secondContext;

    // Where in the plugin's log the event for the context first came; -1 when it never did.
    int heardAt(const QString &event, const QString &context) const
    {
        // The log is read afresh on each call, so a polling caller sees lines added since the last
        // look.
        const QList<QJsonObject> lines = MainRoad::pluginLog(m_pluginLog);
        for (int i = 0; i < lines.size(); ++i) {
            // A line without a "recv" object yields an empty one, whose event and context match no
            // real search.
            const QJsonObject message = lines.at(i).value("recv").toObject();
            if (message.value("event").toString() == event && message.value("context").toString() == context)
                return i;
        }
        return -1;
    }

    bool heard(const QString &event, const QString &context) const { return heardAt(event, context) >= 0; }

private slots:
    void initTestCase()
    {
        QVERIFY(MainRoad::installPlugin(TestEnvironment::instance().appData()));
        m_pluginLog = TestEnvironment::instance().home() + "/road.log";
        OVProfileManager *store = OVProfileManager::instance();
        const ProfileData second = store->createProfile(MainRoad::model, serialNumber);
        const ProfileData first = store->createProfile(MainRoad::model, serialNumber);
        QVERIFY(!first.isEmpty() && !second.isEmpty());
        m_secondContext = MainRoad::placeImage(store->getCurrentPageProfileData(second),
                                               MainRoad::coordinatesOf(pluginKey), MainRoad::actionUUID, QString());
        const ProfileData firstPage = store->getCurrentPageProfileData(first);
        m_firstContext = MainRoad::placeImage(firstPage, MainRoad::coordinatesOf(pluginKey), MainRoad::actionUUID, QString());
        // The rotation names its target by the profile's name without the ".ovProfile" suffix, so
        // the second profile must exist before this item is built.
        const QJsonObject rotation{
            {"UUID", "com.verrow.orvane.profile.rotate"},
            {"Settings", QJsonObject{{"ProfileUUID", QString(second.profileName).remove(".ovProfile")}, {"PageIndex", 1}}},
            {"MultiActionDelays", QJsonObject{{"Delay1", 1}}}};
        QVERIFY(!MainRoad::placeImage(firstPage, MainRoad::coordinatesOf(routineKey),
                                      "com.verrow.orvane.multiactions.routine", QString(), {}, {rotation})
                     .isEmpty());
        QVERIFY(!m_firstContext.isEmpty() && !m_secondContext.isEmpty());
        // The device is tied to the first profile, so reaching the second one takes the key press.
        Utilities::saveDeviceConfig(MainRoad::model, first.profileName, first.profilePath, serialNumber, QString());
        QVERIFY(store->flushManifests());
    }

    void routineItemSwitchesTheDevicesProfile()
    {
        const QString home = TestEnvironment::instance().home();
        const QString script = home + "/switch-reports.txt";
        QFile reports(script);
        // Unbuffered, because the file stays open while the test waits: buffered reports could
        // stay in this process and never reach the program.
        QVERIFY(reports.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        OrvaneProcess orvane(home);
        orvane.environment().insert("NODE_PATH", "/usr/share/nodejs");
        orvane.environment().insert("ORVANE_ROAD_LOG", m_pluginLog);
        orvane.environment().insert("ORVANE_DEVICE_BACKEND", QString("recording:%1:%2:%3,script=%4")
                                                                 .arg(MainRoad::vid, MainRoad::pid, serialNumber, script));
        QVERIFY(orvane.start());
        QVERIFY2(QTest::qWaitFor([&] { return heard("willAppear", m_firstContext); }, 20000),
                 qPrintable(orvane.logText().right(3000)));
        // Rules out an early appearance, which would satisfy the wait after the press without any
        // switch.
        QVERIFY(!heard("willAppear", m_secondContext));

        const int code = MainRoad::keyCode(routineKey);
        QVERIFY(code > 0);
        // One line per report, the code and then 1 for down or 0 for up: code 7 would give "7 1"
        // and "7 0".
        reports.write(QByteArray::number(code) + " 1\n" + QByteArray::number(code) + " 0\n");
        QVERIFY2(QTest::qWaitFor([&] { return heard("willAppear", m_secondContext); }, 20000),
                 qPrintable(orvane.logText().right(3000)));
        // The old profile's key leaves before the new one's appears.
        const int left = heardAt("willDisappear", m_firstContext);
        // Checked before the comparison, since a missing event gives -1, which would pass as
        // earlier than any index.
        QVERIFY(left >= 0);
        QVERIFY(left < heardAt("willAppear", m_secondContext));
        QCOMPARE(orvane.stop(), 0);
    }
};

ORVANE_TEST_MAIN(TestProfileSwitchRoad)
#include "tst_profileswitchroad.moc"
