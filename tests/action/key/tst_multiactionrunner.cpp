/*
 * Presses keys that run a list of items and checks the results where they come out: the messages a
 * plugin process receives, the records submitted to a recording device, the steps of a recording
 * input backend, the key's signals and the action stored on disk. place() puts the key on the new
 * page made by init and then empties the plugin's log, so the counts given to waitForEvent start
 * from zero. Runs go on after the press returns, so a test waits for a plugin event before it
 * looks; several put a plugin item last for this purpose. The plugin and the input backend are
 * shared by the whole run.
 */
#include "inputbackend.h"
#include "keypage.h"
#include "ovpluginmanager.h"
#include "ovpluginserver.h"
#include "ovprofilemanager.h"
#include "pluginserverfixture.h"
#include "imagestruct.h"
#include "recordingdevicebackend.h"
#include "recordinginputbackend.h"
#include "routinestartcheck.h"
#include "testenvironment.h"
#include "testtime.h"
#include "utilities.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QSignalSpy>

namespace {
const QString prefix = QStringLiteral("com.verrow.orvane.multiactions.");
}

// Routine, toggle and carousel keys whose items are a Node.js plugin's actions: the events the
// plugin receives and their spacing, what is stored, the stops, and a key destroyed mid-run.
class TestMultiActionRunner : public QObject
{
    Q_OBJECT

private:
    TestPlugin m_plugin;
    std::unique_ptr<KeyPage> m_page;
    RecordingInputBackend m_input;

    // delay1 is the time in milliseconds between the item's keyDown and keyUp. Without an actionID
    // the item has none, and the run has to create and store one; with one, the plugin sees it,
    // less its hyphens, as the context.
    QJsonObject pluginItem(int delay1, const QString &actionID = QString()) const
    {
        QJsonObject item{{"UUID", m_plugin.actionUUID},
                         {"Settings", QJsonObject{}},
                         {"State", 0},
                         {"States", QJsonArray{QJsonObject{}}},
                         {"MultiActionDelays", QJsonObject{{"Delay1", delay1}}}};
        if (!actionID.isEmpty())
            item.insert("ActionID", actionID);
        return item;
    }

    // Builds key 0,0 from the given items and loads it. QVERIFY can return only from a void
    // function, so a failure is passed on as null, and each caller checks the key before using it.
    OVActionCanvasLabel *place(const QString &kind, const QJsonArray &items, const QJsonObject &settings = {})
    {
        const QJsonObject stored{{"UUID", prefix + kind}, {"Settings", settings}, {"State", 0},
                                 {"States", QJsonArray{QJsonObject{}}}, {"Actions", items}};
        if (!m_page->create(QJsonObject{{"0,0", stored}}))
            return nullptr;
        m_page->load();
        // Emptied after the load, so that messages caused by loading the key do not count as
        // results of a press.
        m_plugin.peer->clearReceived();
        return m_page->key(0, 0);
    }

    // The plugin's key events in arrival order: event, context and arrival time in milliseconds.
    struct Event
    {
        QString event;
        QString context;
        qint64 at;
        bool inMultiAction;
    };
    // Log lines without a "recv" object yield an empty event name and are skipped, like events
    // other than keyDown and keyUp. Arrival order is kept, which the tests rely on to pair each
    // keyDown with its keyUp.
    QList<Event> keyEvents() const
    {
        QList<Event> events;
        for (const QJsonObject &line : m_plugin.peer->lines()) {
            const QJsonObject message = line.value("recv").toObject();
            const QString event = message.value("event").toString();
            if (event == "keyDown" || event == "keyUp")
                events.append({event, message.value("context").toString(), qint64(line.value("at").toDouble()),
                               message.value("payload").toObject().value("isInMultiAction").toBool()});
        }
        return events;
    }
    // Repeats are kept, so a caller can check both the order of the items and how often each one
    // ran.
    QStringList contextsOf(const QString &event) const
    {
        QStringList contexts;
        for (const Event &e : keyEvents()) {
            if (e.event == event)
                contexts.append(e.context);
        }
        return contexts;
    }

private slots:
    void initTestCase()
    {
        KeyPage::selectModel();
        KeyPage::loadBuiltInPlugins();
        // Must come before the first pluginItem() call, which reads the action's UUID from
        // m_plugin.
        QVERIFY(PluginServerFixture::startPlugin(m_plugin, "runner"));
        // Hotkey items then end up in m_input's list of steps, where hotkeyItemPlaysByMode reads
        // them.
        InputBackend::setCurrent(&m_input);
        QVERIFY(QDir().mkpath(Utilities::getOrvanePluginsPath() + "/" + m_plugin.folderName));
    }

    void init() { m_page = std::make_unique<KeyPage>(); }

    // Destroying the page ends the runners of its key, so none of them goes on to press items
    // during the next test.
    void cleanup() { m_page.reset(); }

    void cleanupTestCase()
    {
        // The backend is a member of this object, so it is unset while it still exists.
        InputBackend::setCurrent(nullptr);
        m_plugin.peer.reset();
        OVPluginServer::release();
        OVPluginManager::release();
        OVProfileManager::release();
    }

    // keyDown, the item wait, keyUp, and the next item at once; new ActionIDs are stored once.
    void routineSpacesPluginItems()
    {
        OVActionCanvasLabel *key = place("routine", {pluginItem(200), pluginItem(200), pluginItem(200)});
        QVERIFY(key);
        key->performActionKeyDown();
        // The release follows the press at once, yet all three items are expected: without
        // cycling, letting go does not cut a routine short.
        key->performActionKeyUp();
        QVERIFY(m_plugin.peer->waitForEvent("keyUp", 3, 3000));

        const QList<Event> events = keyEvents();
        // Three keyDown and keyUp pairs, so item i has its events at 2 * i and 2 * i + 1. For item
        // 1 these are 2 and 3, and the gap before it is measured from event 1. Overlapping items
        // would break this alternation.
        QCOMPARE(events.size(), 6);
        const QJsonArray stored = m_page->actionOnDisk("0,0").value("Actions").toArray();
        QSet<QString> contexts;
        for (int i = 0; i < 3; ++i) {
            const Event &down = events.at(2 * i);
            const Event &up = events.at(2 * i + 1);
            QCOMPARE(down.event, QString("keyDown"));
            QCOMPARE(up.event, QString("keyUp"));
            QVERIFY(down.inMultiAction && up.inMultiAction);
            QCOMPARE(up.context, down.context);
            // Times are the plugin's, on arrival, so a busy machine moves them: the bounds tell one
            // wait from none or two, and the next item at once from one after a wait.
            const qint64 held = up.at - down.at;
            // The wait asked for is 200 ms: no wait would read near 0 and two waits at least 400,
            // both outside the bounds.
            QVERIFY2(held >= 150 && held < 400, qPrintable(QString::number(held)));
            if (i > 0) {
                const qint64 gap = down.at - events.at(2 * i - 1).at;
                QVERIFY2(gap < 150, qPrintable(QString::number(gap)));
            }
            const QString id = stored.at(i).toObject().value("ActionID").toString();
            // A UUID with its four hyphens and no braces has 36 characters; the plugin's context
            // is the same text with the 32 hex digits only.
            QCOMPARE(id.size(), 36);
            QCOMPARE(QString(id).remove('-'), down.context);
            contexts.insert(down.context);
        }
        // Contexts go into a set, so a size of 3 means that no two items were given the same
        // identifier.
        QCOMPARE(contexts.size(), 3);

        // A second run keeps the stored identifiers.
        m_plugin.peer->clearReceived();
        key->performActionKeyDown();
        QVERIFY(m_plugin.peer->waitForEvent("keyUp", 3, 3000));
        const QStringList again = contextsOf("keyDown");
        QCOMPARE(QSet<QString>(again.cbegin(), again.cend()), contexts);
        // The whole stored array is compared, so a second run that rewrote any part of an item
        // would show up, not just a changed identifier.
        QCOMPARE(m_page->actionOnDisk("0,0").value("Actions").toArray(), stored);
    }

    void togglePressesRunItemsInTurn()
    {
        const QStringList ids{"aaaaaaaa-0000-4000-8000-000000000001", "aaaaaaaa-0000-4000-8000-000000000002",
                              "aaaaaaaa-0000-4000-8000-000000000003"};
        OVActionCanvasLabel *key =
            place("toggle", {pluginItem(20, ids.at(0)), pluginItem(20, ids.at(1)), pluginItem(20, ids.at(2))});
        QVERIFY(key);
        QSignalSpy steps(key, &OVActionCanvasLabel::sigUpdatePropertyInspectorStep);
        // Each press waits for its own keyUp, the count growing with the press, so that one item
        // has ended before the next press steps on.
        for (int press = 1; press <= 4; ++press) {
            key->performActionKeyDown();
            key->performActionKeyUp();
            QVERIFY(m_plugin.peer->waitForEvent("keyUp", press, 2000));
        }
        QStringList expected;
        // Four presses over three items wrap around once. The stored "Index" names the item to run
        // next, so it is 1 after the fourth press has run item 0.
        for (int item : {0, 1, 2, 0})
            expected.append(QString(ids.at(item)).remove('-'));
        QCOMPARE(contextsOf("keyDown"), expected);
        QCOMPARE(m_page->actionOnDisk("0,0").value("Settings").toObject().value("Index").toInt(), 1);
        QCOMPARE(steps.size(), 4);
    }

    // An "Index" outside the items runs item 0 and stores 1.
    void toggleIndexOutsideRunsFirstItem()
    {
        // With two items only 0 and 1 are valid, so 5 lies outside.
        OVActionCanvasLabel *key = place("toggle", {pluginItem(1, "bbbbbbbb-0000-4000-8000-000000000001"),
                                                    pluginItem(1, "bbbbbbbb-0000-4000-8000-000000000002")},
                                         QJsonObject{{"Index", 5}});
        QVERIFY(key);
        key->performActionKeyDown();
        QVERIFY(m_plugin.peer->waitForEvent("keyUp", 1, 2000));
        QCOMPARE(contextsOf("keyDown"), QStringList{"bbbbbbbb000040008000000000000001"});
        QCOMPARE(m_page->actionOnDisk("0,0").value("Settings").toObject().value("Index").toInt(), 1);
    }

    // Cycling on: with cycleMode 1 the release stops it; otherwise a second press does.
    void cyclingRoutineStops_data()
    {
        QTest::addColumn<bool>("byRelease");
        QTest::newRow("release with cycleMode 1") << true;
        QTest::newRow("second press") << false;
    }

    void cyclingRoutineStops()
    {
        QFETCH(bool, byRelease);
        // A pass takes about 150 ms, 100 of holding and 50 of cycleDelay, so 50 passes would last
        // over 7 s. The routine cannot run out by itself within the test, and an end seen here
        // comes from the stop.
        const QJsonObject settings{{"enablingCycle", 1}, {"cycleNumber", 50}, {"cycleDelay", 50},
                                   {"cycleMode", byRelease ? 1 : 0}};
        OVActionCanvasLabel *key = place("routine", {pluginItem(100, "cccccccc-0000-4000-8000-000000000001")}, settings);
        QVERIFY(key);
        key->performActionKeyDown();
        // The second keyDown proves that the routine is cycling, and it leaves the item held, with
        // most of its 100 ms still to go, when the stop arrives.
        QVERIFY(m_plugin.peer->waitForEvent("keyDown", 2, 2000));
        QElapsedTimer clock;
        clock.start();
        if (byRelease)
            key->performActionKeyUp();
        else
            key->performActionKeyDown();
        // The item held at the stop is released at once, and nothing starts again.
        QVERIFY(m_plugin.peer->waitForEvent("keyUp", 2, 2000));
        // The limit lies below the item's hold of 100 ms, so a runner that slept through the hold
        // before releasing the item would fail.
        QVERIFY2(clock.elapsed() < 60, qPrintable(QString::number(clock.elapsed())));
        const qsizetype downs = contextsOf("keyDown").size();
        // Longer than two passes of 150 ms, so a cycle that was still alive would add a keyDown.
        // Equal counts afterwards mean that the plugin is not left with an item held down.
        QTest::qWait(400);
        QCOMPARE(contextsOf("keyDown").size(), downs);
        QCOMPARE(contextsOf("keyUp").size(), downs);
    }

    // A cycling toggle steps on each pass: it runs the next item and stores the one after it; a
    // delay item's pass runs nothing. Its release does not stop it, a second press does.
    void cyclingToggleStepsEachPass_data()
    {
        QTest::addColumn<bool>("delayInTheMiddle");
        QTest::addColumn<bool>("pressAgain");
        QTest::newRow("three plugin items, released at once") << false << false;
        QTest::newRow("a delay item in the middle") << true << false;
        QTest::newRow("a second press stops it") << false << true;
    }

    void cyclingToggleStepsEachPass()
    {
        QFETCH(bool, delayInTheMiddle);
        QFETCH(bool, pressAgain);
        const QStringList ids{"abcdabcd-0000-4000-8000-000000000001", "abcdabcd-0000-4000-8000-000000000002",
                              "abcdabcd-0000-4000-8000-000000000003"};
        QJsonArray items{pluginItem(20, ids.at(0)), pluginItem(20, ids.at(1)), pluginItem(20, ids.at(2))};
        // The delay item has no event of its own at the plugin, so its pass can be seen only in
        // the step signal and the stored index.
        if (delayInTheMiddle)
            items.replace(1, QJsonObject{{"UUID", prefix + "delay"}, {"Settings", QJsonObject{{"delay", 20}}}});
        // Three passes take each item once and bring the index back to 0. The row with a second
        // press gets 50, so that only the press can end it. cycleMode is 1 in every row, the value
        // with which a release stops a routine, to show that a toggle goes on.
        const QJsonObject settings{{"enablingCycle", 1}, {"cycleNumber", pressAgain ? 50 : 3}, {"cycleDelay", 80},
                                   {"cycleMode", 1}};
        OVActionCanvasLabel *key = place("toggle", items, settings);
        QVERIFY(key);
        QSignalSpy steps(key, &OVActionCanvasLabel::sigUpdatePropertyInspectorStep);
        key->performActionKeyDown();
        key->performActionKeyUp();
        if (pressAgain) {
            // After the second keyUp the next pass is 80 ms away, so the press normally falls into
            // the cycleDelay.
            QVERIFY(m_plugin.peer->waitForEvent("keyUp", 2, 2000));
            key->performActionKeyDown();
            key->performActionKeyUp();
            const qsizetype downs = contextsOf("keyDown").size();
            // A pass takes about 100 ms here, so a toggle still cycling would run several more
            // items in this time.
            QTest::qWait(400);
            QCOMPARE(contextsOf("keyDown").size(), downs);
            QVERIFY(downs < 4);
            return;
        }
        // The plugin sees one run fewer when the middle pass is a delay, while the steps still
        // number three.
        const int runs = delayInTheMiddle ? 2 : 3;
        QVERIFY(m_plugin.peer->waitForEvent("keyUp", runs, 3000));
        // Polled, because the signal of the last step need not have been delivered when the
        // plugin's keyUp is seen.
        QTRY_COMPARE(steps.size(), 3);
        QStringList expected{QString(ids.at(0)).remove('-')};
        if (!delayInTheMiddle)
            expected.append(QString(ids.at(1)).remove('-'));
        expected.append(QString(ids.at(2)).remove('-'));
        // Well over the cycleDelay of 80 ms, so a fourth pass would show up in the lists compared
        // next.
        QTest::qWait(300);
        QCOMPARE(contextsOf("keyDown"), expected);
        // The default of -1 keeps a missing "Index" from passing as 0. The passes store 1, then 2,
        // then 0.
        QCOMPARE(m_page->actionOnDisk("0,0").value("Settings").toObject().value("Index").toInt(-1), 0);
    }

    // A super hotkey item without function keys is pressed by the device: its keys, 50 ms later their
    // release, and the next item at once (no item wait).
    void superHotkeyItemIsPressedByTheDevice()
    {
        const QJsonObject ctrlShiftA{{"Coalesce", false}, {"KeyCtrl", true}, {"KeyShift", true}, {"VKeyCode", 0}};
        // The wait of 2000 ms is there to be ignored: if it were kept, the plugin item behind it
        // could not start within the 1000 ms checked at the end.
        const QJsonObject item{{"UUID", "com.verrow.orvane.system.super.hotkey"},
                               {"Settings", ctrlShiftA},
                               {"MultiActionDelays", QJsonObject{{"Delay1", 2000}}}};
        OVActionCanvasLabel *key = place("routine", {item, pluginItem(1, "acacacac-0000-4000-8000-000000000001")});
        QVERIFY(key);
        QList<std::pair<QByteArray, qint64>> commands;
        QElapsedTimer clock;
        clock.start();
        // Pictures may be submitted during the run too, so only records of the Command type are
        // kept, each with the time at which it was seen.
        connect(m_page->backend(), &RecordingDeviceBackend::submitted, this, [&](const QList<ImageStruct> &records) {
            for (const ImageStruct &record : records) {
                if (record.type == ImageStruct::Command)
                    commands.append({record.payload, clock.elapsed()});
            }
        });
        key->performActionKeyDown();
        QVERIFY(m_plugin.peer->waitForEvent("keyDown", 1, 2000));
        const qint64 pluginAt = clock.elapsed();
        QCOMPARE(commands.size(), 2);
        // The length is given because the text contains null bytes: 3 + 2 + 3 = 8. Without it the
        // array would end after the first three letters.
        const QByteArray header("CRT\0\0KEY", 8);
        QCOMPARE(commands.at(0).first, header + QByteArray::fromHex("000003000400000000000000"));
        QCOMPARE(commands.at(1).first, header + QByteArray(8, '\0'));
        const qint64 held = commands.at(1).second - commands.at(0).second;
        // Seen as the records are submitted: a late first one shortens the 50 ms a little.
        QVERIFY2(held >= 35 && held < 250, qPrintable(QString::number(held)));
        QVERIFY2(pluginAt < 1000, qPrintable(QString::number(pluginAt)));
    }

    // A profile-rotation item switches the device's profile, or only the page of the shown one.
    void profileRotationItem_data()
    {
        QTest::addColumn<QString>("profile"); // "$shown": the profile on the device
        QTest::addColumn<int>("page"); // page 1 of the shown profile is the page shown
        QTest::addColumn<QString>("signal");
        QTest::newRow("another profile at page 2") << "0d0c0b0a-1111-4222-8333-944455556666" << 2 << "switch at page";
        QTest::newRow("the previous profile") << "PreviousScene" << 1 << "switch";
        QTest::newRow("the next profile") << "" << 1 << "switch";
        QTest::newRow("another page of the shown profile") << "$shown" << 2 << "page";
        QTest::newRow("the page shown: a redraw only") << "$shown" << 1 << "";
    }

    void profileRotationItem()
    {
        QFETCH(QString, profile);
        QFETCH(int, page);
        QFETCH(QString, signal);
        // Placed without items, because the item may need the identifier of the shown profile,
        // which is known only once the page exists. setMultiActionData then supplies the items.
        OVActionCanvasLabel *key = place("routine", {});
        QVERIFY(key);
        const QString shown = m_page->showAsFirstOfTwoPages();
        if (profile == "$shown")
            profile = shown;
        const QJsonObject item{{"UUID", "com.verrow.orvane.profile.rotate"},
                               {"Settings", QJsonObject{{"ProfileUUID", profile}, {"PageIndex", page}}},
                               {"MultiActionDelays", QJsonObject{{"Delay1", 1}}}};
        key->setMultiActionData({item, pluginItem(1, "adadadad-0000-4000-8000-000000000001")});
        using K = OVActionCanvasLabel;
        // sigSwitchProfile has two overloads, with and without a page number. Both are watched, so
        // a row also fails when the wrong one is emitted.
        QSignalSpy switched(key, qOverload<const QString &, const QString &, QString>(&K::sigSwitchProfile));
        QSignalSpy switchedAtPage(key, qOverload<const QString &, const QString &, int, QString>(&K::sigSwitchProfile));
        QSignalSpy pageChanged(key, &K::sigGotoPage);
        key->performActionKeyDown();
        // The plugin item comes second, so its keyDown tells that the rotation item has been dealt
        // with. Only then does a count of 0 mean that no signal was sent.
        QVERIFY(m_plugin.peer->waitForEvent("keyDown", 1, 2000));
        QCOMPARE(switched.size(), signal == "switch" ? 1 : 0);
        QCOMPARE(switchedAtPage.size(), signal == "switch at page" ? 1 : 0);
        QCOMPARE(pageChanged.size(), signal == "page" ? 1 : 0);
        // If neither overload was emitted, value(0) gives an empty list and the argument checks
        // are skipped. The serial comes last in both overloads, at position 2 or 3, so last() fits
        // either.
        const QList<QVariant> arguments = !switched.isEmpty() ? switched.first() : switchedAtPage.value(0);
        if (!arguments.isEmpty()) {
            QCOMPARE(arguments.at(0).toString(), KeyPage::model);
            QCOMPARE(arguments.at(1).toString(), profile);
            QCOMPARE(arguments.last().toString(), KeyPage::serial);
        }
        if (signal == "switch at page")
            QCOMPARE(switchedAtPage.first().at(2).toInt(), page);
        if (signal == "page")
            QCOMPARE(pageChanged.first().first().toInt(), page);
    }

    // Without cycling every press starts a runner of its own.
    void pressesWithoutCyclingEachRun()
    {
        OVActionCanvasLabel *key = place("routine", {pluginItem(150, "dddddddd-0000-4000-8000-000000000001")});
        QVERIFY(key);
        key->performActionKeyDown();
        // Comes while the first run still holds its item for 150 ms. In a cycling routine this
        // press would be a stop; here two keyUp events have to arrive.
        key->performActionKeyDown();
        QVERIFY(m_plugin.peer->waitForEvent("keyUp", 2, 2000));
    }

    // A press asks the routine start check first: a refusal starts nothing, the key asked.
    void refusedRoutineDoesNotStart()
    {
        const QString id = QStringLiteral("cdcdcdcd-0000-4000-8000-000000000001");
        OVActionCanvasLabel *key = place("routine", {pluginItem(1, id)});
        QVERIFY(key);
        QList<OVActionCanvasLabel *> asked;
        // Returning false refuses the start. The key is noted during the press itself, so the list
        // can be compared without waiting.
        RoutineStartCheck::install([&asked](OVActionCanvasLabel *pressed) {
            asked.append(pressed);
            return false;
        });
        key->performActionKeyDown();
        // The installed check refers to the local list and would also refuse the routines of later
        // tests, so it is removed before anything else is checked.
        RoutineStartCheck::install({});
        QCOMPARE(asked, QList<OVActionCanvasLabel *>{key});
        // Allowed again, the next press runs the item once: the refused one ran nothing. (Its own
        // context: a late event of an earlier function's runners may still arrive.)
        key->performActionKeyDown();
        const QString context = QString(id).remove('-');
        QVERIFY(QTest::qWaitFor([&] { return contextsOf("keyUp").contains(context); }, testTime(2000)));
        // A late run from the refused press would use the same context and make the count 2.
        QCOMPARE(contextsOf("keyDown").count(context), 1);
    }

    // A hotkey item plays its keys by its mode and count; it never holds them down.
    void hotkeyItemPlaysByMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("times");
        QTest::addColumn<QStringList>("steps");
        const QStringList once{"press a", "release a"};
        // Mode 0 takes the count literally, so 0 plays nothing, while mode 1 plays once even with
        // a count of 0.
        QTest::newRow("repeat 0 times") << 0 << 0 << QStringList{};
        QTest::newRow("repeat twice") << 0 << 2 << once + once;
        QTest::newRow("long press mode: once at least") << 1 << 0 << once;
        QTest::newRow("keys down") << 2 << 1 << QStringList{"press a"};
        QTest::newRow("keys up") << 3 << 1 << QStringList{"release a"};
    }

    void hotkeyItemPlaysByMode()
    {
        QFETCH(int, mode);
        QFETCH(int, times);
        QFETCH(QStringList, steps);
        // VKeyCode 0 comes out as the "a" of the expected steps.
        const QJsonObject item{{"UUID", "com.verrow.orvane.system.hotkey"},
                               {"Settings", QJsonObject{{"hotkeyRadioButtonIndex", mode}, {"executionTimes", times},
                                                        {"Coalesce", true},
                                                        {"Hotkeys", QJsonArray{QJsonObject{{"VKeyCode", 0}}}}}},
                               {"MultiActionDelays", QJsonObject{{"Delay1", 1}}}};
        OVActionCanvasLabel *key = place("routine", {item, pluginItem(1, "abababab-0000-4000-8000-000000000001")});
        QVERIFY(key);
        // The backend lives for the whole run, so the steps of earlier rows have to go first.
        m_input.clear();
        key->performActionKeyDown();
        // The plugin item follows the hotkey item, so its keyUp shows that the hotkey's turn is
        // over. Without this wait the row that expects no steps would pass before anything had
        // run.
        QVERIFY(m_plugin.peer->waitForEvent("keyUp", 1, 2000));
        QTRY_COMPARE(m_input.steps(), steps);
    }

    // Before the first step the carousel shows item 0: a click runs item 0 alone.
    void carouselClickAtPositionZeroRunsItemZero()
    {
        OVActionCanvasLabel *key = place("LunBo", {pluginItem(1, "eeeeeeee-0000-4000-8000-000000000001"),
                                                   pluginItem(1, "eeeeeeee-0000-4000-8000-000000000002"),
                                                   pluginItem(1, "eeeeeeee-0000-4000-8000-000000000003")});
        QVERIFY(key);
        key->performAction(true, true, 50, QString(), -1);
        QVERIFY(m_plugin.peer->waitForEvent("keyUp", 1, 2000));
        // The items wait only 1 ms each, so if the click ran the whole list, items 1 and 2 would
        // reach the plugin within this time.
        QTest::qWait(200);
        QCOMPARE(contextsOf("keyDown"), QStringList{"eeeeeeee000040008000000000000001"});
    }

    // The key's end stops, wakes and joins its runners at once: a long delay does not hold it.
    void destroyingTheKeyEndsItsRunners_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("cycling routine in a delay") << "routine";
        QTest::newRow("toggle storing its index") << "toggle";
    }

    void destroyingTheKeyEndsItsRunners()
    {
        QFETCH(QString, kind);
        // Both this delay of 5000 ms and the cycleDelay of 3000 ms are far above the 500 ms
        // allowed for the key's end, so a join that sat out either of them fails.
        const QJsonObject delay{{"UUID", prefix + "delay"}, {"Settings", QJsonObject{{"delay", 5000}}}};
        OVActionCanvasLabel *key = place(kind, {pluginItem(1, "ffffffff-0000-4000-8000-000000000001"), delay},
                                         QJsonObject{{"enablingCycle", 1}, {"cycleNumber", 5}, {"cycleDelay", 3000}});
        QVERIFY(key);
        key->performActionKeyDown();
        // For the routine, the keyUp shows that the runner is past the plugin item and on its way
        // into the delay. The toggle is destroyed straight after the press instead, when its
        // runner may still be at work on the index.
        if (kind == "routine")
            QVERIFY(m_plugin.peer->waitForEvent("keyUp", 1, 2000));
        QElapsedTimer clock;
        clock.start();
        m_page.reset();
        QVERIFY2(clock.elapsed() < 500, qPrintable(QString::number(clock.elapsed())));
        // Work the runners had queued for the key is dropped with it.
        QTest::qWait(100);
    }
};

ORVANE_TEST_MAIN(TestMultiActionRunner)
#include "tst_multiactionrunner.moc"
