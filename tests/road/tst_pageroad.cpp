/*
 * Builds a main profile with three pages and a folder child on disk, starts the program on that
 * home, then plays the device by sending key events and reading back the lines the program sends.
 * Three views are compared after a press: device lines kept in m_lines, the plugin's log file, and
 * the stored manifest. Tests take counts of plugin messages before a press and look only at what
 * was logged after it. They run in declaration order on one running program: the folder test
 * returns to page 1, the next test leaves page 2 showing, and the last one starts from there.
 */
#include "httptestserver.h"
#include "mainroad.h"
#include "orvaneprocess.h"
#include "ovprofilemanager.h"
#include "testdevicepeer.h"
#include "testenvironment.h"
#include "testtime.h"
#include "utilities.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

namespace {
const QString deviceId = QStringLiteral("PAGES-1");
const QString nextKeyType = QStringLiteral("com.verrow.orvane.page.next");
const QString folderKeyType = QStringLiteral("com.verrow.orvane.profile.openchild");
// Page 1 uses keys 1 to 3, page 2 uses 1, 2 and 4, and the child uses 5 besides its back key. The
// folder key is on page 1 alone, so an image at 3 after a switch would mean a key of page 1 was
// still being drawn.
constexpr int pluginKey = 1;
constexpr int nextKey = 2;
constexpr int folderKey = 3;
constexpr int secondPluginKey = 4;
constexpr int childPluginKey = 5;

// Returns a set, so repeated messages for one key and their order do not matter to the
// comparisons. A message without a context adds an empty string, which makes an exact comparison
// fail.
QSet<QString> contexts(const QList<QJsonObject> &messages)
{
    QSet<QString> found;
    for (const QJsonObject &message : messages)
        found.insert(message.value("context").toString());
    return found;
}
}

// Pages and folders on the test-device program: page and folder keys pressed on a test device switch
// what the device shows, the plugin hears which keys left and which appeared, and the main profile's
// manifest records the current page.
class TestPageRoad : public QObject
{
    Q_OBJECT

private:
    HttpTestServer m_allowList;
    quint16 m_port = 0;
    QString m_pluginLog;
    std::unique_ptr<OrvaneProcess> m_orvane;
    std::unique_ptr<TestDevicePeer> m_device;
    QList<QJsonObject> m_lines;
    ProfileData m_main;
    ProfileData m_page2;
    // Kept with native separators, because it is matched as text against the program's log.
    QString m_missingPage;
    QString m_pageOneContext;
    QSet<QString> m_pageTwoContexts;
    QString m_childContext;
    // The location of the child's back key, searched for in initTestCase; 0 means not found, as
    // locations start at 1.
    int m_backKey = 0;

    // The before argument is a pluginCount of the same event taken earlier. With 3 messages then
    // and 5 now, mid(3) gives the two new ones.
    QList<QJsonObject> pluginMessagesSince(const QString &event, int before) const
    {
        return MainRoad::pluginMessages(m_pluginLog, event).mid(before);
    }
    int pluginCount(const QString &event) const { return int(MainRoad::pluginMessages(m_pluginLog, event).size()); }
    // The position in the plugin's log of the first received message of the event after position from.
    int logIndexOf(const QString &event, int from) const
    {
        const QList<QJsonObject> log = MainRoad::pluginLog(m_pluginLog);
        for (int i = from; i < log.size(); ++i) {
            if (log.at(i).value("recv").toObject().value("event").toString() == event)
                return i;
        }
        // Since -1 would also pass a less-than check, callers must first know that the event was
        // logged.
        return -1;
    }
    // Device lines from now on until one passes the test; all of them stay in m_lines.
    bool deviceLineUntil(const std::function<bool(const QJsonObject &)> &test, int timeoutMs = 15000)
    {
        QDeadlineTimer deadline(testTime(timeoutMs));
        while (!deadline.hasExpired()) {
            const QByteArray line = m_device->readLine(50);
            if (line.isEmpty())
                continue;
            // The line is stored before it is tested, so the line that ends the wait is in m_lines
            // too.
            m_lines.append(QJsonDocument::fromJson(line).object());
            if (test(m_lines.last()))
                return true;
        }
        return false;
    }
    // Waits until the device received clearAllDisplay and then a setImage for each location; m_lines
    // keeps the lines from that clearAllDisplay on.
    bool deviceShows(const QSet<int> &locations)
    {
        m_lines.clear();
        // Without this flag an empty missing set would pass on the first line read, before any
        // clear.
        bool cleared = false;
        QSet<int> missing;
        return deviceLineUntil([&](const QJsonObject &line) {
            if (line.value("event") == "clearAllDisplay") {
                cleared = true;
                // A second clear starts the list over. For {1, 4}, the lines clear, image 1,
                // clear, image 4 still leave 1 missing. For an empty set the clear itself ends the
                // wait.
                missing = locations;
                // The parameter refers to the last element of m_lines, which this assignment
                // replaces, so it must not be read again below.
                m_lines = {line};
            } else if (line.value("event") == "setImage") {
                missing.remove(line.value("payload").toObject().value("actionLocation").toInt());
            }
            return cleared && missing.isEmpty();
        });
    }
    // Reads what the device still gets from earlier steps, so the next step sees only its own lines.
    void settle()
    {
        // The test never passes, so this reads for the whole period; the false result is expected
        // and dropped.
        static_cast<void>(deviceLineUntil([](const QJsonObject &) { return false; }, 400));
        m_lines.clear();
    }
    QSet<int> imageLocations() const
    {
        QSet<int> found;
        for (const QJsonObject &line : m_lines) {
            if (line.value("event") == "setImage")
                found.insert(line.value("payload").toObject().value("actionLocation").toInt());
        }
        return found;
    }
    void key(const QString &event, int location)
    {
        // Settling before a release as well could swallow the lines that answer the press.
        if (event == "keyDown")
            settle();
        m_device->send({{"event", event}, {"key", location}});
    }
    // Reads the file anew on each call and gives an empty string when it cannot be opened, so a
    // polling caller simply tries again.
    QString storedCurrentPage() const
    {
        QFile file(m_main.profilePath + "/manifest.json");
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        return QJsonDocument::fromJson(file.readAll()).object().value("Pages").toObject().value("Current").toString();
    }

private slots:
    void initTestCase()
    {
        m_port = MainRoad::listTestDevice(m_allowList, deviceId);
        QVERIFY(m_port != 0);
        QVERIFY(MainRoad::installPlugin(TestEnvironment::instance().appData()));

        OVProfileManager *store = OVProfileManager::instance();
        m_main = store->createProfile(MainRoad::model, QString());
        m_page2 = store->createPageProfile(MainRoad::model, m_main.profileName, {});
        const ProfileData page3 = store->createPageProfile(MainRoad::model, m_main.profileName, {});
        const ProfileData child = store->createFolderActionProfile(MainRoad::model, m_main.profileName, folderKeyType);
        QVERIFY(!m_main.isEmpty());
        QVERIFY(!m_page2.isEmpty());
        QVERIFY(!page3.isEmpty());
        QVERIFY(!child.isEmpty());
        m_pageOneContext = MainRoad::placeOnPage(m_main, pluginKey, MainRoad::actionUUID);
        QVERIFY(!MainRoad::placeOnPage(m_main, nextKey, nextKeyType).isEmpty());
        QVERIFY(!MainRoad::placeOnPage(m_main, folderKey, folderKeyType, {{"ProfileUUID", child.profileName}}).isEmpty());
        m_pageTwoContexts = {MainRoad::placeOnPage(m_page2, pluginKey, MainRoad::actionUUID),
                             MainRoad::placeOnPage(m_page2, secondPluginKey, MainRoad::actionUUID)};
        QVERIFY(!MainRoad::placeOnPage(m_page2, nextKey, nextKeyType).isEmpty());
        m_childContext = MainRoad::placeOnPage(child, childPluginKey, MainRoad::actionUUID);
        // Finds the back key by comparing its stored coordinates with those of each location from
        // 1 to 32; the outer loop ends after the first location that matches.
        for (int location = 1; location <= 32 && m_backKey == 0; ++location) {
            for (const ActionData &action : store->getProfileData(child.profileName, child.profilePath).getActionDataList()) {
                if (action.UUID.endsWith("backtoparent") && action.coordinates == MainRoad::coordinatesOf(location))
                    m_backKey = location;
            }
        }
        QVERIFY(m_backKey > 0);
        // The order of this array decides what the next-page key reaches: from the main page to
        // page 2, and from there to the third page.
        OVProfileManager::saveProfilePages(
            {{"Current", m_main.profileName},
             {"Pages", QJsonArray{m_main.profileName, m_page2.profileName, page3.profileName}}},
            m_main.profileName, m_main.profilePath);
        Utilities::saveDeviceConfig(MainRoad::model, m_main.profileName, m_main.profilePath, QString(), QString());
        // The program is a separate process and reads these profiles from disk, so they are
        // flushed before it starts.
        QVERIFY(store->flushManifests());
        // The third page is listed but its folder is gone.
        m_missingPage = QDir::toNativeSeparators(page3.profilePath);
        QVERIFY(QDir(m_missingPage).removeRecursively());

        m_pluginLog = TestEnvironment::instance().home() + "/road.log";
        m_orvane = std::make_unique<OrvaneProcess>(TestEnvironment::instance().home());
        m_orvane->environment().insert("NODE_PATH", "/usr/share/nodejs");
        m_orvane->environment().insert("ORVANE_ROAD_LOG", m_pluginLog);
        QVERIFY(m_orvane->start({}, QStringLiteral(ORVANE_TEST_DEVICE_BINARY)));
        QVERIFY2(m_orvane->waitForLog(MainRoad::pluginFolder + " is now connected"), qPrintable(m_orvane->logText()));
        m_device = std::make_unique<TestDevicePeer>(m_port);
        m_device->hello(MainRoad::vid, MainRoad::pid, deviceId);
        QVERIFY2(!m_device->waitForEvent("passHello", 15000).isEmpty(), qPrintable(m_orvane->logText()));
        // The first test counts from here, so page 1's key must have appeared already; otherwise
        // its willAppear would be taken for a result of the first press.
        QVERIFY(QTest::qWaitFor([&] { return contexts(pluginMessagesSince("willAppear", 0)).contains(m_pageOneContext); }, 15000));
        QTest::qWait(300);
    }

    void cleanupTestCase()
    {
        m_device.reset();
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
    }

    // A folder key opens its child profile; the child's back key returns to the page.
    void folderKeyAndBackKeySwitchTheKeys()
    {
        // Both counts are taken before the press, so messages from start-up are left out.
        int disappeared = pluginCount("willDisappear");
        int appeared = pluginCount("willAppear");
        key("keyDown", folderKey);
        key("keyUp", folderKey);
        QVERIFY2(deviceShows({childPluginKey}), qPrintable(m_orvane->logText()));
        QVERIFY(QTest::qWaitFor([&] { return pluginCount("willAppear") > appeared; }, 15000));
        // This has no wait of its own: it relies on willDisappear being in the log by the time
        // willAppear is.
        QCOMPARE(contexts(pluginMessagesSince("willDisappear", disappeared)), QSet<QString>{m_pageOneContext});
        QCOMPARE(contexts(pluginMessagesSince("willAppear", appeared)), QSet<QString>{m_childContext});
        QVERIFY(!imageLocations().contains(folderKey));

        // Counted again, so that the messages from opening the folder do not mix with those from
        // leaving it.
        disappeared = pluginCount("willDisappear");
        appeared = pluginCount("willAppear");
        key("keyDown", m_backKey);
        key("keyUp", m_backKey);
        QVERIFY2(deviceShows({pluginKey}), qPrintable(m_orvane->logText()));
        QVERIFY(QTest::qWaitFor([&] { return pluginCount("willAppear") > appeared; }, 15000));
        QCOMPARE(contexts(pluginMessagesSince("willDisappear", disappeared)), QSet<QString>{m_childContext});
        QCOMPARE(contexts(pluginMessagesSince("willAppear", appeared)), QSet<QString>{m_pageOneContext});
    }

    // The page key acts when released: its press changes nothing.
    void pageNextKeyShowsTheNextPageOnRelease()
    {
        const int disappeared = pluginCount("willDisappear");
        const int appeared = pluginCount("willAppear");
        const int titles = pluginCount("titleParametersDidChange");
        // A position in the whole log, not a count of one event, because logIndexOf compares
        // different events by their place in it.
        const int logBefore = int(MainRoad::pluginLog(m_pluginLog).size());
        key("keyDown", nextKey);
        // Leaves time for a wrong switch on press to show up before the checks that nothing
        // changed.
        QTest::qWait(700);
        QCOMPARE(pluginCount("willDisappear"), disappeared);
        QCOMPARE(storedCurrentPage(), m_main.profileName);

        key("keyUp", nextKey);
        QVERIFY2(deviceShows({pluginKey, secondPluginKey}), qPrintable(m_orvane->logText()));
        // Waits for the full set of contexts, since page 2 has two plugin keys and a count that
        // merely grew could be satisfied by the first.
        QVERIFY(QTest::qWaitFor([&] {
            return contexts(pluginMessagesSince("titleParametersDidChange", titles)) == m_pageTwoContexts;
        }, 15000));
        QCOMPARE(contexts(pluginMessagesSince("willDisappear", disappeared)), QSet<QString>{m_pageOneContext});
        QCOMPARE(contexts(pluginMessagesSince("willAppear", appeared)), m_pageTwoContexts);
        // The keys that left are told before the new ones appear.
        QVERIFY(logIndexOf("willDisappear", logBefore) < logIndexOf("willAppear", logBefore));
        QVERIFY(!imageLocations().contains(folderKey));
        QVERIFY(QTest::qWaitFor([&] { return storedCurrentPage() == m_page2.profileName; }, 10000));
    }

    // A listed page whose folder is gone: logged with its path, the keys emptied, the device refreshed.
    void missingPageFolderIsLoggedAndTheDeviceRefreshed()
    {
        // Page 2 is showing here, left by the previous test, so its two plugin keys are the ones
        // that must disappear.
        const int disappeared = pluginCount("willDisappear");
        key("keyDown", nextKey);
        key("keyUp", nextKey);
        QVERIFY2(deviceShows({}),
                 qPrintable(m_orvane->logText()));
        QVERIFY(m_orvane->waitForLog("Profile is not exists:" + m_missingPage));
        QVERIFY(QTest::qWaitFor([&] { return contexts(pluginMessagesSince("willDisappear", disappeared)) == m_pageTwoContexts; }, 15000));
        // The emptied keys send nothing after the clear.
        m_lines.clear();
        // Reads for the whole period, so an image that arrives late is still caught by the check
        // below.
        static_cast<void>(deviceLineUntil([](const QJsonObject &) { return false; }, 500));
        QVERIFY(imageLocations().isEmpty());
    }
};

ORVANE_TEST_MAIN(TestPageRoad)
#include "tst_pageroad.moc"
