#include "devicedatasheet.h"
#include "mainroad.h"
#include "orvaneprocess.h"
#include "ovprofilemanager.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "utilities.h"
#include "windowdriver.h"

#include <QJsonDocument>
#include <QMap>

using namespace WindowDriver;

namespace {
const QString serialNumber = QStringLiteral("DRAG-1");
const QString prefix = QStringLiteral("com.verrow.orvane.");
}

// Actions dragged from the real program's library onto keys in an X window, one after another as a
// user does: each drop places what was dragged, and the pointer passing over the library afterwards
// with no button held drags nothing.
class TestLibraryDragRoad : public QObject
{
    Q_OBJECT

    std::unique_ptr<OrvaneProcess> m_orvane;
    ProfileData m_main;
    QRect m_window;
    QRect m_column;

    QString shotPath(const QString &name) const { return QStringLiteral(ROAD_SCREENSHOT_DIR "/") + name; }
    QJsonObject actions() const
    {
        return QJsonDocument::fromJson(readFile(m_main.profilePath + "/manifest.json")).object().value("Actions").toObject();
    }
    static int locationOf(int place) { return DeviceDatasheet::mapToDeviceLocation(MainRoad::model, place - 1); }
    QJsonObject actionAt(int place) const
    {
        return actions().value(MainRoad::coordinatesOf(locationOf(place))).toObject();
    }
    QPoint keyCentre(int place) const { return WindowDriver::keyCentre(m_window, MainRoad::model, locationOf(place)); }
    // Which action each key holds.
    static QMap<QString, QString> placed(const QJsonObject &actions)
    {
        QMap<QString, QString> uuids;
        for (auto it = actions.begin(); it != actions.end(); ++it)
            uuids.insert(it.key(), it.value().toObject().value("UUID").toString());
        return uuids;
    }
    // The key's frame in the selection blue.
    bool shownSelected(int place) const
    {
        const QImage shot = screen();
        const QRect key = keyRect(m_window, MainRoad::model, locationOf(place)).adjusted(-4, -4, 4, 4);
        for (int y = key.top(); y <= key.bottom(); ++y) {
            for (int x = key.left(); x <= key.right(); ++x) {
                const QColor pixel = shot.pixelColor(x, y);
                if (pixel.red() < 40 && qAbs(pixel.green() - 120) < 40 && pixel.blue() > 215)
                    return true;
            }
        }
        return false;
    }
    bool moveTo(const QPoint &at) const { return xdotool({"mousemove", QString::number(at.x()), QString::number(at.y())}); }

private slots:
    void initTestCase()
    {
        WINDOW_TEST_NEEDS({"xdotool"});
        const QString home = TestEnvironment::instance().home();
        OVProfileManager *store = OVProfileManager::instance();
        m_main = store->createProfile(MainRoad::model, serialNumber);
        Utilities::saveDeviceConfig(MainRoad::model, m_main.profileName, m_main.profilePath, serialNumber, QString());
        QVERIFY(store->flushManifests());
        m_orvane = std::make_unique<OrvaneProcess>(home);
        m_orvane->environment().insert("QT_QPA_PLATFORM", "xcb");
        m_orvane->environment().insert("ORVANE_DEVICE_BACKEND", QString("recording:%1:%2:%3,out=%4")
                                                                     .arg(MainRoad::vid, MainRoad::pid, serialNumber,
                                                                          home + "/records.txt"));
        QVERIFY(m_orvane->start());
        QVERIFY2(!(m_window = waitForMainWindow(m_orvane->processId())).isEmpty(),
                 qPrintable(m_orvane->logText()));
        m_column = libraryColumn(m_window);
        QVERIFY2(m_orvane->waitForLog("USB device opened"), qPrintable(m_orvane->logText()));
    }

    void cleanupTestCase()
    {
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
    }

    // Three different actions dragged in turn onto three keys: each key holds the one dragged onto it.
    void threeActionsInTurn()
    {
        const QList<QPair<QString, QString>> drags{
            {"Website", prefix + "system.website"}, {"Text", prefix + "system.text"}, {"Hotkey", prefix + "system.hotkey"}};
        int place = 6;
        for (const auto &[search, uuid] : drags) {
            QPoint row;
            QVERIFY(searchLibrary(m_column, search));
            QVERIFY(QTest::qWaitFor([&] { return !(row = firstLibraryRow(m_column)).isNull(); }, 5000));
            QVERIFY(drag(row, keyCentre(place)));
            QVERIFY2(QTest::qWaitFor([&] { return actionAt(place).value("UUID").toString() == uuid; }, 10000),
                     qPrintable(QString("%1 on key %2: %3").arg(search).arg(place).arg(
                         QString::fromUtf8(QJsonDocument(actions()).toJson()))));
            ++place;
        }
        screen().save(shotPath("librarydrag-three.png"));
        QCOMPARE(actions().size(), 3);
    }

    // After a drop the pointer crosses the library with no button held and clicks a free key: the key
    // stays free and nothing else changes.
    void passingOverTheLibraryDragsNothing()
    {
        const QJsonObject before = actions();
        const QPoint over = firstLibraryRow(m_column);
        QVERIFY(!over.isNull());
        for (int step = 0; step < 8; ++step) {
            QVERIFY(moveTo(over + QPoint(step * 6, step * 3)));
            QTest::qWait(30);
        }
        const QPoint free = keyCentre(12);
        for (int step = 1; step <= 8; ++step) {
            QVERIFY(moveTo(over + (free - over) * step / 8));
            QTest::qWait(30);
        }
        QVERIFY(xdotool({"click", "1"}));
        // The click either reaches the key, which shows itself selected, or ends a drag on it.
        QVERIFY(QTest::qWaitFor([&] { return shownSelected(12) || !actionAt(12).isEmpty(); }, 10000));
        screen().save(shotPath("librarydrag-passing.png"));
        QVERIFY2(actionAt(12).isEmpty(), qPrintable(QString::fromUtf8(QJsonDocument(actions()).toJson())));
        QCOMPARE(placed(actions()), placed(before));
    }
};

ORVANE_TEST_MAIN(TestLibraryDragRoad)
#include "tst_librarydragroad.moc"
