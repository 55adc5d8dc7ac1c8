#include "devicedatasheet.h"
#include "httptestserver.h"
#include "mainroad.h"
#include "orvaneprocess.h"
#include "ovprofilemanager.h"
#include "screenregion.h"
#include "testdevicepeer.h"
#include "testenvironment.h"
#include "testtime.h"
#include "settingsfixture.h"
#include "utilities.h"
#include "windowdriver.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QSettings>

using namespace WindowDriver;

namespace {
// The view of a test device shows when the device is the current one.
const QString deviceId = MainRoad::model;
const QString routineType = QStringLiteral("com.verrow.orvane.multiactions.routine");
const QString triggerType = QStringLiteral("com.verrow.orvane.multiactions.ActionTrigger");
constexpr int routineKey = 1;
constexpr int triggerKey = 2;
constexpr int secondRoutineKey = 3;

QJsonObject readJson(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// The editor's greys (list, tip, panel) are between 38 and 45.
bool isListGrey(const QColor &pixel)
{
    return pixel.green() >= 36 && pixel.green() <= 47 && pixel.red() == pixel.green() && pixel.blue() == pixel.green();
}
bool isGreen(const QColor &pixel) { return ScreenRegion::near(QColor(0, 255, 0), 8)(pixel); }
// A key's picture, neither black nor the editor's list.
bool isPicture(const QColor &pixel) { return pixel != QColor(Qt::black) && !isListGrey(pixel); }
}

// The routine editor of the test-device program in an X window: a routine key double-clicked on the
// canvas, the road plugin's action dragged in from the library twice, a delay typed into a row, and
// the key pressed on the test device running both items in turn.
class TestMultiActionWindow : public QObject
{
    Q_OBJECT

    HttpTestServer m_allowList;
    quint16 m_port = 0;
    std::unique_ptr<OrvaneProcess> m_orvane;
    std::unique_ptr<TestDevicePeer> m_device;
    ProfileData m_main;
    ProfileData m_second; // a second scene, its key at the routine's place a plain page key
    QRect m_window;
    QRect m_column;
    QString m_pluginLog;

    QString shotPath(const QString &name) const { return QStringLiteral(MULTIACTION_SCREENSHOT_DIR "/") + name; }
    QJsonArray items(int location = routineKey) const
    {
        return MainRoad::storedAction(m_main, location).value("Actions").toArray();
    }
    // The canvas area, where the editor stands while it is open.
    QRect centreArea() const
    {
        // Over the page bar and the 288-pixel inspector.
        return QRect(QPoint(m_window.left() + 212, m_window.top() + 62),
                     QPoint(m_column.left() - 11, m_window.bottom() - 55 - 288));
    }
    QPoint keyCentre(int location) const { return WindowDriver::keyCentre(m_window, MainRoad::model, location); }
    // The screen around a key's middle passes the test.
    static bool shownAt(const QPoint &at, const ScreenRegion::Test &test)
    {
        return ScreenRegion::shows(screen(), ScreenRegion::around(at), test);
    }
    // The middle of the item list, under the editor's header.
    QPoint listMiddle() const { return centreArea().center() + QPoint(0, 60); }
    // The middle of the inline delay editor of row in the list.
    QPoint delayEditorOf(int row) const;
    // The back button in the editor's header.
    QPoint backButton() const { return centreArea().topLeft() + QPoint(55 + 60, 14); }
    // A double click on the key at location, and the editor in the keys' place.
    bool openEditorOf(int location)
    {
        const QPoint key = keyCentre(location);
        if (!QTest::qWaitFor([&] { return shownAt(key, isGreen); }, 10000))
            return false;
        return mouseAt(key, {"click", "--repeat", "2", "--delay", "80", "1"})
               && QTest::qWaitFor([&] { return shownAt(key, isListGrey); }, 10000);
    }
    // The middle of the slot key of a trigger slot (0 middle, 1 left, 2 right).
    QPoint triggerSlotCentre(int slot) const;
    bool mouseAt(const QPoint &at, const QStringList &then)
    {
        return xdotool(QStringList{"mousemove", QString::number(at.x()), QString::number(at.y())} + then);
    }

private slots:
    void initTestCase()
    {
        WINDOW_TEST_NEEDS({"xdotool"});
        m_port = MainRoad::listTestDevice(m_allowList, deviceId);
        QVERIFY(m_port != 0);
        QVERIFY(MainRoad::installPlugin(TestEnvironment::instance().appData()));
        OVProfileManager *store = OVProfileManager::instance();
        m_main = store->createProfile(MainRoad::model, QString());
        QVERIFY(!m_main.isEmpty());
        QVERIFY(!MainRoad::placeOnPage(m_main, routineKey, routineType).isEmpty());
        QVERIFY(!MainRoad::placeOnPage(m_main, secondRoutineKey, routineType).isEmpty());
        // A trigger stored with its middle slot only.
        QVERIFY(!MainRoad::placeOnPage(m_main, triggerKey, triggerType).isEmpty());
        QJsonObject actions = store->getProfileData(m_main.profileName, m_main.profilePath).manifest.object().value("Actions").toObject();
        QJsonObject trigger = actions.value(MainRoad::coordinatesOf(triggerKey)).toObject();
        trigger.insert("Actions", QJsonArray{QJsonObject{{"UUID", MainRoad::actionUUID}, {"ActionID", store->getTheUniqueActionID()},
                                                         {"Name", "Road"}, {"Settings", QJsonObject()}, {"State", 0},
                                                         {"States", QJsonArray{QJsonObject()}}}});
        actions.insert(MainRoad::coordinatesOf(triggerKey), trigger);
        QVERIFY(store->onInsertActions(m_main.profileName, m_main.profilePath, actions));
        m_second = store->createProfile(MainRoad::model, QString());
        QVERIFY(!m_second.isEmpty());
        QVERIFY(!MainRoad::placeOnPage(m_second, routineKey, QStringLiteral("com.verrow.orvane.page.next")).isEmpty());
        Utilities::saveDeviceConfig(MainRoad::model, m_main.profileName, m_main.profilePath, QString(), QString());
        Utilities::saveCurrentDevice(MainRoad::model);
        QVERIFY(store->flushManifests());

        m_pluginLog = TestEnvironment::instance().home() + "/road.log";
        m_orvane = std::make_unique<OrvaneProcess>(TestEnvironment::instance().home());
        m_orvane->environment().insert("QT_QPA_PLATFORM", "xcb");
        m_orvane->environment().insert("NODE_PATH", "/usr/share/nodejs");
        m_orvane->environment().insert("ORVANE_ROAD_LOG", m_pluginLog);
        QVERIFY(m_orvane->start({}, QStringLiteral(ORVANE_TEST_DEVICE_BINARY)));
        QVERIFY2(m_orvane->waitForLog(MainRoad::pluginFolder + " is now connected"), qPrintable(m_orvane->logText()));
        m_device = std::make_unique<TestDevicePeer>(m_port);
        m_device->hello(MainRoad::vid, MainRoad::pid, deviceId);
        QVERIFY2(!m_device->waitForEvent("passHello", 15000).isEmpty(), qPrintable(m_orvane->logText()));
        QVERIFY2(!(m_window = waitForMainWindow(m_orvane->processId())).isEmpty(),
                 qPrintable(m_orvane->logText()));
        m_column = libraryColumn(m_window);
        QTest::qWait(1500);
        screen().save(shotPath("multiaction-start.png"));
    }

    void cleanupTestCase()
    {
        m_device.reset();
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
    }

    // A double click on the routine key puts its editor, an empty item list, where the keys were.
    void doubleClickOpensTheRoutineEditor()
    {
        const QPoint key = keyCentre(routineKey);
        QVERIFY2(QTest::qWaitFor([&] { return shownAt(key, isGreen); }, 10000),
                 qPrintable(m_orvane->logText()));
        QVERIFY(mouseAt(key, {"click", "--repeat", "2", "--delay", "80", "1"}));
        // The key's green picture gives way to the editor's grey list.
        QVERIFY2(QTest::qWaitFor([&] { return shownAt(key, isListGrey); }, 10000),
                 qPrintable(m_orvane->logText()));
        screen().save(shotPath("multiaction-routine-editor.png"));
    }

    // Two drags of the plugin's action from the library: two items in list order, each with its
    // own fresh ActionID and the default delay.
    void libraryDragsAddThePluginActionTwice()
    {
        const QString keyActionID =
            readJson(m_main.profilePath + "/manifest.json").value("Actions").toObject().value(MainRoad::coordinatesOf(routineKey)).toObject().value("ActionID").toString();
        QPoint row;
        QVERIFY(searchLibrary(m_column, "Road"));
        QVERIFY(QTest::qWaitFor([&] { return !(row = firstLibraryRow(m_column)).isNull(); }, 5000));
        for (int dragged = 1; dragged <= 2; ++dragged) {
            QVERIFY(drag(row, listMiddle() + QPoint(0, 150)));
            QVERIFY2(QTest::qWaitFor([&] { return items().size() == dragged; }, 10000),
                     qPrintable(QJsonDocument(items()).toJson()));
        }
        // The routine gives each new item the default delay.
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         const QJsonArray stored = items();
                         return stored.at(0).toObject().value("Settings").toObject().value("delay").toInt() == 1000
                                && stored.at(1).toObject().value("Settings").toObject().value("delay").toInt() == 1000;
                     },
                     5000),
                 qPrintable(QJsonDocument(items()).toJson()));
        QTest::qWait(300);
        screen().save(shotPath("multiaction-two-items.png"));
        QSet<QString> ids{keyActionID};
        for (const QJsonValue &value : items()) {
            const QJsonObject item = value.toObject();
            QCOMPARE(item.value("UUID").toString(), MainRoad::actionUUID);
            QCOMPARE(item.value("Settings").toObject().value("delay").toInt(), 1000);
            QCOMPARE(item.value("ActionID").toString().size(), 36);
            ids.insert(item.value("ActionID").toString());
        }
        QCOMPARE(ids.size(), 3);
    }

    // 300 typed into the second row's delay, then the routine key pressed on the test device: the
    // plugin hears each item's keyDown and keyUp in list order, as items of a multi-action, the
    // second keyDown at least 300 ms after the first keyUp.
    void pressRunsTheItemsWithTheTypedDelay()
    {
        QCOMPARE(items().size(), 2);
        const QPoint editor = delayEditorOf(1);
        QVERIFY(!editor.isNull());
        QVERIFY(mouseAt(editor, {"click", "--repeat", "3", "1"}));
        QVERIFY(xdotool({"key", "ctrl+a"}));
        QVERIFY(xdotool({"type", "300"}));
        QVERIFY2(QTest::qWaitFor([&] { return items().at(1).toObject().value("Settings").toObject().value("delay").toInt() == 300; },
                                 5000),
                 qPrintable(QJsonDocument(items()).toJson()));
        screen().save(shotPath("multiaction-delay-300.png"));
        QCOMPARE(items().at(0).toObject().value("Settings").toObject().value("delay").toInt(), 1000);

        const QStringList contexts{items().at(0).toObject().value("ActionID").toString().remove('-'),
                                   items().at(1).toObject().value("ActionID").toString().remove('-')};
        const int before = int(MainRoad::pluginLog(m_pluginLog).size());
        m_device->send({{"event", "keyDown"}, {"key", routineKey}});
        m_device->send({{"event", "keyUp"}, {"key", routineKey}});
        QList<QJsonObject> heard; // the item events with their arrival time
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         heard.clear();
                         for (const QJsonObject &line : MainRoad::pluginLog(m_pluginLog).mid(before)) {
                             const QJsonObject message = line.value("recv").toObject();
                             const QString event = message.value("event").toString();
                             if ((event == "keyDown" || event == "keyUp") && contexts.contains(message.value("context").toString()))
                                 heard.append(QJsonObject{{"t", line.value("t")}, {"message", message}});
                         }
                         return heard.size() >= 4;
                     },
                     testTime(15000)),
                 qPrintable(m_orvane->logText()));
        QStringList order;
        for (const QJsonObject &entry : heard) {
            const QJsonObject message = entry.value("message").toObject();
            order.append(message.value("event").toString() + " " + QString::number(contexts.indexOf(message.value("context").toString())));
            QCOMPARE(message.value("payload").toObject().value("isInMultiAction").toBool(), true);
        }
        QCOMPARE(order, (QStringList{"keyDown 0", "keyUp 0", "keyDown 1", "keyUp 1"}));
        const qint64 firstUp = heard.at(1).value("t").toString().toLongLong();
        const qint64 secondDown = heard.at(2).value("t").toString().toLongLong();
        // Arrival times at the plugin: the runner waits on its own thread after handing the keyUp to
        // the window's thread, which may be busy with the plugin's picture, so on a loaded machine
        // the first keyUp can arrive late and shorten the gap by tens of milliseconds (295 to 299 ms
        // measured idle, 271 ms beside other tests). The bounds tell the typed delay from none and
        // from the stored one.
        const double gapMs = double(secondDown - firstUp) / 1e6;
        qInfo("gap between the first keyUp and the second keyDown at the plugin: %.1f ms", gapMs);
        QVERIFY2(gapMs >= 200.0, qPrintable(QString::number(gapMs)));
        QVERIFY2(gapMs < 1000.0, qPrintable(QString::number(gapMs)));
    }

    // The back button returns to the keys.
    void backButtonReturnsToTheCanvas()
    {
        QVERIFY(mouseAt(centreArea().topLeft() + QPoint(55 + 60, 14), {"click", "1"}));
        QVERIFY2(QTest::qWaitFor([this] { return shownAt(keyCentre(routineKey), isPicture); }, 5000),
                 qPrintable(m_orvane->logText()));
        screen().save(shotPath("multiaction-back.png"));
    }

    // Both rows of the first routine copied with Ctrl+C, pasted with Ctrl+V into the second
    // routine's editor: appended in order under new ActionIDs, the controller filled in.
    void rowsCopiedIntoAnotherRoutine()
    {
        const QJsonArray copied = items(routineKey);
        QCOMPARE(copied.size(), 2);
        QVERIFY(openEditorOf(routineKey));
        // A click on the empty part of the list, then the keyboard selects both rows.
        QVERIFY(mouseAt(listMiddle() + QPoint(0, 150), {"click", "1"}));
        QVERIFY(xdotool({"key", "Down", "shift+Down", "ctrl+c"}));
        QVERIFY(mouseAt(backButton(), {"click", "1"}));
        QVERIFY(openEditorOf(secondRoutineKey));
        QVERIFY(mouseAt(listMiddle() + QPoint(0, 150), {"click", "1"}));
        QVERIFY(xdotool({"key", "ctrl+v"}));
        QVERIFY2(QTest::qWaitFor([&] { return items(secondRoutineKey).size() == 2; }, 10000),
                 qPrintable(QJsonDocument(items(secondRoutineKey)).toJson()));
        QTest::qWait(300);
        screen().save(shotPath("multiaction-pasted.png"));
        const QJsonArray pasted = items(secondRoutineKey);
        for (int i = 0; i < 2; ++i) {
            const QJsonObject item = pasted.at(i).toObject();
            QCOMPARE(item.value("UUID").toString(), MainRoad::actionUUID);
            QCOMPARE(item.value("Controller").toString(), QStringLiteral("Keypad"));
            QCOMPARE(item.value("Settings").toObject().value("delay"), copied.at(i).toObject().value("Settings").toObject().value("delay"));
            QVERIFY(item.value("ActionID") != copied.at(0).toObject().value("ActionID"));
            QVERIFY(item.value("ActionID") != copied.at(1).toObject().value("ActionID"));
        }
        QVERIFY(pasted.at(0).toObject().value("ActionID") != pasted.at(1).toObject().value("ActionID"));
        QVERIFY(mouseAt(backButton(), {"click", "1"}));
        QVERIFY(QTest::qWaitFor([&] { return shownAt(keyCentre(routineKey), isPicture); }, 5000));
    }

    // A double click on the trigger key shows its three slots; the library's action dragged onto
    // the left slot is written at index 1 of three items, the stored middle item kept at 0.
    void triggerEditorTakesAnActionOnItsLeftSlot()
    {
        const QPoint key = keyCentre(triggerKey);
        QVERIFY2(QTest::qWaitFor([&] { return shownAt(key, isGreen); }, 10000),
                 qPrintable(m_orvane->logText()));
        QCOMPARE(items(triggerKey).size(), 1);
        QVERIFY(mouseAt(key, {"click", "--repeat", "2", "--delay", "80", "1"}));
        QVERIFY2(QTest::qWaitFor([&] { return shownAt(key, isListGrey); }, 10000), qPrintable(m_orvane->logText()));
        QTest::qWait(500);
        screen().save(shotPath("multiaction-trigger-editor.png"));
        QPoint row;
        QVERIFY(searchLibrary(m_column, "Road"));
        QVERIFY(QTest::qWaitFor([&] { return !(row = firstLibraryRow(m_column)).isNull(); }, 5000));
        // A drag a busy window manager lost is made again: a second drop on the same slot replaces it.
        const auto written = [&] { return items(triggerKey).size() == 3; };
        QVERIFY(drag(row, triggerSlotCentre(1)));
        if (!QTest::qWaitFor(written, testTime(5000)))
            QVERIFY(drag(row, triggerSlotCentre(1)));
        QVERIFY2(QTest::qWaitFor(written, testTime(10000)), qPrintable(QJsonDocument(items(triggerKey)).toJson()));
        QTest::qWait(500);
        screen().save(shotPath("multiaction-trigger-left.png"));
        const QJsonArray stored = items(triggerKey);
        QCOMPARE(stored.at(1).toObject().value("UUID").toString(), MainRoad::actionUUID);
        QCOMPARE(stored.at(0).toObject().value("UUID").toString(), MainRoad::actionUUID);
        QCOMPARE(stored.at(2).toObject(), QJsonObject());
        QVERIFY(stored.at(0).toObject().value("ActionID") != stored.at(1).toObject().value("ActionID"));
        QVERIFY(mouseAt(centreArea().topLeft() + QPoint(55 + 60, 14), {"click", "1"}));
    }

    // With the routine's editor open, another scene chosen in the scene panel: the editor closes and
    // the canvas shows that scene's key; the editor wrote nothing into it, and the routine keeps its
    // items.
    void sceneSwitchFromThePanelClosesTheEditor()
    {
        const QJsonArray routineItems = items(routineKey);
        const QJsonObject secondKey = MainRoad::storedAction(m_second, routineKey);
        QVERIFY(!routineItems.isEmpty());
        QVERIFY(openEditorOf(routineKey));
        // The scene list is the panel under the 50 px toolbar row of the left column; the second scene
        // is the second row of 40 px.
        const auto current = [] {
            const QSettings stored(SettingsFixture::configFilePath(), QSettings::IniFormat);
            for (const QString &key : stored.allKeys()) {
                if (key.endsWith(QLatin1String("DeviceConfig/ovProfileName")))
                    return stored.value(key).toString();
            }
            return QString();
        };
        QVERIFY(mouseAt(m_window.topLeft() + QPoint(100, 50 + 21 + 40), {"click", "1"}));
        QVERIFY2(QTest::qWaitFor([&] { return current() == m_second.profileName; }, 10000), qPrintable(current()));
        const QRect key = keyRect(m_window, MainRoad::model, routineKey);
        QVERIFY2(QTest::qWaitFor([&] { return colourArea(screen(), qRgb(0, 255, 0)).intersects(key); }, 10000),
                 qPrintable(m_orvane->logText().right(2000)));
        screen().save(shotPath("multiaction-scene-switched.png"));
        QCOMPARE(MainRoad::storedAction(m_second, routineKey), secondKey);
        QCOMPARE(items(routineKey), routineItems);
        // Back to the first scene for what follows.
        QVERIFY(mouseAt(m_window.topLeft() + QPoint(100, 50 + 21), {"click", "1"}));
        QVERIFY(QTest::qWaitFor([&] { return current() == m_main.profileName; }, 10000));
    }

    // The slot keys copy and paste with Ctrl+C and Ctrl+V: the left slot's action lands on the
    // right slot as a new item of its own.
    void triggerSlotCopiedOntoAnother()
    {
        QVERIFY(openEditorOf(triggerKey));
        QTest::qWait(500);
        QVERIFY(mouseAt(triggerSlotCentre(1), {"click", "1"}));
        QTest::qWait(200);
        QVERIFY(xdotool({"key", "ctrl+c"}));
        QVERIFY(mouseAt(triggerSlotCentre(2), {"click", "1"}));
        QTest::qWait(200);
        QVERIFY(xdotool({"key", "ctrl+v"}));
        QVERIFY2(QTest::qWaitFor([&] { return items(triggerKey).at(2).toObject().value("UUID") == MainRoad::actionUUID; },
                                 10000),
                 qPrintable(QJsonDocument(items(triggerKey)).toJson()));
        QTest::qWait(300);
        screen().save(shotPath("multiaction-trigger-pasted.png"));
        const QJsonArray stored = items(triggerKey);
        QVERIFY(stored.at(2).toObject().value("ActionID") != stored.at(1).toObject().value("ActionID"));
        QVERIFY(mouseAt(backButton(), {"click", "1"}));
    }
};

QPoint TestMultiActionWindow::triggerSlotCentre(int slot) const
{
    // The slot editor fills the editor's room under its 72-pixel header, 55 pixels in from both
    // sides, at most 630 high; the slots stand about its middle, left, middle and right.
    const QRect area(QPoint(m_window.left() + 202 + 55, m_window.top() + 50 + 72),
                     QPoint(m_column.left() - 2 - 55, m_window.top() + 50 + 72 + 629));
    const QPoint middle(area.left() + area.width() / 2, area.top() + area.height() / 2);
    const int x[] = {-22, -176, 132}; // middle, left, right slot key centres from the middle
    return middle + QPoint(x[slot], -2);
}

QPoint TestMultiActionWindow::delayEditorOf(int row) const
{
    // The selected row is painted blue (the last one added); rows are 40 pixels high and a row's
    // delay editor (80 wide) ends 70 pixels left of the list's right edge.
    const QImage shot = screen();
    const auto blue = [&shot](int x, int y) { return shot.pixel(x, y) == qRgb(0, 120, 255); };
    const int x = centreArea().center().x();
    int top = -1;
    for (int y = centreArea().top(); y < centreArea().bottom() && top < 0; ++y) {
        if (blue(x, y))
            top = y;
    }
    if (top < 0)
        return QPoint();
    int right = m_column.left();
    while (right > x && !blue(right, top + 2))
        --right;
    const int selectedRow = int(items().size()) - 1;
    return QPoint(right - 70 - 40, top + (row - selectedRow) * 40 + 20);
}

ORVANE_TEST_MAIN(TestMultiActionWindow)
#include "tst_multiactionwindow.moc"
