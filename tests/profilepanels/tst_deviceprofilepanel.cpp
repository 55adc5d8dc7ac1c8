/*
 * Runs the scene panel against a real profile store and checks three things after each action: the
 * signals it emits, the list and mark it shows, and the scene order it stores. The four scenes A
 * to D are made once and shared by the tests, while a test that needs a panel builds its own.
 * Settings, display order and store outlive a single test, so the current device and the order are
 * written before a panel is built, and extra scenes of the shown serial number are taken out
 * again. The last tests check the drawn model picture by reading its pixels.
 */
#include "ovcoreconfiguration.h"
#include "modelsketch.h"
#include "ovbaseselectbutton.h"
#include "ovdeviceprofilemanagewidget.h"
#include "ovprofileeditor.h"
#include "ovprofilelistwidget.h"
#include "ovprofilemanager.h"
#include "manifestvalues.h"
#include "ovradiobutton.h"
#include "profilepanelprompts.h"
#include "scenefixture.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QAction>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QProcess>
#include <QSignalSpy>

namespace {
const QString model = QStringLiteral("Orvane[TavrikSV3]");
const QString keyboardModel = QStringLiteral("SibrowPro");
// Scenes of the shown model made with another serial number, such as FORGET02 below, stay out of
// the panel's list unless they are in the test category.
const QString serial = QStringLiteral("PANEL-1");

// Picks the menu entry at the given position, and records which entries the menu enabled.
struct ScriptedPrompts : ProfilePanelPrompts
{
    // Zero-based position in the menu's action list; a separator would count as an entry too.
    int pick;
    // Borrowed from the test, which reads it once the menu has been handled; it has to be alive
    // whenever a menu is opened.
    QList<bool> *enabled;
    ScriptedPrompts(int entry, QList<bool> *states) : pick(entry), enabled(states) {}
    // Answers in place of an opened menu, so the test runs without a user; the position asked for
    // plays no part.
    QAction *chooseFromMenu(QMenu &menu, const QPoint &) override
    {
        // States are appended, not replaced, so a second menu would add its entries after those of
        // the first.
        for (QAction *action : menu.actions())
            enabled->append(action->isEnabled());
        // value() gives a null action for a position outside the menu, where at() would assert.
        return menu.actions().value(pick);
    }
};

// Says yes to every question.
struct YesPrompts : ProfilePanelPrompts
{
    // Lets the removal in testProfilesListedAlike go through without anyone at the screen.
    bool confirm(QWidget *, const QString &, const QString &) override { return true; }
};

// Keeps the order of the list, so a comparison checks the order as well as the content. Visible
// names are used because the folder names come from the store and are not known beforehand.
QStringList names(const QList<ProfileInformation> &profiles)
{
    QStringList list;
    for (const ProfileInformation &profile : profiles)
        list.append(profile.Name);
    return list;
}
}

// The scene panel on a store of real profile folders: which scenes it lists in which order, how it
// switches between them and how it keeps the list and the stored order in step.
class TestDeviceProfilePanel : public QObject
{
    Q_OBJECT

private:
    // Filled once by initTestCase and not changed later; the numbers in the test rows are
    // positions in it, 0 for A up to 3 for D. The tests work on copies and on the store.
    QList<ProfileInformation> m_profiles; // A, B, C, D of the shown device

    // Writes the model, serial number and scene that a new panel takes as current, so it has to
    // run before the panel is constructed.
    static void showDevice(const QString &deviceModel, const ProfileInformation &current)
    {
        Utilities::saveCurrentDevice(deviceModel);
        Utilities::saveCurrentSerialNumber(serial);
        Utilities::saveDeviceConfig(deviceModel, current.profileName, current.profilePath, serial, QString());
    }
    // The key under which the display order is stored; forgettingADevice also uses it as a table
    // name.
    static QString edition() { return OVCoreConfiguration::getSoftwareUUID(); }
    // A panel with A, B, C, D listed in that order and the given one current.
    std::unique_ptr<OVDeviceProfileManageWidget> panelWith(int current)
    {
        // Also puts the shown model back after a makeScene call for another model, which leaves
        // that other model current.
        showDevice(model, m_profiles.at(current));
        QStringList order;
        for (const ProfileInformation &profile : std::as_const(m_profiles))
            order.append(profile.profileName);
        // Overwrites what an earlier test left behind: after a deletion the stored order holds
        // three names, and after a move it has another sequence.
        Utilities::updateDisplayProfileList(edition(), model, order);
        return std::make_unique<OVDeviceProfileManageWidget>();
    }
    // Name of the scene carrying the mark, or an empty string if there is no current button, it is
    // not checked, or its text belongs to no listed scene. The match goes by the visible name, so
    // the scenes of a panel need different names here.
    static QString checkedName(const OVDeviceProfileManageWidget &panel)
    {
        OVRadioButton *current = panel.getCurrentClickedButton();
        if (!current || !current->isChecked())
            return QString();
        // Looking the text up in the list catches a button left over from a scene that is no
        // longer listed.
        for (const ProfileInformation &profile : panel.getProfileInformationList()) {
            if (current->text() == profile.Name)
                return profile.Name;
        }
        return QString();
    }

private slots:
    // Qt Test runs this once before the tests and skips them all if it fails.
    void initTestCase()
    {
        OVCoreConfiguration::setBuildEdition(QStringLiteral("VEMLOST"));
        // The order of creation matters: scenes missing from the stored display order are listed
        // in the store's order, which listFollowsStoredOrder expects to be B before D.
        for (const QString &name : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")})
            m_profiles.append(makeScene(model, name, serial));
        // makeScene returns an empty record when the new profile cannot be found in the store;
        // stopping here keeps that from surfacing as odd failures later.
        for (const ProfileInformation &profile : std::as_const(m_profiles))
            QVERIFY(!profile.profileName.isEmpty());
    }

    // The stored order comes first, then the store's order; names of gone profiles drop out.
    void listFollowsStoredOrder()
    {
        showDevice(model, m_profiles.at(1));
        // Names C, a folder that does not exist, and A. B and D are left out on purpose, so the
        // panel has to drop one name and add two.
        Utilities::updateDisplayProfileList(edition(), model,
                                            {m_profiles.at(2).profileName, QStringLiteral("gone.ovProfile"),
                                             m_profiles.at(0).profileName});
        OVDeviceProfileManageWidget panel;
        QCOMPARE(names(panel.getProfileInformationList()), QStringList({"C", "A", "B", "D"}));
        QCOMPARE(checkedName(panel), QStringLiteral("B"));
        // The panel has written the completed order back: the unknown name is gone and B and D
        // follow C and A, which makes four names again.
        const QStringList stored = Utilities::getDisplayProfileList(edition(), model, {});
        QCOMPARE(stored, QStringList({m_profiles.at(2).profileName, m_profiles.at(0).profileName,
                                      m_profiles.at(1).profileName, m_profiles.at(3).profileName}));
    }

    // With four scenes the position wraps in both directions: from 3 one step on is 0, which is A,
    // and from 0 one step back is 3, which is D.
    void previousAndNext_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("selected");
        QTest::newRow("next from the first") << 0 << 1 << "B";
        QTest::newRow("next from the last wraps") << 3 << 1 << "A";
        QTest::newRow("previous from the first wraps") << 0 << -1 << "D";
        QTest::newRow("previous from the third") << 2 << -1 << "B";
    }
    // Just the sign of the offset counts; it picks which of the two slots is called.
    void previousAndNext()
    {
        QFETCH(int, current);
        QFETCH(int, offset);
        QFETCH(QString, selected);
        auto panel = panelWith(current);
        // Connected after the panel is built, so nothing emitted during construction is counted.
        QSignalSpy spy(panel.get(), &OVDeviceProfileManageWidget::sigSelectProfile);
        if (offset > 0)
            panel->onSwitchToNextProfile(model, serial);
        else
            panel->onSwitchToPreviousProfile(model, serial);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.first().first().value<ProfileInformation>().Name, selected);
        // The signal alone is not enough: the mark in the panel has to move to the same scene.
        QCOMPARE(checkedName(*panel), selected);
    }

    // The panel starts on A in each row. An identifier that fits no scene counts as "next" and
    // gives B, the word PreviousScene wraps back to D, and naming A itself emits nothing.
    void switchByIdentifier_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("selected"); // empty: nothing emitted
        QTest::newRow("folder name of C") << "C" << "C";
        QTest::newRow("the checked scene") << "A" << "";
        QTest::newRow("no such scene: next") << "nothing-like-it" << "B";
        QTest::newRow("PreviousScene") << "PreviousScene" << "D";
        QTest::newRow("empty: next") << "" << "B";
    }
    // The rows cannot hold folder names, as these are made at run time, so a scene name in a row
    // is translated first.
    void switchByIdentifier()
    {
        QFETCH(QString, identifier);
        QFETCH(QString, selected);
        auto panel = panelWith(0);
        QString folder = identifier;
        // "C" becomes the first eight characters of C's folder name, so the panel has to find a
        // scene by the start of its folder. "PreviousScene", the unknown name and the empty one
        // equal no scene name and are passed on as they are.
        for (const ProfileInformation &profile : std::as_const(m_profiles)) {
            if (profile.Name == identifier)
                folder = profile.profileName.left(8);
        }
        QSignalSpy spy(panel.get(), &OVDeviceProfileManageWidget::sigSelectProfile);
        panel->onSwitchProfile(model, folder, serial);
        QCOMPARE(spy.size(), selected.isEmpty() ? 0 : 1);
        if (!selected.isEmpty())
            QCOMPARE(spy.first().first().value<ProfileInformation>().Name, selected);
    }

    // With a page the checked scene is emitted again, so the page still changes.
    void switchWithPageRepeatsTheCheckedScene()
    {
        // A is both the checked scene and the target; without a page, switchByIdentifier expects
        // silence in this case.
        auto panel = panelWith(0);
        QSignalSpy spy(panel.get(), &OVDeviceProfileManageWidget::sigSelectProfileAndUpdatePage);
        panel->onSwitchProfile(model, m_profiles.at(0).profileName, 2, serial);
        QCOMPARE(spy.size(), 1);
        // The second argument of the signal is the page, handed through unchanged.
        QCOMPARE(spy.first().at(1).toInt(), 2);
    }

    // Another device with one profile: nothing to switch to, and nothing in the panel changes.
    void otherDeviceWithOneProfileEmitsNothing()
    {
        // Made before the panel, because makeScene turns its model into the current device and
        // panelWith then sets the shown model again.
        const ProfileInformation other = makeScene(QStringLiteral("Orvane[Tavrik]"), QStringLiteral("X"), serial);
        auto panel = panelWith(0);
        QSignalSpy spy(panel.get(), &OVDeviceProfileManageWidget::sigSelectProfile);
        // Tries both ways: naming the single scene directly, and asking for the next one, which
        // would wrap to that same scene.
        panel->onSwitchProfile(QStringLiteral("Orvane[Tavrik]"), other.profileName, serial);
        panel->onSwitchToNextProfile(QStringLiteral("Orvane[Tavrik]"), serial);
        QCOMPARE(spy.size(), 0);
        QCOMPARE(checkedName(*panel), QStringLiteral("A"));
    }

    // "*" in any binding slot makes the default scene, not only in the last slot changed.
    void defaultSceneFromAnySlot()
    {
        // A copy, so the shared C keeps its own bindings for the later tests.
        ProfileInformation bound = m_profiles.at(2);
        // The star sits in the first slot while the single AppIdentifier holds a program, so
        // looking at that field alone would miss the default scene.
        bound.AppIdentifiers = QStringList{QStringLiteral("*"), QStringLiteral("/usr/bin/xterm"), QString()};
        bound.AppIdentifier = QStringLiteral("/usr/bin/xterm");
        auto panel = panelWith(0);
        // The panel learns of the binding through this call, so it has to come before the switch
        // to the default scene.
        panel->onProfileAppIdentifierChanged(bound);
        QSignalSpy spy(panel.get(), &OVDeviceProfileManageWidget::sigSelectProfile);
        panel->onSwitchToDefaultProfile(model, serial);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.first().first().value<ProfileInformation>().Name, QStringLiteral("C"));
    }

    // A is checked in both rows. Deleting it moves the mark to B with one signal; deleting C
    // leaves the mark on A and emits none.
    void deleting_data()
    {
        QTest::addColumn<int>("deleted");
        QTest::addColumn<int>("selectEmitted");
        QTest::newRow("the checked scene: the first remaining one") << 0 << 1;
        QTest::newRow("an unchecked scene") << 2 << 0;
    }
    void deleting()
    {
        QFETCH(int, deleted);
        QFETCH(int, selectEmitted);
        auto panel = panelWith(0);
        QSignalSpy selected(panel.get(), &OVDeviceProfileManageWidget::sigSelectProfile);
        QSignalSpy created(panel.get(), &OVDeviceProfileManageWidget::sigCreateProfile);
        panel->onDeleteProfile(m_profiles.at(deleted));
        QCOMPARE(selected.size(), selectEmitted);
        // A new scene is asked for only when the list runs empty, and three scenes remain here.
        QCOMPARE(created.size(), 0);
        QStringList expected{"A", "B", "C", "D"};
        expected.removeAt(deleted);
        QCOMPARE(names(panel->getProfileInformationList()), expected);
        if (selectEmitted)
            QCOMPARE(checkedName(*panel), QStringLiteral("B"));
        // The stored order shrinks from four names to three. The profile itself stays in the
        // store, which is why the following tests can list all four again.
        QCOMPARE(Utilities::getDisplayProfileList(edition(), model, {}).size(), 3);
    }

    // A device always keeps one scene: deleting the last asks for a new one.
    void deletingTheLastSceneAsksForOne()
    {
        // A is marked and deleted first, and the mark passes to the first remaining scene each
        // time, so each step deletes the marked scene.
        auto panel = panelWith(0);
        QSignalSpy created(panel.get(), &OVDeviceProfileManageWidget::sigCreateProfile);
        for (const ProfileInformation &profile : std::as_const(m_profiles))
            panel->onDeleteProfile(profile);
        // One request in total: the first three deletions leave a scene to show and must not ask.
        QCOMPARE(created.size(), 1);
        QVERIFY(panel->getProfileInformationList().isEmpty());
        QVERIFY(!panel->getCurrentClickedButton());
    }

    // The target is the position after the scene has been taken out: moving 0 to 2 turns A, B, C,
    // D into B, C, D and then B, C, A, D. A target of 4, the number of scenes, still means the
    // end, while 5 is refused, as are a start of 4 and a negative start.
    void reordering_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("first to third") << 0 << 2 << QStringList{"B", "C", "A", "D"};
        QTest::newRow("last to first") << 3 << 0 << QStringList{"D", "A", "B", "C"};
        QTest::newRow("to the end") << 0 << 4 << QStringList{"B", "C", "D", "A"};
        QTest::newRow("same place") << 1 << 1 << QStringList{"A", "B", "C", "D"};
        QTest::newRow("from out of range") << 4 << 0 << QStringList{"A", "B", "C", "D"};
        QTest::newRow("to out of range") << 0 << 5 << QStringList{"A", "B", "C", "D"};
        QTest::newRow("negative") << -1 << 0 << QStringList{"A", "B", "C", "D"};
    }
    // Compares a move in three places: the panel's list, the store's list and the stored display
    // order.
    void reordering()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, order);
        auto panel = panelWith(0);
        panel->onAdjustProfileDisplaySequence(from, to);
        QCOMPARE(names(panel->getProfileInformationList()), order);
        QStringList stored;
        // The store lists scenes of the model for all serial numbers, so the list is narrowed to
        // the four shared ones before the order is compared.
        for (const ProfileInformation &profile : OVProfileManager::instance()->getManifestProfileNameList().value(model)) {
            if (profile.DeviceSerialNumber == serial && m_profiles.contains(profile))
                stored.append(profile.Name);
        }
        // This matters in the rows that move nothing too: "to the end" leaves the store at B, C,
        // D, A, and "same place" expects A, B, C, D there again.
        QCOMPARE(stored, order);
        QCOMPARE(Utilities::getDisplayProfileList(edition(), model, {}).size(), 4);
    }

    // The click only sends a request naming the checked scene.
    void removeRequest()
    {
        auto panel = panelWith(1);
        QSignalSpy spy(panel.get(), &OVDeviceProfileManageWidget::sigRemoveProfile);
        panel->onClickRemoveProfile();
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.first().first().value<ProfileInformation>().Name, QStringLiteral("B"));
    }

    // The built-in keyboard scene of a keyboard family is never offered for removal; an ordinary
    // scene of the same device is.
    void keyboardSceneIsNotRemoved()
    {
        // The first scene made becomes the built-in one once its manifest is edited below; the
        // second stays ordinary for comparison.
        const ProfileInformation keyboard = makeScene(keyboardModel, QStringLiteral("Keyboard"), serial);
        const ProfileInformation other = makeScene(keyboardModel, QStringLiteral("Mine"), serial);
        QFile manifest(keyboard.profilePath + "/manifest.json");
        // The file is read directly here, so changes the store still holds back must reach the
        // disk first.
        OVProfileManager::instance()->flushManifests();
        QVERIFY(manifest.open(QIODevice::ReadOnly));
        QJsonObject object = QJsonDocument::fromJson(manifest.readAll()).object();
        // An open QFile cannot be opened again in another mode, so it is closed between reading
        // and writing.
        manifest.close();
        // Adds one key to the manifest as read, so the other values, such as the scene's name,
        // survive the rewrite.
        object.insert("IsKeyBoard", true);
        QVERIFY(manifest.open(QIODevice::WriteOnly | QIODevice::Truncate));
        manifest.write(QJsonDocument(object).toJson());
        // Closing writes out buffered bytes; the panel built below must find the complete file.
        manifest.close();
        // Makes the built-in scene the checked one, so the first click aims at it.
        showDevice(keyboardModel, keyboard);
        OVDeviceProfileManageWidget panel;
        QCOMPARE(names(panel.getProfileInformationList()), QStringList({"Keyboard", "Mine"}));
        QSignalSpy spy(&panel, &OVDeviceProfileManageWidget::sigRemoveProfile);
        panel.onClickRemoveProfile();
        QCOMPARE(spy.size(), 0);
        // Moving the mark to the ordinary scene shows that the refusal depends on the scene and
        // not on the device.
        panel.onSwitchProfile(keyboardModel, other.profileName, serial);
        panel.onClickRemoveProfile();
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.first().first().value<ProfileInformation>().Name, QStringLiteral("Mine"));
    }

    // Copy, paste as a grey label while nothing is copied, delete, and share only in "Verrow".
    void contextMenuOffersAndDeletes()
    {
        auto panel = panelWith(0);
        QList<bool> enabled;
        constexpr int deleteEntry = 2;
        // The panel takes ownership of the prompts, and they have to be in place before the menu
        // is asked for.
        panel->setPrompts(std::make_unique<ScriptedPrompts>(deleteEntry, &enabled));
        QSignalSpy removed(panel.get(), &OVDeviceProfileManageWidget::sigRemoveProfile);
        QSignalSpy selected(panel.get(), &OVDeviceProfileManageWidget::sigSelectProfile);
        // Buttons are found by their text, since the order in which findChildren returns them is
        // not tied to the scene order.
        QList<OVRadioButton *> buttons = panel->findChildren<OVRadioButton *>();
        OVRadioButton *third = nullptr;
        for (OVRadioButton *button : buttons) {
            if (button->text() == QLatin1String("C"))
                third = button;
        }
        QVERIFY(third);
        panel->showProfileContextMenu(third, QPoint(1, 1));
        // The last state is computed from the edition, so the expectation holds in whichever
        // edition the test runs.
        QCOMPARE(enabled, QList<bool>({true, false, true, edition() == QLatin1String("Verrow")}));
        // The menu's scene is selected first, then asked to be removed.
        QCOMPARE(selected.size(), 1);
        QCOMPARE(removed.size(), 1);
        // A was checked when the menu opened, so getting C proves that the request follows the
        // button under the menu.
        QCOMPARE(removed.first().first().value<ProfileInformation>().Name, QStringLiteral("C"));
    }

    // Forgetting one of two remembered devices shows the other and drops the first with its profiles.
    void forgettingADevice()
    {
        // Creates the table named after the edition with the sqlite3 command, which must be
        // installed. An existing table is left as it is.
        QProcess sqlite;
        sqlite.start("sqlite3", {Utilities::getOrvaneConfigPath() + "/DataCache.db",
                                 QStringLiteral("CREATE TABLE IF NOT EXISTS \"%1\" (Device TEXT, serialNumber TEXT)").arg(edition())});
        // waitForFinished is false if the command cannot start or takes over ten seconds; the exit
        // code then is not looked at.
        QVERIFY(sqlite.waitForFinished(10000) && sqlite.exitCode() == 0);
        const QString forgotten = QStringLiteral("FORGET01");
        const QString kept = QStringLiteral("FORGET02");
        const QString info = OVCoreConfiguration::getDeviceInfoName(model);
        const QString supported = model;
        // The shown name ends in the last four characters of the serial number: FORGET01 gives
        // "_ET01" and FORGET02 gives "_ET02", so the two devices differ in the selector.
        const QString forgottenName = info + "_" + forgotten.right(4);
        const QString keptName = info + "_" + kept.right(4);
        const ProfileInformation gone = makeScene(supported, QStringLiteral("Gone"), forgotten);
        const ProfileInformation stays = makeScene(supported, QStringLiteral("Stays"), kept);
        QVERIFY(QFileInfo::exists(gone.profilePath) && QFileInfo::exists(stays.profilePath));
        auto panel = panelWith(0);
        // The device to forget is set last and is therefore the one on display when it is
        // forgotten. The spy comes after both calls, so they are not counted.
        panel->setCurrentDisplayDevice(keptName, kept);
        panel->setCurrentDisplayDevice(forgottenName, forgotten);
        QSignalSpy shown(panel.get(), &OVDeviceProfileManageWidget::sigUsbDeviceChanged);
        panel->forgetDevice(supported, forgotten);
        // The first other remembered device of the selector is shown.
        QCOMPARE(shown.size(), 1);
        // Checks only that another device is shown, as the selector may hold more devices than
        // these two.
        QVERIFY(shown.first().at(1).toString() != forgotten);
        QVERIFY(!QFileInfo::exists(gone.profilePath));
        QVERIFY(QFileInfo::exists(stays.profilePath));
        // The first list holds the names of the remembered devices and the second their serial
        // numbers.
        QVERIFY(!OVCoreConfiguration::getDisplayDeviceList().value(0).contains(forgottenName));
        QVERIFY(OVCoreConfiguration::getDisplayDeviceList().value(0).contains(keptName));
        QVERIFY(!Utilities::getDisplayProfileList(edition(), supported, {}).contains(gone.profileName));
        // A device that is not remembered: nothing happens.
        panel->forgetDevice(supported, QStringLiteral("NEVER-SEEN"));
        QCOMPARE(shown.size(), 1);
    }

    void addAndRename()
    {
        auto panel = panelWith(0);
        // Created after the panel, so the panel does not list it until it is told.
        ProfileInformation added = makeScene(model, QStringLiteral("E"), serial);
        panel->onAddProfile(added);
        QCOMPARE(names(panel->getProfileInformationList()), QStringList({"A", "B", "C", "D", "E"}));
        QCOMPARE(checkedName(*panel), QStringLiteral("E"));
        QCOMPARE(Utilities::getDisplayProfileList(edition(), model, {}).last(), added.profileName);
        // Only the visible name changes; the folder name stays and identifies the scene whose
        // button gets the new text.
        added.Name = QStringLiteral("Renamed");
        panel->onRenameProfile(added);
        QCOMPARE(panel->getCurrentClickedButton()->text(), QStringLiteral("Renamed"));
        // The store is shared, so this scene must leave both its list and the disk, or the next
        // panels would show a fifth scene.
        OVProfileManager::instance()->removeManifestProfileName(added);
        OVProfileManager::instance()->deleteProfile(added.profileName);
    }
    // A scene that came from outside is listed at the end; the mark stays on the scene shown.
    void listedSceneLeavesTheMark()
    {
        auto panel = panelWith(0);
        const QString shown = checkedName(*panel);
        QVERIFY(!shown.isEmpty());
        // The pointer is kept to check later that the very same button is still current, which its
        // text alone could not show.
        const OVRadioButton *current = panel->getCurrentClickedButton();
        const ProfileInformation listed = makeScene(model, QStringLiteral("E"), serial);
        // Unlike onAddProfile, which moves the mark to the new scene, this only appends to the
        // list and the stored order.
        panel->onListProfile(listed);
        QCOMPARE(names(panel->getProfileInformationList()), QStringList({"A", "B", "C", "D", "E"}));
        QCOMPARE(checkedName(*panel), shown);
        QCOMPARE(panel->getCurrentClickedButton(), current);
        QCOMPARE(Utilities::getDisplayProfileList(edition(), model, {}).last(), listed.profileName);
        OVProfileManager::instance()->removeManifestProfileName(listed);
        OVProfileManager::instance()->deleteProfile(listed.profileName);
    }
    // A test profile of another device of the model is listed by both panels at the same row, so a
    // move in the editor moves the same scene in the panel; both tell the store how many they list.
    void testProfilesListedAlike()
    {
        OVProfileManager *store = OVProfileManager::instance();
        // The serial number differs from the shown one, so at first this scene does not belong in
        // the list; the test category set below brings it in.
        ProfileInformation tested = makeScene(model, QStringLiteral("T"), QStringLiteral("OTHER-9"));
        // value() returns a copy, so the changed category takes effect only when the list is
        // handed back to the store.
        QList<ProfileInformation> list = store->getManifestProfileNameList().value(model);
        for (ProfileInformation &entry : list) {
            if (entry.profileName == tested.profileName)
                entry.sceneCategory = ManifestValues::testCategory;
        }
        store->updateDeviceProfileData(model, list);
        auto panel = panelWith(0);
        // panelWith has stored an order for A to D; emptying it makes the panel list the scenes in
        // the store's order, with T last.
        Utilities::updateDisplayProfileList(edition(), model, {});
        panel->initProfileWidgetDisplay(model);
        QCOMPARE(names(panel->getProfileInformationList()), QStringList({"A", "B", "C", "D", "T"}));
        QCOMPARE(store->shownSceneCount, 5);
        OVProfileEditor editor;
        // Set before the removal below, which asks for confirmation.
        editor.setPrompts(std::make_unique<YesPrompts>());
        editor.initProfileListWidget(model, serial);
        QStringList rows;
        for (int i = 0; i < editor.listWidget()->count(); ++i)
            rows.append(editor.listWidget()->item(i)->data(OVProfileListWidget::NameRole).toString());
        QCOMPARE(rows, QStringList({"A", "B", "C", "D", "T"}));
        // Takes T from row 4 and puts it at row 1, giving A, T, B, C, D.
        panel->onAdjustProfileDisplaySequence(4, 1);
        QCOMPARE(names(panel->getProfileInformationList()), QStringList({"A", "T", "B", "C", "D"}));

        QSignalSpy removed(&editor, &OVProfileEditor::sigRemoveProfile);
        editor.listWidget()->item(4)->setSelected(true);
        editor.onRemoveProfile();
        QCOMPARE(removed.size(), 1);
        // The editor has reported its new count to the store: five scenes less the removed one.
        QCOMPARE(store->shownSceneCount, 4);
        store->removeManifestProfileName(tested);
        store->deleteProfile(tested.profileName);
    }

    // A device remembered without serial number that connects with one is renamed in the selector and
    // stored under its serial number, so that announcing it adds no second item.
    void changeDisplayDeviceRenamesTheItem()
    {
        auto panel = panelWith(0);
        auto *selector = panel->findChild<OVBaseSelectButton *>();
        QVERIFY(selector);
        const QString info = OVCoreConfiguration::getDeviceInfoName(model);
        // Gives the test an entry without serial number to rename, whether or not the selector has
        // one already.
        if (!selector->getItems().contains(info))
            selector->addItem(info, QString());
        // Taken before the change, as the expected lists are built from it.
        const QList<QStringList> stored = OVCoreConfiguration::getDisplayDeviceList();
        // Arguments are the old name and serial number, then the new ones; the new name ends in
        // the last four characters of XYZAB12.
        panel->changeDisplayDevice(info, QString(), info + "_AB12", QStringLiteral("XYZAB12"));
        const int renamed = selector->getItems().indexOf(info + "_AB12");
        // indexOf gives -1 for a missing name, which must not reach the lookup of the hidden
        // serial number.
        QVERIFY(renamed >= 0);
        QCOMPARE(selector->getHIddenItem(renamed), QStringLiteral("XYZAB12"));
        QVERIFY(!selector->getItems().contains(info));
        QList<QStringList> expected = stored;
        // Names and serial numbers are two lists matched by position, so the new device goes to
        // the end of both.
        expected[0].append(info + "_AB12");
        expected[1].append(QStringLiteral("XYZAB12"));
        QCOMPARE(OVCoreConfiguration::getDisplayDeviceList(), expected);

        const int items = int(selector->getItems().size());
        // Announcing the device under the name and serial number it now has must find the existing
        // entry, so the count stays the same.
        panel->updateDisplayDeviceList(info + "_AB12", QStringLiteral("XYZAB12"));
        QCOMPARE(selector->getItems().size(), items);
    }

    // The model picture is drawn from the key grid of the model's view; no grid, no picture.
    void modelSketch_data()
    {
        QTest::addColumn<QString>("deviceModel");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("model with a key grid") << model << true;
        QTest::newRow("shown without picture") << "Orvane[Drunel]" << false;
        QTest::newRow("unknown model") << "NoSuchModel" << false;
    }
    void modelSketch()
    {
        QFETCH(QString, deviceModel);
        QFETCH(bool, drawn);
        const QPixmap picture = ModelSketch::draw(deviceModel, QSize(200, 198));
        QCOMPARE(!picture.isNull(), drawn);
        // A null picture has no pixels to read, so the checks below apply to drawn models only.
        if (!drawn)
            return;
        QCOMPARE(picture.size(), QSize(200, 198));
        // The middle of the picture is a key or the body, never the transparent background.
        QVERIFY(qAlpha(picture.toImage().pixel(100, 99)) == 255);
        // The corner lies outside the rounded or inset body, so it must stay fully transparent.
        QCOMPARE(qAlpha(picture.toImage().pixel(0, 0)), 0);
    }

    // The sketch shows the keys the model's view shows, as many across and down.
    void modelSketchHasTheViewsGrid_data()
    {
        QTest::addColumn<QString>("deviceModel");
        QTest::addColumn<QSize>("grid");
        QTest::newRow("five by three") << "TavrikV3" << QSize(5, 3);
        QTest::newRow("touch strip model, two rows") << "YabbetPro" << QSize(5, 2);
        QTest::newRow("three across, four down") << "PLENVARDevice" << QSize(3, 4);
        QTest::newRow("three across, five down") << "Orvane[Moskiv]" << QSize(3, 5);
        QTest::newRow("knobs at the sides: the keys between, four across") << "Qeltra-Zorpin" << QSize(4, 3);
        // A default QSize is invalid, which stands for "no picture expected" in this column.
        QTest::newRow("keyboard: no grid") << "SibrowPro" << QSize();
    }
    // Counts the keys from the pixels of the finished picture instead of asking the drawing code
    // for its numbers.
    void modelSketchHasTheViewsGrid()
    {
        QFETCH(QString, deviceModel);
        QFETCH(QSize, grid);
        const QImage picture = ModelSketch::draw(deviceModel, QSize(200, 198)).toImage();
        QCOMPARE(picture.isNull(), !grid.isValid());
        if (picture.isNull())
            return;
        // Runs of the keys' colour along every line of pixels, the most of them across and down.
        const auto isKey = [&](int x, int y) {
            // Only opaque and nearly black pixels count, so the blended pixels at a key's edge and
            // the lighter gaps separate one key from the next.
            const QRgb pixel = picture.pixel(x, y);
            return qAlpha(pixel) == 255 && qRed(pixel) < 30 && qGreen(pixel) < 30 && qBlue(pixel) < 30;
        };
        int across = 0;
        for (int y = 0; y < picture.height(); ++y) {
            int runs = 0;
            // Counts the starts of runs: a key pixel whose left neighbour is none. A line through
            // five keys gives 5. The test for x == 0 comes first so that column -1 is never read.
            for (int x = 0; x < picture.width(); ++x)
                runs += isKey(x, y) && (x == 0 || !isKey(x - 1, y)) ? 1 : 0;
            // Lines between two rows of keys count fewer or none, so the largest count is the
            // number of columns.
            across = qMax(across, runs);
        }
        // The same count along the columns of pixels, looking at the pixel above instead of the
        // one to the left.
        int down = 0;
        for (int x = 0; x < picture.width(); ++x) {
            int runs = 0;
            for (int y = 0; y < picture.height(); ++y)
                runs += isKey(x, y) && (y == 0 || !isKey(x, y - 1)) ? 1 : 0;
            down = qMax(down, runs);
        }
        QCOMPARE(QSize(across, down), grid);
    }
};

// The moc file is included after this because the Q_OBJECT class is declared in a source file and
// not in a header.
ORVANE_TEST_MAIN(TestDeviceProfilePanel)
#include "tst_deviceprofilepanel.moc"
