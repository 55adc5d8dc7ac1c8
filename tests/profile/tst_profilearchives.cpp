#include "archiveunpacker.h"
#include "datafolders.h"
#include "languageutilities.h"
#include "ovprofilemanager.h"
#include "profilearchiveimport.h"
#include "profilefixture.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "utilities.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {
const QString currentModel = QStringLiteral("Orvane[TavrikSV3]");
const QString sameFamilyModel = QStringLiteral("Orvane[TavrikS]");
const QString otherFamilyModel = QStringLiteral("SibrowProUS");
const QString currentSerial = QStringLiteral("SN-CURRENT");
const QString fixtureName = ProfileFixture::archiveProfileName;
const QString pageName = QStringLiteral("PAGEBBBB-BBBB-BBBB-BBBB-BBBBBBBBBBBB.ovProfile");

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

QStringList listArchive(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished();
    QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    lines.sort();
    return lines;
}

// The places of the archive that splitArchive builds, each holding one ActionID.
using Places = QHash<QString, QString>;
const QString splitPage = QStringLiteral("SPLITPAG-0000-0000-0000-000000000000.ovProfile");
const QString splitChild = QStringLiteral("SPLITCHI-0000-0000-0000-000000000000.ovProfile");

QJsonObject keyRecord(const QString &type, const QString &id)
{
    return QJsonObject{{"ActionID", id}, {"UUID", type}, {"Name", "Key"}, {"Settings", QJsonObject{}}, {"State", 0},
                       {"States", QJsonArray{QJsonObject{{"Image", ""}}}}};
}

// A scene of two pages and a folder key whose ActionIDs are given by place: the main page's keys
// "main 0,0" and "main 1,0", the first item of the multi-action "main 2,0", the page-change keys
// "main 3,0" and "page 3,0", the folder key "main 4,0", whose settings name childFolder, the page's
// key "page 1,0" and the child's key "child 0,0".
QJsonObject splitManifest(const Places &ids, const QString &page, const QString &childFolder = splitChild)
{
    const auto id = [&ids, &page](const QString &place) { return ids.value(page + ' ' + place); };
    const QString hotkey = QStringLiteral("com.verrow.orvane.hotkey");
    QJsonObject actions;
    if (page == "main") {
        actions.insert("0,0", keyRecord(hotkey, id("0,0")));
        actions.insert("1,0", keyRecord(hotkey, id("1,0")));
        QJsonObject multi = keyRecord("com.verrow.orvane.multiactions.routine", id("2,0"));
        multi.insert("Actions", QJsonArray{keyRecord(hotkey, ids.value("main item 0"))});
        actions.insert("2,0", multi);
        QJsonObject folder = keyRecord("com.verrow.orvane.profile.openchild", id("4,0"));
        folder.insert("Settings", QJsonObject{{"ProfileUUID", childFolder}});
        actions.insert("4,0", folder);
    } else {
        actions.insert(page == "page" ? "1,0" : "0,0", keyRecord(hotkey, id(page == "page" ? "1,0" : "0,0")));
    }
    if (page != "child")
        actions.insert("3,0", keyRecord("com.verrow.orvane.page.change", id("3,0")));
    return QJsonObject{{"Actions", actions}, {"Version", "1.0"}};
}

// Zips that scene as another machine exported it.
void splitArchive(const QString &archive, const Places &ids, const QString &childFolder = splitChild)
{
    QTemporaryDir folder;
    QJsonObject main = splitManifest(ids, "main", childFolder);
    main.insert("Name", "Split");
    main.insert("DeviceUUID", currentModel);
    main.insert("Pages", QJsonObject{{"Current", "OLDMAIN0-0000-0000-0000-000000000000.ovProfile"},
                                     {"Pages", QJsonArray{"OLDMAIN0-0000-0000-0000-000000000000.ovProfile", splitPage}}});
    const QList<QPair<QString, QJsonObject>> manifests{{".", main},
                                                       {"profiles/" + splitPage, splitManifest(ids, "page")},
                                                       {"profiles/" + splitChild, splitManifest(ids, "child")}};
    for (const auto &[where, manifest] : manifests) {
        QVERIFY(QDir().mkpath(folder.filePath(where)));
        QFile file(folder.filePath(where + "/manifest.json"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(manifest).toJson());
    }
    QFile::remove(archive);
    QProcess zip;
    zip.setWorkingDirectory(folder.path());
    zip.start("zip", {"-qr", archive, "."});
    QVERIFY(zip.waitForFinished());
    QCOMPARE(zip.exitCode(), 0);
}

// The ActionIDs of the imported scene, by the places splitManifest names.
Places splitIds(const QString &profilePath)
{
    Places ids;
    const QList<QPair<QString, QString>> pages{{"main", profilePath},
                                               {"page", profilePath + "/profiles/" + splitPage},
                                               {"child", profilePath + "/profiles/" + splitChild}};
    for (const auto &[page, folder] : pages) {
        const QJsonObject actions = ProfileFixture::manifestOnDisk(folder).value("Actions").toObject();
        for (auto it = actions.begin(); it != actions.end(); ++it)
            ids.insert(page + ' ' + it.key(), it.value().toObject().value("ActionID").toString());
        const QJsonValue item = actions.value("2,0").toObject().value("Actions").toArray().at(0);
        if (page == "main")
            ids.insert("main item 0", item.toObject().value("ActionID").toString());
    }
    return ids;
}

// The main profile folders in the profile root, and whatever else lies there.
QStringList profileRootEntries()
{
    QStringList entries =
        QDir(Utilities::getOrvaneProfilePath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    entries.sort();
    return entries;
}

// The largest scene an archive carries, written as files into the profile root: profiles of 32 keys,
// 29 of them with a picture of their own, each profile 32 archive entries (its folder, manifest,
// Images folder and pictures; the main one its manifest, Images, profiles and pictures), as many as
// make the entries an archive may hold. Ten are pages; the others are folders, three below each
// profile in turn, their first key the way back. Every key and picture differs from every other.
// Gives the main folder's name.
QString writeLargestScene(const QString &model)
{
    constexpr int keys = 32;
    constexpr int pictured = 29;
    constexpr int pages = 10;
    const int profiles = int(ArchiveUnpacker::maxEntries / keys);
    const auto name = [](int profile) {
        return QStringLiteral("%1-0000-0000-0000-000000000000.ovProfile").arg(profile, 8, 10, QLatin1Char('0'));
    };
    const QString main = name(0);
    const QString mainPath = Utilities::getOrvaneProfilePath() + "/" + main;
    QJsonArray pageList;
    for (int page = 0; page < pages; ++page)
        pageList.append(name(page));
    int nextChild = pages;
    for (int profile = 0; profile < profiles; ++profile) {
        const QString folder = profile == 0 ? mainPath : mainPath + "/profiles/" + name(profile);
        QDir().mkpath(folder + "/Images");
        QJsonObject actions;
        for (int key = 0; key < keys; ++key) {
            const int id = profile * keys + key;
            QJsonObject record{{"ActionID", QStringLiteral("%1-0000-0000-0000-000000000000").arg(id, 8, 16, QLatin1Char('0'))},
                               {"Controller", "Keypad"},
                               {"State", 0}};
            QJsonObject state{{"Title", QStringLiteral("key %1").arg(id)}, {"ShowTitle", true}};
            if (key == 0 && profile >= pages) {
                record.insert("Name", "Open Folder");
                record.insert("UUID", "com.verrow.orvane.profile.backtoparent");
                record.insert("Settings", QJsonObject{{"ProfileUUID", ""}});
            } else if (key >= pictured && nextChild < profiles) {
                record.insert("Name", "Create Folder");
                record.insert("UUID", "com.verrow.orvane.profile.openchild");
                record.insert("Settings", QJsonObject{{"ProfileUUID", name(nextChild++)}});
            } else {
                record.insert("Name", "Text");
                record.insert("UUID", "com.verrow.orvane.system.text");
                record.insert("Settings", QJsonObject{{"pastedText", QStringLiteral("text %1").arg(id)}});
            }
            if (key < pictured) {
                const QString picture = QStringLiteral("KEY%1.png").arg(id, 24, 10, QLatin1Char('0'));
                writeFile(folder + "/Images/" + picture, "\x89PNG\r\n\x1a\n" + picture.toUtf8());
                state.insert("Image", picture);
            }
            record.insert("States", QJsonArray{state});
            actions.insert(QStringLiteral("%1,%2").arg(key % 8).arg(key / 8), record);
        }
        QJsonObject manifest{{"Actions", actions}, {"DeviceModel", "36KVN5502"}, {"DeviceUUID", model},
                             {"Name", profile == 0 ? "Largest" : ""}, {"Version", "1.0"}};
        if (profile == 0) {
            manifest.insert("DeviceSerialNumber", "");
            manifest.insert("Pages", QJsonObject{{"Current", main}, {"Pages", pageList}});
        }
        writeFile(folder + "/manifest.json", QJsonDocument(manifest).toJson(QJsonDocument::Compact));
    }
    return main;
}

// The scene below the main folder as the user sees it: every file but the manifests' backups with its
// bytes, a manifest by its keys and pages, the main folder's own name in the pages written "main".
QMap<QString, QByteArray> sceneContent(const QString &folder)
{
    QMap<QString, QByteArray> content;
    const QMap<QString, QByteArray> files = ProfileFixture::snapshot(folder);
    for (auto it = files.begin(); it != files.end(); ++it) {
        if (it.key().endsWith(".bak"))
            continue;
        if (QFileInfo(it.key()).fileName() != "manifest.json") {
            content.insert(it.key(), it.value());
            continue;
        }
        const QJsonObject manifest = QJsonDocument::fromJson(it.value()).object();
        QByteArray pages = QJsonDocument(manifest.value("Pages").toObject()).toJson(QJsonDocument::Compact);
        pages.replace(QFileInfo(folder).fileName().toUtf8(), "main");
        content.insert(it.key(), QJsonDocument(manifest.value("Actions").toObject()).toJson(QJsonDocument::Compact)
                                     + "\n" + pages);
    }
    return content;
}

// The first path where two scenes differ, or the empty text.
QString firstDifference(const QMap<QString, QByteArray> &a, const QMap<QString, QByteArray> &b)
{
    for (auto it = a.begin(); it != a.end(); ++it) {
        if (!b.contains(it.key()))
            return it.key() + " is missing";
        if (b.value(it.key()) != it.value())
            return it.key() + " differs";
    }
    for (auto it = b.begin(); it != b.end(); ++it) {
        if (!a.contains(it.key()))
            return it.key() + " is new";
    }
    return {};
}
}

// Profile archives: export, import into a new profile of the current device, store downloads and the
// profile clipboard, on archives made by the archive tool and by zip.
class TestProfileArchives : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_files;

    // Zips a copy of the fixture profile whose manifest took the changes; the archive's path.
    QString makeArchive(const QString &fileName, const QJsonObject &changes = {})
    {
        const QString archive = m_files.path() + "/" + fileName;
        ProfileFixture::zipArchiveProfile(archive, changes);
        return archive;
    }

    // Imports and waits until the store lists the new profile for its model or reports a failure.
    QList<ProfileInformation> importAndWait(const QString &archive, const QString &model, bool store = false,
                                            int timeoutMs = 15000)
    {
        OVProfileManager *manager = OVProfileManager::instance();
        QSignalSpy failed(manager, &OVProfileManager::sigImportProfileFailed);
        const int before = manager->getProfileInformationList(model).size();
        const bool started = store ? manager->importProfile(archive, true) : manager->importProfile(archive);
        if (!started)
            return {};
        // The caller judges the list; a wait that runs out leaves it as it stands.
        static_cast<void>(QTest::qWaitFor(
            [&] { return manager->getProfileInformationList(model).size() > before || !failed.isEmpty(); }, timeoutMs));
        return manager->getProfileInformationList(model);
    }

private slots:
    void initTestCase()
    {
        ProfileArchiveImport::registerCurrentDeviceImport();
        LanguageUtilities::instance()->initLanguage("HEMBRAST");
        LanguageUtilities::instance()->setLanguageString("en");
    }

    void init()
    {
        ProfileFixture::reset();
        Utilities::saveCurrentDevice(currentModel);
        Utilities::saveCurrentSerialNumber(currentSerial);
    }

    void cleanupTestCase() { OVProfileManager::release(); }

    void acceptedExtensions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("orvaneProfile") << "a.orvaneProfile" << true;
        QTest::newRow("OrvaneProfile: exact case only") << "a.OrvaneProfile" << false;
        QTest::newRow("ORVANEPROFILE") << "a.ORVANEPROFILE" << false;
        QTest::newRow("GruvelProfile: any case") << "a.GruvelProfile" << true;
        QTest::newRow("OVPROFILE: any case") << "a.OVPROFILE" << true;
        QTest::newRow("ovprofile") << "a.ovprofile" << true;
        QTest::newRow("OvProfile") << "a.OvProfile" << true;
        QTest::newRow("vendroskdeckProfile") << "a.vendroskdeckProfile" << true;
        QTest::newRow("VendroskdeckProfile: exact case only") << "a.VendroskdeckProfile" << false;
        QTest::newRow("only the last suffix counts") << "a.b.orvaneProfile" << true;
        QTest::newRow("zip after the extension") << "a.orvaneProfile.zip" << false;
        QTest::newRow("no dot") << "orvaneProfile" << false;
        QTest::newRow("dot in a folder name only") << "dir.orvaneProfile/file" << false;
    }
    void acceptedExtensions()
    {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        QCOMPARE(ProfileArchiveImport::isAcceptedArchiveName(name), accepted);
    }

    // Export lists manifest.json, Images/ and profiles/ at the top level; importing the file gives a
    // new profile with the same pages, keys and images, bound to the current device, bound to no
    // application, announced once.
    void exportThenImport()
    {
        ProfileFixture::install("archive");
        OVProfileManager *store = OVProfileManager::instance();
        const QString source = Utilities::getOrvaneProfilePath() + "/" + fixtureName;
        const QString target = m_files.path() + "/exported.orvaneProfile";
        // The manifests' backups stay on this machine.
        for (const QString &folder : {source, source + "/profiles/" + pageName}) {
            for (const char *suffix : {".A.bak", ".B.bak"})
                QVERIFY(QFile::copy(folder + "/manifest.json", folder + "/manifest.json" + suffix));
        }
        QSignalSpy exported(store, &OVProfileManager::sigExportProfileFinished);
        QVERIFY(store->exportProfile(source, target));
        QVERIFY(exported.wait(15000));
        QCOMPARE(exported.first().at(0).toString(), target);
        QCOMPARE(exported.first().at(1).toBool(), true);
        const QStringList expected = {"Images/", "Images/key.png", "manifest.json", "profiles/",
                                      "profiles/" + pageName + "/", "profiles/" + pageName + "/manifest.json"};
        QCOMPARE(listArchive("unzip", {"-Z1", target}), expected);
        QCOMPARE(listArchive("bsdtar", {"-tf", target}), expected);

        QSignalSpy announced(store, &OVProfileManager::sigImportProfile);
        const QStringList before = profileRootEntries();
        const QList<ProfileInformation> list = importAndWait(target, currentModel);
        QCOMPARE(announced.size(), 1);
        QCOMPARE(announced.first().at(0).toString(), currentModel);
        const QStringList after = profileRootEntries();
        QCOMPARE(after.size(), before.size() + 1); // the folder, and no archive copy beside it
        const ProfileInformation information = announced.first().at(1).value<ProfileInformation>();
        QVERIFY(information.profileName != fixtureName);
        QVERIFY(information.profileName.endsWith(".ovProfile"));
        QCOMPARE(information.DeviceSerialNumber, currentSerial);
        QCOMPARE(information.AppIdentifiers, QStringList(3));

        const QString imported = Utilities::getOrvaneProfilePath() + "/" + information.profileName;
        const QJsonObject manifest = ProfileFixture::manifestOnDisk(imported);
        const QJsonObject original = ProfileFixture::manifestOnDisk(source);
        QCOMPARE(manifest.value("Actions"), original.value("Actions"));
        QCOMPARE(manifest.value("DeviceUUID").toString(), currentModel);
        QCOMPARE(manifest.value("DeviceSerialNumber").toString(), currentSerial);
        for (const char *key : {"AppIdentifier", "AppIdentifier0", "AppIdentifier1", "AppIdentifier2"})
            QCOMPARE(manifest.value(key).toString(), QString());
        QCOMPARE(manifest.value("Pages").toObject().value("Pages").toArray(),
                 (QJsonArray{information.profileName, pageName}));
        QCOMPARE(readBytes(imported + "/Images/key.png"), readBytes(source + "/Images/key.png"));
        QCOMPARE(ProfileFixture::manifestOnDisk(imported + "/profiles/" + pageName).value("Actions"),
                 ProfileFixture::manifestOnDisk(source + "/profiles/" + pageName).value("Actions"));
        QVERIFY(!list.isEmpty());
    }

    // The largest scene an archive may carry is exported and imported again with every page, key
    // and picture as it was; one picture more and the export is refused, writing nothing, rather than
    // an archive that would not import.
    void largestSceneComesBackWhole()
    {
        const QString main = writeLargestScene(currentModel);
        const QString source = Utilities::getOrvaneProfilePath() + "/" + main;
        const QMap<QString, QByteArray> scene = sceneContent(source);
        OVProfileManager *store = OVProfileManager::instance();
        const QString target = m_files.path() + "/largest.orvaneProfile";
        QSignalSpy exported(store, &OVProfileManager::sigExportProfileFinished);
        QVERIFY(store->exportProfile(source, target));
        QVERIFY(exported.wait(120000));
        QCOMPARE(exported.first().at(1).toBool(), true);
        QCOMPARE(listArchive("unzip", {"-Z1", target}).size(), ArchiveUnpacker::maxEntries);

        QSignalSpy announced(store, &OVProfileManager::sigImportProfile);
        importAndWait(target, currentModel, false, 240000);
        QCOMPARE(announced.size(), 1);
        const QString imported =
            Utilities::getOrvaneProfilePath() + "/" + announced.first().at(1).value<ProfileInformation>().profileName;
        QVERIFY(store->flushManifests());
        const QString difference = firstDifference(scene, sceneContent(imported));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));

        writeFile(source + "/Images/ONE-MORE.png", "\x89PNG\r\n\x1a\n");
        const QString tooLarge = m_files.path() + "/larger.orvaneProfile";
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("exporting the profile failed: .*larger\\.orvaneProfile.*"
                                                              + QRegularExpression::escape(ArchiveUnpacker::tooManyEntries())));
        QVERIFY(store->exportProfile(source, tooLarge));
        QVERIFY(exported.wait(120000));
        QCOMPARE(exported.last().at(1).toBool(), false);
        QVERIFY(!QFileInfo::exists(tooLarge));
    }

    // An archive imported beside a profile it came from gets key identities of its own.
    void secondImportGetsItsOwnKeyIdentities()
    {
        const QString archive = makeArchive("twice.orvaneProfile");
        QCOMPARE(importAndWait(archive, currentModel).size(), 1);
        const QList<ProfileInformation> list = importAndWait(archive, currentModel);
        QCOMPARE(list.size(), 2);
        // Record 0,0 of the main page and 1,0 of the second page, of each import.
        const auto idsOf = [](const ProfileInformation &entry) {
            const QJsonObject main = ProfileFixture::manifestOnDisk(entry.profilePath);
            QString page;
            for (const QJsonValue &name : main.value("Pages").toObject().value("Pages").toArray()) {
                if (name.toString() != entry.profileName)
                    page = name.toString();
            }
            const QJsonObject second = ProfileFixture::manifestOnDisk(entry.profilePath + "/profiles/" + page);
            return QStringList{main.value("Actions").toObject().value("0,0").toObject().value("ActionID").toString(),
                               second.value("Actions").toObject().value("1,0").toObject().value("ActionID").toString()};
        };
        const QStringList first = idsOf(list.at(0));
        const QStringList second = idsOf(list.at(1));
        QCOMPARE(first, (QStringList{"aaaaaaaa-0000-0000-0000-000000000001", "aaaaaaaa-0000-0000-0000-000000000002"}));
        QVERIFY2(!second.contains(first.at(0)) && !second.contains(first.at(1)), qPrintable(second.join(' ')));
        QVERIFY(!second.contains(QString()));
        QVERIFY(second.at(0) != second.at(1));
    }

    // No two keys of an imported scene share an identity: an ActionID that occurs twice in the
    // archive (on one page, on two pages, in a key and a multi-action item, in a folder key and its
    // child's key) keeps it at its first place and gets a new one at the other; one a loaded scene
    // holds gets a new one at each place. The page-change key every page carries keeps one
    // identity, the new one when a loaded scene holds it. ActionIDs that differ only in their dashes
    // give plugins one context, and count as one, in the archive and against loaded scenes.
    void repeatedIdentitiesAreSplit_data()
    {
        QTest::addColumn<QStringList>("places");  // the places that hold one ActionID in the archive
        QTest::addColumn<bool>("heldByALoadedScene");
        QTest::addColumn<bool>("shared");        // whether they share one after the import
        QTest::addColumn<QString>("spelling");   // how the archive spells it: "as loaded", "later places
                                                 // without dashes", "dashes moved"
        const QString same = QStringLiteral("as loaded");
        const QString later = QStringLiteral("later places without dashes");
        const QString moved = QStringLiteral("dashes moved");
        QTest::newRow("two keys of a page") << QStringList{"main 0,0", "main 1,0"} << false << false << same;
        QTest::newRow("a key on two pages") << QStringList{"main 0,0", "page 1,0"} << false << false << same;
        QTest::newRow("a key and a multi-action item") << QStringList{"main 1,0", "main item 0"} << false << false << same;
        QTest::newRow("a folder key and its child's key") << QStringList{"main 4,0", "child 0,0"} << false << false << same;
        QTest::newRow("three places, held by a loaded scene")
            << QStringList{"main 0,0", "page 1,0", "main item 0"} << true << false << same;
        QTest::newRow("the page-change key of both pages") << QStringList{"main 3,0", "page 3,0"} << false << true << same;
        QTest::newRow("the page-change key, held by a loaded scene")
            << QStringList{"main 3,0", "page 3,0"} << true << true << same;
        QTest::newRow("two keys of a page, in all but their dashes")
            << QStringList{"main 0,0", "main 1,0"} << false << false << later;
        QTest::newRow("a key and a multi-action item, in all but their dashes")
            << QStringList{"main 1,0", "main item 0", "page 1,0"} << false << false << later;
        QTest::newRow("a key held by a loaded scene, its dashes moved")
            << QStringList{"main 0,0", "child 0,0"} << true << false << moved;
        QTest::newRow("the page-change key of both pages, in all but its dashes")
            << QStringList{"main 3,0", "page 3,0"} << false << true << later;
        QTest::newRow("the page-change key, held by a loaded scene, its dashes moved")
            << QStringList{"main 3,0", "page 3,0"} << true << true << moved;
    }
    void repeatedIdentitiesAreSplit()
    {
        QFETCH(QStringList, places);
        QFETCH(bool, heldByALoadedScene);
        QFETCH(bool, shared);
        QFETCH(QString, spelling);
        // The archive fixture's first key, loaded as a scene of this machine.
        const QString repeated = QStringLiteral("aaaaaaaa-0000-0000-0000-000000000001");
        const auto contextOf = [](const QString &id) { return QString(id).remove('-'); };
        if (heldByALoadedScene) {
            ProfileFixture::install("archive");
            QVERIFY(!OVProfileManager::instance()->loadProfile(fixtureName).isEmpty());
        }
        const QStringList allPlaces{"main 0,0", "main 1,0", "main 2,0", "main item 0", "main 3,0", "main 4,0",
                                    "page 1,0",  "page 3,0", "child 0,0"};
        Places ids;
        for (int i = 0; i < allPlaces.size(); ++i)
            ids.insert(allPlaces.at(i), QStringLiteral("bbbbbbbb-0000-0000-0000-00000000000%1").arg(i));
        for (const QString &place : places) {
            QString id = repeated;
            if (spelling == QLatin1String("dashes moved"))
                id = "aaaa-aaaa0000-0000-0000-000000000001";
            else if (spelling != QLatin1String("as loaded") && place != places.first())
                id = contextOf(repeated);
            ids.insert(place, id);
        }
        const QString archive = m_files.path() + "/split.orvaneProfile";
        splitArchive(archive, ids);
        const QList<ProfileInformation> list = importAndWait(archive, currentModel);
        ProfileInformation imported;
        for (const ProfileInformation &entry : list) {
            if (entry.Name == QLatin1String("Split"))
                imported = entry;
        }
        QVERIFY(!imported.profileName.isEmpty());

        const Places after = splitIds(imported.profilePath);
        QCOMPARE(QSet<QString>(after.keyBegin(), after.keyEnd()), QSet<QString>(allPlaces.begin(), allPlaces.end()));
        QSet<QString> contexts;
        for (const QString &place : allPlaces) {
            QVERIFY2(!after.value(place).isEmpty(), qPrintable(place));
            contexts.insert(contextOf(after.value(place)));
            if (!places.contains(place))
                QCOMPARE(after.value(place), ids.value(place));
        }
        const QString first = after.value(places.first());
        QCOMPARE(first == ids.value(places.first()), !heldByALoadedScene);
        if (shared) {
            for (const QString &place : places)
                QCOMPARE(after.value(place), first);
            QCOMPARE(contexts.size(), allPlaces.size() - places.size() + 1);
        } else {
            QCOMPARE(contexts.size(), allPlaces.size());
        }
    }

    // A folder key whose settings name no folder of the scene's own is refused with the archive:
    // nothing is registered and nothing stays in the profile root.
    void folderKeyLeavingItsFolderIsRefused_data()
    {
        QTest::addColumn<QString>("childFolder");
        QTest::newRow("parent folders") << "../../ESCAPED0-0000-0000-0000-000000000000.ovProfile";
        QTest::newRow("absolute path") << TestEnvironment::instance().home() + "/ESCAPED0.ovProfile";
        QTest::newRow("parent folder") << "..";
        QTest::newRow("no profile folder name") << "Documents";
    }
    void folderKeyLeavingItsFolderIsRefused()
    {
        QFETCH(QString, childFolder);
        const QString archive = m_files.path() + "/leaving.orvaneProfile";
        splitArchive(archive, {}, childFolder);
        OVProfileManager *store = OVProfileManager::instance();
        QSignalSpy failed(store, &OVProfileManager::sigImportProfileFailed);
        QSignalSpy imported(store, &OVProfileManager::sigProfileArchiveImported);
        QVERIFY(store->importProfile(archive));
        QVERIFY(failed.wait(15000));
        QCOMPARE(imported.size(), 0);
        QCOMPARE(profileRootEntries(), QStringList());
        QVERIFY(store->getProfileInformationList(currentModel).isEmpty());
    }

    // An edit the store still holds back when the export starts is in the archive.
    void exportHoldsTheLatestEdit()
    {
        ProfileFixture::install("archive");
        OVProfileManager *store = OVProfileManager::instance();
        const QString source = Utilities::getOrvaneProfilePath() + "/" + fixtureName;
        QJsonObject manifest = ProfileFixture::manifestOnDisk(source);
        for (const char *name : {"First edit", "Latest edit"}) {
            manifest.insert("Name", name);
            QVERIFY(store->saveProfile(source + "/manifest.json", QJsonDocument(manifest)));
        }
        const QString target = m_files.path() + "/edited.orvaneProfile";
        QSignalSpy exported(store, &OVProfileManager::sigExportProfileFinished);
        QVERIFY(store->exportProfile(source, target));
        QVERIFY(exported.wait(15000));
        QProcess unzip;
        unzip.start("unzip", {"-p", target, "manifest.json"});
        QVERIFY(unzip.waitForFinished());
        QCOMPARE(QJsonDocument::fromJson(unzip.readAllStandardOutput()).object().value("Name").toString(),
                 QString("Latest edit"));
    }

    // Where a profile lands and which name it gets, by the archive's model.
    void importBindsByHardwareFamily_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("listedUnder");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("secondName");
        QTest::addColumn<int>("announcements");
        QTest::newRow("current model: bound, the second gets the copy name")
            << currentModel << currentModel << currentSerial << "Fixture Copy" << 2;
        QTest::newRow("same family: retargeted to the current device, the second gets the copy name")
            << sameFamilyModel << currentModel << currentSerial << "Fixture Copy" << 2;
        QTest::newRow("other family: unbound, the second gets the copy name")
            << otherFamilyModel << otherFamilyModel << QString() << "Fixture Copy" << 0;
    }
    void importBindsByHardwareFamily()
    {
        QFETCH(QString, model);
        QFETCH(QString, listedUnder);
        QFETCH(QString, serial);
        QFETCH(QString, secondName);
        QFETCH(int, announcements);
        const QString archive = makeArchive("a.orvaneProfile", {{"DeviceUUID", model}});
        QSignalSpy announced(OVProfileManager::instance(), &OVProfileManager::sigImportProfile);
        QCOMPARE(importAndWait(archive, listedUnder).size(), 1);
        const QList<ProfileInformation> list = importAndWait(archive, listedUnder);
        QCOMPARE(list.size(), 2);
        QVERIFY(list.at(0).profileName != list.at(1).profileName);
        QCOMPARE(list.at(0).Name, QStringLiteral("Fixture"));
        QCOMPARE(list.at(1).Name, secondName);
        QCOMPARE(announced.size(), announcements);
        for (const ProfileInformation &entry : list) {
            const QJsonObject manifest = ProfileFixture::manifestOnDisk(entry.profilePath);
            QCOMPARE(manifest.value("DeviceUUID").toString(), listedUnder);
            QCOMPARE(manifest.value("DeviceSerialNumber").toString(), serial);
            QCOMPARE(manifest.value("Name").toString(), entry.Name);
        }
    }

    // An archive the user imported in the program is announced to become current; one that came from
    // outside, to be listed only; one of another family is announced neither way.
    void announcementFollowsTheArchivesOrigin_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("storeDownload");
        QTest::addColumn<bool>("fromOutside");
        QTest::addColumn<int>("madeCurrent");
        QTest::addColumn<int>("listed");
        QTest::newRow("picked in the program") << currentModel << false << false << 1 << 0;
        QTest::newRow("store window download") << currentModel << true << false << 1 << 0;
        QTest::newRow("handed over") << currentModel << false << true << 0 << 1;
        QTest::newRow("product a link asked for") << currentModel << true << true << 0 << 1;
        QTest::newRow("handed over, same family") << sameFamilyModel << false << true << 0 << 1;
        QTest::newRow("handed over, other family") << otherFamilyModel << false << true << 0 << 0;
    }
    void announcementFollowsTheArchivesOrigin()
    {
        QFETCH(QString, model);
        QFETCH(bool, storeDownload);
        QFETCH(bool, fromOutside);
        QFETCH(int, madeCurrent);
        QFETCH(int, listed);
        OVProfileManager *store = OVProfileManager::instance();
        const QString archive = makeArchive("origin.orvaneProfile", {{"DeviceUUID", model}});
        QSignalSpy current(store, &OVProfileManager::sigImportProfile);
        QSignalSpy listedOnly(store, &OVProfileManager::sigImportProfileListed);
        QSignalSpy imported(store, &OVProfileManager::sigProfileArchiveImported);
        const auto origin = fromOutside ? OVProfileManager::ArchiveOrigin::FromOutside : OVProfileManager::ArchiveOrigin::InProgram;
        QVERIFY(storeDownload ? store->importProfile(archive, true, origin) : store->importProfile(archive, origin));
        QVERIFY(imported.wait(15000));
        QCOMPARE(current.size(), madeCurrent);
        QCOMPARE(listedOnly.size(), listed);
        for (const QSignalSpy *announced : {&current, &listedOnly}) {
            if (announced->isEmpty())
                continue;
            QCOMPARE(announced->first().at(0).toString(), currentModel);
            const ProfileInformation information = announced->first().at(1).value<ProfileInformation>();
            QCOMPARE(information.profileName,
                     imported.first().at(1).value<ProfileInformation>().profileName);
            QCOMPARE(information.DeviceSerialNumber, currentSerial);
        }
    }

    // A started import that cannot end in a profile reports it and leaves nothing in the profile root;
    // an archive whose scene cannot be read is refused so before anything is listed, not imported as an
    // empty scene.
    void failedImportLeavesNothing_data()
    {
        QTest::addColumn<QString>("content"); // python zipfile statements
        const QString page = "profiles/PAGE0000-0000-0000-0000-000000000000.ovProfile/manifest.json";
        const QString scene = QString::fromUtf8(
            QJsonDocument(QJsonObject{{"Name", "Unread"}, {"DeviceUUID", currentModel}, {"Actions", QJsonObject()}})
                .toJson(QJsonDocument::Compact));
        QTest::newRow("entry outside the folder") << "z.writestr('manifest.json', '{}')\nz.writestr('../x', 'x')";
        QTest::newRow("not a zip archive") << "";
        // The bound a handed-over file meets, measured the same way, before anything is copied.
        QTest::newRow("a file past the bound on archives (sparse)") << "sparse";
        QTest::newRow("profile wrapped in a folder") << "z.writestr('wrap/manifest.json', '{}')";
        QTest::newRow("manifest: a 100,000-deep array") << "z.writestr('manifest.json', '[' * 100000 + ']' * 100000)";
        QTest::newRow("manifest: cut short") << "z.writestr('manifest.json', '" + scene.left(30) + "')";
        QTest::newRow("manifest: an empty object") << "z.writestr('Images/a.png', 'x')\nz.writestr('manifest.json', '{}')";
        QTest::newRow("manifest: a package that does not decipher")
            << "z.writestr('manifest.loadingPackage', 'not a package')";
        QTest::newRow("a page's manifest: cut short")
            << "z.writestr('manifest.json', '" + scene + "')\nz.writestr('" + page + "', '{\"Actions\": {')";
    }
    void failedImportLeavesNothing()
    {
        QFETCH(QString, content);
        const QString archive = m_files.path() + "/bad.orvaneProfile";
        QFile::remove(archive);
        if (content.isEmpty()) {
            QFile file(archive);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not an archive");
        } else if (content == "sparse") {
            QFile file(archive);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(ArchiveUnpacker::maxArchiveBytes + 1));
        } else {
            QCOMPARE(QProcess::execute("python3", {"-c", "import zipfile\nz = zipfile.ZipFile('" + archive + "', 'w')\n"
                                                             + content + "\nz.close()"}),
                     0);
        }
        OVProfileManager *store = OVProfileManager::instance();
        QSignalSpy failed(store, &OVProfileManager::sigImportProfileFailed);
        QSignalSpy imported(store, &OVProfileManager::sigProfileArchiveImported);
        QVERIFY(store->importProfile(archive));
        QVERIFY(failed.wait(15000));
        QCOMPARE(failed.first().at(0).toString(), archive);
        QVERIFY(!failed.first().at(1).toString().isEmpty());
        if (content == "sparse")
            QCOMPARE(failed.first().at(1).toString(), ArchiveUnpacker::fileRefusal(ArchiveUnpacker::maxArchiveBytes + 1));
        QCOMPARE(imported.size(), 0);
        QVERIFY(store->flushManifests());
        QCOMPARE(profileRootEntries(), QStringList());
        QVERIFY(store->getProfileInformationList(currentModel).isEmpty());
        QVERIFY(!QFileInfo::exists(m_files.path() + "/x"));
    }

    // Refused before anything starts: nothing is created.
    void refusedImport_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("empty path") << QString();
        QTest::newRow("missing file") << "/nonexistent/a.orvaneProfile";
        QTest::newRow("refused extension") << "a.OrvaneProfile";
    }
    void refusedImport()
    {
        QFETCH(QString, path);
        QString file = path;
        if (path == QLatin1String("a.OrvaneProfile"))
            file = makeArchive(path);
        QVERIFY(!OVProfileManager::instance()->importProfile(file));
        QCOMPARE(profileRootEntries(), QStringList());
    }

    // A store download: refused without the flag; removed only once it became a profile; its name tag
    // is not translated.
    void storeDownload()
    {
        OVProfileManager *store = OVProfileManager::instance();
        const QString download = makeArchive("download.orvaneProfile", {{"NameTag", "MusicConsoleScene"}});
        QVERIFY(!store->importProfile(download, false));
        QVERIFY(QFileInfo::exists(download));
        QCOMPARE(profileRootEntries(), QStringList());

        const QList<ProfileInformation> list = importAndWait(download, currentModel, true);
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.first().Name, QStringLiteral("Fixture"));
        QVERIFY(!QFileInfo::exists(download));

        const QString broken = m_files.path() + "/broken.orvaneProfile";
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("a failed download");
        file.close();
        QSignalSpy failed(store, &OVProfileManager::sigImportProfileFailed);
        QVERIFY(store->importProfile(broken, true));
        QVERIFY(failed.wait(15000));
        QVERIFY(QFileInfo::exists(broken));
    }

    // A user's archive with a name tag is named by its translation.
    void nameTagNamesTheUserImport()
    {
        const QString archive = makeArchive("tagged.orvaneProfile", {{"NameTag", "MusicConsoleScene"}});
        const QList<ProfileInformation> list = importAndWait(archive, currentModel);
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.first().NameTag, QStringLiteral("MusicConsoleScene"));
        QCOMPARE(list.first().Name, QStringLiteral("Music Console"));
        QCOMPARE(ProfileFixture::manifestOnDisk(list.first().profilePath).value("Name").toString(),
                 QStringLiteral("Music Console"));
    }

    // The store's own import for the current device: its signal hands the archive to it; the profile
    // keeps its own name and binds no application; nothing is announced. An empty path, or one of the
    // extensions it does not take, imports nothing.
    void importForTheCurrentDevice_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("imported");
        QTest::newRow("orvaneProfile") << "own.orvaneProfile" << true;
        QTest::newRow("an empty path") << "" << false;
        QTest::newRow("OVProfile is not its extension") << "own.OVProfile" << false;
    }

    void importForTheCurrentDevice()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, imported);
        OVProfileManager *store = OVProfileManager::instance();
        const QString archive =
            fileName.isEmpty() ? QString()
                               : makeArchive(fileName, {{"Name", "Tagged own"}, {"NameTag", "MusicConsoleScene"},
                                                        {"AppIdentifier", "/usr/bin/app"}});
        QSignalSpy announced(store, &OVProfileManager::sigImportProfile);
        const int before = store->getProfileInformationList(currentModel).size();
        QCOMPARE(emit store->sigImportProfile_CurrentDev(archive), imported);
        if (!imported) {
            QCOMPARE(store->getProfileInformationList(currentModel).size(), before);
            return;
        }
        QTRY_COMPARE(store->getProfileInformationList(currentModel).size(), before + 1);
        const ProfileInformation entry = store->getProfileInformationList(currentModel).last();
        QCOMPARE(entry.Name, QStringLiteral("Tagged own"));
        const QJsonObject manifest = ProfileFixture::manifestOnDisk(entry.profilePath);
        QCOMPARE(manifest.value("Name").toString(), QStringLiteral("Tagged own"));
        QCOMPARE(manifest.value("AppIdentifier").toString(), QString());
        QCOMPARE(manifest.value("DeviceSerialNumber").toString(), currentSerial);
        QVERIFY(announced.isEmpty());
    }

    // An export that cannot write its target says so.
    void failedExportIsReported()
    {
        ProfileFixture::install("archive");
        OVProfileManager *store = OVProfileManager::instance();
        const QString source = Utilities::getOrvaneProfilePath() + "/" + fixtureName;
        QVERIFY(!store->exportProfile(source, QString()));
        QVERIFY(!store->exportProfile(m_files.path() + "/missing", m_files.path() + "/x.orvaneProfile"));
        QSignalSpy exported(store, &OVProfileManager::sigExportProfileFinished);
        QVERIFY(store->exportProfile(source, "/nonexistent/folder/x.orvaneProfile"));
        QVERIFY(exported.wait(15000));
        QCOMPARE(exported.first().at(1).toBool(), false);
    }

    // Copy, then paste on the same device: refused until packing ended, then twice; refused for
    // another serial number; nothing left once the store is gone.
    void clipboard()
    {
        ProfileFixture::install("archive");
        OVProfileManager *store = OVProfileManager::instance();
        ProfileInformation information;
        information.profileName = fixtureName;
        information.profilePath = Utilities::getOrvaneProfilePath() + "/" + fixtureName;
        QVERIFY(!store->canPasteProfileFromClipboard(currentModel, currentSerial));
        QVERIFY(store->copyProfileToClipboard(information));
        QVERIFY(!store->pasteProfileFromClipboard(currentModel, currentSerial));
        QVERIFY(QTest::qWaitFor([&] { return store->canPasteProfileFromClipboard(currentModel, currentSerial); },
                                15000));
        const QString archive = store->clipboardProfilePath;
        // In the data folder's cache, not in the runtime folder, which is memory on a desktop.
        QVERIFY(archive.startsWith(DataFolders::cache() + "/"));
        QVERIFY(QFileInfo(archive).fileName().startsWith("OrvaneSceneClipboard_"));
        QVERIFY(archive.endsWith(".OVProfile"));
        QVERIFY(!store->canPasteProfileFromClipboard(currentModel, "OTHER-SN"));
        QVERIFY(!store->pasteProfileFromClipboard(currentModel, "OTHER-SN"));
        QVERIFY(!store->canPasteProfileFromClipboard(sameFamilyModel, currentSerial));

        QSignalSpy announced(store, &OVProfileManager::sigImportProfile);
        QVERIFY(store->pasteProfileFromClipboard(currentModel, currentSerial));
        QVERIFY(announced.wait(15000));
        QVERIFY(store->pasteProfileFromClipboard(currentModel, currentSerial));
        QVERIFY(QTest::qWaitFor([&] { return announced.size() == 2; }, 15000));
        QVERIFY(announced.at(0).at(1).value<ProfileInformation>().profileName
                != announced.at(1).at(1).value<ProfileInformation>().profileName);

        // A second copy replaces the first archive only once it is complete.
        QVERIFY(store->copyProfileToClipboard(information));
        QCOMPARE(store->clipboardProfilePath, archive);
        QVERIFY(QFileInfo::exists(archive));
        QVERIFY(QTest::qWaitFor([&] { return store->clipboardProfilePath != archive; }, 15000));
        QVERIFY(!QFileInfo::exists(archive));
        const QString second = store->clipboardProfilePath;
        QVERIFY(QFileInfo::exists(second));

        // A copy still packing when the store goes leaves nothing either.
        QVERIFY(store->copyProfileToClipboard(information));
        OVProfileManager::release();
        QVERIFY(!QFileInfo::exists(second));
        QCOMPARE(QDir(DataFolders::cache()).entryList({"*OrvaneSceneClipboard_*"}, QDir::AllEntries | QDir::Hidden),
                 QStringList());
    }

};

ORVANE_TEST_MAIN(TestProfileArchives)
#include "tst_profilearchives.moc"
