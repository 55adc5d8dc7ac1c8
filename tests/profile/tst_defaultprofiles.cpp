/*
 * Checks how default profiles are chosen and imported, from the table look-ups to the profile
 * folders on disk. initTestCase builds a small resources tree once and points two environment
 * variables at it; init then gives each test and each data row an empty profile root, fresh
 * settings and a selected device other than the fixture's model. The table tests call
 * DefaultProfileFolders and DefaultProfileLists directly, while the import tests go through
 * OVProfileManager and compare its lists with what is on disk and in the settings.
 */
#include "configfile.h"
#include "defaultbackgroundvideo.h"
#include "defaultprofilefolders.h"
#include "defaultprofilelists.h"
#include "languageutilities.h"
#include "ovcoreconfiguration.h"
#include "ovprofilemanager.h"
#include "profilefixture.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
// The folder table maps this identifier to TavrikSV3, the model folder the fixture tree fills; a
// look-up by the bare identifier would find no archives.
const QString model = QStringLiteral("Orvane[TavrikSV3]");

QStringList names(const QList<ProfileInformation> &list)
{
    QStringList result;
    for (const ProfileInformation &entry : list)
        result.append(entry.Name);
    return result;
}

QStringList folderTexts(const QList<DefaultProfileLists::Folder> &folders)
{
    QStringList result;
    for (const DefaultProfileLists::Folder &folder : folders)
        result.append(folder.folder + "/" + folder.language);
    return result;
}

// Counts the folders on disk, not the store's list, so one left by a failed import or filed under
// another model shows up too.
int mainFolders() { return QDir(Utilities::getOrvaneProfilePath()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(); }
}

// The default profiles: the folder and list tables, the first-start import, the defaults of a newly
// connected model and the test profiles, on a fixture resources tree.
class TestDefaultProfiles : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_resources;

    QString defaults() const { return m_resources.path() + "/defaultProfiles"; }

private slots:
    void initTestCase()
    {
        qputenv("ORVANE_DEFAULT_PROFILES", defaults().toUtf8());
        qputenv("ORVANE_TEST_PROFILES", (m_resources.path() + "/TestProfiles").toUtf8());
        LanguageUtilities::instance()->initLanguage("HEMBRAST");
        LanguageUtilities::instance()->setLanguageString("en");
        // The model's archives in both language folders, and one name no list holds.
        for (const QString &language : {QStringLiteral("zh"), QStringLiteral("en")}) {
            const QString folder = defaults() + "/TavrikSV3/" + language + "/";
            // The name in the manifest differs from the file name and carries the language, so a
            // test can tell which archive and which language folder a profile came from.
            ProfileFixture::zipArchiveProfile(folder + "Favorite Web.orvaneProfile", {{"Name", "Web " + language}});
            ProfileFixture::zipArchiveProfile(folder + "KeyBoard.orvaneProfile", {{"Name", "Keys " + language}});
            // No name list holds this file, so a profile called Unlisted would mean that the
            // import took whatever lies in the folder.
            ProfileFixture::zipArchiveProfile(folder + "Unlisted.orvaneProfile", {{"Name", "Unlisted"}});
        }
        const QString tests = m_resources.path() + "/TestProfiles/TavrikSV3/";
        ProfileFixture::zipArchiveProfile(tests + "a.orvaneProfile", {{"Name", "Test profile"}});
        ProfileFixture::zipArchiveProfile(tests + ".hidden.orvaneProfile", {{"Name", "Hidden"}});
        ProfileFixture::zipArchiveProfile(tests + "sub/c.orvaneProfile", {{"Name", "In a sub-folder"}});
    }

    void init()
    {
        ProfileFixture::reset();
        OVCoreConfiguration::setBuildEdition("HEMBRAST");
        // A device other than the one most imports below are made for, so an import that used the
        // selection instead of its argument would be noticed.
        Utilities::saveCurrentDevice(QStringLiteral("SibrowProUS"));
        Utilities::saveCurrentSerialNumber(QStringLiteral("SN-OTHER"));
    }

    void cleanupTestCase() { OVProfileManager::release(); }

    // An identifier without a row comes back as its own folder name. Several rows differ from a
    // neighbour in one detail, to show how exact the match is.
    void modelFolders_data()
    {
        QTest::addColumn<QString>("edition");
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("folder");
        QTest::newRow("renamed") << "HEMBRAST" << "Orvane[TavrikSV3]" << "TavrikSV3";
        // The trailing blank is part of the identifier: with it the folder is LuntraV25, without
        // it Luntra. Trimming the text would merge two models.
        QTest::newRow("trailing blank") << "HEMBRAST" << "Qeltra-Luntra " << "LuntraV25";
        QTest::newRow("no trailing blank") << "HEMBRAST" << "Qeltra-Luntra" << "Luntra";
        QTest::newRow("trailing blank, E") << "HEMBRAST" << "Qeltra-LuntraE " << "LuntraV25E";
        QTest::newRow("en dash") << "HEMBRAST" << QString::fromUtf8("Yestrom\u2013Travonel") << "YestromTravonel";
        QTest::newRow("hyphen is not the en dash") << "HEMBRAST" << "Yestrom-Travonel" << "Yestrom-Travonel";
        QTest::newRow("Pestow files under Kivvel") << "HEMBRAST" << "Pestow" << "Kivvel";
        QTest::newRow("Kivvel is its own folder") << "HEMBRAST" << "Kivvel" << "Kivvel";
        QTest::newRow("lower-case folder") << "HEMBRAST" << "Orvane[Moskiv]" << "orvaneMoskiv";
        QTest::newRow("every edition") << "PLENVAR" << "Ruvessa003Device" << "Ruvessa003";
        // The match is case-sensitive: "Pestow" maps to Kivvel, while "pestow" has no row and
        // comes back unchanged.
        QTest::newRow("case differs") << "HEMBRAST" << "pestow" << "pestow";
        QTest::newRow("unnamed model") << "HEMBRAST" << "YabbetPro" << "YabbetPro";
        QTest::newRow("empty") << "HEMBRAST" << "" << "";
        QTest::newRow("edition row, its edition") << "Tiburno-Ruvessa001" << "Tiburno-Ebbrath03A"
                                                  << "Tiburno-Ruvessa001";
        QTest::newRow("edition row, another edition") << "HEMBRAST" << "Tiburno-Ebbrath03A" << "Tiburno-Ebbrath03A";
        QTest::newRow("PLENVAR under PLENVAR") << "PLENVAR" << "PLENVARDevice" << "PLENVAR";
    }
    void modelFolders()
    {
        QFETCH(QString, edition);
        QFETCH(QString, identifier);
        QFETCH(QString, folder);
        QCOMPARE(DefaultProfileFolders::folderOf(identifier, edition), folder);
        // The store's function takes no edition and works with the current one, which init sets;
        // rows for other editions are checked through the table alone.
        if (edition == OVCoreConfiguration::getSoftwareUUID())
            QCOMPARE(OVProfileManager::DeviceNameToDevicePathName(identifier), folder);
    }

    void familyFolders_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("fallback");
        QTest::newRow("unknown model keeps the folder") << "NoSuchModel" << "given";
        QTest::newRow("family 2") << "Orvane[TavrikS]" << "TavrikSV3";
        QTest::newRow("family 8") << "YabbetPro" << "YabbetPro";
        QTest::newRow("family 9") << "SibrowProUS" << "SibrowProUS";
    }
    void familyFolders()
    {
        QFETCH(QString, identifier);
        QFETCH(QString, fallback);
        QCOMPARE(OVProfileManager::getDefaultMapDeviceName(identifier, "given"), fallback);
    }

    void nameLists()
    {
        const QStringList newModel = DefaultProfileLists::newModelNames("HEMBRAST");
        const QStringList listA = DefaultProfileLists::mainPassNames("HEMBRAST");
        // The two lists differ by one name, 40 against 41: taking tttttmp.orvaneProfile out of the
        // longer one leaves the shorter, order included.
        QCOMPARE(newModel.size(), 40);
        QCOMPARE(listA.size(), 41);
        QStringList withoutTmp = listA;
        withoutTmp.removeAll("tttttmp.orvaneProfile");
        QCOMPARE(withoutTmp, newModel);
        QCOMPARE(listA.indexOf("tttttmp.orvaneProfile"), listA.indexOf("LOL.orvaneProfile") + 1);
        QVERIFY(listA.contains("Premiere Pro .orvaneProfile"));
        QVERIFY(listA.contains(QString::fromUtf8("直播 OBS 控制.orvaneProfile")));
        QCOMPARE(DefaultProfileLists::mainPassNames("KALVETTI").size(), 7);
        QCOMPARE(DefaultProfileLists::newModelNames("KALVETTI"), DefaultProfileLists::mainPassNames("KALVETTI"));
        QCOMPARE(DefaultProfileLists::mainPassNames("VENDROSK_DECK").size(), 5);
        QCOMPARE(DefaultProfileLists::catchUpNames("VENDROSK_DECK"), DefaultProfileLists::mainPassNames("VENDROSK_DECK"));
        QCOMPARE(DefaultProfileLists::catchUpNames("Verrow").size(), 19);
        QCOMPARE(DefaultProfileLists::catchUpNames("Verrow").first(), QStringLiteral("BELLOMAR MODE.orvaneProfile"));
        QCOMPARE(DefaultProfileLists::mainPassNames("Ebbrath02A"), listA);
    }

    // The index picks the language, but what it leads to depends on the edition and at times on
    // the folder. Index 1 gives en for HEMBRAST and ko for RUSMENDA, while KELVORN has
    // Trumvel153E/zh_HK next to Trumvel153R/ru.
    void mainPassFolders_data()
    {
        QTest::addColumn<QString>("edition");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("some"); // entries that must be there, in this order
        QTest::newRow("KELVORN_ru at 9") << "KELVORN_ru" << 9 << 26
                                         << QStringList{"Trumvel815Trumvel815/en", "Trumvel815Trumvel815/ru",
                                                        "Trumvel815Trumvel815/zh"};
        QTest::newRow("KELVORN at 1") << "KELVORN" << 1 << 26
                                      << QStringList{"Trumvel153E/zh_HK", "Trumvel153R/ru", "Trumvel05Pro/zh_HK"};
        QTest::newRow("KELVORN at 0") << "KELVORN" << 0 << 26 << QStringList{"Trumvel032/zh", "Trumvel05Pro/zh"};
        QTest::newRow("KELVORN anywhere") << "xKELVORN_zh_CN" << 2 << 26
                                          << QStringList{"Trumvel153E/en", "Trumvel153R/ru", "Trumvel153/zh"};
        QTest::newRow("Verrow at 0") << "Verrow" << 0 << 48
                                     << QStringList{"TavrikV3/zh", "skarnolTavrikV3/en", "skarnolTavrikYabbet/en",
                                                    "Fostrum002/zh"};
        QTest::newRow("Verrow at 3") << "Verrow" << 3 << 48 << QStringList{"TavrikV3/en", "Fostrum002/en"};
        QTest::newRow("verrow: case differs") << "verrow" << 0 << 0 << QStringList();
        QTest::newRow("VerrowQuelbry at 1") << "VerrowQuelbry" << 1 << 0 << QStringList();
        QTest::newRow("VerrowQuelbry at 0") << "VerrowQuelbry" << 0 << 19 << QStringList{"TavrikV3/zh"};
        QTest::newRow("Gilvane at 2") << "Gilvane" << 2 << 0 << QStringList();
        QTest::newRow("Gilvane at 0") << "Gilvane" << 0 << 2 << QStringList{"Luntra-R/ru", "TavrikS-R/ru"};
        QTest::newRow("KRELVISH at 0") << "KRELVISH" << 0 << 3 << QStringList{"Sturvel/pl"};
        QTest::newRow("KRELVISH at 1") << "KRELVISH" << 1 << 3 << QStringList{"Sturvel/en"};
        QTest::newRow("RUSMENDA at 1") << "RUSMENDA" << 1 << 1 << QStringList{"Merdolin/ko"};
        QTest::newRow("PlaskirWistel at 7") << "PlaskirWistel" << 7 << 14 << QStringList{"PlaskirTavrikV3/ja"};
        QTest::newRow("Selvarn at 8") << "Selvarn" << 8 << 1 << QStringList{"YestromTravonel/ko"};
        QTest::newRow("TindrowCR at 0") << "TindrowCR" << 0 << 3 << QStringList{"OV16GorvatV25/ko"};
        QTest::newRow("KALVETTI fixed") << "KALVETTI" << 0 << 2 << QStringList{"KALVETTI-STREAM/ja"};
        QTest::newRow("VENDROSK_DECK fixed") << "VENDROSK_DECK" << 0 << 7 << QStringList{"Pulvern115/ko"};
        QTest::newRow("HEMBRAST at 0") << "HEMBRAST" << 0 << 1 << QStringList{"TavrikSV3/zh"};
        QTest::newRow("HEMBRAST at 1") << "HEMBRAST" << 1 << 1 << QStringList{"TavrikSV3/en"};
        // An edition without a row gets no folders, though nameLists shows that it still has names
        // to look for.
        QTest::newRow("no row") << "Ebbrath02A" << 0 << 0 << QStringList();
    }
    void mainPassFolders()
    {
        QFETCH(QString, edition);
        QFETCH(int, index);
        QFETCH(int, count);
        QFETCH(QStringList, some);
        const QStringList folders = folderTexts(DefaultProfileLists::mainPassFolders(edition, index));
        QCOMPARE(folders.size(), count);
        // Starting each search one past the last hit checks presence and order together. After a
        // hit at 4 the next search begins at 5; a missing entry gives -1, which is not greater
        // than last, not even for the first entry, where last is -1.
        int last = -1;
        for (const QString &entry : some) {
            const int at = folders.indexOf(entry, last + 1);
            QVERIFY2(at > last, qPrintable(entry));
            last = at;
        }
        // Index 0 leads to zh for this edition, except for 48 - 46 = 2 folders: the two skarnol
        // entries in the row's list, which stay at en.
        if (edition == QLatin1String("Verrow") && index == 0)
            QCOMPARE(folders.filter("/zh").size(), 46);
    }

    void catchUpFolders()
    {
        QCOMPARE(folderTexts(DefaultProfileLists::catchUpFolders("Verrow", 0)),
                 (QStringList{"Luntra/zh", "LuntraV25/zh", "LuntraV25E/zh"}));
        QCOMPARE(folderTexts(DefaultProfileLists::catchUpFolders("Verrow", 4)),
                 (QStringList{"Luntra/en", "LuntraV25/en", "LuntraV25E/en"}));
        QVERIFY(DefaultProfileLists::catchUpFolders("VENDROSK_DECK", 0).isEmpty());
    }

    // The first start imports the edition's archives in list order, unbound, and says so; the next
    // starts import nothing.
    void firstStart()
    {
        OVProfileManager *store = OVProfileManager::instance();
        QVERIFY(!Utilities::isCopyDefaultProfile());
        store->importDefaultProfile();
        QVERIFY(Utilities::isCopyDefaultProfile());
        const QList<ProfileInformation> list = store->getProfileInformationList(model);
        // Three archives lie in each of two language folders; one language is taken and Unlisted
        // is left out, which leaves 2.
        QCOMPARE(list.size(), 2);
        // KeyBoard comes before Favorite Web although the alphabet has them the other way round,
        // so this order shows that the list was followed. The language at the end of the name is
        // left open here.
        QVERIFY(list.at(0).Name.startsWith("Keys "));
        QVERIFY(list.at(1).Name.startsWith("Web "));
        for (const ProfileInformation &entry : list) {
            QCOMPARE(entry.DeviceSerialNumber, QString());
            QCOMPARE(entry.AppIdentifier, QStringLiteral("org.example.editor"));
        }
        QCOMPARE(mainFolders(), 2);
        QCOMPARE(QDir(Utilities::getOrvaneProfilePath()).entryList(QDir::Files), QStringList());
        QVERIFY(!ConfigFile::value("DefaultLuntraProfileCopyState/copyState", false).toBool());

        store->importDefaultProfile(); // the catch-up pass: no Luntra folders in this edition
        QVERIFY(ConfigFile::value("DefaultLuntraProfileCopyState/copyState", false).toBool());
        store->importDefaultProfile();
        QCOMPARE(store->getProfileInformationList(model).size(), 2);
        QCOMPARE(mainFolders(), 2);
    }

    // A connected model without profiles receives its defaults in the interface language, bound to its
    // serial number; a model without a folder of its own gets its family's.
    void newModel_data()
    {
        QTest::addColumn<QString>("device");
        QTest::newRow("own folder") << model;
        QTest::newRow("family fallback") << "Orvane[TavrikS]";
    }
    void newModel()
    {
        QFETCH(QString, device);
        OVProfileManager *store = OVProfileManager::instance();
        // With false as the last argument the model gets no profiles, and the touch setting is not
        // switched on either.
        store->importCurrentDefaultProfile(device, "SN1", false);
        QCOMPARE(mainFolders(), 0);
        QVERIFY(!ConfigFile::value("QeltraYabbet/enableTouchSlide", false).toBool());

        store->importCurrentDefaultProfile(device, "SN1", true);
        const QList<ProfileInformation> list = store->getDeviceSerialNumberProfileNameList(device, "SN1");
        // The language is exact here, unlike in firstStart, because the interface language set in
        // initTestCase chooses the folder.
        QCOMPARE(names(list), (QStringList{"Keys en", "Web en"}));
        for (const ProfileInformation &entry : list) {
            const QJsonObject manifest = ProfileFixture::manifestOnDisk(entry.profilePath);
            // In the fallback row the archives come from the TavrikSV3 folder, yet the profile has
            // to belong to the connected model and not to the one whose folder was used.
            QCOMPARE(manifest.value("DeviceUUID").toString(), device);
            QCOMPARE(manifest.value("DeviceSerialNumber").toString(), QStringLiteral("SN1"));
        }
        QVERIFY(store->getProfileInformationList("SibrowProUS").isEmpty());
        // The import switches these settings on for both rows, though neither device is the one
        // named in the keys.
        QVERIFY(ConfigFile::value("QeltraYabbet/enableTouchSlide", false).toBool());
        QVERIFY(ConfigFile::value("QeltraYabbet/enableTouchClick", false).toBool());
        QVERIFY(ConfigFile::value("YabbetPro/enableVibration", false).toBool());
        QCOMPARE(QDir(Utilities::getOrvaneProfilePath()).entryList(QDir::Files), QStringList());
    }

    // After "Reset current device" the start's import, made for the selected device, records the
    // model's default background video for that device, serial number included.
    void resetDeviceGetsItsDefaultVideo()
    {
        const QString touchStrip = QStringLiteral("YabbetPro");
        Utilities::saveCurrentDevice(touchStrip);
        Utilities::saveCurrentSerialNumber(QStringLiteral("SN-RESET"));
        Utilities::updateResetCurrentDataState(true);
        QList<QStringList> applied;
        DefaultBackgroundVideo::setApply([&applied](const QString &video, const QString &device, const QString &serial) {
            applied.append({video, device, serial});
        });
        // Empty device and serial number stand for the selected ones. The last argument is false,
        // so the video does not depend on a newly connected model receiving profiles.
        OVProfileManager::instance()->importCurrentDefaultProfile(QString(), QString(), false);
        // Taken back before the checks: a failing QCOMPARE returns at once and would leave a
        // lambda behind that refers to a destroyed list.
        DefaultBackgroundVideo::setApply({});
        Utilities::saveCurrentDevice(model);
        QCOMPARE(applied.size(), 1);
        QVERIFY(applied.first().at(0).endsWith("default.mp4"));
        QCOMPARE(applied.first().at(1), touchStrip);
        QCOMPARE(applied.first().at(2), QStringLiteral("SN-RESET"));
        // The import uses the reset mark up; if it stayed, the next start would treat the device
        // as just reset again.
        QVERIFY(!Utilities::isResetCurrentData());
    }

    // A broken default archive is skipped at once and leaves nothing; the next one is imported.
    void brokenDefaultArchive()
    {
        const QString folder = m_resources.path() + "/broken/TavrikSV3/en/";
        QDir().mkpath(folder);
        // KeyBoard is the earlier of the two names in the list, so the broken archive is met
        // before the good one and the import has to go on past it.
        QFile broken(folder + "KeyBoard.orvaneProfile");
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a zip archive");
        broken.close();
        QVERIFY(QFile::copy(defaults() + "/TavrikSV3/en/Favorite Web.orvaneProfile", folder + "Favorite Web.orvaneProfile"));
        qputenv("ORVANE_DEFAULT_PROFILES", (m_resources.path() + "/broken").toUtf8());
        QElapsedTimer timer;
        timer.start();
        OVProfileManager::instance()->importCurrentDefaultProfile(model, "SN1", true);
        // Put back before the first check, as a failing check returns and would leave the later
        // tests with the broken tree.
        qputenv("ORVANE_DEFAULT_PROFILES", defaults().toUtf8());
        QVERIFY(timer.elapsed() < 5000);
        QCOMPARE(names(OVProfileManager::instance()->getDeviceSerialNumberProfileNameList(model, "SN1")),
                 QStringList{"Web en"});
        // The one entry is the good profile's folder; the broken archive must leave neither a file
        // nor a half-filled folder.
        QCOMPARE(QDir(Utilities::getOrvaneProfilePath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 1);
    }

    // The test profiles of the model's own folder come in: files only, no hidden ones, no sub-folders.
    void testProfiles()
    {
        OVProfileManager *store = OVProfileManager::instance();
        // If the family's folder were used, its test profile would come in a second time and
        // mainFolders would count 2.
        store->importTestProfile("Orvane[TavrikS]"); // no folder of its own; the family's is not used
        store->importTestProfile(model);
        // The import may go on after the call returns, so the test waits for the profile, up to 15
        // seconds.
        QVERIFY(QTest::qWaitFor([&] { return store->getProfileInformationList(model).size() == 1; }, 15000));
        // The wait above ends with the first profile; these 200 ms give the hidden or the nested
        // one time to appear if it were taken.
        QTest::qWait(200);
        QCOMPARE(names(store->getProfileInformationList(model)), QStringList{"Test profile"});
        QCOMPARE(mainFolders(), 1);
    }
};

ORVANE_TEST_MAIN(TestDefaultProfiles)
#include "tst_defaultprofiles.moc"
