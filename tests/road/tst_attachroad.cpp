/*
 * Builds two-page profiles for three devices, one page all green pictures and the other all blue,
 * then runs the real program against recording devices and counts what each was handed. The colour
 * is what ties a recorded picture to its page, so the counts need no other marker. The tests
 * depend on their order: the first starts the program, and the second presses the page key in that
 * same running process. Both wait first for every key to appear, then for the record file to fall
 * quiet, and only then check for exact counts, so that late duplicates are caught.
 */
#include "mainroad.h"
#include "orvaneprocess.h"
#include "reportscript.h"
#include "testenvironment.h"
#include "testtime.h"

#include "ovprofilemanager.h"
#include "utilities.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>

namespace {
constexpr int devices = 3;
constexpr int keys = 15;
// The last of the locations, which run from 1 to 15. It turns the page on the green page only; on
// the blue page it is an ordinary hotkey.
constexpr int pageKey = 15;

QString serialOf(int device) { return QString("ATTACH-%1").arg(device); }

// Whether most of the picture's middle is the colour (its green or blue channel well above the others).
bool mostly(const QImage &picture, Qt::GlobalColor colour)
{
    // A payload that does not decode as an image arrives here as a null picture and counts as no
    // match.
    if (picture.isNull())
        return false;
    // Only the middle half in each direction is sampled, and more than 80 percent of it must
    // match. A 72 x 72 picture gives 36 x 36 = 1296 pixels, of which at least 1037 must match.
    int hits = 0;
    int total = 0;
    for (int y = picture.height() / 4; y < picture.height() * 3 / 4; ++y) {
        for (int x = picture.width() / 4; x < picture.width() * 3 / 4; ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            // Any colour other than Qt::green is tested as blue.
            const bool match = colour == Qt::green ? pixel.green() > 150 && pixel.blue() < 100
                                                   : pixel.blue() > 150 && pixel.green() < 100;
            hits += match ? 1 : 0;
            ++total;
        }
    }
    return total > 0 && hits * 10 > total * 8;
}
}

// Several key-pads attached together at start-up, on the recording back end: each is handed each
// key's picture once, and a page switch afterwards hands each the new page once.
class TestAttachRoad : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<OrvaneProcess> m_orvane;
    QString m_records;
    QString m_script;
    QString m_pluginLog;

    // The pictures of the colour each device was handed, by key location.
    QList<QHash<int, int>> pictures(Qt::GlobalColor colour) const
    {
        // Holds one entry per device, in serial order, even when a device has no matching record;
        // a location never handed the colour is absent from its hash.
        QList<QHash<int, int>> counts;
        for (int device = 1; device <= devices; ++device) {
            QHash<int, int> byLocation;
            for (const MainRoad::DeviceRecord &record : MainRoad::deviceRecords(m_records, serialOf(device))) {
                if (record.type == 5 && mostly(QImage::fromData(record.payload), colour))
                    ++byLocation[record.location];
            }
            counts.append(byLocation);
        }
        return counts;
    }
    // True once each device has the colour at 15 different locations. Repeats do not show here,
    // which is why onceEach follows.
    bool everyKeyShown(Qt::GlobalColor colour) const
    {
        const QList<QHash<int, int>> counts = pictures(colour);
        return std::all_of(counts.cbegin(), counts.cend(), [](const QHash<int, int> &c) { return c.size() == keys; });
    }
    // Waits until the record file has not grown for a second: what the attach or switch set off has
    // been handed over.
    bool waitForQuietRecords()
    {
        // No file has size -1, so the first poll always restarts the timer and the quiet second is
        // counted from there.
        qint64 size = -1;
        QElapsedTimer still;
        still.start();
        return QTest::qWaitFor([&] {
            const qint64 now = QFileInfo(m_records).size();
            if (now != size) {
                size = now;
                still.restart();
            }
            return still.elapsed() >= 1000;
        }, testTime(20000));
    }
    // Lists each device and key whose count is not exactly one, missing keys as 0; an empty string
    // means success. A second picture for key 7 of the second device reads "ATTACH-2 key 7: 2".
    static QString onceEach(const QList<QHash<int, int>> &counts)
    {
        QStringList wrong;
        for (qsizetype device = 0; device < counts.size(); ++device) {
            for (int location = 1; location <= keys; ++location) {
                if (counts.at(device).value(location) != 1)
                    wrong << QString("%1 key %2: %3").arg(serialOf(int(device) + 1)).arg(location).arg(
                        counts.at(device).value(location));
            }
        }
        return wrong.join(", ");
    }

private slots:
    void initTestCase()
    {
        const QString home = TestEnvironment::instance().home();
        QVERIFY(MainRoad::installPlugin(TestEnvironment::instance().appData()));
        OVProfileManager *store = OVProfileManager::instance();
        QStringList announced;
        for (int device = 1; device <= devices; ++device) {
            const ProfileData main = MainRoad::makeCurrentDevice(MainRoad::model, serialOf(device));
            QVERIFY(!main.isEmpty());
            const ProfileData second = store->createPageProfile(MainRoad::model, main.profileName, {});
            QVERIFY(!second.isEmpty());
            for (int location = 1; location <= keys; ++location) {
                const QString type = location == pageKey ? "com.verrow.orvane.page.next" : "com.verrow.orvane.hotkey";
                const QString green = MainRoad::savePicture(main, Qt::green);
                QVERIFY(!MainRoad::placeImage(main, MainRoad::coordinatesOf(location), type, green).isEmpty());
                const QString blue = MainRoad::savePicture(second, Qt::blue);
                QVERIFY(!MainRoad::placeImage(second, MainRoad::coordinatesOf(location), "com.verrow.orvane.hotkey", blue)
                             .isEmpty());
            }
            OVProfileManager::saveProfilePages({{"Current", main.profileName},
                                                {"Pages", QJsonArray{main.profileName, second.profileName}}},
                                               main.profileName, main.profilePath);
            announced << QString("%1:%2:%3").arg(MainRoad::vid, MainRoad::pid, serialOf(device));
        }
        // The profiles are written out before the program, a separate process, is started on the
        // same home.
        QVERIFY(store->flushManifests());
        m_records = home + "/records.txt";
        m_script = home + "/reports.fifo";
        m_pluginLog = home + "/road.log";
        m_orvane = std::make_unique<OrvaneProcess>(home);
        MainRoad::useRecordingDevices(*m_orvane, announced.join(','), m_script, m_records, m_pluginLog);
    }

    void cleanupTestCase()
    {
        // The pointer is still null if the set-up failed early, as this slot runs even then.
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
    }

    void eachDeviceIsHandedEachKeyOnce()
    {
        ReportScript script;
        // The script has to exist before the program starts, since its path was given to the
        // recording devices during set-up.
        QVERIFY(script.create(m_script));
        QVERIFY(m_orvane->start());
        QVERIFY2(QTest::qWaitFor([&] { return MainRoad::pluginMessages(m_pluginLog, "deviceDidConnect").size() >= devices; },
                                 testTime(30000)),
                 qPrintable(m_orvane->logText()));
        QVERIFY2(QTest::qWaitFor([&] { return everyKeyShown(Qt::green); }, testTime(20000)),
                 qPrintable(m_orvane->logText()));
        QVERIFY(waitForQuietRecords());
        const QString wrong = onceEach(pictures(Qt::green));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    // The page key pressed on the devices (a report reaches every open one): each shows the second
    // page, every key of it once.
    void pageSwitchHandsTheNewPageOnce()
    {
        QVERIFY(m_orvane);
        ReportScript script;
        QVERIFY2(script.open(m_script), qPrintable(m_orvane->logText()));
        const int code = MainRoad::keyCode(pageKey);
        QVERIFY(code > 0);
        // One press and one release serve all the devices, so there is no loop over serials.
        QVERIFY(script.report(code, 1));
        QVERIFY(script.report(code, 0));
        QVERIFY2(QTest::qWaitFor([&] { return everyKeyShown(Qt::blue); }, testTime(20000)),
                 qPrintable(m_orvane->logText()));
        QVERIFY(waitForQuietRecords());
        // Blue is found only on the second page, so the whole record file can be counted without
        // subtracting what came before the switch.
        const QString wrong = onceEach(pictures(Qt::blue));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
};

ORVANE_TEST_MAIN(TestAttachRoad)
#include "tst_attachroad.moc"
