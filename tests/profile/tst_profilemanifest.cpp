/*
 * Runs the profile store against real manifest files and compares its answers with the bytes,
 * inodes and folder entries left on disk. The tests start from a reset profile tree, lay out
 * manifests, backups or links by hand or through the fixture, and then call the OVProfileManager
 * singleton. Edits may be answered before they reach the disk, so checks of written files flush
 * the store first or poll until the write shows. The page-loading tests build the same tree twice
 * and compare a whole-profile load with a page-by-page load. Functions ending in _data supply the
 * rows that their namesake fetches by column name.
 */
#include "encryptjson.h"
#include "folderbackkeyposition.h"
#include "manifestfile.h"
#include "manifestscan.h"
#include "ovprofilemanager.h"
#include "profilefixture.h"
#include "profilepaths.h"
#include "readonlyfolder.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "testtime.h"
#include "unreplaceablefile.h"
#include "utilities.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QThread>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtConcurrent>

#include <memory>

#include <sys/stat.h>

using namespace ProfileFixture;

namespace {
QString mainManifest()
{
    return mainPath() + "/manifest.json";
}

// A page lives below its main profile in "profiles". Edits of a page are addressed to the store by
// pageName together with this folder, just as edits of the main profile use mainName with
// mainPath().
QString pageFolder()
{
    return mainPath() + "/profiles/" + pageName;
}

void setModified(const QString &path, const QDateTime &time)
{
    // QFile sets a file time only on an open file. ReadWrite keeps the content, whereas WriteOnly
    // alone would truncate the manifest whose age is being set.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
}

// The file's inode: a save replaces the file, so a new inode means a new write.
quint64 inode(const QString &path)
{
    // A path that cannot be examined gives 0, so a file that appears or vanishes between two calls
    // also counts as a change. The call follows links, so the number belongs to the target and not
    // to the link.
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? quint64(info.st_ino) : 0;
}

// Bytes that do not parse, or whose top level is an array, give an empty object. Chained lookups
// on it end in an empty string, so a polling check can read at any moment and simply compare
// unequal.
QJsonObject fileObject(const QString &path)
{
    return QJsonDocument::fromJson(readFile(path)).object();
}

// Each call asks the store for a new ActionID, so two calls with equal coordinates give different
// records. A test that needs the same record twice, such as the one for an edit that changes
// nothing, has to reuse one ActionData.
ActionData keyAction(const QString &coordinates, const QString &uuid = QStringLiteral("com.verrow.orvane.hotkey"))
{
    ActionData action;
    action.coordinates = coordinates;
    action.UUID = uuid;
    action.ActionID = OVProfileManager::instance()->getTheUniqueActionID();
    action.Name = coordinates;
    return action;
}

// A main profile whose pages need every repair a read makes, and one page of each kind that needs none.
void installPagesToRepair()
{
    writeFile(mainManifest(), R"({"Name": "main", "Actions": {"0,0": {"ActionID": "m"}}})");
    const QString pages = mainPath() + "/profiles/";
    // The returned path ends with a slash, so file names are appended directly: "01-good" becomes
    // ".../PAGE01-good.ovProfile/" and then ".../PAGE01-good.ovProfile/manifest.json".
    const auto page = [&pages](const char *name) { return pages + "PAGE" + name + ".ovProfile/"; };
    const QByteArray good = R"({"Name": "good", "Actions": {"0,0": {"ActionID": "g", "States": [{"Title": "t"}]}}})";
    writeFile(page("01-good") + "manifest.json", good);
    // Pages 02 and 03 hold the same cut-off JSON. Only 02 has a backup, so it comes back as "from
    // A", while 03 ends with an empty "Actions" and its bytes moved aside.
    writeFile(page("02-restored") + "manifest.json", "{\"Actions\": {");
    writeFile(page("02-restored") + "manifest.json.A.bak", R"({"Name": "from A", "Actions": {}})");
    writeFile(page("03-damaged") + "manifest.json", "{\"Actions\": {");
    // Only the first state uses old key names and the second is already current, so the page shows
    // that a single old state is enough for the file to be rewritten.
    writeFile(page("04-oldkeys") + "manifest.json",
              R"({"Actions": {"1,0": {"States": [{"TitleShow": true, "FSize": "14"}, {"Title": "b"}]}}})");
    writeFile(page("05-noactions") + "manifest.json", R"({"Name": "no actions"})");
    writeFile(page("06-actionsarray") + "manifest.json", R"({"Name": "array", "Actions": [1]})");
    // There is no manifest.json here at all, only a backup, so the load has to create the manifest
    // from it.
    writeFile(page("07-missing") + "manifest.json.B.bak", R"({"Name": "from B", "Actions": {}})");
    writeFile(page("08-emptyobject") + "manifest.json", "{}");
    QDir().mkpath(page("09-emptyfolder"));
    // Written once: every package is padded at random.
    static const QByteArray package = [] {
        // The bytes are read before the temporary folder goes out of scope and stay in the static.
        // Both installs of the comparison therefore write an identical package; with two
        // differently padded ones the compared file maps would differ even though the loads
        // agreed.
        QTemporaryDir folder;
        EncryptJson::writeLoadingPackageFile(
            QJsonDocument(QJsonObject{{"Name", "package"}, {"Actions", QJsonObject{{"0,0", QJsonObject()}}}}),
            folder.path() + "/manifest.loadingPackage");
        return readFile(folder.path() + "/manifest.loadingPackage");
    }();
    QVERIFY(!package.isEmpty());
    writeFile(page("10-package") + "manifest.loadingPackage", package);
    writeFile(page("11-good") + "manifest.json", good);
    // A folder without the .ovProfile ending, holding a perfectly good manifest. It must not be
    // taken for a page, which the caller checks through its empty cached name.
    writeFile(pages + "notes/manifest.json", good);
}

// A main profile with one good page and the page "PAGE02-tricky" holding the bytes.
void installTrickyPage(const QByteArray &bytes)
{
    writeFile(mainManifest(), R"({"Name": "main", "Actions": {}})");
    const QString pages = mainPath() + "/profiles/";
    // The good neighbour is part of the compared outcome too, so a tricky page that disturbed the
    // loading of another page would show up as well.
    writeFile(pages + "PAGE01-good.ovProfile/manifest.json", R"({"Actions": {"0,0": {"ActionID": "g"}}})");
    writeFile(pages + "PAGE02-tricky.ovProfile/manifest.json", bytes);
}

// The manifest {"Actions": {"0,0": <record>}, <more>}.
QByteArray pageWith(const QByteArray &record, const QByteArray &more = {})
{
    // The record is pasted in as raw bytes with no escaping, so broken JSON stays broken and a
    // record may even close itself and open a second key. For example, record {} with more "Name":
    // 1 gives {"Actions": {"0,0": {}}, "Name": 1}.
    return R"({"Actions": {"0,0": )" + record + "}" + (more.isEmpty() ? QByteArray() : ", " + more) + "}";
}

// The brackets sit inside three objects: the top level, "Actions" and the record. The total depth
// is therefore depth + 3, so nested(1020) is 1023 levels deep and nested(1021) is 1024, the two
// sides of the limit named by the rows that use them.
QByteArray nested(int depth)
{
    return pageWith(R"({"Settings": )" + QByteArray(depth, '[') + QByteArray(depth, ']') + "}");
}

// What a load left: each page's cached record and every file below the pages, with the time stamp of
// a file moved aside taken out.
struct PageLoad
{
    // Keyed by folder name. The list holds profile name, profile path, manifest path and compact
    // manifest text in that order; pagesLoadAsOneByOne reads the text by its index 3, so a new
    // entry belongs at the end.
    QMap<QString, QStringList> cached;
    // Keyed by the path below "profiles", for example
    // "PAGE03-damaged.ovProfile/manifest.json.corrupt".
    QMap<QString, QByteArray> files;
};

PageLoad pageLoadOutcome()
{
    OVProfileManager *store = OVProfileManager::instance();
    // Repairs may still be waiting to be written. Without the flush, the file map would depend on
    // how far the writing had come and two equal loads could compare unequal.
    store->flushManifests();
    PageLoad outcome;
    const QString pages = mainPath() + "/profiles";
    for (const QString &name : QDir(pages).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // A folder the store did not cache yields an empty record and is still entered in the map.
        // The comparison thus also covers which folders were left out.
        const ProfileData data = store->getProfileData(name, QDir::toNativeSeparators(pages + "/" + name));
        outcome.cached.insert(name, {data.profileName, data.profilePath, data.manifestPath,
                                     QString::fromUtf8(data.manifest.toJson(QJsonDocument::Compact))});
    }
    // Turns "manifest.json.corrupt-" plus any stamp into "manifest.json.corrupt". The two loads
    // move files aside at different moments, so the full names could not be compared.
    const QRegularExpression stamp("\\.corrupt-.*$");
    const QMap<QString, QByteArray> files = snapshot(pages);
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        outcome.files.insert(QString(it.key()).replace(stamp, ".corrupt"), it.value());
    return outcome;
}
}

class TestProfileManifest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before every test function and again for each data row, so no row sees
    // the files, cached records or waiting writes of the one before.
    void init() { reset(); }

    // Paths under the root as written are judged by the links on their way, the same on a second
    // ask (the root then remembered): a link leaving the tree is outside wherever it sits.
    void insideTheRootFollowsLinks_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("inside");
        QTest::newRow("a page's manifest") << "root/main.ovProfile/profiles/p.ovProfile/manifest.json" << true;
        // Nothing exists at this path below "profiles", and Qt's canonicalFilePath() is empty for
        // a path that does not exist. The answer has to hold for such a path too, since a profile
        // is checked before it is created.
        QTest::newRow("not made yet") << "root/main.ovProfile/profiles/new.ovProfile/manifest.json" << true;
        QTest::newRow("a folder linked out") << "root/out.ovProfile/manifest.json" << false;
        QTest::newRow("a manifest linked out") << "root/main.ovProfile/linked.json" << false;
        QTest::newRow("a link to a place inside") << "root/again.ovProfile/profiles/p.ovProfile" << true;
        // From root/main.ovProfile the first ".." reaches root and the second reaches the folder
        // holding it, so the path ends in the sibling "outside" although its text begins with
        // "root/".
        QTest::newRow("climbing out") << "root/main.ovProfile/../../outside/manifest.json" << false;
        // "rootX" starts with the same letters as "root", so a comparison of bare text prefixes
        // without the separator would wrongly accept it.
        QTest::newRow("a sibling named alike") << "rootX/manifest.json" << false;
        QTest::newRow("the root itself") << "root" << false;
    }

    void insideTheRootFollowsLinks()
    {
        QFETCH(QString, path);
        QFETCH(bool, inside);
        QTemporaryDir place;
        // The temporary folder may itself be reached through a link on some systems. Resolving it
        // first leaves the links made below as the only ones that can decide a row.
        const QString base = QFileInfo(place.path()).canonicalFilePath();
        QVERIFY(QDir().mkpath(base + "/root/main.ovProfile/profiles/p.ovProfile"));
        QVERIFY(QDir().mkpath(base + "/outside"));
        QVERIFY(QDir().mkpath(base + "/rootX"));
        writeFile(base + "/root/main.ovProfile/profiles/p.ovProfile/manifest.json", "{}");
        writeFile(base + "/outside/manifest.json", "{}");
        QVERIFY(QFile::link(base + "/outside", base + "/root/out.ovProfile"));
        QVERIFY(QFile::link(base + "/outside/manifest.json", base + "/root/main.ovProfile/linked.json"));
        QVERIFY(QFile::link(base + "/root/main.ovProfile", base + "/root/again.ovProfile"));
        for (int ask = 0; ask < 2; ++ask)
            QCOMPARE(ProfilePaths::isInside(base + "/root", base + "/" + path), inside);
    }

    void readRepairsFromBackup_data()
    {
        // Ages are seconds before now, so the smaller number is the newer backup: 10 against 100
        // makes A the newer one. "expected" names the backup whose content must win, or "none"
        // when neither can be used.
        QTest::addColumn<int>("aAge");
        QTest::addColumn<int>("bAge");
        QTest::addColumn<bool>("damageA");
        QTest::addColumn<QString>("expected");
        QTest::newRow("truncated, A newer: A") << 10 << 100 << false << "A";
        QTest::newRow("truncated, B newer: B") << 100 << 10 << false << "B";
        // A tie goes to B when a damaged manifest is read, but to A when an absent manifest is
        // restored by a load, as loadRestoresMissingManifest shows. The two orders are separate
        // expectations; aligning one with the other breaks a row.
        QTest::newRow("equal times: B") << 50 << 50 << false << "B";
        QTest::newRow("newer A damaged: B over both") << 10 << 100 << true << "B";
        QTest::newRow("both damaged: manifest moved aside") << 10 << 100 << true << "none";
    }

    void readRepairsFromBackup()
    {
        QFETCH(int, aAge);
        QFETCH(int, bAge);
        QFETCH(bool, damageA);
        QFETCH(QString, expected);
        install("repair");
        const QString a = mainManifest() + ".A.bak";
        const QString b = mainManifest() + ".B.bak";
        if (damageA)
            writeFile(a, "{\"Actions\":");
        if (expected == "none")
            writeFile(b, "not json");
        // Taken before the read, because the read either replaces the manifest or moves it aside.
        // It is later compared with the file moved aside to show that no byte was lost.
        const QByteArray damaged = readFile(mainManifest());
        const QDateTime now = QDateTime::currentDateTime();
        // The manifest is made far older than both backups, so the choice under test lies between
        // the backups' own times, 10, 50 or 100 seconds back.
        setModified(mainManifest(), now.addSecs(-1000));
        setModified(a, now.addSecs(-aAge));
        setModified(b, now.addSecs(-bAge));
        const QByteArray backup = readFile(expected == "A" ? a : b);

        const QJsonDocument document = OVProfileManager::instance()->readProfile(mainManifest());

        if (expected == "none") {
            // With no usable source the caller still gets a document it can work with, an empty
            // "Actions". Both damaged backups stay exactly as they were, and the damaged manifest
            // survives under one new name.
            QCOMPARE(document.object(), QJsonObject({{"Actions", QJsonObject()}}));
            QCOMPARE(readFile(a), QByteArray("{\"Actions\":"));
            QCOMPARE(readFile(b), QByteArray("not json"));
            const QStringList aside = QDir(mainPath()).entryList({"manifest.json.corrupt-*"}, QDir::Files);
            QCOMPARE(aside.size(), 1);
            QCOMPARE(readFile(mainPath() + "/" + aside.first()), damaged);
            return;
        }

        // The repair copies the backup byte for byte instead of writing the parsed document again.
        // If the newer backup was damaged, it is overwritten with the good content as well, so all
        // three files end up usable.
        QCOMPARE(readFile(mainManifest()), backup);
        QCOMPARE(document.object().value("Name").toString(), "from " + expected);
        if (damageA)
            QCOMPARE(readFile(a), backup);
    }

    void loadRestoresMissingManifest_data()
    {
        QTest::addColumn<bool>("keepA");
        QTest::addColumn<bool>("sameTimes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("equal times: A") << true << true << "A";
        QTest::newRow("only B") << false << true << "B";
        QTest::newRow("B newer: B") << true << false << "B";
    }

    void loadRestoresMissingManifest()
    {
        QFETCH(bool, keepA);
        QFETCH(bool, sameTimes);
        QFETCH(QString, expected);
        install("repair");
        QFile::remove(mainManifest());
        if (!keepA)
            QFile::remove(mainManifest() + ".A.bak");
        const QDateTime now = QDateTime::currentDateTime();
        // Equal times put both backups 5 seconds back. Otherwise A is 50 seconds old against 5 for
        // B, which makes B the newer one.
        if (keepA)
            setModified(mainManifest() + ".A.bak", now.addSecs(sameTimes ? -5 : -50));
        setModified(mainManifest() + ".B.bak", now.addSecs(-5));

        const ProfileData loaded = OVProfileManager::instance()->loadProfile(mainName);

        QCOMPARE(loaded.Name, "from " + expected);
        QCOMPARE(readFile(mainManifest()), readFile(mainManifest() + "." + expected + ".bak"));
    }

    void unreadableManifestIsKept_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::newRow("plain manifest that does not parse") << "manifest.json";
        QTest::newRow("package that does not decipher") << "manifest.loadingPackage";
    }

    void unreadableManifestIsKept()
    {
        QFETCH(QString, fileName);
        const QByteArray damaged = "{\"Actions\": {\"0,0\": {\"Name\": \"cut";
        // The same cut-off JSON serves both rows: as manifest.json it does not parse, and as a
        // package it does not decipher.
        writeFile(mainPath() + "/" + fileName, damaged);

        const ProfileData loaded = OVProfileManager::instance()->loadProfile(mainName);

        QCOMPARE(loaded.profileName, mainName);
        QCOMPARE(loaded.manifest.object(), QJsonObject({{"Actions", QJsonObject()}}));
        const QStringList entries = QDir(mainPath()).entryList(QDir::Files);
        // The two kinds are kept in different ways. A plain manifest is renamed with a "corrupt-"
        // stamp, while a package stays under its own name with its bytes untouched. In both cases
        // the folder holds exactly one file, so no empty manifest is written in its place.
        if (fileName == "manifest.json") {
            QCOMPARE(entries.size(), 1);
            QVERIFY2(entries.first().startsWith("manifest.json.corrupt-"), qPrintable(entries.first()));
            QCOMPARE(readFile(mainPath() + "/" + entries.first()), damaged);
        } else {
            QCOMPARE(entries, QStringList{fileName});
            QCOMPARE(readFile(mainPath() + "/" + fileName), damaged);
        }
    }

    // Loading a main profile reads its pages side by side; what it leaves in the cache and on disk is
    // what loading the pages one by one leaves, every repair included.
    void pagesLoadAsOneByOne()
    {
        installPagesToRepair();
        OVProfileManager *store = OVProfileManager::instance();
        QVERIFY(!store->loadProfile(mainName).isEmpty());
        const PageLoad together = pageLoadOutcome();

        // The second load needs both an empty cache and a freshly damaged tree. Without the reset
        // it would find the files already repaired and the pages already cached, and would prove
        // nothing.
        reset();
        installPagesToRepair();
        // Every folder is offered, "notes" included, so it is the store that has to turn it away
        // here just as in the whole-profile load.
        for (const QString &name : QDir(mainPath() + "/profiles").entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            OVProfileManager::instance()->loadFolderActionProfile(mainName, name);
        const PageLoad oneByOne = pageLoadOutcome();

        QCOMPARE(together.cached, oneByOne.cached);
        QCOMPARE(together.files, oneByOne.files);
        // The repairs did happen.
        const auto cached = [&together](const char *page) {
            // A page that was not cached gives an empty list, value(3) of it is an empty string,
            // and the result is an empty object. A wrong page name therefore fails the comparison
            // below instead of reading out of range.
            return QJsonDocument::fromJson(together.cached.value(QStringLiteral("PAGE%1.ovProfile").arg(page)).value(3).toUtf8())
                .object();
        };
        QCOMPARE(cached("01-good").value("Name").toString(), QString("good"));
        QCOMPARE(cached("02-restored").value("Name").toString(), QString("from A"));
        QCOMPARE(cached("03-damaged"), QJsonObject({{"Actions", QJsonObject()}}));
        QVERIFY(together.files.contains("PAGE03-damaged.ovProfile/manifest.json.corrupt"));
        // The space after the colon belongs to Qt's indented JSON output. This check therefore
        // also relies on repaired manifests being written indented, as the compact form has no
        // space there.
        QVERIFY(together.files.value("PAGE04-oldkeys.ovProfile/manifest.json").contains("\"ShowTitle\": true"));
        QVERIFY(together.files.value("PAGE05-noactions.ovProfile/manifest.json").contains("\"Actions\""));
        QVERIFY(together.files.contains("PAGE06-actionsarray.ovProfile/manifest.json.corrupt"));
        QCOMPARE(cached("07-missing").value("Name").toString(), QString("from B"));
        // A folder without any manifest or backup is cached with an empty document. It does not
        // gain the empty "Actions" that a damaged manifest gets.
        QVERIFY(cached("09-emptyfolder").isEmpty());
        QCOMPARE(cached("10-package").value("Name").toString(), QString("package"));
        QVERIFY(together.cached.value("notes").value(0).isEmpty());
    }

    // The quick look takes a page only when Qt reads it to the same ready object; whatever it leaves
    // to Qt, the load's cache and files are those of the one-by-one load, every repair included.
    void trickyPagesLoadAsOneByOne_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The exact answer expected from ManifestScan::isReadyToUse. False does not mean the page
        // is invalid, only that Qt's parser has to decide; several of the false rows are sound
        // JSON.
        QTest::addColumn<bool>("quick");
        const QByteArray plain = pageWith(R"({"States": [{"Title": "t"}]})");
        QTest::newRow("plain") << plain << true;
        QTest::newRow("empty actions") << QByteArray(R"({"Actions": {}})") << true;
        QTest::newRow("byte-order mark") << "\xEF\xBB\xBF" + plain << false;
        QTest::newRow("trailing whitespace") << plain + " \n\t\r" << true;
        QTest::newRow("trailing bytes") << plain + " x" << false;
        // The NUL is added as a one-byte array because a C string literal ends at its first NUL,
        // so one written inside the text would cut the row short.
        QTest::newRow("trailing NUL") << plain + QByteArray(1, '\0') << false;
        QTest::newRow("NUL in a string") << pageWith("{\"Name\": \"a" + QByteArray(1, '\0') + "b\"}") << false;
        QTest::newRow("tab in a string") << pageWith("{\"Name\": \"a\tb\"}") << false;
        QTest::newRow("escaped NUL") << pageWith(R"({"Name": "a\u0000b"})") << true;
        QTest::newRow("invalid UTF-8") << pageWith("{\"Name\": \"\xFF\"}") << false;
        QTest::newRow("overlong UTF-8") << pageWith("{\"Name\": \"\xC0\xAF\"}") << false;
        QTest::newRow("UTF-8 surrogate") << pageWith("{\"Name\": \"\xED\xA0\x80\"}") << false;
        QTest::newRow("lone surrogate escape") << pageWith(R"({"Name": "\ud800"})") << false;
        QTest::newRow("surrogate pair escape") << pageWith(R"({"Name": "\ud83d\ude00"})") << true;
        QTest::newRow("unknown escape") << pageWith(R"({"Name": "\x"})") << false;
        // This number needs more than 64 bits, while the next two rows sit exactly on the edges:
        // 18446744073709551615 is 2^64 - 1 and -9223372036854775808 is -2^63. Together they pin
        // where the quick look stops accepting integers.
        QTest::newRow("integer past 64 bits") << pageWith(R"({"State": 123456789012345678901234567890})") << false;
        QTest::newRow("largest unsigned") << pageWith(R"({"State": 18446744073709551615})") << true;
        QTest::newRow("smallest signed") << pageWith(R"({"State": -9223372036854775808})") << true;
        QTest::newRow("exponents") << pageWith(R"({"Settings": [1E5, 1e+05, -0.5e-3, 1e05]})") << true;
        // 1e-400 lies far below the smallest positive double, about 4.9e-324. The next row's
        // -2e-324 is less than half of that, so it rounds to zero as well, and 1e-310 is not zero
        // but is below the normal range. All three are left to Qt.
        QTest::newRow("underflow to zero") << pageWith(R"({"Settings": [1e-400]})") << false;
        QTest::newRow("negative underflow") << pageWith(R"({"Settings": [-2e-324]})") << false;
        QTest::newRow("subnormal") << pageWith(R"({"Settings": [1e-310]})") << false;
        QTest::newRow("zero as a double") << pageWith(R"({"Settings": [0.0]})") << false;
        // The largest double is about 1.7976931348623157e308. This text differs only in its last
        // digit, yet lies far enough above to round to infinity, so a check of the exponent alone
        // would miss it.
        QTest::newRow("past the largest double") << pageWith(R"({"Settings": [1.7976931348623159e308]})") << false;
        QTest::newRow("number only Qt reads") << pageWith(R"({"Settings": [1.]})") << false;
        QTest::newRow("nesting 200") << nested(200) << true;
        QTest::newRow("nesting 300") << nested(300) << false;
        QTest::newRow("nesting just inside Qt's limit") << nested(1020) << false;
        QTest::newRow("nesting past Qt's limit") << nested(1021) << false;
        // Which of two equal keys counts is Qt's decision. The quick look refuses the page in
        // either order, so it never has to predict the winner.
        QTest::newRow("duplicate Actions, an array last")
            << QByteArray(R"({"Actions": {"0,0": {}}, "Actions": [1]})") << false;
        QTest::newRow("duplicate Actions, an object last")
            << QByteArray(R"({"Actions": [1], "Actions": {"0,0": {"ActionID": "x"}}})") << false;
        QTest::newRow("escaped Actions key") << QByteArray(R"({"Act\u0069ons": {"0,0": {"ActionID": "e"}}})") << true;
        QTest::newRow("Actions an array") << QByteArray(R"({"Actions": [1]})") << false;
        QTest::newRow("top-level array") << QByteArray(R"([{"Actions": {}}])") << false;
        QTest::newRow("old key in a later state")
            << pageWith(R"({"States": [{"Title": "a"}, {"Title": "b", "FUnderline": true}]})") << false;
        QTest::newRow("old key escaped") << pageWith(R"({"States": [{"TitleSh\u006fw": false}]})") << false;
        // Refused even though the old key sits in the first "States", which the second one
        // overrides. The answer may lean towards Qt in a doubtful case, and the comparison of
        // loads still has to hold.
        QTest::newRow("old key in a dropped duplicate")
            << pageWith(R"({"States": [{"FSize": "9"}], "States": [{"Title": "b"}]})") << false;
        // Old names count only within a record's "States". In "Settings" the same word is the
        // plugin's own data and must not send the page to the slower path.
        QTest::newRow("old key outside the states") << pageWith(R"({"Settings": {"TitleShow": 1}})") << true;
        QTest::newRow("old key in a record of a duplicate")
            << pageWith(R"({"States": [{"Title": "a"}]}, "0,0": {"States": [{"FFamily": "x"}]})") << false;
    }

    void trickyPagesLoadAsOneByOne()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, quick);
        QCOMPARE(ManifestScan::isReadyToUse(bytes), quick);
        // The agreement is required in one direction only. Whatever the quick look accepts, the
        // full check on the parsed object must accept too; pages it refuses may still be ready,
        // such as the one nested 300 deep.
        if (quick)
            QVERIFY(ManifestFile::isReadyToUse(ManifestFile::validObject(bytes)));

        installTrickyPage(bytes);
        QVERIFY(!OVProfileManager::instance()->loadProfile(mainName).isEmpty());
        const PageLoad together = pageLoadOutcome();

        reset();
        installTrickyPage(bytes);
        for (const QString &name : QDir(mainPath() + "/profiles").entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            OVProfileManager::instance()->loadFolderActionProfile(mainName, name);
        const PageLoad oneByOne = pageLoadOutcome();

        QCOMPARE(together.cached, oneByOne.cached);
        QCOMPARE(together.files, oneByOne.files);
    }

    // A page taken by the quick look is parsed at its first use, once, whichever copy asks first and
    // from whichever thread; a page changed in memory no longer reads its old bytes.
    void pageManifestIsParsedAtFirstUse()
    {
        const QByteArray bytes = pageWith(R"({"ActionID": "a", "States": [{"Title": "t"}]})");
        const ProfileManifest kept = ProfileManifest::fromObjectBytes(bytes);
        QVERIFY(!kept.isEmpty());
        QVERIFY(kept.isObject());
        // Sixteen copies of one unparsed manifest are asked from pool threads, so several may ask
        // for the first parse together. Each must get the complete object.
        const QList<ProfileManifest> copies(16, kept);
        const QList<QJsonObject> objects = QtConcurrent::blockingMapped<QList<QJsonObject>>(
            copies, [](const ProfileManifest &copy) { return copy.object(); });
        for (const QJsonObject &object : objects)
            QCOMPARE(object, QJsonDocument::fromJson(bytes).object());
        // Compares addresses, not contents: a copy and its source have to hand out the very same
        // document. Equal content at two addresses would mean the bytes had been parsed more than
        // once.
        QCOMPARE(&copies.first().document(), &kept.document());

        // Changing one copy must detach it. The changed copy gives its new object while "kept"
        // still gives the one from the original bytes.
        ProfileManifest changed = kept;
        changed.setObject(QJsonObject{{"Actions", QJsonObject()}});
        QCOMPARE(changed.toJson(QJsonDocument::Compact), QByteArray(R"({"Actions":{}})"));
        QCOMPARE(kept.object(), QJsonDocument::fromJson(bytes).object());
    }

    // A package beside a plain manifest that parses is what the folder holds.
    void packageBesideAPlainManifestIsRead()
    {
        // The two files differ in "Name", so the result tells which one was read. The call below
        // asks for manifest.json by path and must still answer with the package's content.
        writeFile(mainManifest(), R"({"Name": "plain", "Actions": {}})");
        QVERIFY(EncryptJson::writeLoadingPackageFile(QJsonDocument(QJsonObject{{"Name", "package"}, {"Actions", QJsonObject()}}),
                                                     mainPath() + "/manifest.loadingPackage"));

        QCOMPARE(OVProfileManager::instance()->readProfile(mainManifest()).object().value("Name").toString(),
                 QString("package"));
    }

    // A manifest naming its model by a text other lists once used reads as the catalogue's model; the
    // catalogue's identifiers and unknown texts read as they stand.
    void olderModelTextsReadAsTheCatalogueModel_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("model");
        QTest::newRow("keyboard") << "Wrenfall-Tarvex PRO" << "Wrenfall-X85 PRO";
        // The dash in the key-pad texts is an en dash and not a hyphen. The texts are compared
        // character by character, so keep it when editing these rows.
        QTest::newRow("key-pad") << "Yestrom–Brosquel" << "Yestrom–Harnvel";
        QTest::newRow("the catalogue's") << "Yestrom–Harnvel" << "Yestrom–Harnvel";
        QTest::newRow("unknown") << "NoSuchModel" << "NoSuchModel";
    }

    void olderModelTextsReadAsTheCatalogueModel()
    {
        QFETCH(QString, stored);
        QFETCH(QString, model);
        writeFile(mainManifest(), QJsonDocument(QJsonObject{{"Name", "scene"}, {"DeviceUUID", stored},
                                                            {"DeviceSerialNumber", "SN-K"}, {"Actions", QJsonObject()}})
                                      .toJson());
        OVProfileManager *store = OVProfileManager::instance();
        // Checked on both ways in, the raw document from readProfile and the record from
        // loadProfile, so that neither can hand out the older text.
        QCOMPARE(store->readProfile(mainManifest()).object().value("DeviceUUID").toString(), model);
        QCOMPARE(store->loadProfile(mainName).DeviceUUID, model);
    }

    void oldTitleKeysAreMigratedOnDisk()
    {
        install("oldkeys");
        // The result is not used; the read alone has to start the repair, and the flush below
        // brings it to disk.
        OVProfileManager::instance()->readProfile(mainManifest());
        // The repaired file, once the store's writes are in place.
        QVERIFY(OVProfileManager::instance()->flushManifests());

        const QJsonObject actions = fileObject(mainManifest()).value("Actions").toObject();
        const QJsonObject state = actions.value("1,0").toObject().value("States").toArray().at(0).toObject();
        // The whole state is compared, so an old key left beside its new name fails the test. The
        // size must also have become a number: QJsonValue tells 14 from "14".
        QCOMPARE(state, QJsonObject({{"Image", "a.png"},
                                     {"ShowTitle", true},
                                     {"FontFamily", "Sans"},
                                     {"FontStyle", "Bold"},
                                     {"FontSize", 14},
                                     {"FontUnderline", true}}));
        const QJsonArray numbers = actions.value("2,0").toObject().value("States").toArray();
        QCOMPARE(numbers.at(0).toObject().value("FontSize"), QJsonValue(12));
        QCOMPARE(numbers.at(1).toObject().value("FontSize"), QJsonValue(0));
    }

    void backupRunsAlternate()
    {
        install("backups");
        OVProfileManager *store = OVProfileManager::instance();
        QVERIFY(!store->loadProfile(mainName).isEmpty());
        ProfileInformation information(mainName, mainPath(), "Orvane[TavrikV2]", "Backed up", QString(), "SN1");
        const ProfileInformationTable table{{"Orvane[TavrikV2]", {information}}};
        const QStringList manifests{mainManifest(), pageFolder() + "/manifest.json"};

        QStringList suffixes;
        QList<QList<QByteArray>> written;
        for (int run = 0; run < 3; ++run) {
            QList<QByteArray> current;
            // The edits made at the end of the previous run may still be waiting. Without the
            // flush, "current" could hold older bytes than those the backup copies.
            store->flushManifests();
            for (const QString &manifest : manifests)
                current.append(readFile(manifest));
            written.append(current);
            store->backupProfile(table);
            // Which suffix comes first is taken from the disk and not assumed. From then on the
            // test demands strict alternation, for example A, B, A over the three runs.
            if (run == 0)
                suffixes << (QFile::exists(manifests.first() + ".A.bak") ? ".A.bak" : ".B.bak");
            else
                suffixes << (suffixes.last() == ".A.bak" ? ".B.bak" : ".A.bak");
            for (int i = 0; i < manifests.size(); ++i)
                QCOMPARE(readFile(manifests.at(i) + suffixes.last()), current.at(i));
            // Change both manifests before the next run.
            QVERIFY(store->onInsertAction(mainName, mainPath(), keyAction(QString("%1,3").arg(run))));
            // Each run adds its own key, "0,4", then "1,4", then "2,4", so the content differs
            // from run to run and a stale backup cannot pass for a fresh one.
            QVERIFY(store->onInsertAction(pageName, pageFolder(), keyAction(QString("%1,4").arg(run))));
        }
        QCOMPARE(suffixes.at(0), suffixes.at(2));
        for (int i = 0; i < manifests.size(); ++i) {
            // After three runs the two files hold the last two states. Run 1's backup is still
            // intact, and run 2 has overwritten the one from run 0, which used the same suffix.
            QCOMPARE(readFile(manifests.at(i) + suffixes.at(1)), written.at(1).at(i));
            QCOMPARE(readFile(manifests.at(i) + suffixes.at(2)), written.at(2).at(i));
        }
    }

    void restoreBackupRepairsEveryPage()
    {
        install("backups");
        OVProfileManager *store = OVProfileManager::instance();
        QVERIFY(!store->loadProfile(mainName).isEmpty());
        const QString page = pageFolder() + "/manifest.json";
        const QByteArray good = readFile(page);
        // The backup is placed only after the load, and the page is emptied behind the store's
        // back. The repair therefore has to look at the page files on disk and not trust the good
        // copy in memory.
        writeFile(page + ".A.bak", good);
        writeFile(page, "");

        store->restoreBackup(mainName);

        QCOMPARE(readFile(page), good);
    }

    void generatedNamesHaveTheirShapes()
    {
        install("backups");
        OVProfileManager *store = OVProfileManager::instance();
        store->loadProfile(mainName);
        const QRegularExpression folderShape("^[A-Z0-9]{8}-[A-Z0-9]{4}-[A-Z0-9]{4}-[A-Z0-9]{4}-[A-Z0-9]{12}\\.ovProfile$");
        const QRegularExpression idShape("^[a-z0-9]{8}-[a-z0-9]{4}-[a-z0-9]{4}-[a-z0-9]{4}-[a-z0-9]{12}$");
        const QRegularExpression imageShape("^[A-Z0-9]{27}\\.png$");

        // An empty argument asks for a main profile, a main profile's name for a page below it. In
        // both cases the folder is created together with the name, which reserves it for the
        // caller.
        const QString main = store->getNewOVProfileName(QString());
        QVERIFY2(folderShape.match(main).hasMatch(), qPrintable(main));
        QVERIFY(QFileInfo(Utilities::getOrvaneProfilePath() + "/" + main).isDir());
        const QString child = store->getNewOVProfileName(mainName);
        QVERIFY2(folderShape.match(child).hasMatch(), qPrintable(child));
        QVERIFY(QFileInfo(mainPath() + "/profiles/" + child).isDir());
        QCOMPARE(store->getNewOVProfileName(main), QString()); // that main profile has no "profiles" folder

        // An image name is only generated. Unlike the profile names above, nothing is created for
        // it, not even the "Images" folder.
        const QString image = store->getCustomImagesName(mainPath(), "png");
        QVERIFY2(imageShape.match(image).hasMatch(), qPrintable(image));
        QVERIFY(!QFileInfo::exists(mainPath() + "/Images"));

        // Two IDs are put in beforehand, so the 500 generated ones must differ from these as well
        // as from one another.
        QSet<QString> cached{"dddddddd-0000-0000-0000-000000000001", "dddddddd-0000-0000-0000-000000000002"};
        for (int i = 0; i < 500; ++i) {
            const QString id = store->getTheUniqueActionID();
            QVERIFY2(idShape.match(id).hasMatch(), qPrintable(id));
            QVERIFY(!cached.contains(id));
            cached.insert(id);
        }
    }

    void failedWriteKeepsOldFile_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::newRow("saveProfile") << "saveProfile";
        QTest::newRow("insert action") << "insert";
        QTest::newRow("remove action") << "remove";
    }

    void failedWriteKeepsOldFile()
    {
        QFETCH(QString, operation);
        install("backups");
        OVProfileManager *store = OVProfileManager::instance();
        QVERIFY(!store->loadProfile(mainName).isEmpty());
        // Read before the folder is made read-only, as the reference that the refused operation
        // has to leave in place.
        const QByteArray before = readFile(mainManifest());
        ReadOnlyFolder readOnly(mainPath());
        if (!readOnly.isReadOnly())
            QSKIP("this file system lets every write through");

        bool written = true;
        if (operation == "saveProfile")
            written = store->saveProfile(mainManifest(), QJsonObject{{"Actions", QJsonObject()}});
        else if (operation == "insert")
            written = store->onInsertAction(mainName, mainPath(), keyAction("4,4"));
        else
            written = store->onRemoveAction(mainName, mainPath(), 0, 0);

        // Here the refusal is known before the call returns, so the caller gets false.
        // refusedWriteIsToldAndKept covers the refusals that come only after the caller was
        // answered.
        QVERIFY(!written);
        QCOMPARE(readFile(mainManifest()), before);
        // The listing must hold the manifest alone, so a failed save may not leave a half-written
        // file beside it.
        QCOMPARE(QDir(mainPath()).entryList(QDir::Files), QStringList{"manifest.json"});
    }

    // An edit whose write the disk refuses after the store answered its caller (its save file is
    // written, but it cannot go into place; or it waits for the timer, and then no save file can be
    // made) is told, naming the scene, page edits too: once while the refusal lasts. The file keeps
    // what it held, a flush says it does not hold the edit, and the edit is kept and written once the
    // disk takes it again.
    void refusedWriteIsToldAndKept_data()
    {
        QTest::addColumn<bool>("onPage");
        QTest::addColumn<bool>("leftForTheTimer");
        QTest::newRow("scene: the file cannot be replaced") << false << false;
        QTest::newRow("page: the file cannot be replaced") << true << false;
        QTest::newRow("scene: the folder refuses the write left for the timer") << false << true;
        QTest::newRow("page: the folder refuses the write left for the timer") << true << true;
    }

    void refusedWriteIsToldAndKept()
    {
        QFETCH(bool, onPage);
        QFETCH(bool, leftForTheTimer);
        install("backups");
        OVProfileManager *store = OVProfileManager::instance();
        QVERIFY(!store->loadProfile(mainName).isEmpty());
        const QString folder = onPage ? pageFolder() : mainPath();
        const QString profile = onPage ? pageName : mainName;
        const QString manifest = folder + "/manifest.json";
        // The spy is connected before any edit, so a notice sent early is counted too and the
        // exact counts below hold.
        QSignalSpy told(store, &OVProfileManager::sigSceneNotSaved);
        const auto nameOnDisk = [&manifest] {
            return fileObject(manifest).value("Actions").toObject().value("5,1").toObject().value("Name").toString();
        };
        ActionData action = keyAction("5,1");
        QTest::qWait(400); // a quiet spell: the next write goes out at once

        std::unique_ptr<ReadOnlyFolder> readOnly;
        std::unique_ptr<UnreplaceableFile> unreplaceable;
        if (leftForTheTimer) {
            // The first edit goes out at once, the second waits for the timer, which cannot run before
            // the folder is read-only: the event loop does not run until then.
            const quint64 before = inode(manifest);
            action.Name = "taken";
            store->onInsertAction(profile, folder, action);
            action.Name = "refused";
            store->onInsertAction(profile, folder, action);
            // Waits with msleep and not qWait: the event loop must stand still so that the timer
            // for the second edit cannot fire. The first write still arrives, because it does not
            // depend on this thread's event loop.
            QDeadlineTimer placed(testTime(5000));
            while (inode(manifest) == before && !placed.hasExpired())
                QThread::msleep(5);
            QCOMPARE(nameOnDisk(), QString("taken"));
            readOnly = std::make_unique<ReadOnlyFolder>(folder);
            if (!readOnly->isReadOnly())
                QSKIP("this file system lets every write through");
        } else {
            unreplaceable = std::make_unique<UnreplaceableFile>(manifest);
            if (!unreplaceable->isHeld())
                QSKIP("a file that refuses its replacement needs chattr +a (root)");
            action.Name = "refused";
            store->onInsertAction(profile, folder, action);
        }
        // Taken once the refusal is in force. Both the bytes and the listing, hidden files
        // included, must be unchanged after the failed attempts, so no save file may stay behind.
        const QByteArray held = readFile(manifest);
        const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        // The QTRY macro runs the event loop while it polls. Only now can the waiting timer fire
        // and the notice be delivered.
        QTRY_COMPARE_WITH_TIMEOUT(told.size(), 1, testTime(5000));
        QCOMPARE(told.first().at(0).toString(), QString("Backed up"));
        QCOMPARE(readFile(manifest), held);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), files);
        // Both forms of the flush, for one manifest and for the whole store, must report the edit
        // that is still not on disk.
        QVERIFY(!store->flushManifests(manifest));
        QVERIFY(!store->flushManifests());
        // A later edit while the refusal lasts is not told again.
        action.Name = "refused again";
        store->onInsertAction(profile, folder, action);
        QVERIFY(!store->flushManifests(manifest));
        // Leaves time for further attempts to fail. The count staying at 1 is what shows that
        // repeated refusals are not told again.
        QTest::qWait(300);
        QCOMPARE(told.size(), 1);

        // Destroying the holders lifts the refusal. Only one of the two is set in a given row, and
        // resetting an empty unique_ptr does nothing.
        unreplaceable.reset();
        readOnly.reset();
        QVERIFY(store->flushManifests());
        QCOMPARE(nameOnDisk(), QString("refused again"));
        QCOMPARE(told.size(), 1);
        // The second round is built on UnreplaceableFile, which the timer rows never set up, so
        // those rows end here.
        if (leftForTheTimer)
            return;
        // Saved since, a new refusal is told again.
        QTest::qWait(400);
        unreplaceable = std::make_unique<UnreplaceableFile>(manifest);
        action.Name = "refused once more";
        store->onInsertAction(profile, folder, action);
        QTRY_COMPARE_WITH_TIMEOUT(told.size(), 2, testTime(5000));
        unreplaceable.reset();
        QVERIFY(store->flushManifests());
        QCOMPARE(nameOnDisk(), QString("refused once more"));
    }

    void namesFromDataStayInsideRoot_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::newRow("delete page named ../") << "deletePage";
        QTest::newRow("delete folder named ../") << "deleteFolder";
        QTest::newRow("delete page whose folder key names ../") << "deleteListedPage";
        QTest::newRow("delete profile named ../") << "deleteProfile";
        QTest::newRow("move imported child named ../") << "importChild";
        QTest::newRow("paste child named ../") << "paste";
        QTest::newRow("back up page named ../") << "backup";
        QTest::newRow("plugin folder outside") << "pluginFolder";
        QTest::newRow("child folder linked outside") << "link";
    }

    void namesFromDataStayInsideRoot()
    {
        QFETCH(QString, operation);
        install("traversal");
        const QString victim = TestEnvironment::instance().appData() + "/victim.ovProfile";
        writeFile(victim + "/manifest.json", "{\"Actions\":{}}");
        writeFile(victim + "/keep.txt", "keep");
        const QMap<QString, QByteArray> before = snapshot(victim);
        // Seen from the main profile's "profiles" folder, the three steps up leave "profiles", the
        // main profile and the profile root. That is how far a child name has to climb to land
        // beside the root, whereas deleteProfile starts at the root and needs only one step.
        const QString outside = "../../../victim.ovProfile";
        OVProfileManager *store = OVProfileManager::instance();
        store->loadProfile(mainName);

        // A name that climbs out is answered with false or an empty record. deleteListedPage is
        // different: pageName is a valid page, so its deletion succeeds, and only the folder key
        // stored inside it must not be followed. The backup returns nothing to check, so that row
        // rests on the snapshot below.
        if (operation == "deletePage")
            QVERIFY(!store->deletePageProfile(outside, mainName));
        else if (operation == "deleteFolder")
            QVERIFY(!store->deleteFolderActionProfile(outside, mainName));
        else if (operation == "deleteListedPage")
            QVERIFY(store->deletePageProfile(pageName, mainName));
        else if (operation == "deleteProfile")
            QVERIFY(!store->deleteProfile("../victim.ovProfile"));
        else if (operation == "importChild")
            QVERIFY(store->loadImportedFolderActionProfile(mainName, outside, "NEW.ovProfile").isEmpty());
        else if (operation == "paste")
            QVERIFY(!store->pasteFolderActionOVProfile(mainPath(), outside, mainPath(), "NEW.ovProfile"));
        else if (operation == "backup")
            store->backupProfile({{"Orvane[TavrikV2]", {ProfileInformation(mainName, mainPath(), "Orvane[TavrikV2]",
                                                                           "Hostile", QString(), QString())}}});
        else if (operation == "pluginFolder")
            QVERIFY(store->loadPluginFolderActionProfile("victim.ovProfile", victim).isEmpty());
        else if (operation == "link") {
            // The name itself is harmless here and the way out lies in the link, so checking the
            // name for ".." would not be enough. The link may be neither deleted through nor
            // loaded.
            QVERIFY(QFile::link(victim, mainPath() + "/profiles/LINKLINK.ovProfile"));
            QVERIFY(!store->deleteFolderActionProfile("LINKLINK.ovProfile", mainName));
            QVERIFY(store->loadFolderActionProfile(mainName, "LINKLINK.ovProfile").isEmpty());
        }

        QCOMPARE(snapshot(victim), before);
        // Guards the other end: a name such as "../" must not make the store remove the main
        // profile's own folder either.
        QVERIFY(QFileInfo(mainPath()).isDir());
    }

    void folderKeyCycleFailsCleanly()
    {
        install("cycle");
        OVProfileManager *store = OVProfileManager::instance();
        store->loadProfile(mainName);
        const QString cycle = "CYCLECCC-CCCC-CCCC-CCCC-CCCCCCCCCCCC.ovProfile";
        // Asking for the name also creates the folder, so the paste below has a reserved target
        // and cannot fail merely because it is absent.
        const QString reserved = store->getNewOVProfileName(mainName);

        QVERIFY(!store->pasteFolderActionOVProfile(mainPath(), cycle, mainPath(), reserved));
        QVERIFY(store->loadImportedFolderActionProfile(mainName, cycle, cycle).isEmpty());
        // The failed paste and import must leave the source page in place. The deletion after them
        // has to finish in spite of the cycle, return true and remove the folder.
        QVERIFY(QFileInfo::exists(mainPath() + "/profiles/" + cycle + "/manifest.json"));
        QVERIFY(store->deleteFolderActionProfile(cycle, mainName));
        QVERIFY(!QFileInfo::exists(mainPath() + "/profiles/" + cycle));
    }

    void cacheMatchesNameAndPath()
    {
        OVProfileManager *store = OVProfileManager::instance();
        ProfileData first;
        first.profileName = "A.ovProfile";
        first.profilePath = "/x/A.ovProfile";
        first.Name = "one";
        ProfileData second = first;
        second.profilePath = "/y/A.ovProfile";
        store->addTemporaryProfileData(first);
        store->addTemporaryProfileData(second);
        // Same name and path as the first record, so it replaces that one. The record with the
        // same name under /y stays as it was, which the lookups below tell apart by "Name".
        first.Name = "replaced";
        store->addTemporaryProfileData(first);

        QCOMPARE(store->getProfileData("A.ovProfile", "/x/A.ovProfile").Name, QString("replaced"));
        QCOMPARE(store->getProfileData("A.ovProfile", "/y/A.ovProfile").Name, QString("one"));
        // The names are matched by case: "a.ovProfile" is not "A.ovProfile", even with the right
        // path.
        QVERIFY(store->getProfileData("a.ovProfile", "/x/A.ovProfile").isEmpty());
        QVERIFY(store->removeTemporaryProfileData(first));
        QVERIFY(!store->removeTemporaryProfileData(first));
        QVERIFY(!store->getProfileData("A.ovProfile", "/y/A.ovProfile").isEmpty());
    }

    void actionListSkipsWhatIsNotARecord()
    {
        ProfileData data;
        // Of the three entries only "1,2" is a record. "widgetCurrX" holds a number and "3,3" an
        // empty object, and neither may turn into an action with blank fields.
        data.manifest = QJsonDocument(QJsonObject{
            {"Actions", QJsonObject{{"1,2", QJsonObject{{"ActionID", "x"}, {"setTitleString", "T"}, {"State", 1}}},
                                    {"widgetCurrX", 40},
                                    {"3,3", QJsonObject()}}}});
        const QList<ActionData> actions = data.getActionDataList();
        QCOMPARE(actions.size(), 1);
        QCOMPARE(actions.first().coordinates, QString("1,2"));
        QCOMPARE(actions.first().setTitleString, QString("T"));
        QCOMPARE(actions.first().State, 1);
    }

    // A manifest that is a link out of the profile root is refused like a folder that is one: it is
    // neither read nor replaced, and the profile does not load.
    void manifestLinkedOutOfTheRootIsRefused()
    {
        const QString outside = TestEnvironment::instance().home() + "/elsewhere/manifest.json";
        // "Actions" is a text on purpose. If the file were read through the link, the usual repair
        // would want to rewrite it, so unchanged bytes show that no repair took place.
        writeFile(outside, R"({"Name":"outside","Actions":"not an object"})");
        const QByteArray before = readFile(outside);
        QVERIFY(QDir().mkpath(mainPath()));
        QVERIFY(QFile::link(outside, mainManifest()));
        OVProfileManager *store = OVProfileManager::instance();

        QVERIFY(store->loadProfile(mainName).isEmpty());
        QVERIFY(store->readProfile(mainManifest()).isEmpty());
        QVERIFY(!store->saveProfile(mainManifest(), QJsonObject{{"Actions", QJsonObject()}}));
        store->flushManifests();
        QCOMPARE(readFile(outside), before);
        // A save that puts a new file into place would replace the link itself and leave the
        // outside bytes alone. Comparing the bytes would not notice that, so the link is checked
        // too.
        QVERIFY(QFileInfo(mainManifest()).isSymLink());
    }

    // A current profile configured at a path outside the profile root is not used: another profile
    // becomes current and the outside files stay as they are.
    void configuredProfilePathOutsideTheRootIsNotUsed()
    {
        const QString model = QStringLiteral("Orvane[TavrikV2]");
        const QString outsideFolder = TestEnvironment::instance().home() + "/elsewhere/OUTSIDE.ovProfile";
        writeFile(outsideFolder + "/manifest.json",
                  QJsonDocument(QJsonObject{{"Name", "outside"}, {"DeviceUUID", model}, {"Actions", "x"}}).toJson());
        const QMap<QString, QByteArray> before = snapshot(outsideFolder);
        Utilities::saveCurrentDevice(model);
        Utilities::saveCurrentSerialNumber("SN1");
        // The configuration is stored before the store is first asked for, so its choice of a
        // current profile meets the outside path right away.
        QVERIFY(Utilities::saveDeviceConfig(model, "OUTSIDE.ovProfile", outsideFolder, "SN1", QString()));
        OVProfileManager *store = OVProfileManager::instance();

        const QJsonDocument current = store->loadCurrentProfileData();
        QVERIFY(current.object().value("Name").toString() != "outside");
        // Not naming the outside profile is not enough. The profile chosen in its stead must
        // itself lie inside the root.
        QVERIFY(ProfilePaths::isInside(Utilities::getOrvaneProfilePath(), store->getCurrentMainOVProfilePath()));
        store->flushManifests();
        QCOMPARE(snapshot(outsideFolder), before);
    }

    // "Actions" that is not an object is replaced by an empty one, the file as it was kept aside
    // first; a manifest without it just gains it.
    void actionsThatAreNotAnObjectAreKeptAside_data()
    {
        QTest::addColumn<QByteArray>("manifest");
        QTest::addColumn<bool>("keptAside");
        QTest::newRow("a text") << QByteArray(R"({"Name":"n","Actions":"1,1"})") << true;
        QTest::newRow("an array") << QByteArray(R"({"Name":"n","Actions":[{"ActionID":"a"}]})") << true;
        // A null counts as present but wrong and is kept aside like a text or an array. Only a
        // manifest without the key at all gains it with no copy made, since nothing is lost there.
        QTest::newRow("null") << QByteArray(R"({"Name":"n","Actions":null})") << true;
        QTest::newRow("missing") << QByteArray(R"({"Name":"n"})") << false;
    }

    void actionsThatAreNotAnObjectAreKeptAside()
    {
        QFETCH(QByteArray, manifest);
        QFETCH(bool, keptAside);
        writeFile(mainManifest(), manifest);
        OVProfileManager *store = OVProfileManager::instance();

        const QJsonObject read = store->readProfile(mainManifest()).object();
        // The answer is already repaired when the read returns. The file is compared only after
        // the flush, because its rewrite may still be waiting.
        QCOMPARE(read.value("Actions"), QJsonValue(QJsonObject()));
        QCOMPARE(read.value("Name").toString(), QString("n"));
        store->flushManifests();
        QCOMPARE(fileObject(mainManifest()).value("Actions"), QJsonValue(QJsonObject()));
        const QStringList aside = QDir(mainPath()).entryList({"manifest.json.corrupt-*"}, QDir::Files);
        QCOMPARE(aside.size(), keptAside ? 1 : 0);
        if (keptAside)
            QCOMPARE(readFile(mainPath() + "/" + aside.first()), manifest);
    }

    // A burst of edits of one profile reaches the file once, with the latest content, after a short
    // wait or when the store flushes; an edit that changes nothing does not write at all.
    void editsOfOneProfileAreCoalesced()
    {
        install("repair");
        OVProfileManager *store = OVProfileManager::instance();
        QVERIFY(!store->loadProfile(mainName).isEmpty());
        QTest::qWait(400); // a quiet spell: the next write goes out at once
        const auto nameOnDisk = [] {
            return fileObject(mainManifest()).value("Actions").toObject().value("3,3").toObject().value("Name").toString();
        };
        ActionData action = keyAction("3,3");
        const quint64 beforeBurst = inode(mainManifest());
        for (int i = 0; i < 200; ++i) {
            action.Name = QString("edit %1").arg(i);
            QVERIFY(store->onInsertAction(mainName, mainPath(), action));
        }
        // The first edit goes into place at once, off the caller's thread; the rest wait.
        QTRY_VERIFY(inode(mainManifest()) != beforeBurst);
        const quint64 fileDuringBurst = inode(mainManifest());
        // All 200 edits had been made by now, yet the file holds the first one. The early write
        // carries the content as it was when it started and does not pick up later edits.
        QCOMPARE(nameOnDisk(), QString("edit 0"));
        QTRY_COMPARE_WITH_TIMEOUT(nameOnDisk(), QString("edit 199"), testTime(2000));
        // Another inode shows that the last content came with a second write. The edits between
        // the first and the last are never seen on disk here.
        QVERIFY(inode(mainManifest()) != fileDuringBurst);

        // The same record again changes nothing on disk.
        QTest::qWait(400);
        const quint64 settled = inode(mainManifest());
        const QDateTime modified = QFileInfo(mainManifest()).lastModified();
        // An unchanged record still counts as success. Inode and modification time below show that
        // neither the edit nor the flush touched the file.
        QVERIFY(store->onInsertAction(mainName, mainPath(), action));
        QVERIFY(store->flushManifests());
        QCOMPARE(inode(mainManifest()), settled);
        QCOMPARE(QFileInfo(mainManifest()).lastModified(), modified);

        // A flush writes what waits, before anyone reads the file.
        action.Name = "first";
        // Two edits in a row, because the first may go out at once. The second is the one that can
        // still be waiting when the flush is called.
        QVERIFY(store->onInsertAction(mainName, mainPath(), action));
        action.Name = "latest";
        QVERIFY(store->onInsertAction(mainName, mainPath(), action));
        QVERIFY(store->flushManifests());
        QCOMPARE(nameOnDisk(), QString("latest"));

        // Quitting writes what still waits.
        for (const char *name : {"before quitting", "last before quitting"}) {
            action.Name = name;
            QVERIFY(store->onInsertAction(mainName, mainPath(), action));
        }
        // From here on only the file is read. The store pointer taken above is not used after the
        // release.
        OVProfileManager::release();
        QCOMPARE(nameOnDisk(), QString("last before quitting"));
    }

    void backKeyPosition_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("coordinates");
        QTest::newRow("listed first row") << "Orvane[TavrikV2]" << "0,2";
        // "0,0" is also the answer for unknown models, so this row expects a listed family to fall
        // back in the same way when the model itself is not listed.
        QTest::newRow("family 1 model not listed") << "Orvane[Tavrik]" << "0,0";
        QTest::newRow("family 2 by family") << "Orvane[TavrikS]" << "2,2";
        QTest::newRow("keyboard family") << "SibrowPro" << "1,1";
        // The same letters as the row above in lower case. It falls to "0,0" instead of "1,1", so
        // model names have to be passed exactly as they are spelled.
        QTest::newRow("case matters") << "sibrowpro" << "0,0";
        QTest::newRow("one-model row") << "Morskal-1" << "2,0";
        QTest::newRow("last row") << "Pulvern183" << "2,4";
        QTest::newRow("unknown") << "NoSuchModel" << "0,0";
    }

    void backKeyPosition()
    {
        QFETCH(QString, model);
        QFETCH(QString, coordinates);
        QCOMPARE(folderBackKeyCoordinates(model), coordinates);
    }
};

// The class with Q_OBJECT is defined in this source and not in a header, so its moc file has to be
// included below. Without it the meta-object would be undefined and the test would not link.
ORVANE_TEST_MAIN(TestProfileManifest)
#include "tst_profilemanifest.moc"
