#include "datafolders.h"
#include "devicedatasheet.h"
#include "mainroad.h"
#include "orvaneprocess.h"
#include "ovprofilemanager.h"
#include "testenvironment.h"
#include "testtime.h"
#include "utilities.h"
#include "windowdriver.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

using namespace WindowDriver;

namespace {
const QString serialNumber = QStringLiteral("EDIT-1");
const QString hotkey = QStringLiteral("com.verrow.orvane.system.hotkey");

QJsonObject readJson(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// The locations the device was handed a key picture for, in the record file's order.
QList<int> recordedLocations(const QString &path)
{
    QList<int> locations;
    for (const MainRoad::DeviceRecord &record : MainRoad::deviceRecords(path, serialNumber)) {
        if (record.type == 5)
            locations.append(record.location);
    }
    return locations;
}
}

// Keys of the real program's device picture edited by hand in an X window: actions dragged from the
// library onto keys, and a key's action deleted with the Delete key and its question.
class TestKeyEditWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<OrvaneProcess> m_orvane;
    ProfileData m_main;
    QRect m_window;
    QRect m_column; // the library column
    QString m_records;
    QString m_pluginLog;

    QString shotPath(const QString &name) const { return QStringLiteral(KEYEDIT_SCREENSHOT_DIR "/") + name; }
    QJsonObject actions() const { return readJson(m_main.profilePath + "/manifest.json").value("Actions").toObject(); }
    // The centre of the device picture's key at the place, from the model's layout on the canvas.
    QPoint keyCentre(int place) const;
    // Drags the first library row the search finds onto the key at location.
    bool dragFromLibrary(const QString &searchText, int location)
    {
        QPoint row;
        if (!searchLibrary(m_column, searchText)
            || !QTest::qWaitFor([&] { return !(row = firstLibraryRow(m_column)).isNull(); }, 5000))
            return false;
        return drag(row, keyCentre(location));
    }
    // Keys are named by their place in the picture: 1 the top left, row by row.
    static int locationOf(int place) { return DeviceDatasheet::mapToDeviceLocation(MainRoad::model, place - 1); }
    QJsonObject actionAt(int place) const
    {
        return actions().value(MainRoad::coordinatesOf(locationOf(place))).toObject();
    }

private slots:
    void initTestCase()
    {
        WINDOW_TEST_NEEDS({"xdotool", "crudini"});
        const QString home = TestEnvironment::instance().home();
        QVERIFY(MainRoad::installPlugin(TestEnvironment::instance().appData()));
        OVProfileManager *store = OVProfileManager::instance();
        m_main = store->createProfile(MainRoad::model, serialNumber);
        Utilities::saveDeviceConfig(MainRoad::model, m_main.profileName, m_main.profilePath, serialNumber, QString());
        QVERIFY(store->flushManifests());
        m_records = home + "/records.txt";
        m_pluginLog = home + "/road.log";

        m_orvane = std::make_unique<OrvaneProcess>(home);
        m_orvane->environment().insert("QT_QPA_PLATFORM", "xcb");
        m_orvane->environment().insert("NODE_PATH", "/usr/share/nodejs");
        m_orvane->environment().insert("ORVANE_ROAD_LOG", m_pluginLog);
        m_orvane->environment().insert("ORVANE_DEVICE_BACKEND", QString("recording:%1:%2:%3,out=%4")
                                                                     .arg(MainRoad::vid, MainRoad::pid, serialNumber, m_records));
        QVERIFY(m_orvane->start());
        QVERIFY2(!(m_window = waitForMainWindow(m_orvane->processId())).isEmpty(),
                 qPrintable(m_orvane->logText()));
        m_column = libraryColumn(m_window);
        QVERIFY2(QTest::qWaitFor([this] { return !MainRoad::pluginMessages(m_pluginLog, "deviceDidConnect").isEmpty(); },
                                 20000),
                 qPrintable(m_orvane->logText()));
        QTest::qWait(1000);
        screen().save(shotPath("keyedit-start.png"));
    }

    void cleanupTestCase()
    {
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
    }

    // "Hotkey" dragged onto an empty key: its defaults under the key's coordinates, a fresh
    // ActionID, the key's picture handed to the device.
    void hotkeyDraggedOntoAKey()
    {
        const int before = int(recordedLocations(m_records).size());
        QVERIFY(dragFromLibrary("Hotkey", 2));
        QVERIFY2(QTest::qWaitFor([&] { return actionAt(2).value("UUID").toString() == hotkey; }, 10000),
                 qPrintable(QJsonDocument(actions()).toJson()));
        screen().save(shotPath("keyedit-dropped.png"));
        const QJsonObject stored = actionAt(2);
        const QJsonObject settings = stored.value("Settings").toObject();
        QCOMPARE(settings.value("Coalesce").toBool(), true);
        QCOMPARE(settings.value("Hotkeys").toArray().size(), 3);
        // The drop's default, or the plain press the inspector settles it to once it shows the key.
        const int pressType = settings.value("hotkeyRadioButtonIndex").toInt();
        QVERIFY2(pressType == -1 || pressType == 0, qPrintable(QString::number(pressType)));
        QCOMPARE(stored.value("ActionID").toString().size(), 36);
        QVERIFY(QTest::qWaitFor([&] { return recordedLocations(m_records).mid(before).contains(locationOf(2)); }, 5000));
    }

    // The plugin's own action dropped on a key: the plugin hears it appear with the new context.
    void pluginActionDraggedOntoAKeyAppears()
    {
        QVERIFY(dragFromLibrary("Road", 3));
        QVERIFY(QTest::qWaitFor([&] { return actionAt(3).value("UUID").toString() == MainRoad::actionUUID; }, 10000));
        const QString context = actionAt(3).value("ActionID").toString().remove('-');
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         for (const QJsonObject &message : MainRoad::pluginMessages(m_pluginLog, "willAppear")) {
                             if (message.value("context").toString() == context)
                                 return true;
                         }
                         return false;
                     },
                     10000),
                 qPrintable(m_orvane->logText()));
    }

    // Delete on the selected key asks; "AskNoMore" with the confirmation is stored and the next
    // Delete asks nothing.
    void deleteKeyAsksOnceWhenToldNotTo()
    {
        QVERIFY(dragFromLibrary("Hotkey", 4));
        QVERIFY(QTest::qWaitFor([&] { return !actionAt(4).isEmpty(); }, 10000));
        QVERIFY(xdotool({"key", "Delete"}));
        QString question;
        QVERIFY2(QTest::qWaitFor([&] { return !(question = smallWindow(m_orvane->processId())).isEmpty(); }, 5000),
                 qPrintable(m_orvane->logText()));
        screen().save(shotPath("keyedit-delete-question.png"));
        // "AskNoMore" sits at the left over the buttons; Return presses the confirmation.
        const QRect box = geometry(question);
        QVERIFY(xdotool({"mousemove", QString::number(box.left() + 16), QString::number(box.bottom() - 47), "click", "1"}));
        QTest::qWait(200);
        screen().save(shotPath("keyedit-delete-asknomore.png"));
        QVERIFY(xdotool({"key", "Return"}));
        QVERIFY(QTest::qWaitFor([&] { return actionAt(4).isEmpty(); }, 5000));
        // Only the key dropped on last was selected.
        QCOMPARE(actionAt(2).value("UUID").toString(), hotkey);
        bool found = false;
        const QString stored = run("crudini", {"--get", DataFolders::configFile(), "ShowQueryDialog", "queryDeleteAction"}, &found);
        QVERIFY(found);
        QCOMPARE(stored, QStringLiteral("false"));

        // A click selects one key alone; its Delete asks nothing now.
        QVERIFY(dragFromLibrary("Hotkey", 5));
        QVERIFY(QTest::qWaitFor([&] { return !actionAt(5).isEmpty(); }, 10000));
        const QPoint second = keyCentre(2);
        QVERIFY(xdotool({"mousemove", QString::number(second.x()), QString::number(second.y()), "click", "1"}));
        QVERIFY(xdotool({"key", "Delete"}));
        QVERIFY(QTest::qWaitFor([&] { return actionAt(2).isEmpty(); }, 5000));
        QVERIFY(smallWindow(m_orvane->processId()).isEmpty());
        QCOMPARE(actionAt(5).value("UUID").toString(), hotkey);
    }

    // Three keys picked with Ctrl+click, Ctrl+C, a click on a key, Ctrl+V: copies on the free keys
    // from that key on, each under its own ActionID.
    void selectedKeysCopyOntoFreeKeys()
    {
        for (int location : {1, 6, 7}) {
            QVERIFY(dragFromLibrary("Hotkey", location));
            QVERIFY(QTest::qWaitFor([&] { return !actionAt(location).isEmpty(); }, 10000));
        }
        // A plain click selects the first alone (the last drop selected its key).
        const QPoint first = keyCentre(1);
        QVERIFY(xdotool({"mousemove", QString::number(first.x()), QString::number(first.y()), "click", "1"}));
        for (int location : {5, 6}) {
            const QPoint at = keyCentre(location);
            QVERIFY(xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "keydown", "ctrl", "click",
                             "1", "keyup", "ctrl"}));
        }
        QVERIFY(xdotool({"key", "ctrl+c"}));
        const QPoint target = keyCentre(8);
        QVERIFY(xdotool({"mousemove", QString::number(target.x()), QString::number(target.y()), "click", "1"}));
        QVERIFY(xdotool({"key", "ctrl+v"}));
        // Three pictures made and stored: a busy machine takes its time.
        QVERIFY2(QTest::qWaitFor([&] { return !actionAt(8).isEmpty() && !actionAt(9).isEmpty() && !actionAt(10).isEmpty(); },
                                 testTime(20000)),
                 qPrintable(QJsonDocument(actions()).toJson()));
        screen().save(shotPath("keyedit-pasted.png"));
        QSet<QString> ids;
        for (int location : {1, 5, 6, 7, 8, 9, 10})
            ids.insert(actionAt(location).value("ActionID").toString());
        QCOMPARE(ids.size(), 7);
        QVERIFY(actionAt(11).isEmpty());
        QCOMPARE(actionAt(9).value("Settings"), actionAt(5).value("Settings"));
    }

    // One key copied and nothing selected (a Delete on an empty key clears the selection): Ctrl+V
    // fills the first free key and overwrites nothing; held, it pastes once.
    void oneCopiedKeyGoesToTheFirstFreeKey()
    {
        const QList<int> places{1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
        // The view lists its keys by place.
        const auto free =
            std::find_if(places.cbegin(), places.cend(), [this](int place) { return actionAt(place).isEmpty(); });
        QVERIFY(free != places.cend());
        const int firstFree = *free;
        const QString keptId = actionAt(1).value("ActionID").toString();
        const QPoint source = keyCentre(1);
        QVERIFY(xdotool({"mousemove", QString::number(source.x()), QString::number(source.y()), "click", "1"}));
        QVERIFY(xdotool({"key", "ctrl+c"}));
        const QPoint empty = keyCentre(places.last());
        QVERIFY(xdotool({"mousemove", QString::number(empty.x()), QString::number(empty.y()), "click", "1"}));
        QVERIFY(xdotool({"key", "Delete"}));
        QVERIFY(xdotool({"keydown", "ctrl+v", "sleep", "1.5", "keyup", "ctrl+v"}));
        QVERIFY2(QTest::qWaitFor([&] { return actionAt(firstFree).value("UUID").toString() == hotkey; }, 10000),
                 qPrintable(QStringList(actions().keys()).join(' ')));
        QTest::qWait(500);
        QVERIFY(smallWindow(m_orvane->processId()).isEmpty());
        QCOMPARE(actionAt(1).value("ActionID").toString(), keptId);
        int filled = 0;
        for (int place : places)
            filled += actionAt(place).isEmpty() ? 0 : 1;
        QCOMPARE(filled, 8);
        // Left as the next steps expect it.
        const QPoint pasted = keyCentre(firstFree);
        QVERIFY(xdotool({"mousemove", QString::number(pasted.x()), QString::number(pasted.y()), "click", "1"}));
        QVERIFY(xdotool({"key", "Delete"}));
        QVERIFY(QTest::qWaitFor([&] { return actionAt(firstFree).isEmpty(); }, 5000));
    }

    // The plugin's key dragged onto an empty key: it moves, and the plugin hears it leave, then appear.
    void pluginKeyMovesByDrag()
    {
        const QJsonObject road = actionAt(3);
        QCOMPARE(road.value("UUID").toString(), MainRoad::actionUUID);
        QVERIFY(actionAt(4).isEmpty());
        const int logged = int(MainRoad::pluginLog(m_pluginLog).size());
        QVERIFY(drag(keyCentre(3), keyCentre(4)));
        QVERIFY2(QTest::qWaitFor([&] { return actionAt(4).value("UUID").toString() == MainRoad::actionUUID; }, 10000),
                 qPrintable(QJsonDocument(actions()).toJson()));
        QVERIFY(QTest::qWaitFor([&] { return actionAt(3).isEmpty(); }, 5000));
        const QString context = road.value("ActionID").toString().remove('-');
        QStringList events;
        QVERIFY(QTest::qWaitFor(
            [&] {
                events.clear();
                for (const QJsonObject &line : MainRoad::pluginLog(m_pluginLog).mid(logged)) {
                    const QJsonObject message = line.value("recv").toObject();
                    if (message.value("context").toString() == context)
                        events.append(message.value("event").toString());
                }
                return events.contains("willAppear");
            },
            10000));
        QCOMPARE(events.mid(0, 2), (QStringList{"willDisappear", "willAppear"}));
    }

    // More keys copied than free keys after the target: the rest go to one new page after the current.
    void pasteRunsOverOntoANewPage()
    {
        const QList<int> copied{1, 4, 5, 6, 7, 8, 9, 10};
        for (int location : copied)
            QVERIFY2(!actionAt(location).isEmpty(), qPrintable(QString::number(location)));
        const QPoint first = keyCentre(copied.first());
        QVERIFY(xdotool({"mousemove", QString::number(first.x()), QString::number(first.y()), "click", "1"}));
        for (int location : copied.mid(1)) {
            const QPoint at = keyCentre(location);
            QVERIFY(xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "keydown", "ctrl", "click",
                             "1", "keyup", "ctrl"}));
        }
        QVERIFY(xdotool({"key", "ctrl+c"}));
        const QPoint target = keyCentre(11);
        QVERIFY(xdotool({"mousemove", QString::number(target.x()), QString::number(target.y()), "click", "1"}));
        QVERIFY(xdotool({"key", "ctrl+v"}));
        const auto pageIds = [this] {
            return readJson(m_main.profilePath + "/manifest.json").value("Pages").toObject().value("Pages").toArray();
        };
        QVERIFY2(QTest::qWaitFor([&] { return pageIds().size() == 2; }, testTime(20000)), qPrintable(m_orvane->logText()));
        QCOMPARE(pageIds().at(0).toString(), m_main.profileName);
        const QString newPage = m_main.profilePath + "/profiles/" + pageIds().at(1).toString() + "/manifest.json";
        QVERIFY2(QTest::qWaitFor([&] { return readJson(newPage).value("Actions").toObject().size() == 3; }, 10000),
                 qPrintable(QJsonDocument(readJson(newPage)).toJson()));
        for (int location : {11, 12, 13, 14, 15})
            QVERIFY(!actionAt(location).isEmpty());
        screen().save(shotPath("keyedit-newpage.png"));
    }
};

QPoint TestKeyEditWindow::keyCentre(int place) const
{
    return WindowDriver::keyCentre(m_window, MainRoad::model, locationOf(place));
}

ORVANE_TEST_MAIN(TestKeyEditWindow)
#include "tst_keyeditwindow.moc"
