#include "httptestserver.h"
#include "mainroad.h"
#include "orvaneprocess.h"
#include "picturemeans.h"
#include "ovprofilemanager.h"
#include "testdevicepeer.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "testtime.h"
#include "utilities.h"
#include "windowdriver.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>

#include <functional>

using namespace WindowDriver;

namespace {
// The canvas shows a test device's view while the current device is its identifier: the model.
const QString deviceId = MainRoad::model;
constexpr int pluginKey = 1;
constexpr int hotkeyKey = 2;
constexpr int switchKey = 3;
// Keys of the plugin's action whose titles meet the plugin's: the manifest's title, the user's, none.
constexpr int manifestTitleKey = 4;
constexpr int userTitleKey = 5;
constexpr int untitledKey = 6;
const QString manifestTitle = QStringLiteral("Manifest");
constexpr int panelHeight = 288;

// How far two pictures of one key lie apart: the key's picture is the same, so only its title
// (which the device picture carries turned with the key) makes a difference.
double titleDifference(const QImage &a, const QImage &b)
{
    return meanDifference(a, b);
}
const QStringList styleKeys = {"FontStyle", "TitleAlignment", "FontUnderline", "FontFamily",
                               "FontSize",  "ShowTitle",      "TitleColor"};
}

// The inspector under the canvas of the test-device program in an X window: a plugin key clicked on
// the canvas, its title typed and its title style set by hand; the manifest, the test device and the
// plugin see each edit.
class TestInspectorRoad : public QObject
{
    Q_OBJECT

    HttpTestServer m_allowList;
    quint16 m_port = 0;
    QString m_pluginLog;
    QString m_context;
    ProfileData m_main;
    std::unique_ptr<OrvaneProcess> m_orvane;
    std::unique_ptr<TestDevicePeer> m_device;
    QRect m_window;

    QString m_send;
    QHash<QString, QString> m_contexts; // by the name of the key
    QHash<int, QList<QImage>> m_pictures; // the pictures the test device was sent, by location

    QString shotPath(const QString &name) const { return QStringLiteral(ROAD_SCREENSHOT_DIR "/") + name; }
    // Keeps the pictures the test device is sent within ms.
    void collectPictures(int ms)
    {
        for (const QByteArray &line : m_device->linesWithin(ms)) {
            const QJsonObject message = QJsonDocument::fromJson(line).object();
            if (message.value("event") != "setImage")
                continue;
            const QJsonObject payload = message.value("payload").toObject();
            m_pictures[payload.value("actionLocation").toInt()].append(
                QImage::fromData(QByteArray::fromBase64(payload.value("image").toString().toLatin1())));
        }
    }
    // The keys' pictures once the plugin has sent the commands, the device has been sent one more
    // of each key and then nothing for a moment; null pictures for keys that got none.
    QList<QImage> picturesAfter(const QJsonArray &commands, const QList<int> &locations)
    {
        collectPictures(300);
        QList<qsizetype> before;
        for (int location : locations)
            before.append(m_pictures.value(location).size());
        const auto allCame = [&] {
            for (int i = 0; i < locations.size(); ++i) {
                if (m_pictures.value(locations.at(i)).size() == before.at(i))
                    return false;
            }
            return true;
        };
        if (!pluginSends(commands))
            return {};
        for (int round = 0; round < 40 && !allCame(); ++round)
            collectPictures(250);
        qsizetype total = 0;
        do {
            total = 0;
            for (const QList<QImage> &pictures : std::as_const(m_pictures))
                total += pictures.size();
            collectPictures(400);
        } while ([&] {
            qsizetype now = 0;
            for (const QList<QImage> &pictures : std::as_const(m_pictures))
                now += pictures.size();
            return now != total;
        }());
        QList<QImage> last;
        for (int i = 0; i < locations.size(); ++i) {
            const QList<QImage> pictures = m_pictures.value(locations.at(i));
            last.append(pictures.size() > before.at(i) ? pictures.last() : QImage());
        }
        return last;
    }
    // Has the plugin send the commands, "$name" contexts replaced by the key's.
    bool pluginSends(const QJsonArray &commands)
    {
        QJsonArray filled;
        for (const QJsonValue &command : commands) {
            QJsonObject object = command.toObject();
            object.insert("context", m_contexts.value(object.value("context").toString()));
            filled.append(object);
        }
        // Written aside and renamed, so that the plugin never reads half of it.
        writeFile(m_send + ".part", QJsonDocument(filled).toJson());
        return QFile::rename(m_send + ".part", m_send);
    }
    static QJsonObject setTitle(const QString &key, const QString &title)
    {
        return QJsonObject{{"event", "setTitle"}, {"context", key}, {"action", MainRoad::actionUUID},
                           {"payload", QJsonObject{{"title", title}}}};
    }
    QJsonObject actionAt(int location) const
    {
        return MainRoad::storedAction(m_main, location);
    }
    QJsonArray states() const { return actionAt(pluginKey).value("States").toArray(); }
    // Whether every state of the key passes the test (and there are two of them).
    bool everyState(const std::function<bool(const QJsonObject &)> &test) const
    {
        const QJsonArray all = states();
        if (all.size() != 2)
            return false;
        for (const QJsonValue &state : all) {
            if (!test(state.toObject()))
                return false;
        }
        return true;
    }
    QPoint keyCentre(int location) const { return WindowDriver::keyCentre(m_window, MainRoad::model, location); }
    // The inspector's 520-pixel content column, centred under the canvas.
    QRect contentColumn() const
    {
        const QRect column = libraryColumn(m_window);
        const int left = m_window.left() + 211;
        const int centre = (left + column.left()) / 2;
        return QRect(centre - 260, m_window.bottom() - panelHeight + 5, 520, panelHeight - 5);
    }
    bool click(const QPoint &at)
    {
        return xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
    }
    // Selects the key, clicks its hotkey field (fieldTop below the inspector's top) and presses keys,
    // until taken() says the key stored them: on a busy machine the inspector may not have come, or
    // a pop-up may still take the first click. A few tries, each waiting for the stored settings.
    bool captureInto(int key, int fieldTop, const QString &keys, const QString &shot, const std::function<bool()> &taken)
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (!click(keyCentre(key)))
                return false;
            QTest::qWait(testTime(500));
            const QRect column = contentColumn();
            if (!click(QPoint(column.center().x() + 40, column.top() + fieldTop)))
                return false;
            QTest::qWait(testTime(300));
            screen().save(shotPath(shot));
            if (!xdotool({"key", keys}))
                return false;
            if (QTest::qWaitFor(taken, testTime(5000)))
                return true;
            // Whatever took the keys instead lets go before the next try.
            xdotool({"key", "Escape"});
        }
        return false;
    }
    int setImageLines(int timeoutMs)
    {
        int found = 0;
        for (const QByteArray &line : m_device->linesWithin(timeoutMs)) {
            const QJsonObject message = QJsonDocument::fromJson(line).object();
            if (message.value("event") == "setImage"
                && message.value("payload").toObject().value("actionLocation").toInt() == pluginKey)
                ++found;
        }
        return found;
    }
    QList<QJsonObject> titleParameters() const
    {
        QList<QJsonObject> mine;
        for (const QJsonObject &message : MainRoad::pluginMessages(m_pluginLog, "titleParametersDidChange")) {
            if (message.value("context").toString() == m_context)
                mine.append(message);
        }
        return mine;
    }
    // The title style pop-up, once shown.
    QRect stylePopup()
    {
        QString popup;
        if (!QTest::qWaitFor([&] { return !(popup = smallWindow(m_orvane->processId())).isEmpty(); }, 5000))
            return {};
        return geometry(popup);
    }

private slots:
    void initTestCase()
    {
        WINDOW_TEST_NEEDS({"xdotool"});
        m_port = MainRoad::listTestDevice(m_allowList, deviceId);
        QVERIFY(m_port != 0);
        QVERIFY(MainRoad::installPlugin(TestEnvironment::instance().appData()));
        // The action's manifest gives its state a title.
        QVERIFY(MainRoad::setPluginStates(TestEnvironment::instance().appData(),
                                          QJsonArray{QJsonObject{{"Image", ""}, {"Title", manifestTitle}}}));
        OVProfileManager *store = OVProfileManager::instance();
        m_main = store->createProfile(MainRoad::model, QString());
        QVERIFY(!m_main.isEmpty());
        const QString actionID = store->getTheUniqueActionID();
        // Green pictures, so that the keys show on the canvas.
        const QString picture = store->getCustomImagesName(m_main.profilePath, "png");
        QImage green(72, 72, QImage::Format_RGB32);
        green.fill(Qt::green);
        QVERIFY(QDir().mkpath(m_main.profilePath + "/Images"));
        QVERIFY(green.save(m_main.profilePath + "/Images/" + picture));
        const QJsonObject state{{"Image", picture}, {"Title", ""}};
        const QJsonObject action{{"UUID", MainRoad::actionUUID}, {"ActionID", actionID}, {"Name", "Road"},
                                 {"Settings", QJsonObject{}}, {"State", 0}, {"States", QJsonArray{state, state}}};
        QJsonObject hotkey{{"UUID", "com.verrow.orvane.system.hotkey"}, {"ActionID", store->getTheUniqueActionID()},
                           {"Name", "Hotkey"}, {"State", 0}, {"States", QJsonArray{state}},
                           {"Settings", QJsonObject{{"hotkeyRadioButtonIndex", 0}}}};
        QJsonObject hotkeySwitch = hotkey;
        hotkeySwitch.insert("UUID", "com.verrow.orvane.system.hotkeySwitch");
        hotkeySwitch.insert("ActionID", store->getTheUniqueActionID());
        hotkeySwitch.insert("Settings", QJsonObject{});
        QJsonObject keys{{MainRoad::coordinatesOf(pluginKey), action},
                         {MainRoad::coordinatesOf(hotkeyKey), hotkey},
                         {MainRoad::coordinatesOf(switchKey), hotkeySwitch}};
        // As the library places the action: its state takes the manifest's title, or the user's.
        const QList<std::tuple<QString, int, QString>> titled{{"manifest", manifestTitleKey, manifestTitle},
                                                              {"user", userTitleKey, "Mine"},
                                                              {"untitled", untitledKey, ""}};
        for (const auto &[name, location, title] : titled) {
            const QString id = store->getTheUniqueActionID();
            keys.insert(MainRoad::coordinatesOf(location),
                        QJsonObject{{"UUID", MainRoad::actionUUID}, {"ActionID", id}, {"Name", "Road"},
                                    {"Settings", QJsonObject{}}, {"State", 0},
                                    {"States", QJsonArray{QJsonObject{{"Image", picture}, {"Title", title}}}}});
            m_contexts.insert(name, QString(id).remove('-'));
        }
        QVERIFY(store->onInsertActions(m_main.profileName, m_main.profilePath, keys));
        Utilities::saveCurrentDevice(MainRoad::model);
        Utilities::saveDeviceConfig(MainRoad::model, m_main.profileName, m_main.profilePath, QString(), QString());
        QVERIFY(store->flushManifests());
        m_context = QString(actionID).remove('-');

        m_pluginLog = TestEnvironment::instance().home() + "/road.log";
        m_orvane = std::make_unique<OrvaneProcess>(TestEnvironment::instance().home());
        m_orvane->environment().insert("QT_QPA_PLATFORM", "xcb");
        m_orvane->environment().insert("NODE_PATH", "/usr/share/nodejs");
        m_orvane->environment().insert("ORVANE_ROAD_LOG", m_pluginLog);
        m_send = TestEnvironment::instance().home() + "/plugin-sends.json";
        m_orvane->environment().insert("ORVANE_ROAD_SEND", m_send);
        QVERIFY(m_orvane->start({}, QStringLiteral(ORVANE_TEST_DEVICE_BINARY)));
        QVERIFY2(m_orvane->waitForLog(MainRoad::pluginFolder + " is now connected"), qPrintable(m_orvane->logText()));
        m_device = std::make_unique<TestDevicePeer>(m_port);
        m_device->hello(MainRoad::vid, MainRoad::pid, deviceId);
        QVERIFY2(!m_device->waitForEvent("passHello", 15000).isEmpty(), qPrintable(m_orvane->logText()));
        QVERIFY(QTest::qWaitFor([&] { return !MainRoad::pluginMessages(m_pluginLog, "willAppear").isEmpty(); }, 15000));
        QVERIFY2(!(m_window = waitForMainWindow(m_orvane->processId())).isEmpty(),
                 qPrintable(m_orvane->logText()));
        QTest::qWait(1000);
        screen().save(shotPath("inspector-start.png"));
        QVERIFY(click(keyCentre(pluginKey)));
        QTest::qWait(500);
        screen().save(shotPath("inspector-key.png"));
        static_cast<void>(m_device->linesWithin(300));
    }

    void cleanupTestCase()
    {
        m_device.reset();
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
    }

    // The test device is in the bar of connected devices above the canvas: the frame of its entry.
    void testDeviceIsInTheBarOfDevices()
    {
        const QImage shot = screen();
        shot.save(shotPath("inspector-device-bar.png"));
        const QRect bar = QRect(m_window.left() + 195, m_window.top(), 500, 60).intersected(shot.rect());
        const auto entryBorder = [](QRgb pixel) {
            for (const QColor border : {QColor(0x35, 0x61, 0xAB), QColor(0x79, 0x79, 0x79)}) {
                if (qAbs(qRed(pixel) - border.red()) < 16 && qAbs(qGreen(pixel) - border.green()) < 16
                    && qAbs(qBlue(pixel) - border.blue()) < 16)
                    return true;
            }
            return false;
        };
        int longest = 0;
        for (int y = bar.top(); y <= bar.bottom(); ++y) {
            int run = 0;
            for (int x = bar.left(); x <= bar.right(); ++x) {
                run = entryBorder(shot.pixel(x, y)) ? run + 1 : 0;
                longest = std::max(longest, run);
            }
        }
        // An entry is 140 pixels wide with rounded corners.
        QVERIFY2(longest >= 100, qPrintable(QString::number(longest)));
    }

    // A typed title lands in every state and the device is sent the key's new picture.
    void typedTitleIsStoredAndSent()
    {
        const QRect column = contentColumn();
        QVERIFY(click(QPoint(column.center().x() + 40, column.top() + 50)));
        QVERIFY(xdotool({"type", "--delay", "60", "Go"}));
        QVERIFY2(QTest::qWaitFor([&] { return everyState([](const QJsonObject &s) { return s.value("Title") == "Go"; }); },
                                 5000),
                 qPrintable(QJsonDocument(states()).toJson()));
        QVERIFY(setImageLines(1500) > 0);
        screen().save(shotPath("inspector-title.png"));
    }

    // Bold, then italic, in the style pop-up: "Bold Italic" in every state, and the plugin told.
    void boldThenItalicIsStoredAndTold()
    {
        const QRect column = contentColumn();
        QVERIFY(click(QPoint(column.right() - 12, column.top() + 50)));
        const QRect popup = stylePopup();
        QVERIFY2(!popup.isEmpty(), qPrintable(m_orvane->logText()));
        screen().save(shotPath("inspector-style.png"));
        const int told = int(titleParameters().size());
        QVERIFY(click(QPoint(popup.right() - 147, popup.bottom() - 37)));
        QVERIFY(QTest::qWaitFor([&] { return everyState([](const QJsonObject &s) { return s.value("FontStyle") == "Bold"; }); },
                                5000));
        QVERIFY(click(QPoint(popup.right() - 111, popup.bottom() - 37)));
        QVERIFY2(QTest::qWaitFor(
                     [&] { return everyState([](const QJsonObject &s) { return s.value("FontStyle") == "Bold Italic"; }); },
                     5000),
                 qPrintable(QJsonDocument(states()).toJson()));
        QVERIFY(QTest::qWaitFor([&] { return int(titleParameters().size()) > told + 1; }, 5000));
        const QJsonObject told2 = titleParameters().last().value("payload").toObject().value("titleParameters").toObject();
        QCOMPARE(told2.value("fontStyle").toString(), QStringLiteral("Bold Italic"));
        screen().save(shotPath("inspector-bold-italic.png"));
    }

    // Restore drops the seven style keys from every state and keeps the title.
    void restoreRemovesTheStyle()
    {
        const QRect popup = stylePopup();
        QVERIFY(!popup.isEmpty());
        QVERIFY(click(QPoint(popup.right() - 34, popup.top() + 34)));
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         return everyState([](const QJsonObject &s) {
                             for (const QString &key : styleKeys) {
                                 if (s.contains(key))
                                     return false;
                             }
                             return s.value("Title") == "Go";
                         });
                     },
                     5000),
                 qPrintable(QJsonDocument(states()).toJson()));
        screen().save(shotPath("inspector-restored.png"));
    }

    // The hotkey key's field, clicked, takes Control+A from the keyboard.
    void hotkeyCaptureFromTheKeyboard()
    {
        // The style pop-up closes first.
        QVERIFY(xdotool({"key", "Escape"}));
        QVERIFY2(captureInto(hotkeyKey, 79, "ctrl+a", "inspector-hotkey-waiting.png",
                             [&] {
                                 const QJsonObject entry =
                                     actionAt(hotkeyKey).value("Settings").toObject().value("Hotkeys").toArray().at(0).toObject();
                                 return entry.value("KeyCtrl").toBool() && entry.value("VKeyCode").toInt(-1) == 0;
                             }),
                 qPrintable(QJsonDocument(actionAt(hotkeyKey)).toJson()));
        QTest::qWait(300);
        screen().save(shotPath("inspector-hotkey-captured.png"));
    }

    // The hotkey switch's second row, clicked, takes Right Super (R-Command) with F5 into entry 1;
    // capture leaves entry 0 and the title alone. (xdotool presses Left Super along with Right
    // Super to set the modifier, so L-Command is set too.)
    void hotkeySwitchSecondRowCapture()
    {
        const auto entry = [&](int index) {
            return actionAt(switchKey).value("Settings").toObject().value("Hotkeys").toArray().at(index).toObject();
        };
        // F5 is 96 among the stored key codes.
        QVERIFY2(captureInto(switchKey, 108, "Super_R+F5", "inspector-hotkey-switch.png",
                             [&] { return entry(1).value("RKeyCmd").toBool() && entry(1).value("VKeyCode").toInt(-1) == 96; }),
                 qPrintable(QJsonDocument(entry(1)).toJson(QJsonDocument::Compact)));
        QCOMPARE(entry(0).value("VKeyCode").toInt(-1), -1);
        QCOMPARE(actionAt(switchKey).value("States").toArray().at(0).toObject().value("Title").toString(), QString());
        QTest::qWait(300);
        screen().save(shotPath("inspector-hotkey-switch-captured.png"));
    }

    // The plugin guide's key table: a key's coordinates are its place in the device's numbering (the
    // fourth key of each row of the pad reports 3,0 / 4,0 / 0,1).
    void coordinatesAreTheDeviceNumbering()
    {
        const QList<std::tuple<QString, int, int>> expected{{"manifest", 3, 0}, {"user", 4, 0}, {"untitled", 0, 1}};
        for (const auto &[name, column, row] : expected) {
            const QString context = m_contexts.value(name);
            QJsonObject coordinates;
            for (const QJsonObject &message : MainRoad::pluginMessages(m_pluginLog, "willAppear")) {
                if (message.value("context").toString() == context)
                    coordinates = message.value("payload").toObject().value("coordinates").toObject();
            }
            QCOMPARE(coordinates, (QJsonObject{{"column", column}, {"row", row}}));
        }
    }

    // A plugin's setTitle shows over the title the manifest gave the state (and the manifest's
    // shows again when the plugin clears its own), never over the title the user gave it.
    void pluginTitleShowsOverTheManifestsNotTheUsers()
    {
        const QList<QImage> withPlugin =
            picturesAfter({setTitle("manifest", "WWWW"), setTitle("user", "WWWW")}, {manifestTitleKey, userTitleKey});
        const QList<QImage> alone =
            picturesAfter({setTitle("manifest", ""), setTitle("user", "")}, {manifestTitleKey, userTitleKey});
        QCOMPARE(withPlugin.size(), 2);
        QCOMPARE(alone.size(), 2);
        for (const QImage &picture : withPlugin + alone)
            QVERIFY2(!picture.isNull(), qPrintable(m_orvane->logText().right(2000)));
        withPlugin.at(0).save(shotPath("inspector-title-plugin-over-manifest.png"));
        alone.at(0).save(shotPath("inspector-title-manifest.png"));
        withPlugin.at(1).save(shotPath("inspector-title-user-with-plugin.png"));
        QVERIFY2(titleDifference(withPlugin.at(0), alone.at(0)) > 2,
                 qPrintable(QString::number(titleDifference(withPlugin.at(0), alone.at(0)))));
        QVERIFY2(titleDifference(withPlugin.at(1), alone.at(1)) < 1,
                 qPrintable(QString::number(titleDifference(withPlugin.at(1), alone.at(1)))));
    }

    // Return in the empty title field of a key showing its plugin's title: a line break alone is no
    // title, nothing is stored, and the key still shows the plugin's title.
    void returnInTheTitleFieldHidesNoTitle()
    {
        const QList<QImage> shown = picturesAfter({setTitle("untitled", "WWWW")}, {untitledKey});
        QVERIFY(shown.size() == 1 && !shown.at(0).isNull());
        QVERIFY(click(keyCentre(untitledKey)));
        QTest::qWait(500);
        const QRect column = contentColumn();
        QVERIFY(click(QPoint(column.center().x() + 40, column.top() + 50)));
        collectPictures(300);
        const auto storedTitle = [&] {
            return actionAt(untitledKey).value("States").toArray().at(0).toObject().value("Title").toString();
        };
        QVERIFY(xdotool({"key", "Return"}));
        QVERIFY2(!QTest::qWaitFor([&] { return !storedTitle().isEmpty(); }, testTime(1500)),
                 qPrintable(QJsonDocument(actionAt(untitledKey)).toJson()));
        collectPictures(500);
        const QImage after = m_pictures.value(untitledKey).last();
        after.save(shotPath("inspector-title-return.png"));
        QVERIFY2(titleDifference(after, shown.at(0)) < 1,
                 qPrintable(QString::number(titleDifference(after, shown.at(0)))));
    }
};

ORVANE_TEST_MAIN(TestInspectorRoad)
#include "tst_inspectorroad.moc"
