#include "mainroad.h"
#include "orvaneprocess.h"
#include "ovprofilemanager.h"
#include "settingsfixture.h"
#include "testenvironment.h"
#include "testtime.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>

namespace {
const QString rotateType = QStringLiteral("com.verrow.orvane.profile.rotate");
// Each device's page 1 holds a key switching the other device to its page 2, at a place where the
// other device's page 1 has nothing; its page 1 and page 2 each hold a plugin key.
struct Device
{
    QString serialNumber;
    int switchKey = 0;
    ProfileData main;
    ProfileData page2;
    QString pageOneContext;
    QString pageTwoContext;
};
constexpr int pageOneKey = 4;
constexpr int pageTwoKey = 5;

QString currentPage(const ProfileData &main)
{
    QFile file(main.profilePath + "/manifest.json");
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QJsonDocument::fromJson(file.readAll()).object().value("Pages").toObject().value("Current").toString();
}
}

// Two key-pads of one model on the real program, as USB devices drive it: a profile-switch key of the
// shown one names the other device, its profile and page 2. The other device switches to that page,
// on disk and for its plugin keys; the shown device stays on its page.
class TestPageSwitchRoad : public QObject
{
    Q_OBJECT

private:
    QList<Device> m_devices{{QStringLiteral("PAGE-A"), 1, {}, {}, {}, {}}, {QStringLiteral("PAGE-B"), 2, {}, {}, {}, {}}};
    QString m_pluginLog;

    bool heard(const QString &event, const QString &context) const
    {
        return MainRoad::pluginHeard(m_pluginLog, event, context);
    }
    // The serial number of the device the program shows, as it stored it; empty while none is stored.
    static QString shownSerialNumber()
    {
        const QSettings stored(SettingsFixture::configFilePath(), QSettings::IniFormat);
        return stored.value(QStringLiteral("OrvaneCurrentDevice/%1/SerialNumber").arg(MainRoad::model)).toString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(MainRoad::installPlugin(TestEnvironment::instance().appData()));
        m_pluginLog = TestEnvironment::instance().home() + "/road.log";
        OVProfileManager *store = OVProfileManager::instance();
        for (Device &device : m_devices) {
            device.main = store->createProfile(MainRoad::model, device.serialNumber);
            QVERIFY(!device.main.isEmpty());
            device.page2 = store->createPageProfile(MainRoad::model, device.main.profileName, {});
            QVERIFY(!device.page2.isEmpty());
            OVProfileManager::saveProfilePages({{"Current", device.main.profileName},
                                                {"Pages", QJsonArray{device.main.profileName, device.page2.profileName}}},
                                               device.main.profileName, device.main.profilePath);
            device.pageOneContext = MainRoad::placeOnPage(device.main, pageOneKey, MainRoad::actionUUID);
            device.pageTwoContext = MainRoad::placeOnPage(device.page2, pageTwoKey, MainRoad::actionUUID);
            QVERIFY(!device.pageOneContext.isEmpty() && !device.pageTwoContext.isEmpty());
        }
        for (int i = 0; i < 2; ++i) {
            const Device &other = m_devices.at(1 - i);
            const QJsonObject settings{{"deviceUUID", MainRoad::model},
                                       {"serialNumber", other.serialNumber},
                                       {"ProfileUUID", QString(other.main.profileName).remove(".ovProfile")},
                                       {"PageIndex", 2}};
            QVERIFY(!MainRoad::placeOnPage(m_devices.at(i).main, m_devices.at(i).switchKey, rotateType, settings).isEmpty());
        }
        QVERIFY(store->flushManifests());
    }

    void switchKeyMovesTheOtherDeviceToItsPage()
    {
        const QString home = TestEnvironment::instance().home();
        const QString script = home + "/page-reports.txt";
        const QString records = home + "/page-records.txt";
        QFile reports(script);
        QVERIFY(reports.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        OrvaneProcess orvane(home);
        QStringList entries;
        for (const Device &device : std::as_const(m_devices))
            entries << QString("%1:%2:%3").arg(MainRoad::vid, MainRoad::pid, device.serialNumber);
        MainRoad::useRecordingDevices(orvane, entries.join(','), script, records, m_pluginLog);
        QVERIFY(orvane.start());
        QVERIFY2(QTest::qWaitFor([&] {
            return heard("willAppear", m_devices.at(0).pageOneContext) && heard("willAppear", m_devices.at(1).pageOneContext);
        }, testTime(20000)), qPrintable(orvane.logText().right(3000)));
        QString shownSerial;
        QVERIFY(QTest::qWaitFor([&] { return !(shownSerial = shownSerialNumber()).isEmpty(); }, testTime(10000)));
        const int shownIndex = shownSerial == m_devices.at(0).serialNumber ? 0 : 1;
        QCOMPARE(m_devices.at(shownIndex).serialNumber, shownSerial);
        const Device &shown = m_devices.at(shownIndex);
        const Device &other = m_devices.at(1 - shownIndex);

        const int code = MainRoad::keyCode(shown.switchKey);
        QVERIFY(code > 0);
        reports.write(QByteArray::number(code) + " 1\n" + QByteArray::number(code) + " 0\n");
        QVERIFY2(QTest::qWaitFor([&] { return heard("willAppear", other.pageTwoContext); }, testTime(20000)),
                 qPrintable(orvane.logText().right(3000)));
        QVERIFY(heard("willDisappear", other.pageOneContext));
        QVERIFY(QTest::qWaitFor([&] { return currentPage(other.main) == other.page2.profileName; }, testTime(10000)));
        // The device pressed on keeps its page and its keys.
        QVERIFY(!heard("willAppear", shown.pageTwoContext));
        QVERIFY(!heard("willDisappear", shown.pageOneContext));
        QCOMPARE(shownSerialNumber(), shown.serialNumber);
        QCOMPARE(orvane.stop(), 0);
        QCOMPARE(currentPage(shown.main), shown.main.profileName);
        QCOMPARE(currentPage(other.main), other.page2.profileName);
    }
};

ORVANE_TEST_MAIN(TestPageSwitchRoad)
#include "tst_pageswitchroad.moc"
