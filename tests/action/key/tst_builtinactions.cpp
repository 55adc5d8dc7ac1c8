/*
 * Drives a key of a recording device through adding, loading, pressing and releasing built-in
 * actions, and compares what comes out with expected values. init() builds a fresh page for each
 * test or data row; a test then either calls AddAction() on the key and reads the stored record
 * back, or calls place() to load a stored action and presses it. Results are read from the profile
 * on disk, from the records handed to the device, from signals, and from the input, media and
 * audio backends that initTestCase() installs. Those three backends are shared by the tests, so
 * what one test leaves in them can reach the next. Timed tests let real time pass in the event
 * loop.
 */
#include "devicedatasheet.h"
#include "imagestruct.h"
#include "inputbackend.h"
#include "keypage.h"
#include "languageutilities.h"
#include "ovdevice.h"
#include "ovpluginmanager.h"
#include "ovprofilemanager.h"
#include "recordingaudiobackend.h"
#include "recordingdevicebackend.h"
#include "recordinginputbackend.h"
#include "recordingmediabackend.h"
#include "mediabackend.h"
#include "audiobackend.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "utilities.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QThread>

#include <thread>

namespace {
const QString prefix = QStringLiteral("com.verrow.orvane.");
// Settings that action() puts into the data it builds, so that a test can tell whether AddAction()
// replaced them with defaults or left them alone.
const QJsonObject staleSettings{{"stale", 1}};
// The golden stored record of each built-in action that has defaults.
const QString defaultsFile = QStringLiteral(ORVANE_TEST_SOURCE_DIR "/action/key/fixtures/addaction-defaults.json");

// Builds the data for AddAction(). The name is the last dotted part of the identifier, so
// "com.verrow.orvane.page.next" is named "next". Without a second argument the action has one
// empty state.
ActionData action(const QString &uuid, const QJsonArray &states = {QJsonObject{}})
{
    ActionData data;
    data.UUID = uuid;
    data.Name = uuid.section('.', -1);
    data.Settings = staleSettings;
    data.States = states;
    return data;
}

// Takes ints so that values above 127, such as 233, can be listed without a narrowing error; each
// is cut to one byte.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int value : values)
        out.append(char(value));
    return out;
}

// Builds the expected start of a command record: five header bytes, the command's letters without
// their terminator, then the rest. crt("CPOS", bytes({0, 'M'})) is 5 + 4 + 2 = 11 bytes long.
QByteArray crt(const char *command, const QByteArray &rest = {})
{
    // The explicit length keeps the two zero bytes; without it the array would end after "CRT".
    return QByteArray("CRT\0\0", 5) + command + rest;
}

QString modelOfFamily(int family)
{
    // value(0) gives an empty string when the family lists no model, which deviceRecords() checks
    // for before it goes on.
    return DeviceDatasheet::getCustomUUIDsForType(DeviceOriginType(family)).value(0);
}

// Payloads of the command records the device was handed, in order.
QList<QByteArray> commandPayloads(const RecordingDeviceBackend *backend)
{
    QList<QByteArray> payloads;
    for (const ImageStruct &record : backend->records()) {
        // Records of other types are passed over, so tests compare commands alone whatever else
        // the key sent.
        if (record.type == ImageStruct::Command)
            payloads.append(record.payload);
    }
    return payloads;
}
}

// Built-in actions on keys of a recording device: the defaults AddAction writes, the records the
// device is handed and the input the computer is sent, press by press.
class TestBuiltInActions : public QObject
{
    Q_OBJECT

private:
    // Replaced by init() before each test, so a key pointer taken from it must not be kept from
    // one test to the next.
    std::unique_ptr<KeyPage> m_page;
    // The three backends are registered by address, so they have to stay alive and in place
    // between initTestCase() and cleanupTestCase().
    RecordingInputBackend m_input;
    RecordingMediaBackend m_media;
    RecordingAudioBackend m_audio;

    OVActionCanvasLabel *key() const { return m_page->key(0, 0); }

    // Puts a stored action on the key and loads it, as a page load does.
    OVActionCanvasLabel *place(const QJsonObject &settings, const QString &uuid, const QJsonArray &states = {QJsonObject{}})
    {
        // The record has the same shape as one in a profile file, with State 0 chosen. Passing an
        // empty array as states stores an action without any.
        const QJsonObject stored{{"UUID", uuid}, {"Settings", settings}, {"State", 0}, {"States", states}};
        OVActionCanvasLabel *first = key();
        // Failure is reported as a null pointer, because QVERIFY returns without a value and
        // cannot be used in a function that returns one. Callers check the result with QVERIFY.
        if (!first || !m_page->create(QJsonObject{{"0,0", stored}}))
            return nullptr;
        m_page->load();
        // Clearing comes after the load, so that input and records caused by loading are not
        // counted as results of the press under test.
        m_input.clear();
        m_page->backend()->clear();
        return first;
    }

    // The key's record as its profile file holds it, at the coordinates the key's model gives it.
    QJsonObject storedRecord(OVActionCanvasLabel *k) const
    {
        return m_page->actionOnDisk(k->getActionData().coordinates);
    }

    // Tests call this before setController(), AddAction() or place(), so that the action is added
    // or loaded under the model being tested.
    void setModel(const QString &model)
    {
        m_page->device()->setCurrentDeviceUUID(model);
    }

private slots:
    void initTestCase()
    {
        qputenv("ORVANE_PLUGIN_PORT", "0");
        LanguageUtilities::instance()->initLanguage("HEMBRAST");
        LanguageUtilities::instance()->setLanguageString("en");
        Utilities::saveCurrentDevice(KeyPage::model);
        KeyPage::loadBuiltInPlugins();
        // From here on, input, media and audio requests of the actions end up in the recorders and
        // not on the computer running the tests.
        InputBackend::setCurrent(&m_input);
        MediaBackend::setCurrent(&m_media);
        AudioBackend::setCurrent(&m_audio);
    }

    void cleanupTestCase()
    {
        // The backends are members of this object, so they are deregistered here, before its
        // destruction would leave the registered pointers dangling.
        InputBackend::setCurrent(nullptr);
        MediaBackend::setCurrent(nullptr);
        AudioBackend::setCurrent(nullptr);
    }

    // Qt Test runs this before each test function and again before each data row. Only the input
    // recorder is emptied; recorded media commands and the volume carry over, so tests of those
    // count from a noted start or set one.
    void init()
    {
        m_page = std::make_unique<KeyPage>();
        QVERIFY(m_page->create({}));
        // Done last, so that input sent while the old page was destroyed or the new one created is
        // dropped too.
        m_input.clear();
    }

    void addActionWritesDefaults_data()
    {
        QTest::addColumn<QString>("uuid");
        const QJsonObject golden =
            QJsonDocument::fromJson(readFile(defaultsFile)).object();
        // One row per key of the golden file, so an entry added there is tested without a change
        // here.
        for (auto it = golden.begin(); it != golden.end(); ++it)
            QTest::newRow(qPrintable(it.key())) << it.key();
    }

    // The stored record of each identifier against its golden file entry; an identifier without
    // defaults keeps the Settings it came with.
    void addActionWritesDefaults()
    {
        QFETCH(QString, uuid);
        const QJsonObject expected = QJsonDocument::fromJson(readFile(defaultsFile))
                                         .object()
                                         .value(uuid)
                                         .toObject();
        // Golden keys may be short or full: "page.next" gets the prefix, while one that starts
        // with "com." is used as it stands.
        const QString identifier = uuid.startsWith("com.") ? uuid : prefix + uuid;
        key()->AddAction(action(identifier));
        const QJsonObject stored = m_page->actionOnDisk("0,0");
        QCOMPARE(stored.value("UUID").toString(), identifier);
        QCOMPARE(stored.value("Settings").toObject(), expected.value("Settings").toObject());
        // Compared as plain values, so an entry without Actions demands a record without Actions;
        // an empty array in the record would not match.
        QCOMPARE(stored.value("Actions"), expected.value("Actions"));
    }

    void addActionFromJsonBuildsAHotkey()
    {
        // The code 4 has to appear in the first of three hotkey entries, both as the single
        // VKeyCode and as a one-element VKeyCodes list. The second entry must equal the default
        // entry for -1, which marks it as unused.
        QVERIFY(key()->AddActionFromJson({}, {}, {}, "skin.png", 4, false));
        const QJsonObject settings = m_page->actionOnDisk("0,0").value("Settings").toObject();
        const QJsonArray hotkeys = settings.value("Hotkeys").toArray();
        QCOMPARE(hotkeys.size(), 3);
        QCOMPARE(hotkeys.at(0).toObject().value("VKeyCode").toInt(), 4);
        QCOMPARE(hotkeys.at(0).toObject().value("VKeyCodes").toArray(), QJsonArray{4});
        QCOMPARE(hotkeys.at(1).toObject(), OVActionCanvasLabel::defaultHotkeyEntry(-1));
        // Mode 1 is the long-press mode that longPressRepeatsTheLastKey() exercises.
        QCOMPARE(settings.value("hotkeyRadioButtonIndex").toInt(), 1);
        QCOMPARE(m_page->actionOnDisk("0,0").value("States").toArray().size(), 1);

        // On a knob the same call must return false and leave the stored settings from the first
        // call untouched.
        key()->setController("Knob");
        QVERIFY(!key()->AddActionFromJson({}, {}, {}, "other.png", 5, false));
        QCOMPARE(m_page->actionOnDisk("0,0").value("Settings").toObject(), settings);
    }

    void legacyStateKeysAreRenamed_data()
    {
        QTest::addColumn<QJsonValue>("state");
        QTest::addColumn<QJsonObject>("expected");
        // A size stored as text becomes a number, "14" turning into 14. The comparison is strict
        // about types, so a renamed key that still held the text would fail.
        QTest::newRow("size as a number text") << QJsonValue(QJsonObject{{"FSize", "14"}}) << QJsonObject{{"FontSize", 14}};
        QTest::newRow("size text not a number") << QJsonValue(QJsonObject{{"FSize", "big"}}) << QJsonObject{{"FontSize", 0}};
        QTest::newRow("size as a number") << QJsonValue(QJsonObject{{"FSize", 9}}) << QJsonObject{{"FontSize", 9}};
        QTest::newRow("family moves") << QJsonValue(QJsonObject{{"FFamily", "Serif"}, {"Title", "t"}})
                                      << QJsonObject{{"FontFamily", "Serif"}, {"Title", "t"}};
        QTest::newRow("show title") << QJsonValue(QJsonObject{{"TitleShow", true}}) << QJsonObject{{"ShowTitle", true}};
        // The stored underline is the number 1 and not a boolean, so it converts to false rather
        // than true.
        QTest::newRow("style and underline")
            << QJsonValue(QJsonObject{{"FStyle", "Bold"}, {"FUnderline", 1}})
            << QJsonObject{{"FontStyle", "Bold"}, {"FontUnderline", false}};
        QTest::newRow("no legacy keys") << QJsonValue(QJsonObject{{"Title", "x"}}) << QJsonObject{{"Title", "x"}};
        // A state that is no object at all, here the number 7, ends up as an empty object.
        QTest::newRow("not an object") << QJsonValue(7) << QJsonObject();
    }

    // A worker thread asks the key to run its action: it runs once, on the GUI thread.
    void actionAskedFromAThreadRunsOnTheGuiThread()
    {
        key()->AddAction(action(prefix + "page.next"));
        QList<QThread *> ranOn;
        // The direct connection runs the lambda on the thread that emits the signal, so
        // currentThread() is the thread the action ran on. A queued or automatic connection could
        // move the lambda to this object's thread and hide a wrong one.
        connect(key(), &OVActionCanvasLabel::sigNextPage, this, [&ranOn] { ranOn.append(QThread::currentThread()); },
                Qt::DirectConnection);
        // key() is evaluated in the capture, still on this thread; the worker only emits the
        // signal.
        std::thread worker([k = key()] { emit k->sigExecPerformAction(true, true, 50, QString(), -1); });
        // While join() waits, this thread handles no events, so a queued request is delivered only
        // once QTRY_COMPARE below runs the event loop. A blocking queued connection would deadlock
        // here.
        worker.join();
        QTRY_COMPARE(ranOn.size(), 1);
        QCOMPARE(ranOn.first(), QCoreApplication::instance()->thread());
        // Gives a second, unwanted run time to show up before the count is checked again.
        QTest::qWait(100);
        QCOMPARE(ranOn.size(), 1);
    }

    void legacyStateKeysAreRenamed()
    {
        // The state is read back from disk after AddAction(), so the renaming has to reach the
        // stored record and not just the key in memory.
        QFETCH(QJsonValue, state);
        QFETCH(QJsonObject, expected);
        key()->AddAction(action(prefix + "page.next", QJsonArray{state}));
        // The key puts its plugin's picture in a state without one; the rest is the renamed state.
        QJsonObject stored = m_page->actionOnDisk("0,0").value("States").toArray().at(0).toObject();
        stored.remove("Image");
        QCOMPARE(stored, expected);
    }

    void knobImagesOnKnobImageModels_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("controller");
        QTest::addColumn<QString>("uuid");
        QTest::addColumn<QString>("image");
        // The first two rows expect an image of their own. Each of the three after them changes
        // one thing about the first row, be it controller, model or action, and expects the image
        // to stay "Images/icon".
        QTest::newRow("microphone on a knob") << "Qeltra-Yabbet" << "Knob" << prefix + "quickcontrol.microphone"
                                              << "Images/Yabbet_micUnmuteDefaultAction.png";
        QTest::newRow("hotkey on a knob") << "Qeltra-Yabbet" << "Knob" << prefix + "system.hotkey"
                                          << "Images/Yabbet_btn_custom_trigger_hotkey";
        QTest::newRow("microphone on a keypad key") << "Qeltra-Yabbet" << "Keypad" << prefix + "quickcontrol.microphone"
                                                    << "Images/icon";
        QTest::newRow("knob of another model") << KeyPage::model << "Knob" << prefix + "quickcontrol.microphone"
                                               << "Images/icon";
        QTest::newRow("multimedia keeps its image") << "Qeltra-Yabbet" << "Knob" << prefix + "system.multimedia"
                                                    << "Images/icon";
    }

    void knobImagesOnKnobImageModels()
    {
        QFETCH(QString, model);
        QFETCH(QString, controller);
        QFETCH(QString, uuid);
        QFETCH(QString, image);
        OVActionCanvasLabel *k = key();
        // Model and controller are set before the action is added, because the image chosen
        // depends on both.
        setModel(model);
        k->setController(controller);
        // Two states, so that a replacement made in the first state alone is noticed.
        k->AddAction(action(uuid, QJsonArray{QJsonObject{{"Image", "Images/icon"}}, QJsonObject{{"Image", "Images/icon"}}}));
        const QJsonArray states = storedRecord(k).value("States").toArray();
        // Checked before the loop, which would otherwise pass without comparing anything on an
        // empty list.
        QCOMPARE(states.size(), 2);
        for (const QJsonValue &state : states)
            QCOMPARE(state.toObject().value("Image").toString(), image);
    }

    void pageChangeKnobStandsOnEveryPage_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<QString>("controller");
        QTest::addColumn<bool>("everyPage");
        // Only the combination of family 9 and a knob spreads the action; the other rows change
        // one of the two and expect the remaining pages to stay without it.
        QTest::newRow("knob of family 9") << 9 << "Knob" << true;
        QTest::newRow("keypad key of family 9") << 9 << "Keypad" << false;
        QTest::newRow("knob of family 1") << 1 << "Knob" << false;
    }

    // A page-change knob of the families that turn pages with it stands on every page of the main profile.
    void pageChangeKnobStandsOnEveryPage()
    {
        QFETCH(int, family);
        QFETCH(QString, controller);
        QFETCH(bool, everyPage);
        OVProfileManager *store = OVProfileManager::instance();
        const ProfileData &main = m_page->profile();
        // Two page profiles are created under the main profile and then listed in its Pages, the
        // first being the current one.
        const ProfileData first = store->createPageProfile(KeyPage::model, main.profileName, {});
        const ProfileData second = store->createPageProfile(KeyPage::model, main.profileName, {});
        QVERIFY(!first.isEmpty() && !second.isEmpty());
        OVProfileManager::saveProfilePages(
            QJsonObject{{"Current", first.profileName}, {"Pages", QJsonArray{first.profileName, second.profileName}}},
            main.profileName, main.profilePath);
        // getAllPageOVProfilePaths() takes no arguments, so the current device, serial number and
        // profile are saved before it is asked for the pages.
        Utilities::saveCurrentDevice(KeyPage::model);
        Utilities::saveCurrentSerialNumber(KeyPage::serial);
        Utilities::saveDeviceConfig(KeyPage::model, main.profileName, main.profilePath, KeyPage::serial, QString());
        const QStringList pages = store->getAllPageOVProfilePaths();
        // The loop below skips the key's own page, so two pages are the least that leaves one to
        // compare.
        QVERIFY(pages.size() >= 2);

        OVActionCanvasLabel *k = key();
        setModel(modelOfFamily(family));
        k->setController(controller);
        k->AddAction(action(prefix + "page.change"));
        // Read after the model and controller are set, as a knob's position need not be "0,0".
        const QString coordinates = k->getActionData().coordinates;
        // The manifests are read straight from their files below, so pending writes have to be on
        // disk first.
        QVERIFY(store->flushManifests());
        for (const QString &page : pages) {
            // Compared as directories, so a difference such as a trailing slash in the path text
            // does not matter.
            if (QDir(page) == QDir(k->getCurrentProfilePath()))
                continue; // the key's own page holds it anyway
            const QJsonObject manifest = QJsonDocument::fromJson(readFile(page + "/manifest.json")).object();
            // On a page without an action at these coordinates each lookup falls through to an
            // empty value, so the identifier is an empty string and counts as not being the
            // page-change action.
            const QString uuid =
                manifest.value("Actions").toObject().value(coordinates).toObject().value("UUID").toString();
            QCOMPARE(uuid == prefix + "page.change", everyPage);
        }
    }

    // Applications of a fixture applications folder: one entry each, their icons as JPEG files
    // named by the MD5 of the path, grey twins written by the first addition only.
    void openApplicationsListsInstalledApplications()
    {
        const QString data = TestEnvironment::instance().home() + "/xdg-apps";
        // The three desktop entries made here share one icon, given by absolute path, so no icon
        // theme is needed to find it.
        QDir().mkpath(data + "/applications");
        QImage icon(32, 32, QImage::Format_RGB32);
        icon.fill(Qt::red);
        QVERIFY(icon.save(data + "/red.png"));
        for (const char *name : {"Alpha", "Beta", "Gamma"}) {
            writeFile(data + "/applications/" + QString(name).toLower() + ".desktop",
                      QString("[Desktop Entry]\nType=Application\nName=%1\nExec=/bin/true\nIcon=%2/red.png\n")
                          .arg(name, data)
                          .toUtf8());
        }
        // Replaces the system's own data folders, so exactly three applications can be expected.
        // It has to be set before the action is added, and it stays set for the tests that run
        // later.
        qputenv("XDG_DATA_DIRS", data.toUtf8());

        key()->AddAction(action(prefix + "system.openApps"));
        const QJsonObject settings = m_page->actionOnDisk("0,0").value("Settings").toObject();
        // With -1 as fallback, a missing appId fails the check and does not pass as 0.
        QCOMPARE(settings.value("appId").toInt(-1), 0);
        const QJsonArray applications = settings.value("applications").toArray();
        QCOMPARE(applications.size(), 3);
        const QString folder = TestEnvironment::instance().appData() + "/images/appsImage";
        for (const QJsonValue &value : applications) {
            const QJsonObject entry = value.toObject();
            // Recomputes the file name from the entry's own path, so image and path have to belong
            // together.
            const QString md5 = QCryptographicHash::hash(entry.value("path").toString().toUtf8(), QCryptographicHash::Md5).toHex();
            QCOMPARE(entry.value("image").toString(), folder + "/" + md5 + ".jpg");
            QVERIFY(QFileInfo::exists(folder + "/" + md5 + ".jpg"));
            QVERIFY(QFileInfo::exists(folder + "/" + md5 + "_grey.jpg"));
        }
        QCOMPARE(OVProfileManager::instance()->openAppsSettings.value("applications").toArray().size(), 3);

        // With the grey twins deleted, a second addition must not bring them back, while the three
        // coloured icons stay.
        for (const QString &grey : QDir(folder).entryList({"*_grey.jpg"}))
            QVERIFY(QFile::remove(folder + "/" + grey));
        key()->AddAction(action(prefix + "system.openApps"));
        QCOMPARE(QDir(folder).entryList({"*_grey.jpg"}).size(), 0);
        // This pattern also matches names ending in "_grey.jpg", so a count of 3 means the
        // coloured icons and nothing more.
        QCOMPARE(QDir(folder).entryList({"*.jpg"}).size(), 3);
    }

    // A profile-rotation key switches on its release, 10 ms later, or redraws when it names the page
    // shown; its click switches at once, also to the page shown, and not twice within 100 ms.
    void profileRotationKey_data()
    {
        QTest::addColumn<QString>("profile"); // "$shown": the profile the key is on
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("click");
        // The underscore is needed because signals is a macro in Qt.
        QTest::addColumn<QStringList>("signals_");
        // Each expected list names the signal and its page, which tells the two overloads of
        // sigSwitchProfile and sigGotoPage apart in the log.
        QTest::newRow("release: another profile at a page")
            << "0d0c0b0a-1111-4222-8333-944455556666" << 3 << false << QStringList{"switch at page 3"};
        QTest::newRow("release: the previous profile") << "PreviousScene" << 1 << false << QStringList{"switch"};
        QTest::newRow("release: another page of its profile") << "$shown" << 2 << false << QStringList{"page 2"};
        QTest::newRow("release: the page shown redraws only") << "$shown" << 1 << false << QStringList{};
        QTest::newRow("click: the page shown, at once") << "$shown" << 1 << true << QStringList{"page 1"};
        QTest::newRow("click: the next profile, at once") << "" << 1 << true << QStringList{"switch"};
    }

    void profileRotationKey()
    {
        QFETCH(QString, profile);
        QFETCH(int, page);
        QFETCH(bool, click);
        QFETCH(QStringList, signals_);
        OVActionCanvasLabel *k = place({}, prefix + "profile.rotate");
        QVERIFY(k);
        // The shown page counts as page 1, which is why the rows with "$shown" and page 1 name the
        // page already on display.
        const QString shown = m_page->showAsFirstOfTwoPages();
        if (profile == "$shown")
            profile = shown;
        // Set only now, since the identifier of the shown profile is not known until the two pages
        // exist.
        k->setSettings(QJsonObject{{"ProfileUUID", profile}, {"PageIndex", page}});
        QStringList seen;
        using K = OVActionCanvasLabel;
        // sigSwitchProfile has two overloads, so qOverload picks each one; the other takes a page
        // number as well.
        connect(k, qOverload<const QString &, const QString &, QString>(&K::sigSwitchProfile), this,
                [&seen](const QString &, const QString &, const QString &) { seen.append("switch"); });
        connect(k, qOverload<const QString &, const QString &, int, QString>(&K::sigSwitchProfile), this,
                [&seen](const QString &, const QString &, int at, const QString &) {
                    seen.append(QString("switch at page %1").arg(at));
                });
        connect(k, &K::sigGotoPage, this, [&seen](int at) { seen.append(QString("page %1").arg(at)); });
        if (click) {
            k->performAction(true, false, 0, QString(), -1);
            QCOMPARE(seen, signals_);
            // This second click follows well within 100 ms, so the log must stay as it was after
            // the first.
            k->performAction(true, false, 0, QString(), -1);
            QCOMPARE(seen, signals_);
            return;
        }
        k->performActionKeyDown();
        k->performActionKeyUp();
        // Nothing may be sent during the release call itself, since the switch waits for its
        // delay.
        QCOMPARE(seen, QStringList{});
        // Far longer than the 10 ms delay, which also gives the redraw-only row time to show that
        // no signal follows.
        QTest::qWait(60);
        QCOMPARE(seen, signals_);
    }

    // The bytes a device is handed for each command, as one table.
    void deviceRecords_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("uuid");
        QTest::addColumn<QJsonObject>("settings");
        // Brightness, mode and speed are the LED values the keyboard is taken to have reported
        // before the press.
        QTest::addColumn<int>("brightness");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("speed");
        QTest::addColumn<QList<QByteArray>>("records");
        const QString keyboard = "SibrowPro";
        const QJsonObject ctrlShiftA{{"Coalesce", false}, {"KeyCtrl", true}, {"KeyShift", true}, {"VKeyCode", 0}};
        // The release is a KEY record holding nothing but zeros after the command.
        const QByteArray keyRelease = crt("KEY", QByteArray(8, '\0'));
        // 0x01 | 0x03 works out at 0x03, the byte for Ctrl and Shift held together; 0x04 is the A
        // key in the USB HID key table.
        QTest::newRow("KEY Ctrl+Shift+A and its release")
            << keyboard << prefix + "system.super.hotkey" << ctrlShiftA << 0 << 0 << 0
            << QList<QByteArray>{crt("KEY", bytes({0, 0, 0x01 | 0x03, 0, 0x04, 0, 0, 0, 0, 0, 0, 0})), keyRelease};
        // Press and release differ only in the third byte, 233 while the key is down and 0
        // afterwards.
        QTest::newRow("volume up on family 14, then 0")
            << modelOfFamily(14) << prefix + "system.multimedia" << QJsonObject{{"actionIdx", 5}} << 0 << 0 << 0
            << QList<QByteArray>{crt("KEY", bytes({0, 2, 233, 0, 0, 0, 0, 0})), crt("KEY", bytes({0, 2, 0, 0, 0, 0, 0, 0}))};
        QTest::newRow("sleep on family 9")
            << modelOfFamily(9) << prefix + "device.devsleep" << QJsonObject() << 0 << 0 << 0
            << QList<QByteArray>{crt("sleep", QByteArray(12, '\0'))};
        QTest::newRow("CPOS M from Windows") << keyboard << prefix + "device.sibrowproWinqMac" << QJsonObject() << 0 << 0
                                             << 0 << QList<QByteArray>{crt("CPOS", bytes({0, 'M'}))};
        // The mode wraps round, so the step after 9 is 0.
        QTest::newRow("LMOD 9 to 0") << keyboard << prefix + "device.sibrowproLEDMODECHANGE" << QJsonObject() << 0 << 9
                                     << 0 << QList<QByteArray>{crt("LMOD", bytes({0, 0}))};
        // The new level is the old one plus one, 4 + 1 = 5, in the byte after a leading zero.
        QTest::newRow("LLUM up from 4") << keyboard << prefix + "device.sibrowproLED+" << QJsonObject() << 4 << 0 << 0
                                        << QList<QByteArray>{crt("LLUM", bytes({0, 5}))};
        // Brightness runs from 0 to 5 and speed from 1 to 7. A step beyond either end does not
        // wrap as the mode does, and sends no record.
        QTest::newRow("LLUM up at 5 sends nothing") << keyboard << prefix + "device.sibrowproLED+" << QJsonObject() << 5
                                                    << 0 << 0 << QList<QByteArray>{};
        QTest::newRow("LLUM down at 0 sends nothing") << keyboard << prefix + "device.sibrowproLED-" << QJsonObject()
                                                      << 0 << 0 << 0 << QList<QByteArray>{};
        QTest::newRow("LSPD down at 1 sends nothing") << keyboard << prefix + "device.sibrowproLEDSPEED-"
                                                      << QJsonObject() << 0 << 0 << 1 << QList<QByteArray>{};
        QTest::newRow("LSPD up at 7 sends nothing") << keyboard << prefix + "device.sibrowproLEDSPEED+" << QJsonObject()
                                                    << 0 << 0 << 7 << QList<QByteArray>{};
        QTest::newRow("LSPD up from 6") << keyboard << prefix + "device.sibrowproLEDSPEED+" << QJsonObject() << 0 << 0
                                        << 6 << QList<QByteArray>{crt("LSPD", bytes({0, 7}))};
        // A value the keyboard reported outside the range steps from the nearest end of it.
        QTest::newRow("LLUM up from a reported 9 sends 5") << keyboard << prefix + "device.sibrowproLED+"
                                                           << QJsonObject() << 9 << 0 << 0
                                                           << QList<QByteArray>{crt("LLUM", bytes({0, 5}))};
        // The reported 9 is first brought back to 5 and then stepped down, which gives 4.
        QTest::newRow("LLUM down from a reported 9 sends 4") << keyboard << prefix + "device.sibrowproLED-"
                                                             << QJsonObject() << 9 << 0 << 0
                                                             << QList<QByteArray>{crt("LLUM", bytes({0, 4}))};
        // Speed starts at 1, so a reported 0 counts as 1 and the step up gives 2.
        QTest::newRow("LSPD up from a reported 0 sends 2") << keyboard << prefix + "device.sibrowproLEDSPEED+"
                                                           << QJsonObject() << 0 << 0 << 0
                                                           << QList<QByteArray>{crt("LSPD", bytes({0, 2}))};
    }

    void deviceRecords()
    {
        QFETCH(QString, model);
        QFETCH(QString, uuid);
        QFETCH(QJsonObject, settings);
        QFETCH(int, brightness);
        QFETCH(int, mode);
        QFETCH(int, speed);
        QFETCH(QList<QByteArray>, records);
        // Catches a family for which modelOfFamily() found no model.
        QVERIFY(!model.isEmpty());
        // Becomes the device's parent for the length of this test and carries the LED values as
        // dynamic properties.
        QObject view;
        view.setProperty("ledBrightness", brightness);
        view.setProperty("ledMode", mode);
        view.setProperty("ledSpeed", speed);
        m_page->device()->setParent(&view);
        // A QObject deletes its children, so the device must be detached before view goes out of
        // scope. The guard is declared after view and therefore runs first, also when a failed
        // check returns early.
        const auto restore = qScopeGuard([this] { m_page->device()->setParent(nullptr); });
        setModel(model);
        OVActionCanvasLabel *k = place(settings, uuid);
        QVERIFY(k);
        k->performActionKeyDown();
        k->performActionKeyUp();
        // Retries while the event loop runs, so a record sent a little after the release still
        // counts. The order of the records matters.
        QTRY_COMPARE(commandPayloads(m_page->backend()), records);
    }

    void commandPackets()
    {
        OVActionCanvasLabel *k = key();
        k->UpDateSibrowProDevData();
        // True announces Windows with 'W'; the CPOS row of deviceRecords() covers the 'M'.
        k->SendChangeWincMacMode(true);
        k->addLampControlCommand_SETLB({1, 2, 3});
        // 200 values are more than one SETLB packet can hold, which shows where the packet is cut.
        QList<unsigned char> many;
        for (int i = 0; i < 200; ++i)
            many.append(static_cast<unsigned char>(i));
        k->addLampControlCommand_SETLB(many);
        const QList<QByteArray> payloads = commandPayloads(m_page->backend());
        // Four calls give four records, so the long lamp list is not continued in a second packet.
        QCOMPARE(payloads.size(), 4);
        QCOMPARE(payloads.at(0), crt("INFO"));
        QCOMPARE(payloads.at(1), crt("CPOS", bytes({0, 'W'})));
        // A SETLB packet is always 128 bytes here. Its header takes 5 + 5 = 10, the three values
        // bring it to 13, and the other 115 bytes stay zero.
        QByteArray three(128, '\0');
        three.replace(0, 13, crt("SETLB", bytes({1, 2, 3})));
        QCOMPARE(payloads.at(2), three);
        QCOMPARE(payloads.at(3).size(), 128);
        // 128 - 10 leaves room for 118 values, so 0 to 117 are sent and the remaining 82 are
        // dropped.
        QByteArray first118;
        for (int i = 0; i < 118; ++i)
            first118.append(char(i));
        QCOMPARE(payloads.at(3).mid(10), first118);
    }

    // A held brightness key steps at the press, 250 ms later, then every 50 ms until the release.
    void heldBrightnessSteps()
    {
        OVActionCanvasLabel *k = place(QJsonObject{{"actionIdx", 1}}, prefix + "device.brightness");
        QVERIFY(k);
        // Starting at the top leaves room for the steps, which go down by 5 each with this
        // actionIdx.
        m_page->device()->setBrightness(100);
        QList<qint64> at;
        QElapsedTimer clock;
        connect(k, &OVActionCanvasLabel::sigUpdateActionProgressDisplay, this, [&] { at.append(clock.elapsed()); });
        // Started right before the press, so each noted time is the delay since the key went down.
        clock.start();
        k->performActionKeyDown();
        // On an idle machine steps fall at about 0, 250, 300, 350 and 400 ms, which makes five; a
        // slow one may manage fewer.
        QTest::qWait(420);
        k->performActionKeyUp();
        const qsizetype steps = at.size();
        // Three repeat intervals without a new step show that the release stopped the timer.
        QTest::qWait(150);
        QCOMPARE(at.size(), steps);
        // Upper bounds leave room for a loaded machine; the lower ones are the pacing.
        QVERIFY2(at.size() >= 3 && at.size() <= 5, qPrintable(QString::number(at.size())));
        QVERIFY(at.at(0) < 50);
        QVERIFY2(at.at(1) >= 245 && at.at(1) < 400, qPrintable(QString::number(at.at(1))));
        QVERIFY2(at.at(2) - at.at(1) >= 45 && at.at(2) - at.at(1) < 150, qPrintable(QString::number(at.at(2))));
        // Ties the signals to the actual value: five steps, for example, leave 100 - 25 = 75.
        QCOMPARE(m_page->device()->getBrightness(), 100 - 5 * int(steps));
    }

    void hotkeyModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("onPress");
        QTest::addColumn<QStringList>("onRelease");
        // Modifiers go down before the key and come up after it, so the key is never seen without
        // its Ctrl.
        const QStringList click{"press Control_L", "press a", "release a", "release Control_L"};
        QTest::newRow("one click on press") << 0 << click << QStringList{};
        QTest::newRow("held from press to release")
            << 2 << QStringList{"press Control_L", "press a"} << QStringList{"release a", "release Control_L"};
        QTest::newRow("without a mode held too")
            << -1 << QStringList{"press Control_L", "press a"} << QStringList{"release a", "release Control_L"};
    }

    void hotkeyModes()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, onPress);
        QFETCH(QStringList, onRelease);
        QJsonObject settings{{"Coalesce", true},
                             {"Hotkeys", QJsonArray{QJsonObject{{"KeyCtrl", true}, {"VKeyCode", 0}}}}};
        // -1 is only the table's mark for an absent setting and is not stored.
        if (mode != -1)
            settings.insert("hotkeyRadioButtonIndex", mode);
        OVActionCanvasLabel *k = place(settings, prefix + "system.hotkey");
        QVERIFY(k);
        k->performActionKeyDown();
        QCOMPARE(m_input.steps(), onPress);
        // Emptied between press and release, so each half is compared by itself.
        m_input.clear();
        k->performActionKeyUp();
        QCOMPARE(m_input.steps(), onRelease);
    }

    // Long press: the last key repeats 400 ms after the press, then every 40 ms, until the release.
    void longPressRepeatsTheLastKey()
    {
        const QJsonObject settings{{"Coalesce", true}, {"hotkeyRadioButtonIndex", 1},
                                   {"Hotkeys", QJsonArray{QJsonObject{{"KeyShift", true}, {"VKeyCode", 0}}}}};
        OVActionCanvasLabel *k = place(settings, prefix + "system.hotkey");
        QVERIFY(k);
        k->performActionKeyDown();
        QCOMPARE(m_input.steps(), (QStringList{"press Shift_L", "press a"}));
        // Still short of the 400 ms delay, so only the two presses may have been recorded.
        QTest::qWait(350);
        QCOMPARE(m_input.steps().size(), 2);
        // Brings the total to about 550 ms, with repeats due at 400, 440, 480 and 520. One more or
        // one fewer is accepted.
        QTest::qWait(200);
        const qsizetype repeats = m_input.steps().size() - 2;
        QVERIFY2(repeats >= 3 && repeats <= 5, qPrintable(m_input.steps().join(',')));
        // A repeat is another press without a release in between, as on a real keyboard.
        QCOMPARE(m_input.steps().last(), QString("press a"));
        m_input.clear();
        k->performActionKeyUp();
        // Longer than two repeat intervals, so a repeat still running after the release would add
        // to the steps.
        QTest::qWait(100);
        QCOMPARE(m_input.steps(), (QStringList{"release a", "release Shift_L"}));
    }

    // From the interface a long-press hotkey latches: the first click holds, the second releases;
    // a latch still held is released when the key's action is replaced.
    void latchedHotkeyIsReleased()
    {
        const QJsonObject settings{{"Coalesce", true}, {"hotkeyRadioButtonIndex", 1},
                                   {"Hotkeys", QJsonArray{QJsonObject{{"KeyCtrl", true}, {"VKeyCode", 0}}}}};
        OVActionCanvasLabel *k = place(settings, prefix + "system.hotkey");
        QVERIFY(k);
        k->performAction(true, true, 50, QString(), -1);
        // Only the first two steps are compared, because repeats may follow them while the key is
        // held.
        QCOMPARE(m_input.steps().mid(0, 2), (QStringList{"press Control_L", "press a"}));
        k->performAction(true, true, 50, QString(), -1);
        // The releases are looked for at the end, after any repeats that came before the second
        // click.
        QCOMPARE(m_input.steps().mid(m_input.steps().size() - 2), (QStringList{"release a", "release Control_L"}));

        // A third click latches again. Its steps are then cleared, so whatever is recorded next
        // comes from replacing the action.
        k->performAction(true, true, 50, QString(), -1);
        m_input.clear();
        k->AddAction(action(prefix + "page.next"));
        QCOMPARE(m_input.steps(), (QStringList{"release a", "release Control_L"}));
    }

    void hotkeySwitchAlternates()
    {
        // VKeyCode 0 is the letter a and 11 the letter b, as the expected steps show.
        const QJsonObject settings{{"Coalesce", true}, {"Index", 0},
                                   {"Hotkeys", QJsonArray{QJsonObject{{"VKeyCode", 0}}, QJsonObject{{"VKeyCode", 11}}}}};
        OVActionCanvasLabel *k = place(settings, prefix + "system.hotkeySwitch", QJsonArray{QJsonObject{}, QJsonObject{}});
        QVERIFY(k);
        // The switch acts on the press alone; State and Index move on together and are both saved.
        k->performActionKeyDown();
        QCOMPARE(m_page->actionOnDisk("0,0").value("State").toInt(), 1);
        QCOMPARE(m_page->actionOnDisk("0,0").value("Settings").toObject().value("Index").toInt(), 1);
        // The second press sends the second hotkey, and with two entries both values then return
        // to 0.
        k->performActionKeyDown();
        QCOMPARE(m_input.steps(), (QStringList{"press a", "release a", "press b", "release b"}));
        QCOMPARE(m_page->actionOnDisk("0,0").value("State").toInt(), 0);
        QCOMPARE(m_page->actionOnDisk("0,0").value("Settings").toObject().value("Index").toInt(), 0);
    }

    // Without states the switch still presses its hotkey and stays in state 0.
    void hotkeySwitchWithoutStates()
    {
        const QJsonObject settings{{"Coalesce", true}, {"Hotkeys", QJsonArray{QJsonObject{{"VKeyCode", 0}}}}};
        // The empty array is passed explicitly, since place() otherwise stores one empty state.
        OVActionCanvasLabel *k = place(settings, prefix + "system.hotkeySwitch", QJsonArray{});
        QVERIFY(k);
        k->performActionKeyDown();
        QCOMPARE(m_input.steps(), (QStringList{"press a", "release a"}));
        QCOMPARE(m_page->actionOnDisk("0,0").value("State").toInt(), 0);
    }

    // A held volume key: one step at the press, one 250 ms later, then every 10 ms; nothing after
    // the release, also when the release comes at once.
    void heldVolumeKey_data()
    {
        QTest::addColumn<int>("holdMs");
        QTest::newRow("released at once") << 0;
        QTest::newRow("held 400 ms") << 400;
    }

    void heldVolumeKey()
    {
        QFETCH(int, holdMs);
        OVActionCanvasLabel *k = place(QJsonObject{{"actionIdx", 5}}, prefix + "system.multimedia");
        QVERIFY(k);
        // The audio recorder is shared by the tests, so the start value is set here. One step is
        // 5, which makes the first reading 5.
        m_audio.setVolume(AudioDevice::Output, 0);
        k->performActionKeyDown();
        QCOMPARE(m_audio.volume(AudioDevice::Output).value_or(-1), 5);
        if (holdMs)
            QTest::qWait(holdMs);
        k->performActionKeyUp();
        const int atRelease = m_audio.volume(AudioDevice::Output).value_or(-1);
        // Waits past the 250 ms mark, so a second step still pending after an immediate release
        // would be caught.
        QTest::qWait(300);
        QCOMPARE(m_audio.volume(AudioDevice::Output).value_or(-1), atRelease);
        // Held: the press, the 250 ms step and at least one repeat; a loaded machine runs fewer
        // repeats than one per 10 ms.
        if (holdMs)
            QVERIFY2(atRelease >= 5 + 2 * 5, qPrintable(QString::number(atRelease)));
        else
            QCOMPARE(atRelease, 5);
    }

    void mediaKeysGoToThePlayer()
    {
        OVActionCanvasLabel *k = place(QJsonObject{{"actionIdx", 1}}, prefix + "system.multimedia");
        QVERIFY(k);
        // Commands of earlier tests are still in the list, so the count is taken relative to this
        // point.
        const qsizetype before = m_media.commands().size();
        k->performActionKeyDown();
        k->performActionKeyUp();
        // Press and release together give one command, so the release must not send PlayPause a
        // second time.
        QCOMPARE(m_media.commands().size(), before + 1);
        QCOMPARE(m_media.commands().last(), MediaCommand::PlayPause);
    }

    void typedTextWithReturn()
    {
        // With useCopyAndPaste off the text is typed character by character, é under its key name
        // eacute, and isSendingEnter adds a full press and release of Return.
        OVActionCanvasLabel *k = place(QJsonObject{{"pastedText", "hé"}, {"isSendingEnter", true}, {"useCopyAndPaste", false}},
                                       prefix + "system.text");
        QVERIFY(k);
        k->performActionKeyDown();
        QCOMPARE(m_input.steps(), (QStringList{"type h", "type eacute", "press Return", "release Return"}));
    }

    void releaseOnlyClickSendsNoKeys()
    {
        OVActionCanvasLabel *k = place(QJsonObject{}, prefix + "system.hotkey");
        QVERIFY(k);
        // A release-only call sends no key events.
        k->performAction(false, true, 50, QString(), -1);
        QVERIFY(m_input.steps().isEmpty());
    }
};

// The test class is declared in a source file and uses Q_OBJECT, so the code moc generates for it
// has to be included after the class.
ORVANE_TEST_MAIN(TestBuiltInActions)
#include "tst_builtinactions.moc"
