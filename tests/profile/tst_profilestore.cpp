/*
 * Drives the OVProfileManager singleton through creating, editing, copying, switching, importing
 * and deleting profiles, and compares what its calls return, what getProfileData() holds and what
 * manifest.json contains on disk. A main profile is a folder with a manifest and a "profiles"
 * subfolder, where pages and the children of folder keys lie side by side; which child belongs to
 * which key is told by the key's settings alone. Tests make a main profile first and hand its name
 * and path to the later calls. The manager, the monitor and the stored device settings are shared
 * by all tests, so init() and cleanup() reset state around each one.
 */
#include "monitordisplayfrontapplicationtool.h"
#include "languageutilities.h"
#include "ovprofilemanager.h"
#include "profilefixture.h"
#include "settingsfixture.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "utilities.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonArray>

using namespace ProfileFixture;

namespace {
// The position where scenario() looks for the back key, "0,2", belongs to this model, so another
// model here may need other coordinates there.
const QString model = QStringLiteral("Orvane[TavrikV2]");
const QString serial = QStringLiteral("SN1");
// A key with this UUID links to a child profile through ProfileUUID in its Settings. Copying and
// importing follow that link and rename the child, so the tests need the exact value.
const QLatin1String folderKeyType("com.verrow.orvane.profile.openchild");

// Builds a key record in memory; a profile holds it once it is passed to onInsertAction(). Each
// call draws a new ActionID from the manager, so two calls with the same arguments give two
// different identities. A test that compares identities later has to keep the returned ActionData.
ActionData action(const QString &coordinates, const QString &uuid, const QJsonObject &settings = {},
                  const QJsonArray &items = {})
{
    ActionData data;
    data.coordinates = coordinates;
    data.UUID = uuid;
    // Section -1 is the text after the last dot: "com.verrow.orvane.hotkey" gives "hotkey", while
    // "cardList", having no dot, is kept whole.
    data.Name = uuid.section('.', -1);
    data.Settings = settings;
    data.Actions = items;
    data.ActionID = OVProfileManager::instance()->getTheUniqueActionID();
    data.States = QJsonArray{QJsonObject{{"Image", ""}, {"Title", coordinates}}};
    return data;
}

// Only links to the child; the child profile itself has to be made beforehand, in these tests by
// createFolderActionProfile().
ActionData folderKey(const QString &coordinates, const QString &child)
{
    return action(coordinates, folderKeyType, QJsonObject{{"ProfileUUID", child}});
}

// Returns pages and folder children together, as both lie in the same directory. QDir sorts by
// name by default, so two results can be compared as lists; a missing directory gives an empty
// list.
QStringList childFolders(const QString &mainFolder)
{
    return QDir(mainFolder + "/profiles").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

// Every ActionID in the manifest, multi-action items included.
QStringList actionIds(const QJsonObject &manifest)
{
    // A record adds one entry even when it has no ActionID, as the missing value reads as an empty
    // string. A multi-action with two items therefore adds three entries, and a plain number among
    // the actions, such as "widgetCurrX", adds an empty one. Callers that look for duplicates must
    // drop the empty strings first.
    QStringList ids;
    const QJsonObject actions = manifest.value("Actions").toObject();
    for (const QJsonValue &record : actions) {
        ids << record.toObject().value("ActionID").toString();
        for (const QJsonValue &item : record.toObject().value("Actions").toArray())
            ids << item.toObject().value("ActionID").toString();
    }
    return ids;
}
}

// Qt Test runs the private slots as test functions, with init() and cleanup() around each function
// and each data row. A slot whose name ends in "_data" supplies the rows for the slot of the same
// name without that ending.
class TestProfileStore : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests. The language must be fixed because several tests compare
    // generated or translated names, such as "Scene 2" and "Default Scene", with their English
    // text.
    void initTestCase()
    {
        LanguageUtilities::instance()->initLanguage("HEMBRAST");
        LanguageUtilities::instance()->setLanguageString("en");
    }

    // The device and serial number are saved after reset(), so that they stand when the test
    // starts. Calls such as loadCurrentProfileData() take neither as an argument, so the current
    // device has to be set outside them.
    void init()
    {
        reset();
        Utilities::saveCurrentDevice(model);
        Utilities::saveCurrentSerialNumber(serial);
    }

    // Runs after a failed test too. Dropping the monitor instance takes its registrations along;
    // bindingsReachTheMonitor() starts by requiring an empty list.
    void cleanup() { MonitorDisplayFrontApplicationTool::release(); }

    // A new page takes the page-change key of the last page back whose cached record is of the model:
    // pages made in this run (their cached model empty) supply nothing, and a key moved since the last
    // page was made is followed.
    void newPagesInheritFromTheLastPageBackOfTheModel()
    {
        OVProfileManager *store = OVProfileManager::instance();
        const ProfileData main = store->createProfile(model, serial);
        QVERIFY(Utilities::saveDeviceConfig(model, main.profileName, main.profilePath, serial, QString()));
        // The test keeps the page list itself and writes it after each new page. The main profile
        // stands first, so a walk back through the pages ends there.
        QJsonArray pages{main.profileName};
        const auto newPage = [&] {
            const ProfileData page = store->createPageProfile(model, main.profileName, QJsonObject());
            pages.append(page.profileName);
            OVProfileManager::saveProfilePages(QJsonObject{{"Current", main.profileName}, {"Pages", pages}},
                                               main.profileName, main.profilePath);
            return page;
        };
        // Reads the manifest on disk rather than the cache. A missing key, or a missing manifest
        // entry on the way, ends as an empty string, which the checks below use for "no key here".
        const auto keyOf = [](const ProfileData &page, const QString &coordinates) {
            return manifestOnDisk(page.profilePath).value("Actions").toObject().value(coordinates).toObject()
                .value("UUID").toString();
        };
        const QString pageChange = QStringLiteral("com.verrow.orvane.page.change");

        const ProfileData second = newPage();
        QVERIFY(keyOf(second, "4,1").isEmpty()); // nothing to inherit yet
        QVERIFY(store->onInsertAction(second.profileName, second.profilePath, action("3,0", pageChange)));
        // The list is now main and second. The second page holds a page-change key at "3,0", but
        // it was made in this run, so the third page must come out without it.
        const ProfileData third = newPage();
        QVERIFY(keyOf(third, "3,0").isEmpty());
        QVERIFY(store->onInsertAction(main.profileName, main.profilePath, action("4,1", pageChange)));
        const ProfileData fourth = newPage(); // past the second and third to the main page
        QCOMPARE(keyOf(fourth, "4,1"), pageChange);
        QVERIFY(keyOf(fourth, "3,0").isEmpty());
        // Removing "4,1" and inserting at "2,0" moves the key on the main profile. The fourth page
        // still has its own copy at "4,1", so a fifth page without that key shows that the fourth
        // was passed over.
        QVERIFY(store->onRemoveAction(main.profileName, main.profilePath, 4, 1));
        QVERIFY(store->onInsertAction(main.profileName, main.profilePath, action("2,0", pageChange)));
        const ProfileData fifth = newPage();
        QCOMPARE(keyOf(fifth, "2,0"), pageChange);
        QVERIFY(keyOf(fifth, "4,1").isEmpty());
        QVERIFY(store->onRemoveAction(main.profileName, main.profilePath, 2, 0));
        // The main profile has no page-change key any more, and the one left on the fifth page at
        // "2,0" must not be used in its place.
        QVERIFY(keyOf(newPage(), "2,0").isEmpty());
    }

    // One long chain in which later sections build on earlier ones: the paste needs the folder,
    // its nested child and the image file, and the page section needs the main profile. Moving a
    // section changes the folder counts that follow.
    void scenario()
    {
        OVProfileManager *store = OVProfileManager::instance();
        const ProfileData first = store->createProfile(model, serial);
        QVERIFY(!first.isEmpty());
        // The returned manifest must equal the file right after creation, without a call to
        // flushManifests().
        QCOMPARE(manifestOnDisk(first.profilePath), first.manifest.object());
        QVERIFY(Utilities::saveDeviceConfig(model, first.profileName, first.profilePath, serial, QString()));

        // A folder key: its child holds the back key at this model's place, with the image copied.
        const ProfileData folder = store->createFolderActionProfile(model, first.profileName, QString());
        QVERIFY(!folder.isEmpty());
        const QJsonObject backKey = manifestOnDisk(folder.profilePath).value("Actions").toObject().value("0,2").toObject();
        QCOMPARE(backKey.value("UUID").toString(), QString("com.verrow.orvane.profile.backtoparent"));
        const QString backImage = backKey.value("States").toArray().at(0).toObject().value("Image").toString();
        QCOMPARE(readFile(folder.profilePath + "/Images/" + backImage),
                 readFile(QCoreApplication::applicationDirPath()
                          + "/plugins/com.verrow.orvane.profile.backtoparent.ovPlugin/Images/btn_back@2x.png"));
        // With an empty image name the path compared above would be the bare Images folder, so the
        // name has to be checked on its own.
        QVERIFY(!backImage.isEmpty());
        QVERIFY(store->onInsertAction(first.profileName, first.profilePath, folderKey("1,1", folder.profileName)));

        // Inside the folder: a key, a multi-action with two items and a nested folder.
        const ProfileData nested = store->createFolderActionProfile(model, first.profileName, QString());
        // The items carry ActionIDs of their own, which actionIds() collects. The paste check
        // further down thus covers identities inside a multi-action and not just those of the
        // keys.
        const QJsonArray items{QJsonObject{{"ActionID", "item-one"}, {"UUID", "a"}},
                               QJsonObject{{"ActionID", "item-two"}, {"UUID", "b"}}};
        QVERIFY(store->onInsertAction(folder.profileName, folder.profilePath, action("1,0", "com.verrow.orvane.hotkey")));
        QVERIFY(store->onInsertAction(folder.profileName, folder.profilePath,
                                      action("2,0", "com.verrow.orvane.multiactions.routine", {}, items)));
        // The nested child was created under the main profile, just like the folder, so both lie
        // side by side on disk. It is this key that makes one the parent of the other.
        QVERIFY(store->onInsertAction(folder.profileName, folder.profilePath, folderKey("2,1", nested.profileName)));
        // Put on disk directly and named by no key. The paste must therefore carry over the
        // contents of the Images folder and not just the images the manifest mentions.
        writeFile(folder.profilePath + "/Images/custom.png", "png bytes");

        // Plain coordinates, touch-strip items and card-list items.
        QVERIFY(store->onInsertAction(first.profileName, first.profilePath, action("2,1", "com.verrow.orvane.hotkey")));
        // The last index leaves a gap: positions 0, 1 and 5 must give an array of 3 under
        // "touchbar", not one padded to six entries.
        for (const char *at : {"touchbarSubitems,0", "touchbarSubitems,1", "touchbarSubitems,5"})
            QVERIFY(store->onInsertAction(first.profileName, first.profilePath, action(at, "com.verrow.orvane.strip")));
        // Both cards start with three empty slots, at indexes 0 to 2, so the two inserts below can
        // aim just at the end of a card and beyond it.
        const QJsonObject card{{"UUID", "t1Card"}, {"Actions", QJsonArray{QJsonObject(), QJsonObject(), QJsonObject()}}};
        QVERIFY(store->onInsertAction(first.profileName, first.profilePath,
                                      action("cardList", "cardList", {}, QJsonArray{card, card})));
        // The numbers are the card and then the slot. Card 1 has slots 0 to 2, so slot 3 is the
        // next one and the card grows to four.
        QVERIFY(store->onInsertAction(first.profileName, first.profilePath,
                                      action("cardListSubitems,1,3", "com.verrow.orvane.card")));
        // Card 1 now has four slots, so slot 5 lies beyond the next free one. The call still
        // reports success but stores nothing, and the sizes checked below stay at 3 and 4.
        QVERIFY(store->onInsertAction(first.profileName, first.profilePath,
                                      action("cardListSubitems,1,5", "com.verrow.orvane.ignored")));
        const QJsonObject actions = manifestOnDisk(first.profilePath).value("Actions").toObject();
        // After this run of inserts the file and the cached document must hold the same actions,
        // with no flush in between.
        QCOMPARE(actions, store->getProfileData(first.profileName, first.profilePath).manifest.object().value("Actions").toObject());
        QCOMPARE(actions.value("2,1").toObject().value("UUID").toString(), QString("com.verrow.orvane.hotkey"));
        QCOMPARE(actions.value("touchbar").toObject().value("Actions").toArray().size(), 3);
        const QJsonArray cards = actions.value("cardList").toObject().value("Actions").toArray();
        QCOMPARE(cards.at(0).toObject().value("Actions").toArray().size(), 3);
        const QJsonArray cardItems = cards.at(1).toObject().value("Actions").toArray();
        QCOMPARE(cardItems.size(), 4);
        QCOMPARE(cardItems.at(3).toObject().value("UUID").toString(), QString("com.verrow.orvane.card"));

        // Paste the folder key into a second main profile.
        const ProfileData second = store->createProfile(model, serial);
        // Taken just before the paste and compared right after it, file by file and byte by byte,
        // to show that pasting leaves the source profile as it was.
        const QMap<QString, QByteArray> sourceBefore = snapshot(first.profilePath);
        // The caller chooses the name of the pasted folder in advance. Names for nested children
        // are picked during the paste, so they have to be read from the pasted manifest
        // afterwards.
        const QString destination = store->getNewOVProfileName(second.profileName);
        QVERIFY(store->pasteFolderActionOVProfile(first.profilePath, folder.profileName, second.profilePath, destination));
        QCOMPARE(snapshot(first.profilePath), sourceBefore);
        // The second profile had no children before, so the two folders are the copy of the folder
        // and the copy of its nested child.
        QCOMPARE(childFolders(second.profilePath).size(), 2);
        const QJsonObject pasted = manifestOnDisk(second.profilePath + "/profiles/" + destination);
        const QJsonObject source = manifestOnDisk(folder.profilePath);
        const QStringList pastedIds = actionIds(pasted);
        // The count is compared first because the loop below would pass on an empty list. Each
        // pasted identifier is then looked up in both source manifests, the folder's and the
        // nested child's.
        QCOMPARE(pastedIds.size(), actionIds(source).size());
        for (const QString &id : pastedIds)
            QVERIFY2(!actionIds(source).contains(id) && !actionIds(manifestOnDisk(nested.profilePath)).contains(id),
                     qPrintable(id));
        const QString nestedCopy = pasted.value("Actions").toObject().value("2,1").toObject()
                                       .value("Settings").toObject().value("ProfileUUID").toString();
        QVERIFY(childFolders(second.profilePath).contains(nestedCopy));
        QVERIFY(nestedCopy != nested.profileName);
        QCOMPARE(readFile(second.profilePath + "/profiles/" + destination + "/Images/custom.png"), QByteArray("png bytes"));
        QVERIFY(!store->getProfileData(destination, second.profilePath + "/profiles/" + destination).isEmpty());

        // Pages: a new page inherits the page-change key; a copied page's folder key gets its own child;
        // deleting a page removes its children.
        const ActionData pageChange = action("4,1", "com.verrow.orvane.page.change");
        QVERIFY(store->onInsertAction(first.profileName, first.profilePath, pageChange));
        OVProfileManager::saveProfilePages(QJsonObject{{"Current", first.profileName},
                                                       {"Pages", QJsonArray{first.profileName}}},
                                           first.profileName, first.profilePath);
        const ProfileData page = store->createPageProfile(model, first.profileName, QJsonObject());
        QVERIFY(!page.isEmpty());
        // The inherited page-change key keeps the ActionID of the key it came from, so pages share
        // this identity. The copied folder key further down must get a new one instead.
        QCOMPARE(manifestOnDisk(page.profilePath).value("Actions").toObject().value("4,1").toObject()
                     .value("ActionID").toString(), pageChange.ActionID);
        OVProfileManager::saveProfilePages(QJsonObject{{"Current", page.profileName},
                                                       {"Pages", QJsonArray{first.profileName, page.profileName}}},
                                           first.profileName, first.profilePath);
        const ProfileData pageChild = store->createFolderActionProfile(model, first.profileName, QString());
        QVERIFY(store->onInsertAction(page.profileName, page.profilePath, folderKey("0,0", pageChild.profileName)));

        // Taken after the page's own child was made, so that any difference later comes from
        // copying and deleting the copy.
        const QStringList beforeCopy = childFolders(first.profilePath);
        QJsonObject pageActions =
            store->getProfileData(page.profileName, page.profilePath).manifest.object().value("Actions").toObject();
        // A plain number among the key records. Copying has to pass it through unchanged while it
        // gives new identities to the folder key beside it.
        pageActions.insert("widgetCurrX", 40);
        const ProfileData copy = store->copyPageProfile(model, first.profileName, pageActions);
        QVERIFY(!copy.isEmpty());
        QCOMPARE(manifestOnDisk(copy.profilePath).value("Actions").toObject().value("widgetCurrX"), QJsonValue(40));
        const QJsonObject copiedKey = manifestOnDisk(copy.profilePath).value("Actions").toObject().value("0,0").toObject();
        const QString copiedChild = copiedKey.value("Settings").toObject().value("ProfileUUID").toString();
        QVERIFY(copiedChild != pageChild.profileName);
        QVERIFY(copiedKey.value("ActionID").toString()
                != manifestOnDisk(page.profilePath).value("Actions").toObject().value("0,0").toObject().value("ActionID").toString());
        QCOMPARE(manifestOnDisk(copy.profilePath).value("Actions").toObject().value("4,1").toObject().value("ActionID").toString(),
                 pageChange.ActionID);
        QVERIFY(QFileInfo::exists(first.profilePath + "/profiles/" + copiedChild + "/manifest.json"));
        // Two more folders: the copied page and its own copy of the child behind key "0,0".
        QCOMPARE(childFolders(first.profilePath).size(), beforeCopy.size() + 2);

        QVERIFY(store->deletePageProfile(copy.profileName, first.profileName));
        QVERIFY(!QFileInfo::exists(copy.profilePath));
        QVERIFY(!QFileInfo::exists(first.profilePath + "/profiles/" + copiedChild));
        // The original page still links to this child. Deleting the copy may remove just the
        // copy's child, which leaves the same folder list as before copying.
        QVERIFY(QFileInfo::exists(pageChild.profilePath));
        QCOMPARE(childFolders(first.profilePath), beforeCopy);

        // Switching: a stored profile of another serial number is replaced, and the settings file names the new one.
        QString name = first.profileName;
        QString path = first.profilePath;
        // The name and path go in as variables because the call rewrites them. The profile belongs
        // to "SN1" and the request is for "OTHER", so a new profile is made and the name must now
        // be the new one.
        const ProfileData switched = store->switchProfile(model, name, path, "OTHER");
        QVERIFY(!switched.isEmpty());
        QCOMPARE(name, switched.profileName);
        QString storedName;
        QString storedPath;
        QVERIFY(Utilities::getDeviceConfig(model, storedName, storedPath, "OTHER"));
        QCOMPARE(storedName, switched.profileName);
        // Looks at the text of the settings file too, as getDeviceConfig() alone would not show
        // that the value was written out.
        QVERIFY(SettingsFixture::iniText().contains(switched.profileName));
        name = second.profileName;
        path = second.profilePath;
        // The second profile was made for this serial number, so the same call keeps it and leaves
        // the name as it was.
        QCOMPARE(store->switchProfile(model, name, path, serial).profileName, second.profileName);
        QCOMPARE(name, second.profileName);
    }

    void staleCurrentProfileIsRepaired()
    {
        OVProfileManager *store = OVProfileManager::instance();
        const ProfileData first = store->createProfile(model, serial);
        // The settings now name a profile folder that was not created, while a usable profile for
        // the same model and serial number exists.
        QVERIFY(Utilities::saveDeviceConfig(model, "GONE.ovProfile", Utilities::getOrvaneProfilePath() + "/GONE.ovProfile",
                                            serial, QString()));
        const QJsonDocument current = store->loadCurrentProfileData();
        QCOMPARE(current.object().value("Name").toString(), first.Name);
        // Asked after the load, which should have replaced the stale entry: the name must be that
        // of the existing profile and no longer "GONE.ovProfile".
        QCOMPARE(store->getCurrentMainOVProfileName(), first.profileName);
    }

    void pageNumberOutOfRangeKeepsCurrent_data()
    {
        // The page number counts from one and the expected index from zero. With two pages listed,
        // 2 selects index 1, while 0 and 3 are out of range and leave index 0 as the current page.
        QTest::addColumn<int>("pageNumber");
        QTest::addColumn<int>("expectedIndex");
        QTest::newRow("second page") << 2 << 1;
        QTest::newRow("zero") << 0 << 0;
        QTest::newRow("past the end") << 3 << 0;
    }

    void pageNumberOutOfRangeKeepsCurrent()
    {
        QFETCH(int, pageNumber);
        QFETCH(int, expectedIndex);
        OVProfileManager *store = OVProfileManager::instance();
        const ProfileData main = store->createProfile(model, serial);
        // The second page has no folder on disk; the test needs just its name in the list.
        const QJsonArray pages{main.profileName, "PAGE.ovProfile"};
        OVProfileManager::saveProfilePages(QJsonObject{{"Current", main.profileName}, {"Pages", pages}},
                                           main.profileName, main.profilePath);
        QString name = main.profileName;
        QString path = main.profilePath;
        store->switchProfile(model, name, path, serial, pageNumber);
        // Reads the result from the manifest on disk, where the switch must have stored the new
        // current page without a separate flush.
        QCOMPARE(manifestOnDisk(main.profilePath).value("Pages").toObject().value("Current").toString(),
                 pages.at(expectedIndex).toString());
    }

    void bindingsReachTheMonitor()
    {
        OVProfileManager *store = OVProfileManager::instance();
        const ProfileData main = store->createProfile(model, serial);
        MonitorDisplayFrontApplicationTool *monitor = MonitorDisplayFrontApplicationTool::instance();
        QVERIFY(monitor->monitoredApplications().isEmpty());
        ProfileInformation information(main.profileName, main.profilePath, model, main.Name, QString(), serial);
        // Of these three entries the empty one and "*" must not be registered, so the monitor ends
        // up with one application. The list still has three places, which is why the slots with
        // numbers 1 and 2 are checked once it has shrunk to one.
        information.AppIdentifiers = {"", "*", "org.example.Editor"};
        store->saveProfileAppIdentifier(information);
        QCOMPARE(monitor->monitoredApplications().size(), 1);
        QCOMPARE(monitor->monitoredApplications().first().AppIdentifier, QString("org.example.Editor"));
        QCOMPARE(monitor->monitoredApplications().first().profileName, main.profileName);

        // Shrinking the list drops the stale slots from the manifest and moves the registrations.
        information.AppIdentifiers = {"org.example.Viewer"};
        store->saveProfileAppIdentifier(information);
        QCOMPARE(monitor->monitoredApplications().size(), 1);
        QCOMPARE(monitor->monitoredApplications().first().AppIdentifier, QString("org.example.Viewer"));
        const QJsonObject manifest = manifestOnDisk(main.profilePath);
        QCOMPARE(manifest.value("AppIdentifier0").toString(), QString("org.example.Viewer"));
        QVERIFY(!manifest.contains("AppIdentifier1"));
        QVERIFY(!manifest.contains("AppIdentifier2"));

        // A second insert of the same profile registers nothing more; removing unregisters it.
        store->insertManifestProfileName(information);
        QCOMPARE(monitor->monitoredApplications().size(), 1);
        // The profile was inserted twice but registered once, so a single removal has to leave the
        // monitor empty.
        store->removeManifestProfileName(information);
        QVERIFY(monitor->monitoredApplications().isEmpty());
    }

    void newNamesFillGaps()
    {
        OVProfileManager *store = OVProfileManager::instance();
        // The path "/p" needs no folder behind it: free names are worked out from the registered
        // names, not from files.
        for (const QString name : {"Scene 1", "Scene 3"})
            store->insertManifestProfileName(ProfileInformation(name + ".ovProfile", "/p", model, name, QString(), serial));
        QCOMPARE(store->getNewManifestProfileName(model), QString("Scene 2"));
        // A number taken under another language's word is not given again in this one.
        const QString german = QStringLiteral("%1 2").arg(LanguageUtilities::instance()->getTranslation("Scene", QString(), "de"));
        store->insertManifestProfileName(ProfileInformation("de2.ovProfile", "/p", model, german, QString(), serial));
        // Numbers 1 and 3 are taken in English and 2 under the German word, so the next free one
        // is 4.
        QCOMPARE(store->getNewManifestProfileName(model), QString("Scene 4"));
        // A name that is already taken gets " Copy" added, as with "Scene 1". A free one, such as
        // "Other", comes back unchanged.
        QCOMPARE(store->getNewManifestProfileCopyName(model, "Scene 1", serial), QString("Scene 1 Copy"));
        QCOMPARE(store->getNewManifestProfileCopyName(model, "Other", serial), QString("Other"));
    }

    void builtInSceneNamesAreTranslatedAtLoad()
    {
        OVProfileManager *store = OVProfileManager::instance();
        const ProfileData created = store->createProfile(model, serial);
        QJsonObject manifest = created.manifest.object();
        manifest.insert("Name", QString::fromUtf8("默认场景"));
        // Puts the untranslated name into the stored manifest, so that the load below has
        // something to translate.
        QVERIFY(store->saveProfile(created.manifestPath, manifest));

        QCOMPARE(store->loadProfile(created.profileName).Name, QString("Default Scene"));
        // The translated name must also be written back to the manifest, not just returned to the
        // caller.
        QCOMPARE(manifestOnDisk(created.profilePath).value("Name").toString(), QString("Default Scene"));
    }

    void serialNumberViewBindsUnboundProfiles()
    {
        OVProfileManager *store = OVProfileManager::instance();
        // An empty serial number leaves the profile unbound, so the first device that asks for its
        // list can claim it.
        const ProfileData unbound = store->createProfile(model, QString());
        ProfileInformation other("B.ovProfile", "/b", model, "B", QString(), "B");
        ProfileInformation test("T.ovProfile", "/t", model, "T", QString(), "B");
        // This category makes a profile visible to all serial numbers. Both inserted profiles
        // belong to "B", yet only this one may show up in the list for "SN1".
        test.sceneCategory = "OrvaneProfileTest";
        store->insertManifestProfileName(other);
        store->insertManifestProfileName(test);

        // More than a query: listing the profiles binds the unbound one to the serial number asked
        // for. The last two checks expect that in the file as well as in the cache.
        const QList<ProfileInformation> mine = store->getDeviceSerialNumberProfileNameList(model, serial);
        QCOMPARE(mine.size(), 2);
        QCOMPARE(mine.at(0).profileName, unbound.profileName);
        QCOMPARE(mine.at(1).profileName, QString("T.ovProfile"));
        QCOMPARE(manifestOnDisk(unbound.profilePath).value("DeviceSerialNumber").toString(), serial);
        // The cached profile must carry the new serial number as well, or a later write from the
        // cache could undo the binding on disk.
        QCOMPARE(store->getProfileData(unbound.profileName, unbound.profilePath).DeviceSerialNumber, serial);
    }

    void temporaryDataMergesIntoTheRecord()
    {
        OVProfileManager *store = OVProfileManager::instance();
        const ProfileData main = store->createProfile(model, serial);
        ActionData carousel = action("0,0", "com.verrow.orvane.multiactions.LunBo", {{"Index", 2}},
                                     QJsonArray{QJsonObject{{"ActionID", "x"}}});
        carousel.SoftwareSettings = QJsonObject{{"kept", true}};
        QVERIFY(store->onInsertAction(main.profileName, main.profilePath, carousel));
        // Pending writes have to be on disk before the bytes are read, since they are the baseline
        // for the comparison below.
        QVERIFY(store->flushManifests());
        const QByteArray onDisk = readFile(main.manifestPath);

        // The update carries a new title but an empty item list and empty software settings.
        // Merging must treat those two as "not given" and keep the stored values, not clear them.
        ActionData update = carousel;
        update.Actions = QJsonArray();
        update.SoftwareSettings = QJsonObject();
        update.setTitleString = "Live";
        QVERIFY(store->onUpdateActionTmpData(main.profileName, main.profilePath, update));
        QVERIFY(store->flushManifests());
        // Temporary data changes the cached record without marking the manifest for writing, so
        // even a flush leaves the file byte for byte the same.
        QCOMPARE(readFile(main.manifestPath), onDisk);
        // Inserting an unrelated key writes the whole cached document, and that is how the
        // temporary title reaches the file.
        QVERIFY(store->onInsertAction(main.profileName, main.profilePath, action("1,0", "com.verrow.orvane.hotkey")));

        const QJsonObject record = manifestOnDisk(main.profilePath).value("Actions").toObject().value("0,0").toObject();
        QCOMPARE(record.value("setTitleString").toString(), QString("Live"));
        QCOMPARE(record.value("Actions").toArray().size(), 1);
        QCOMPARE(record.value("SoftwareSettings").toObject(), QJsonObject({{"kept", true}}));
    }

    void keyValuesGoThroughTheCache()
    {
        OVProfileManager *store = OVProfileManager::instance();
        const ProfileData main = store->createProfile(model, serial);
        // setJsonValue() and getJsonValue() name no profile, so the settings have to say which one
        // is current.
        QVERIFY(Utilities::saveDeviceConfig(model, main.profileName, main.profilePath, serial, QString()));
        QVERIFY(store->setJsonValue("RCLayout", QJsonObject{{"Row", 3}, {"Column", 5}}));
        QCOMPARE(store->getJsonValue("RCLayout").value("Row").toInt(), 3);
        // A later write of the cached document keeps the key.
        QVERIFY(store->onInsertAction(main.profileName, main.profilePath, action("1,0", "com.verrow.orvane.hotkey")));
        QCOMPARE(manifestOnDisk(main.profilePath).value("RCLayout").toObject().value("Column").toInt(), 5);
    }

    void importedPagesFollowTheNewFolder_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<QStringList>("expectedPages");
        QTest::addColumn<QString>("expectedCurrent");
        // "O.ovProfile" plays the old main profile, which is listed but has no folder; the test
        // body creates folders for P1 and P2 only. The old main's entry must become the new folder
        // name n.
        const QString n = importedName();
        QTest::newRow("current was the old main") << "O.ovProfile" << QStringList{"O.ovProfile", "P1.ovProfile", "P2.ovProfile"}
                                                  << QStringList{n, "P1.ovProfile", "P2.ovProfile"} << n;
        // A current entry that names an existing page is kept; one that is empty or names the old
        // main becomes the new folder name.
        QTest::newRow("current on a page stays") << "P1.ovProfile" << QStringList{"O.ovProfile", "P1.ovProfile", "P2.ovProfile"}
                                                 << QStringList{n, "P1.ovProfile", "P2.ovProfile"} << "P1.ovProfile";
        QTest::newRow("empty current") << "" << QStringList{"O.ovProfile", "P1.ovProfile"}
                                       << QStringList{n, "P1.ovProfile"} << n;
        // With a folder for each listed page there is no old main entry to replace, so the list
        // must stay as it is and the new name is not added.
        QTest::newRow("every entry a folder") << "P1.ovProfile" << QStringList{"P1.ovProfile", "P2.ovProfile"}
                                              << QStringList{"P1.ovProfile", "P2.ovProfile"} << "P1.ovProfile";
        // Neither O nor G has a folder here. Just the first one, O, is taken for the old main; G
        // keeps its name.
        QTest::newRow("missing page stays listed") << "O.ovProfile" << QStringList{"O.ovProfile", "G.ovProfile", "P2.ovProfile"}
                                                   << QStringList{n, "G.ovProfile", "P2.ovProfile"} << n;
    }

    void importedPagesFollowTheNewFolder()
    {
        QFETCH(QString, current);
        QFETCH(QStringList, pages);
        QFETCH(QStringList, expectedPages);
        QFETCH(QString, expectedCurrent);
        // The files are written straight into the profile directory before the manager is asked to
        // load them, so they reach it as an imported folder would.
        const QString folder = Utilities::getOrvaneProfilePath() + "/" + importedName();
        for (const QString page : {"P1.ovProfile", "P2.ovProfile"})
            writeFile(folder + "/profiles/" + page + "/manifest.json", "{\"Actions\":{\"0,0\":{\"ActionID\":\"p\"}}}");
        // The serial number belongs to another device, and the page list still uses the old names.
        // Both have to be adapted on import.
        const QJsonObject manifest{{"Actions", QJsonObject{{"0,0", QJsonObject{{"ActionID", "m"}}}}},
                                   {"DeviceUUID", model},
                                   {"DeviceSerialNumber", "THEIRS"},
                                   {"Name", "Imported"},
                                   {"Pages", QJsonObject{{"Current", current}, {"Pages", QJsonArray::fromStringList(pages)}}}};
        writeFile(folder + "/manifest.json", QJsonDocument(manifest).toJson());

        const ProfileData loaded = OVProfileManager::instance()->loadImportedProfile(importedName());

        const QJsonObject written = manifestOnDisk(folder);
        QCOMPARE(written.value("Pages").toObject().value("Pages").toVariant().toStringList(), expectedPages);
        QCOMPARE(written.value("Pages").toObject().value("Current").toString(), expectedCurrent);
        // An empty serial number is the unbound state from which
        // serialNumberViewBindsUnboundProfiles() starts. A missing key reads as empty too, so
        // either form passes.
        QCOMPARE(written.value("DeviceSerialNumber").toString(), QString());
        QVERIFY(loaded.DeviceSerialNumber.isEmpty());
        // Loading the main profile must make its pages available as well, without a load call for
        // each.
        QVERIFY(!OVProfileManager::instance()->getProfileData("P1.ovProfile", folder + "/profiles/P1.ovProfile").isEmpty());
    }

    void importedChildMovesWithFreshIdentities()
    {
        OVProfileManager *store = OVProfileManager::instance();
        const ProfileData main = store->createProfile(model, serial);
        // The child and the grandchild lie next to each other under "profiles"; key "2,0" in the
        // child's manifest is what links them.
        const QString child = main.profilePath + "/profiles/OLD.ovProfile";
        const QString grandChild = main.profilePath + "/profiles/C.ovProfile";
        writeFile(child + "/manifest.json",
                  QJsonDocument(QJsonObject{{"Actions", QJsonObject{{"0,0", QJsonObject{{"ActionID", "a"}}},
                                                                    {"1,0", QJsonObject{{"ActionID", "b"}}},
                                                                    {"2,0", QJsonObject{{"ActionID", "c"},
                                                                                        {"UUID", folderKeyType},
                                                                                        {"Settings", QJsonObject{{"ProfileUUID", "C.ovProfile"}}}}}}}})
                      .toJson());
        writeFile(grandChild + "/manifest.json", "{\"Actions\":{\"0,0\":{\"ActionID\":\"d\"}}}");

        const ProfileData moved = store->loadImportedFolderActionProfile(main.profileName, "OLD.ovProfile", "NEW.ovProfile");

        QVERIFY(!moved.isEmpty());
        QVERIFY(!QFileInfo::exists(child));
        // Importing moves the grandchild along with the child, so neither of the old folders may
        // remain.
        QVERIFY(!QFileInfo::exists(grandChild));
        const QJsonObject actions = manifestOnDisk(main.profilePath + "/profiles/NEW.ovProfile").value("Actions").toObject();
        QCOMPARE(actions.size(), 3);
        for (const QString id : {"a", "b", "c"})
            QVERIFY(!actionIds(QJsonObject{{"Actions", actions}}).contains(id));
        // The caller gave a new name for the child only. The grandchild's new name is chosen
        // during the import and has to be read from the key that links to it.
        const QString renamed = actions.value("2,0").toObject().value("Settings").toObject().value("ProfileUUID").toString();
        QVERIFY(renamed != "C.ovProfile");
        const QStringList inner = actionIds(manifestOnDisk(main.profilePath + "/profiles/" + renamed));
        // Checking for exactly one entry makes first() valid and shows that the grandchild's key
        // came along.
        QCOMPARE(inner.size(), 1);
        QVERIFY(inner.first() != "d");
    }

    // Loaded from disk (the pages read by the quick look), then pasted, cut and grown: no two keys of
    // the profile share an identifier, multi-action items included.
    void identifiersStayUniqueAcrossTheProfile()
    {
        OVProfileManager *store = OVProfileManager::instance();
        const ProfileData main = store->createProfile(model, serial);
        QList<ProfileData> pages;
        // Each page gets four identifiers: the multi-action, its two items and the hotkey.
        for (int i = 0; i < 3; ++i) {
            pages.append(store->createPageProfile(model, main.profileName, QJsonObject()));
            QVERIFY(!pages.last().isEmpty());
            const QJsonArray items{QJsonObject{{"ActionID", store->getTheUniqueActionID()}, {"UUID", "x"}},
                                   QJsonObject{{"ActionID", store->getTheUniqueActionID()}, {"UUID", "y"}}};
            QVERIFY(store->onInsertAction(pages.last().profileName, pages.last().profilePath,
                                          action("0,0", "com.verrow.orvane.multiactions.toggle", {}, items)));
            QVERIFY(store->onInsertAction(pages.last().profileName, pages.last().profilePath,
                                          action("1,0", "com.verrow.orvane.hotkey")));
        }
        // The manifests must be complete on disk before the instance goes, because the next one
        // starts from the files. The pointer has to be fetched again afterwards, as the old one
        // belongs to the released instance.
        QVERIFY(store->flushManifests());
        OVProfileManager::release();
        store = OVProfileManager::instance();
        QVERIFY(!store->loadProfile(main.profileName).isEmpty());

        const QJsonObject firstActions =
            store->getProfileData(pages.at(0).profileName, pages.at(0).profilePath).manifest.object().value("Actions").toObject();
        const ProfileData pasted = store->copyPageProfile(model, main.profileName, firstActions);
        QVERIFY(!pasted.isEmpty());
        QVERIFY(store->deletePageProfile(pages.at(1).profileName, main.profileName));
        // An imported child comes with identifiers the profile already uses.
        const QStringList taken = actionIds(QJsonObject{{"Actions", firstActions}});
        writeFile(main.profilePath + "/profiles/OLD.ovProfile/manifest.json",
                  QJsonDocument(QJsonObject{{"Actions", QJsonObject{{"0,0", QJsonObject{{"ActionID", taken.at(0)}}},
                                                                    {"1,0", QJsonObject{{"ActionID", taken.at(1)}}}}}})
                      .toJson());
        QVERIFY(!store->loadImportedFolderActionProfile(main.profileName, "OLD.ovProfile", "NEW.ovProfile").isEmpty());
        // These keys draw their ActionIDs from the new instance, which must avoid the ones it has
        // read from disk and not just those it gave out itself.
        for (int i = 0; i < 20; ++i)
            QVERIFY(store->onInsertAction(pasted.profileName, pasted.profilePath,
                                          action(QString("%1,1").arg(i), "com.verrow.orvane.hotkey")));

        QStringList ids;
        for (const QString &name : childFolders(main.profilePath)) {
            const QString folder = main.profilePath + "/profiles/" + name;
            ids << actionIds(store->getProfileData(name, folder).manifest.object());
        }
        ids << actionIds(store->getProfileData(main.profileName, main.profilePath).manifest.object());
        // Records without an ActionID give empty strings, which would count as duplicates of one
        // another.
        ids.removeAll(QString());
        // The lower bound is 8 + 4 + 2 + 20 = 34. Without it, lost keys or dropped identifiers
        // could let the uniqueness check pass on too short a list.
        QVERIFY(ids.size() >= 2 * 4 + 4 + 2 + 20); // two pages left, the pasted one, the child, the new keys
        // A set keeps each value once, so equal sizes mean that no identifier occurs twice.
        QCOMPARE(QSet<QString>(ids.cbegin(), ids.cend()).size(), ids.size());
    }

    void testProfilesServeEverySerialNumber()
    {
        OVProfileManager *store = OVProfileManager::instance();
        const ProfileData main = store->createProfile(model, serial);
        QJsonObject manifest = main.manifest.object();
        manifest.insert("sceneCategory", "OrvaneProfileTest");
        // Stores the changed manifest, so that the switch below sees the category.
        QVERIFY(store->onInsertProfile(main.profileName, main.profilePath, manifest));
        QString name = main.profileName;
        QString path = main.profilePath;
        // The serial number does not match, which in scenario() led to a new profile. The test
        // category lifts that rule, so the same profile and name must come back.
        QCOMPARE(store->switchProfile(model, name, path, "OTHER").profileName, main.profileName);
        QCOMPARE(name, main.profileName);
    }

    void uncachedPageTakesItsFoldersAlong()
    {
        OVProfileManager *store = OVProfileManager::instance();
        const ProfileData main = store->createProfile(model, serial);
        const ProfileData page = store->createPageProfile(model, main.profileName, QJsonObject());
        const ProfileData child = store->createFolderActionProfile(model, main.profileName, QString());
        QVERIFY(store->onInsertAction(page.profileName, page.profilePath, folderKey("0,0", child.profileName)));
        // Takes the page out of the cache but leaves its files. The deletion must now read the
        // manifest on disk to learn that key "0,0" owns a child folder.
        QVERIFY(store->removeTemporaryProfileData(page));

        QVERIFY(store->deletePageProfile(page.profileName, main.profileName));
        QVERIFY(!QFileInfo::exists(page.profilePath));
        QVERIFY(!QFileInfo::exists(child.profilePath));
    }

    void missingPageManifestIsRestoredAtLoad()
    {
        OVProfileManager *store = OVProfileManager::instance();
        const ProfileData main = store->createProfile(model, serial);
        const ProfileData page = store->createPageProfile(model, main.profileName, QJsonObject());
        QVERIFY(store->flushManifests());
        const QByteArray good = readFile(page.manifestPath);
        // The backup carries the manifest's own name with ".A.bak" added and is made before the
        // manifest is removed, so it is the one place left with the good contents.
        writeFile(page.manifestPath + ".A.bak", good);
        QVERIFY(QFile::remove(page.manifestPath));
        // Releasing the manager drops its cached copy, so the restored bytes cannot come from
        // memory.
        OVProfileManager::release();

        // Loads the main profile, not the page: the page's manifest must be restored as part of
        // that load, byte for byte.
        OVProfileManager::instance()->loadProfile(main.profileName);
        QCOMPARE(readFile(page.manifestPath), good);
        QVERIFY(!OVProfileManager::instance()->getProfileData(page.profileName, page.profilePath).isEmpty());
    }

    void buttonProfileIsCreatedOnce()
    {
        OVProfileManager *store = OVProfileManager::instance();
        const ProfileData first = store->createBtnProfile(model, QString());
        QCOMPARE(first.profileName, "btn_" + model);
        QCOMPARE(manifestOnDisk(first.profilePath),
                 QJsonObject({{"Actions", QJsonObject()}, {"DeviceModel", "btn"}, {"DeviceUUID", QString()}}));
        // The profile was made with an empty second argument and is listed under an empty key. The
        // count must be 1 after the first call and still 1 after the second.
        QCOMPARE(store->getManifestProfileNameList().value(QString()).size(), 1);
        const ProfileData second = store->createBtnProfile(model, QString());
        QCOMPARE(second.DeviceModel, QString("btn"));
        QCOMPARE(store->getManifestProfileNameList().value(QString()).size(), 1);

        ActionData button = action("0,0", "com.verrow.orvane.hotkey");
        button.Controller = "btn";
        // For a record whose Controller is "btn", the target profile is taken from Icon. The name
        // and path passed to onInsertAction() are not used, hence the dummy values.
        button.Icon = first.profileName;
        QVERIFY(store->onInsertAction("ignored", "/ignored", button));
        QVERIFY(manifestOnDisk(first.profilePath).value("Actions").toObject().contains("0,0"));
    }

    void deletingAProfileDropsItsPagesFromTheCache()
    {
        OVProfileManager *store = OVProfileManager::instance();
        const ProfileData main = store->createProfile(model, serial);
        const ProfileData page = store->createPageProfile(model, main.profileName, QJsonObject());
        QVERIFY(!page.isEmpty());
        QVERIFY(store->deleteProfile(main.profileName));
        QVERIFY(!QFileInfo::exists(main.profilePath));
        // The page was not deleted by name, but its folder went with the main profile's, so a
        // cached copy must not outlive it.
        QVERIFY(store->getProfileData(page.profileName, page.profilePath).isEmpty());
        QVERIFY(store->getProfileData(main.profileName, main.profilePath).isEmpty());
        // Deleting a profile that is already gone has to report failure.
        QVERIFY(!store->deleteProfile(main.profileName));
    }

    void keyboardFamilyGetsItsDefaultKeys()
    {
        OVProfileManager *store = OVProfileManager::instance();
        // Both the current device and the profile's model are set to the keyboard, and both are
        // set back for the second half, so the two cases differ in each.
        Utilities::saveCurrentDevice("SibrowPro");
        const ProfileData main = store->createProfile("SibrowPro", serial);
        store->addSibrowProDefaultActionsToProfile(main.profileName, main.profilePath);
        const QJsonObject actions = manifestOnDisk(main.profilePath).value("Actions").toObject();
        QCOMPARE(actions.value("3,0").toObject().value("UUID").toString(), QString("com.verrow.orvane.profile.rotate"));
        QCOMPARE(actions.value("3,1").toObject().value("States").toArray().at(0).toObject().value("Image").toString(),
                 QString("Images/volume/btn_media_volume_sibrow_default"));
        QCOMPARE(actions.value("4,1").toObject().value("UUID").toString(), QString("com.verrow.orvane.page.change"));

        Utilities::saveCurrentDevice(model);
        const ProfileData other = store->createProfile(model, serial);
        store->addSibrowProDefaultActionsToProfile(other.profileName, other.profilePath);
        // For the other model the same call has to leave the profile without any keys.
        QVERIFY(manifestOnDisk(other.profilePath).value("Actions").toObject().isEmpty());
    }

private:
    // Shared by the data slot and the test body, which run separately and must agree on the folder
    // name.
    static QString importedName() { return QStringLiteral("NNNNNNNN-NNNN-NNNN-NNNN-NNNNNNNNNNNN.ovProfile"); }

};

ORVANE_TEST_MAIN(TestProfileStore)
#include "tst_profilestore.moc"
