#include "orvaneprocess.h"
#include "profilearchivefixture.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "testtime.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>

#include <csignal>

namespace {
const QString model = QStringLiteral("Orvane[TavrikSV3]");

QString appDataOf(const QTemporaryDir &home)
{
    return home.path() + "/.local/share/Verrow/Orvane";
}

// The names of the entries in the folder, hidden ones too.
QStringList entriesOf(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

// The files under the data folder's quarantine, by name.
QStringList quarantined(const QString &appData)
{
    QStringList names;
    QDirIterator files(appData + "/quarantine", QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext())
        names.append(QFileInfo(files.next()).fileName());
    names.sort();
    return names;
}

// The marks of imports in the profile folder.
QStringList marks(const QString &profiles)
{
    return QDir(profiles).entryList({".*.ovProfile.reserved"}, QDir::Files | QDir::Hidden);
}

QString markOf(const QString &folderName)
{
    return "." + folderName + ".reserved";
}
}

// What a start sweeps away of what killed runs left, and what it leaves: only the program's own
// names and the marks that hold what they marked count; a mark that names a scene, restored or
// planted, and a cache that leads elsewhere through a link remove nothing.
class TestStartupSweep : public QObject
{
    Q_OBJECT

private slots:
    // The cache's work files of a killed run go; a user's files there stay, and through a link
    // nothing is swept at all.
    void cacheKeepsWhatTheProgramDidNotName_data()
    {
        QTest::addColumn<bool>("linked");
        QTest::newRow("the cache folder") << false;
        QTest::newRow("a link to a folder elsewhere") << true;
    }

    void cacheKeepsWhatTheProgramDidNotName()
    {
        QFETCH(bool, linked);
        QTemporaryDir home;
        const QString cache = appDataOf(home) + "/cache";
        const QString folder = linked ? home.path() + "/other disk/cache" : cache;
        const QStringList programs{".OrvaneSceneClipboard_0f2b.OVProfile.0f2c.packing", ".handover-a1B2c3", ".unpack-d4E5f6",
                                   "OrvaneSceneClipboard_0f2a.OVProfile"};
        writeFile(folder + "/OrvaneSceneClipboard_0f2a.OVProfile", "clipboard");
        writeFile(folder + "/.OrvaneSceneClipboard_0f2b.OVProfile.0f2c.packing", "half");
        writeFile(folder + "/.handover-a1B2c3/Handed.orvaneProfile", "copy");
        writeFile(folder + "/.unpack-d4E5f6/content/icons/x.ovicon", "bundle");
        const QStringList users{".config", "Photos", "notes.txt"};
        writeFile(folder + "/notes.txt", "mine");
        writeFile(folder + "/Photos/holiday.jpg", "picture");
        writeFile(folder + "/.config/app.ini", "[a]");
        if (linked)
            QVERIFY(QDir().mkpath(appDataOf(home)) && QFile::link(folder, cache));

        OrvaneProcess orvane(home.path());
        QVERIFY(orvane.start());
        QVERIFY2(orvane.waitForLog("Run a.exec()."), qPrintable(orvane.logText()));
        QStringList kept = users;
        if (linked) {
            kept += programs;
            kept.sort();
        }
        QCOMPARE(entriesOf(folder), kept);
        QCOMPARE(readFile(folder + "/notes.txt"), QByteArray("mine"));
        QCOMPARE(readFile(folder + "/Photos/holiday.jpg"), QByteArray("picture"));
        if (linked) {
            QVERIFY(QFileInfo(cache).isSymLink());
            QVERIFY2(orvane.logText().contains("Not swept, it is a link: " + cache), qPrintable(orvane.logText()));
        }
        QCOMPARE(orvane.stop(), 0);
    }

    // Marks beside scenes: one a backup took during an import and that was restored after the scene
    // was listed, an empty one planted beside the current scene, and a killed import's own mark
    // copied beside a scene of another device. None removes a scene: each is moved to the
    // quarantine and said so, every scene stays and loads. The killed import's own reservation,
    // whose mark holds its folder, goes.
    void marksAreTrustedOnlyWithWhatTheyMarked()
    {
        QTemporaryDir home;
        QTemporaryDir files;
        const QString appData = appDataOf(home);
        const QString profiles = appData + "/profiles";
        auto orvane = std::make_unique<OrvaneProcess>(home.path());
        orvane->environment().insert("ORVANE_TEST_YES", "Import a file");
        QVERIFY(orvane->start());
        QVERIFY2(orvane->waitForLog("Run a.exec()."), qPrintable(orvane->logText()));
        const auto handOver = [&](const QString &archive) {
            OrvaneProcess second(home.path());
            return second.start({archive}) && second.waitForExit() == 0;
        };

        // A scene imported while a backup copies the profile folder: it takes the import's mark.
        const QString restoredArchive = files.filePath("Restored.orvaneProfile");
        QVERIFY(ProfileArchiveFixture::write(restoredArchive, "Restored scene", model));
        QVERIFY(ProfileArchiveFixture::addZeros(restoredArchive, "zeros", 300LL << 20));
        QVERIFY(handOver(restoredArchive));
        QString restoredMark;
        QByteArray backedUpMark;
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         const QStringList found = marks(profiles);
                         if (found.isEmpty())
                             return false;
                         restoredMark = found.first();
                         backedUpMark = readFile(profiles + "/" + restoredMark);
                         return true;
                     },
                     testTime(30000)),
                 qPrintable(orvane->logText().right(3000)));
        QVERIFY2(QTest::qWaitFor([&] { return ProfileArchiveFixture::profileNames(appData).contains("Restored scene"); },
                                 testTime(60000)),
                 qPrintable(orvane->logText().right(3000)));
        QVERIFY(QTest::qWaitFor([&] { return marks(profiles).isEmpty(); }, testTime(10000)));
        const QString restoredFolder = ProfileArchiveFixture::profileFolder(appData, "Restored scene");
        QCOMPARE(markOf(QFileInfo(restoredFolder).fileName()), restoredMark);

        // An import killed while it unpacks: its reservation is what the next start removes.
        const QString killedArchive = files.filePath("Killed.orvaneProfile");
        QVERIFY(ProfileArchiveFixture::write(killedArchive, "Killed scene", model));
        QVERIFY(ProfileArchiveFixture::addZeros(killedArchive, "zeros", 400LL << 20));
        const auto staged = [&] {
            return QDir(profiles).entryList({"*.ovProfile.zip", ".*.unpacking", ".*.reserved"}, QDir::AllEntries | QDir::Hidden);
        };
        QVERIFY(handOver(killedArchive));
        QVERIFY2(QTest::qWaitFor([&] { return staged().size() == 3; }, testTime(30000)), qPrintable(staged().join(' ')));
        QCOMPARE(::kill(pid_t(orvane->processId()), SIGKILL), 0);
        QCOMPARE(orvane->waitForExit(), -1);
        QCOMPARE(marks(profiles).size(), 1);
        const QString killedMark = marks(profiles).first();
        const QString killedFolder = profiles + "/" + killedMark.mid(1).chopped(int(qstrlen(".reserved")));
        QVERIFY(QFileInfo(killedFolder).isDir());

        // The backup is restored; an empty mark is planted beside the current scene; the killed
        // import's mark is copied beside a scene of another device.
        writeFile(profiles + "/" + restoredMark, backedUpMark);
        const QString current = QSettings(appData + "/config/OrvaneConfig.plist", QSettings::IniFormat)
                                    .value("OrvaneTavrikSV3DeviceConfig/ovProfileName")
                                    .toString();
        QVERIFY(QFileInfo(profiles + "/" + current + "/manifest.json").isFile());
        const QByteArray currentManifest = readFile(profiles + "/" + current + "/manifest.json");
        writeFile(profiles + "/" + markOf(current), QByteArray());
        const QString other = QStringLiteral("OTHERDEV-1234-ABCD-EFGH-0123456789AB.ovProfile");
        const QJsonObject otherManifest{{"Name", "Another device's scene"}, {"DeviceUUID", "Orvane[KazzikD]"}, {"Version", "1.0"}};
        writeFile(profiles + "/" + other + "/manifest.json", QJsonDocument(otherManifest).toJson());
        writeFile(profiles + "/" + markOf(other), readFile(profiles + "/" + killedMark));

        orvane = std::make_unique<OrvaneProcess>(home.path());
        QVERIFY(orvane->start());
        QVERIFY2(orvane->waitForLog("Run a.exec()."), qPrintable(orvane->logText()));
        const QString log = orvane->logText();

        // The killed import's reservation is gone, with its archive copy and staging.
        QVERIFY(!QFileInfo::exists(killedFolder));
        QCOMPARE(staged(), QStringList());
        QVERIFY(!ProfileArchiveFixture::profileNames(appData).contains("Killed scene"));
        // Every scene stays whole and loads.
        QCOMPARE(readFile(profiles + "/" + current + "/manifest.json"), currentManifest);
        const QJsonObject otherNow = QJsonDocument::fromJson(readFile(profiles + "/" + other + "/manifest.json")).object();
        QCOMPARE(otherNow.value("Name"), otherManifest.value("Name"));
        QCOMPARE(otherNow.value("DeviceUUID"), otherManifest.value("DeviceUUID"));
        QCOMPARE(ProfileArchiveFixture::profileFolder(appData, "Restored scene"), restoredFolder);
        QCOMPARE(QFileInfo(restoredFolder + "/zeros").size(), 300LL << 20);
        QVERIFY2(!log.contains("Scene folder not loaded"), qPrintable(log));
        // The marks that named them are set aside, and said so.
        QCOMPARE(marks(profiles), QStringList());
        QStringList setAside{restoredMark, markOf(current), markOf(other)};
        setAside.sort();
        QCOMPARE(quarantined(appData), setAside);
        for (const QString &mark : std::as_const(setAside))
            QVERIFY2(log.contains("removes nothing; set aside, its folder left where it is: " + profiles + "/" + mark),
                     qPrintable(log));
        QCOMPARE(orvane->stop(), 0);
    }
};

ORVANE_TEST_MAIN(TestStartupSweep)
#include "tst_startupsweep.moc"
