#include "audiobackend.h"
#include "devicedatasheet.h"
#include "imagestruct.h"
#include "inputbackend.h"
#include "keypage.h"
#include "ovdevice.h"
#include "ovpluginmanager.h"
#include "ovpluginserver.h"
#include "ovprofilemanager.h"
#include "pluginserverfixture.h"
#include "recordingaudiobackend.h"
#include "recordingdevicebackend.h"
#include "recordinginputbackend.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTimer>

namespace {
const QString prefix = QStringLiteral("com.verrow.orvane.");
using Knob = OVActionCanvasLabel::KnobActionType;
constexpr Knob press = OVActionCanvasLabel::KnobPress;
constexpr Knob cw = OVActionCanvasLabel::KnobClockwise;
constexpr Knob ccw = OVActionCanvasLabel::KnobAnticlockwise;

// The key's parts by the place the key holds them at: members are destroyed in the reverse order
// of their places.
struct KeyPartPlaces : OVActionCanvasLabel
{
    using OVActionCanvasLabel::OVActionCanvasLabel;
    const void *hotkeys() const { return &m_hotkeys; }
    const void *knob() const { return &m_knob; }
    const void *press() const { return &m_press; }
};
}

// Knob presses and turns on a key of kind "Knob": the 65 ms turn window, the dial events a Node.js
// plugin receives, and the built-in knob behaviours on a recording device and input back end.
class TestKnobEvents : public QObject
{
    Q_OBJECT

private:
    TestPlugin m_plugin;
    std::unique_ptr<KeyPage> m_page;
    RecordingInputBackend m_input;
    RecordingAudioBackend m_audio;

    // The knob at 0,0 holding the stored action, loaded as a page load does.
    OVActionCanvasLabel *knob(const QString &uuid, const QJsonObject &settings = {}, const QJsonArray &items = {})
    {
        QJsonObject stored{{"UUID", uuid}, {"Settings", settings}, {"State", 0}, {"States", QJsonArray{QJsonObject{}}}};
        if (!items.isEmpty())
            stored.insert("Actions", items);
        if (!m_page->create(QJsonObject{{"0,0", stored}}))
            return nullptr;
        m_page->load();
        OVActionCanvasLabel *key = m_page->key(0, 0);
        key->setController("Knob");
        m_plugin.peer->clearReceived();
        m_page->backend()->clear();
        m_input.clear();
        return key;
    }

    QList<int> brightnessSteps() const
    {
        QList<int> values;
        for (const RecordingDeviceBackend::Step &step : m_page->backend()->steps()) {
            if (step.step == OVDeviceStep::Brightness)
                values.append(step.value);
        }
        return values;
    }

    static void turn(OVActionCanvasLabel *key, Knob direction, int detents, bool pressed = false)
    {
        for (int i = 0; i < detents; ++i)
            key->performActionKnob(direction, pressed, QString());
    }

    // Waits until the key's turn window has run, however late a busy machine runs it.
    static bool windowRan(OVActionCanvasLabel *key)
    {
        const QTimer *window = key->findChild<QTimer *>("knobTurnWindow");
        return window && QTest::qWaitFor([window] { return !window->isActive(); }, 10000);
    }

    // Once the plugin has an event sent to it now, it has every event sent before it.
    bool pluginSettled()
    {
        const int before = int(m_plugin.peer->receivedEvents("applicationDidLaunch").size());
        OVPluginServer::instance()->applicationDidLaunch(m_plugin.uuid, QStringLiteral("settle"));
        return m_plugin.peer->waitForEvent("applicationDidLaunch", before + 1);
    }

private slots:
    void initTestCase()
    {
        KeyPage::selectModel();
        KeyPage::loadBuiltInPlugins();
        QVERIFY(PluginServerFixture::startPlugin(m_plugin, "knobs"));
        QVERIFY(QDir().mkpath(Utilities::getOrvanePluginsPath() + "/" + m_plugin.folderName));
        InputBackend::setCurrent(&m_input);
        AudioBackend::setCurrent(&m_audio);
        qRegisterMetaType<OVDevice *>();
    }

    void init() { m_page = std::make_unique<KeyPage>(); }

    void cleanup() { m_page.reset(); }

    void cleanupTestCase()
    {
        InputBackend::setCurrent(nullptr);
        AudioBackend::setCurrent(nullptr);
        m_plugin.peer.reset();
        OVPluginServer::release();
        OVPluginManager::release();
        OVProfileManager::release();
    }

    void turnsInOneWindowReachThePluginOnce_data()
    {
        QTest::addColumn<int>("clockwise");
        QTest::addColumn<int>("anticlockwise");
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<QList<int>>("ticks");
        QTest::newRow("three clockwise") << 3 << 0 << false << QList<int>{3};
        QTest::newRow("four anticlockwise held") << 0 << 4 << true << QList<int>{-4};
        QTest::newRow("one each way cancels") << 1 << 1 << false << QList<int>{};
    }

    void turnsInOneWindowReachThePluginOnce()
    {
        QFETCH(int, clockwise);
        QFETCH(int, anticlockwise);
        QFETCH(bool, pressed);
        QFETCH(QList<int>, ticks);
        OVActionCanvasLabel *key = knob(m_plugin.actionUUID);
        QVERIFY(key);
        turn(key, cw, clockwise, pressed);
        turn(key, ccw, anticlockwise, pressed);
        QVERIFY(windowRan(key));
        QVERIFY(pluginSettled());
        QList<int> seen;
        for (const QJsonObject &event : m_plugin.peer->receivedEvents("dialRotate")) {
            seen.append(event.value("payload").toObject().value("ticks").toInt());
            QCOMPARE(event.value("payload").toObject().value("pressed").toBool(), pressed);
            QCOMPARE(event.value("context").toString(), key->getThisContext());
        }
        QCOMPARE(seen, ticks);
    }

    // A detent after a window has run opens a window of its own.
    void laterDetentOpensANewWindow()
    {
        OVActionCanvasLabel *key = knob(m_plugin.actionUUID);
        QVERIFY(key);
        QElapsedTimer clock;
        clock.start();
        turn(key, cw, 1);
        QVERIFY(m_plugin.peer->waitForEvent("dialRotate", 1));
        QVERIFY2(clock.elapsed() >= 60, qPrintable(QString::number(clock.elapsed())));
        turn(key, cw, 1);
        QVERIFY(m_plugin.peer->waitForEvent("dialRotate", 2));
        for (const QJsonObject &event : m_plugin.peer->receivedEvents("dialRotate"))
            QCOMPARE(event.value("payload").toObject().value("ticks").toInt(), 1);
    }

    void pressWithoutReleaseSendsDialUpLater()
    {
        OVActionCanvasLabel *key = knob(m_plugin.actionUUID);
        QVERIFY(key);
        QElapsedTimer clock;
        clock.start();
        key->performActionKnob(press, false, QString());
        QVERIFY(m_plugin.peer->waitForEvent("dialDown"));
        QVERIFY(m_plugin.peer->waitForEvent("dialUp", 1));
        QVERIFY2(clock.elapsed() >= 48, qPrintable(QString::number(clock.elapsed())));

        m_plugin.peer->clearReceived();
        key->performActionKnob(press, true, QString());
        QVERIFY(m_plugin.peer->waitForEvent("dialDown"));
        QTest::qWait(120);
        QCOMPARE(m_plugin.peer->receivedEvents("dialUp").size(), 0);
    }

    void maskedKnobIgnoresEvents()
    {
        OVActionCanvasLabel *key = knob(m_plugin.actionUUID);
        QVERIFY(key);
        key->setKnobLabelisMask(true);
        turn(key, cw, 2);
        key->performActionKnob(press, false, QString());
        key->setKnobLabelisMask(false);
        QVERIFY(windowRan(key));
        QVERIFY(pluginSettled());
        QCOMPARE(m_plugin.peer->receivedEvents("dialRotate").size() + m_plugin.peer->receivedEvents("dialDown").size(),
                 0);
    }

    void brightnessKnobStepsOncePerWindow_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("clockwise");
        QTest::addColumn<int>("anticlockwise");
        QTest::addColumn<QList<int>>("steps");
        QTest::newRow("three up, other model") << KeyPage::model << 50 << 3 << 0 << QList<int>{65};
        QTest::newRow("Kestor6 at 70 stays") << "Kestor6" << 70 << 2 << 0 << QList<int>{};
        QTest::newRow("Kestor6 at 69 rises past 70") << "Kestor6" << 69 << 2 << 0 << QList<int>{79};
        QTest::newRow("Kestor6 at 15 stays") << "Kestor6-Pro" << 15 << 0 << 1 << QList<int>{};
        QTest::newRow("Kestor6 at 16 lowers") << "Kestor6D" << 16 << 0 << 1 << QList<int>{11};
    }

    void brightnessKnobStepsOncePerWindow()
    {
        QFETCH(QString, model);
        QFETCH(int, start);
        QFETCH(int, clockwise);
        QFETCH(int, anticlockwise);
        QFETCH(QList<int>, steps);
        OVActionCanvasLabel *key = knob(prefix + "device.brightness");
        QVERIFY(key);
        m_page->device()->setCurrentDeviceUUID(model);
        m_page->device()->setBrightness(start);
        m_page->backend()->clear();
        QSignalSpy shown(key, &OVActionCanvasLabel::sigUpdateActionProgressDisplay);
        turn(key, cw, clockwise);
        turn(key, ccw, anticlockwise);
        QVERIFY(windowRan(key));
        QCOMPARE(brightnessSteps(), steps);
        QCOMPARE(shown.size(), 1);
    }

    // On a device that steps the volume itself the program adds 4 per further detent, within 0 to 100.
    void volumeKnobAddsFurtherDetents_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("clockwise");
        QTest::addColumn<int>("anticlockwise");
        QTest::addColumn<int>("volume");
        QTest::newRow("one detent: the device's own step") << 50 << 1 << 0 << 50;
        QTest::newRow("three up") << 50 << 3 << 0 << 58;
        QTest::newRow("three up near the top") << 98 << 3 << 0 << 100;
        QTest::newRow("three down near the bottom") << 3 << 0 << 3 << 0;
    }

    void volumeKnobAddsFurtherDetents()
    {
        QFETCH(int, start);
        QFETCH(int, clockwise);
        QFETCH(int, anticlockwise);
        QFETCH(int, volume);
        OVActionCanvasLabel *key = knob(prefix + "system.volume");
        QVERIFY(key);
        m_page->device()->setCurrentDeviceUUID(DeviceDatasheet::getCustomUUIDsForType(DeviceOriginType(8)).value(0));
        m_audio.setVolume(AudioDevice::Output, start);
        turn(key, cw, clockwise);
        turn(key, ccw, anticlockwise);
        QVERIFY(windowRan(key));
        QTRY_COMPARE_WITH_TIMEOUT(m_audio.volume(AudioDevice::Output).value_or(-1), volume, 5000);
    }

    // Runs one detent per window, 70 ms apart after a rest: 1, 10, 10, 20, 20 keystrokes. A run a
    // busy machine brings after the burst's 100 ms rest starts again at 1; a burst must be seen.
    void quickHotkeyTypesFasterInABurst()
    {
        const QJsonObject entry{{"VKeyCode", 0}};
        OVActionCanvasLabel *key = knob("com.calvex.orvane.knob.quick.hotkey",
                                        QJsonObject{{"Coalesce", true}, {"Hotkeys", QJsonArray{entry, entry, entry}}});
        QVERIFY(key);
        bool burst = false;
        for (int attempt = 0; attempt < 3 && !burst; ++attempt) {
            QTest::qWait(150);
            QList<int> typed;
            for (int run = 0; run < 5; ++run) {
                m_input.clear();
                QElapsedTimer clock;
                clock.start();
                turn(key, cw, 1);
                // The run types all its keystrokes at once when its window ends.
                QVERIFY(windowRan(key));
                QTRY_VERIFY_WITH_TIMEOUT(!m_input.steps().isEmpty(), 10000);
                typed.append(int(m_input.steps().count("press a")));
                while (clock.elapsed() < 70)
                    QTest::qWait(1);
            }
            // Each run types 1 after a rest, else the next count of 1, 10, 10, 20, 20.
            const QList<int> burstCounts{1, 10, 10, 20, 20};
            int place = 0;
            for (int count : typed) {
                place = count == 1 ? 0 : place + 1;
                QVERIFY2(count == burstCounts.at(place), qPrintable(QString("typed %1").arg(count)));
            }
            QCOMPARE(typed.first(), 1);
            burst = typed.count(1) < typed.size();
        }
        QVERIFY(burst);
    }

    // Five detents in a window type an ordinary knob hotkey once.
    void hotkeyKnobTypesOncePerWindow()
    {
        const QJsonObject entry{{"VKeyCode", 0}};
        OVActionCanvasLabel *key = knob(prefix + "system.hotkey",
                                        QJsonObject{{"Coalesce", true}, {"Hotkeys", QJsonArray{entry, entry, entry}}});
        QVERIFY(key);
        turn(key, cw, 5);
        QVERIFY(windowRan(key));
        QTRY_COMPARE_WITH_TIMEOUT(m_input.steps(), (QStringList{"press a", "release a"}), 5000);
    }

    // A press chooses the next item and stores it; a turn runs the chosen item's own knob behaviour.
    void knobGroupPressCyclesIndex()
    {
        const QJsonArray items{QJsonObject{{"UUID", prefix + "device.brightness"}, {"Settings", QJsonObject{}}},
                               QJsonObject{{"UUID", m_plugin.actionUUID}, {"Settings", QJsonObject{}},
                                           {"ActionID", "1111aaaa-2222-3333-4444-555566667777"}},
                               QJsonObject{{"UUID", prefix + "system.KnobOperatingGroup"}}};
        OVActionCanvasLabel *key = knob(prefix + "system.KnobOperatingGroup", QJsonObject{{"Index", 0}}, items);
        QVERIFY(key);
        QList<int> stored;
        for (int i = 0; i < 3; ++i) {
            key->performActionKnob(press, false, QString());
            stored.append(m_page->actionOnDisk("0,0").value("Settings").toObject().value("Index").toInt(-1));
        }
        QCOMPARE(stored, (QList<int>{1, 2, 0}));

        m_page->device()->setBrightness(40);
        m_page->backend()->clear();
        turn(key, cw, 3);
        QVERIFY(windowRan(key));
        QCOMPARE(brightnessSteps(), QList<int>{55});

        key->performActionKnob(press, false, QString());
        turn(key, ccw, 2);
        QVERIFY(m_plugin.peer->waitForEvent("dialRotate", 1));
        const QJsonObject rotate = m_plugin.peer->receivedEvents("dialRotate").constFirst();
        QCOMPARE(rotate.value("context").toString(), QString("1111aaaa222233334444555566667777"));
        QCOMPARE(rotate.value("payload").toObject().value("ticks").toInt(), -2);

        // The group's own identifier as its item runs nothing.
        key->performActionKnob(press, false, QString());
        m_plugin.peer->clearReceived();
        turn(key, cw, 1);
        QVERIFY(windowRan(key));
        QVERIFY(pluginSettled());
        QCOMPARE(m_plugin.peer->receivedEvents("dialRotate").size(), 0);
    }

    // The group's own executor: a clockwise brightness item raises by 5 under the Kestor6 ceiling, a
    // press chooses the next item; each event stores the group.
    void groupExecutorStepsBrightness_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("action");
        QTest::addColumn<QList<int>>("steps");
        QTest::newRow("clockwise raises") << KeyPage::model << 40 << int(cw) << QList<int>{45};
        QTest::newRow("Kestor6 at 70 stays") << "Kestor6" << 70 << int(cw) << QList<int>{};
        QTest::newRow("anticlockwise lowers") << KeyPage::model << 40 << int(ccw) << QList<int>{35};
        QTest::newRow("Kestor6 at 15 stays") << "Kestor6" << 15 << int(ccw) << QList<int>{};
    }

    void groupExecutorStepsBrightness()
    {
        QFETCH(QString, model);
        QFETCH(int, start);
        QFETCH(int, action);
        QFETCH(QList<int>, steps);
        const QJsonArray items{QJsonObject{{"UUID", prefix + "device.brightness"}, {"Settings", QJsonObject{}}},
                               QJsonObject{{"UUID", prefix + "page.change"}}};
        OVActionCanvasLabel *key = knob(prefix + "system.KnobOperatingGroup", QJsonObject{}, items);
        QVERIFY(key);
        m_page->device()->setCurrentDeviceUUID(model);
        m_page->device()->setBrightness(start);
        m_page->backend()->clear();
        key->handleKnobOperatingGroupAction(Knob(action));
        QCOMPARE(brightnessSteps(), steps);
        QCOMPARE(m_page->actionOnDisk("0,0").value("Settings").toObject().value("Index").toInt(-1), 0);
        key->handleKnobOperatingGroupAction(press);
        QCOMPARE(m_page->actionOnDisk("0,0").value("Settings").toObject().value("Index").toInt(-1), 1);
    }

    // The overlay is taken away 400 ms after the latest one; one it supersedes on another key is
    // restored at once.
    void supersededOverlayIsRestoredAtOnce()
    {
        const QJsonObject hotkey{{"UUID", prefix + "system.hotkey"}, {"Settings", QJsonObject{}}, {"State", 0},
                                 {"States", QJsonArray{QJsonObject{}}}};
        QVERIFY(m_page->create(QJsonObject{{"0,0", hotkey}, {"1,0", hotkey}}));
        m_page->load();
        OVActionCanvasLabel *first = m_page->key(0, 0);
        OVActionCanvasLabel *second = m_page->key(1, 0);
        const auto sentTo = [this](OVActionCanvasLabel *key) {
            int count = 0;
            for (const ImageStruct &record : m_page->backend()->records())
                count += record.type == ImageStruct::KeyImage && record.location == key->getLocation();
            return count;
        };
        first->sendRotationImage(press);
        QTest::qWait(100);
        m_page->backend()->clear();
        second->sendRotationImage(cw);
        QCOMPARE(sentTo(first), 1);
        QElapsedTimer clock;
        clock.start();
        QTRY_COMPARE_WITH_TIMEOUT(sentTo(second), 1, 10000);
        QVERIFY2(clock.elapsed() >= 350, qPrintable(QString::number(clock.elapsed())));
        QTest::qWait(450);
        QCOMPARE(sentTo(first), 1);
        QCOMPARE(sentTo(second), 1);
    }

    // A slot outside the items or without an action runs nothing, not the trigger itself.
    void triggerRunsOnlyFilledSlots()
    {
        const QJsonArray items{QJsonObject{{"UUID", m_plugin.actionUUID}, {"Settings", QJsonObject{}},
                                           {"ActionID", "2222aaaa-2222-3333-4444-555566667777"}},
                               QJsonObject{}};
        OVActionCanvasLabel *key = knob(prefix + "multiactions.ActionTrigger", {}, items);
        QVERIFY(key);
        turn(key, ccw, 1);
        turn(key, cw, 1);
        QVERIFY(windowRan(key));
        QVERIFY(pluginSettled());
        QCOMPARE(m_plugin.peer->receivedEvents("keyDown").size(), 0);
        key->performActionKnob(press, false, QString());
        QVERIFY(m_plugin.peer->waitForEvent("keyUp", 1));
        QCOMPARE(m_plugin.peer->receivedEvents("keyDown").constFirst().value("context").toString(),
                 QString("2222aaaa222233334444555566667777"));
    }

    // A wheel press runs the chosen item; an "Index" outside the items or an item without an action
    // runs nothing, not the wheel itself.
    void wheelPressRunsOnlyAFilledChoice_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("runs");
        QTest::newRow("the chosen item") << 0 << 1;
        QTest::newRow("the default -1") << -1 << 0;
        QTest::newRow("past the last item") << 2 << 0;
        QTest::newRow("an empty item") << 1 << 0;
    }

    void wheelPressRunsOnlyAFilledChoice()
    {
        QFETCH(int, index);
        QFETCH(int, runs);
        const QJsonArray items{QJsonObject{{"UUID", m_plugin.actionUUID}, {"Settings", QJsonObject{}},
                                           {"ActionID", "3333aaaa-2222-3333-4444-555566667777"}},
                               QJsonObject{}};
        OVActionCanvasLabel *key = knob(prefix + "multiactions.ActionWheel", QJsonObject{{"Index", index}}, items);
        QVERIFY(key);
        key->performActionKnob(press, false, QString());
        if (runs)
            QVERIFY(m_plugin.peer->waitForEvent("keyDown", runs));
        QVERIFY(pluginSettled());
        QCOMPARE(m_plugin.peer->receivedEvents("keyDown").size(), runs);
        if (runs)
            QCOMPARE(m_plugin.peer->receivedEvents("keyDown").constFirst().value("context").toString(),
                     QString("3333aaaa222233334444555566667777"));
    }

    // Three turns 70 ms apart slide 200, 50 and 200 ms, one item further each. Each turn waits for
    // the window of the one before, so that a busy machine does not run two in one window; the
    // quick middle slide is asked for only where both later turns came while a slide was running.
    void wheelSlidesQueuedTurns()
    {
        const QJsonArray items{QJsonObject{{"UUID", prefix + "system.hotkey"}}, QJsonObject{{"UUID", prefix + "system.hotkey"}},
                               QJsonObject{{"UUID", prefix + "system.hotkey"}}, QJsonObject{{"UUID", prefix + "system.hotkey"}}};
        OVActionCanvasLabel *key = knob(prefix + "multiactions.ActionWheel", QJsonObject{{"Index", 0}}, items);
        QVERIFY(key);
        const QTimer *window = key->findChild<QTimer *>("knobTurnWindow");
        QVERIFY(window);
        QElapsedTimer clock;
        clock.start();
        QList<qint64> changes;
        QList<qint64> windowsRun; // when each turn's window had run
        int turns = 0;
        int last = 0;
        // Until the third step, however late a busy machine brings it.
        while (last != 3 && clock.elapsed() < 20000) {
            if (windowsRun.size() < turns && !window->isActive())
                windowsRun.append(clock.elapsed());
            if (turns < 3 && windowsRun.size() == turns && clock.elapsed() >= 70 * turns) {
                key->performActionKnob(cw, false, QString());
                ++turns;
            }
            const int index = key->getKnobOperatingGroupActionIndex();
            if (index != last) {
                changes.append(clock.elapsed());
                last = index;
            }
            QTest::qWait(1);
        }
        QCOMPARE(last, 3);
        QCOMPARE(changes.size(), 3);
        QCOMPARE(windowsRun.size(), 3);
        const qint64 second = changes.at(1) - changes.at(0);
        const qint64 third = changes.at(2) - changes.at(1);
        // Lower bounds only: a busy machine makes steps later, never earlier.
        QVERIFY2(second >= 35, qPrintable(QString::number(second)));
        QVERIFY2(third >= 170, qPrintable(QString::number(third)));
        if (windowsRun.at(1) < changes.at(0) && windowsRun.at(2) < changes.at(0))
            QVERIFY2(third > second, qPrintable(QString("%1 after %2").arg(third).arg(second)));
        QCOMPARE(m_page->actionOnDisk("0,0").value("Settings").toObject().value("Index").toInt(), 3);

        turn(key, ccw, 1);
        QTRY_COMPARE_WITH_TIMEOUT(key->getKnobOperatingGroupActionIndex(), 2, 10000);
    }

    // Each turn of the wheel sends its face at every step of the slide, and the index it reaches is stored.
    void wheelTurnsSendTheFace()
    {
        const QJsonArray items{QJsonObject{{"UUID", prefix + "system.hotkey"}}, QJsonObject{{"UUID", prefix + "system.hotkey"}},
                               QJsonObject{{"UUID", prefix + "system.hotkey"}}};
        OVActionCanvasLabel *key = knob(prefix + "multiactions.ActionWheel", QJsonObject{{"Index", 0}}, items);
        QVERIFY(key);
        turn(key, cw, 1);
        QTRY_COMPARE_WITH_TIMEOUT(key->getKnobOperatingGroupActionIndex(), 1, 10000);
        turn(key, cw, 1);
        QTRY_COMPARE_WITH_TIMEOUT(m_page->actionOnDisk("0,0").value("Settings").toObject().value("Index").toInt(), 2,
                                  10000);
        QList<QSize> sizes;
        for (const ImageStruct &record : m_page->backend()->records()) {
            if (record.type == ImageStruct::KeyImage)
                sizes.append(QImage::fromData(record.payload).size());
        }
        QVERIFY2(sizes.size() >= 4, qPrintable(QString::number(sizes.size())));
        for (const QSize &size : sizes)
            QCOMPARE(size, QSize(176, 112));
    }

    // A part that holds a reference to another is destroyed before it: the knob and the press use
    // the hotkeys, the press uses the knob.
    void partsOutliveThePartsThatUseThem()
    {
        const KeyPartPlaces key(nullptr, nullptr);
        const auto before = [](const void *used, const void *user) { return std::less<const void *>()(used, user); };
        QVERIFY(before(key.hotkeys(), key.knob()));
        QVERIFY(before(key.hotkeys(), key.press()));
        QVERIFY(before(key.knob(), key.press()));
    }
};

ORVANE_TEST_MAIN(TestKnobEvents)
#include "tst_knobevents.moc"
