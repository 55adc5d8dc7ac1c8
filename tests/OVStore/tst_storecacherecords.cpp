/*
 * Runs OVStoreCacheHandler against a real StoreCache.json and compares the resulting file, or the
 * handler's answers, with expected values. Before each test init() removes the cache file and
 * saves the current device, so a test that needs earlier records writes them itself with entry()
 * and writeFile(). After the call the file is read back and summary() flattens each record to one
 * string, so order, titles, file names and device lists are compared together. The current device
 * is shared state that updateStoreCacheData() uses without being passed it, so a test that changes
 * it relies on the next init() to restore it.
 */
#include "ovstorecachehandler.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "utilities.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
// updateStoreCacheData() takes no device argument, so this saved model is the one expected to
// enter or leave a record's device list.
const QString current = QStringLiteral("TavrikV3");

// Must be the same file the handler reads and writes, because tests both prepare it and inspect it
// through this path.
QString cachePath()
{
    return Utilities::getOrvaneStoreCachePath() + "/StoreCache.json";
}

// The two path fields can stay blank because summary() leaves them out; writtenFormIsExact()
// covers them. An empty device list is stored as an empty array, not as a missing key.
QJsonObject entry(const QString &title, const QString &fileName, const QStringList &devices)
{
    return {{"title", title}, {"fileName", fileName}, {"localFile", ""}, {"serverFile", ""},
            {"device", QJsonArray::fromStringList(devices)}};
}

// "title/fileName:device,device" per entry, in list order.
QStringList summary(const QJsonArray &entries)
{
    QStringList lines;
    for (const QJsonValue &value : entries) {
        const QJsonObject item = value.toObject();
        QStringList devices;
        for (const QJsonValue &device : item.value("device").toArray())
            devices.append(device.toString());
        // Absent fields read as empty strings and an absent device array as no devices, so a blank
        // record on one model gives "/:TavrikV3" and a record without models ends at its colon.
        lines.append(item.value("title").toString() + '/' + item.value("fileName").toString() + ':'
                     + devices.join(','));
    }
    return lines;
}
}

// The store cache's records of installs and uninstalls for the current device, and the look-ups
// the main window's uninstalls make.
class TestStoreCacheRecords : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each data row as well as each plain test, so no row sees the
    // records left by the row before it.
    void init()
    {
        QDir().mkpath(Utilities::getOrvaneStoreCachePath());
        QFile::remove(cachePath());
        Utilities::saveCurrentDevice(current);
    }

    // "before" is the list stored under "type", and an empty one means that no file is written at
    // all. "after" holds the summary() lines in the order the records must have in the file.
    void records_data()
    {
        QTest::addColumn<QJsonArray>("before");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QStringList>("after");
        const QString other = "SomeOtherModel";
        QTest::newRow("install into a new file") << QJsonArray() << "icons" << "Shiny" << "shiny" << "install"
                                                 << QStringList{"Shiny/shiny:" + current};
        // Records are put at the front, not appended: "New" must come out ahead of the stored
        // "Old".
        QTest::newRow("a new item goes first") << QJsonArray{entry("Old", "old", {current})} << "music" << "New"
                                               << "new" << "install"
                                               << QStringList{"New/new:" + current, "Old/old:" + current};
        // The existing record is reused and the current model goes to the end of its list, giving
        // other,current rather than a second record.
        QTest::newRow("install on another model adds it")
            << QJsonArray{entry("P", "p.ovPlugin", {other})} << "plugins" << "P" << "p.ovPlugin" << "install"
            << QStringList{"P/p.ovPlugin:" + other + ',' + current};
        QTest::newRow("install on a listed model changes nothing")
            << QJsonArray{entry("P", "p.ovPlugin", {current})} << "plugins" << "P" << "p.ovPlugin" << "install"
            << QStringList{"P/p.ovPlugin:" + current};
        // The stored title is empty, so only the file name can match here. The record is found by
        // it and takes the title "P".
        QTest::newRow("a title fills an empty one")
            << QJsonArray{entry("", "p.ovPlugin", {current})} << "plugins" << "P" << "p.ovPlugin" << "install"
            << QStringList{"P/p.ovPlugin:" + current};
        // "Kept" and "New" differ, yet the equal file name is enough to match: no second record
        // appears and the stored title wins.
        QTest::newRow("a title never replaces one")
            << QJsonArray{entry("Kept", "p.ovPlugin", {current})} << "plugins" << "New" << "p.ovPlugin" << "install"
            << QStringList{"Kept/p.ovPlugin:" + current};
        // Unlike a list that names only another model, a list with no models is not given the
        // current one.
        QTest::newRow("an empty device list stays empty") << QJsonArray{entry("P", "p.ovPlugin", {})} << "plugins"
                                                          << "P" << "p.ovPlugin" << "install" << QStringList{"P/p.ovPlugin:"};
        // Two blank values do not count as equal, so the stored blank record is not matched and
        // one record becomes two.
        QTest::newRow("no title, no file name: always new")
            << QJsonArray{entry("", "", {current})} << "sounds" << "" << "" << "install"
            << QStringList{"/:" + current, "/:" + current};
        // Taking the current model out of other,current leaves one model, so the record itself
        // must stay.
        QTest::newRow("plugin uninstall takes this model only")
            << QJsonArray{entry("P", "p.ovPlugin", {other, current})} << "plugins" << "P" << "p.ovPlugin"
            << "uninstall" << QStringList{"P/p.ovPlugin:" + other};
        QTest::newRow("plugin goes with its last model") << QJsonArray{entry("P", "p.ovPlugin", {current})}
                                                         << "plugins" << "P" << "p.ovPlugin" << "uninstall"
                                                         << QStringList();
        // The current model is not listed, so nothing is taken out and the list is still not
        // empty. A record goes only when no model is left, which is also why the next row, whose
        // list starts empty, loses its record.
        QTest::newRow("plugin of another model stays")
            << QJsonArray{entry("P", "p.ovPlugin", {other})} << "plugins" << "P" << "p.ovPlugin" << "uninstall"
            << QStringList{"P/p.ovPlugin:" + other};
        QTest::newRow("plugin without models goes") << QJsonArray{entry("P", "p.ovPlugin", {})} << "plugins" << "P"
                                                    << "p.ovPlugin" << "uninstall" << QStringList();
        // The per-model rule of plugins does not apply to icons: the record goes although another
        // model is still listed.
        QTest::newRow("icon pack goes whatever its models")
            << QJsonArray{entry("I", "i", {other, current})} << "icons" << "I" << "i" << "uninstall" << QStringList();
        // Both titles are blank, so the file name alone decides, and "P.ovPlugin" is not
        // "p.ovPlugin". deletePluginCacheData() differs here, as it ignores letter case.
        QTest::newRow("file names match by case") << QJsonArray{entry("", "P.ovPlugin", {current})} << "plugins" << ""
                                                  << "p.ovPlugin" << "uninstall"
                                                  << QStringList{"/P.ovPlugin:" + current};
        QTest::newRow("another operation changes nothing") << QJsonArray{entry("I", "i", {current})} << "icons"
                                                            << "I" << "i" << "refresh" << QStringList{"I/i:" + current};
    }
    void records()
    {
        QFETCH(QJsonArray, before);
        QFETCH(QString, type);
        QFETCH(QString, title);
        QFETCH(QString, fileName);
        QFETCH(QString, operation);
        QFETCH(QStringList, after);
        // With no earlier records the file stays missing, so that row also covers creating it.
        // Otherwise an unrelated top-level key is stored beside the list to show that a rewrite
        // carries it over.
        if (!before.isEmpty())
            writeFile(cachePath(), QJsonDocument(QJsonObject{{type, before}, {"kept", 1}}).toJson());
        OVStoreCacheHandler::updateStoreCacheData(type, title, fileName, "local", "server", operation);
        const QJsonObject top = QJsonDocument::fromJson(readFile(cachePath())).object();
        QCOMPARE(summary(top.value(type).toArray()), after);
        if (!before.isEmpty())
            QCOMPARE(top.value("kept").toInt(), 1);
        // Rows that change nothing pass this too, because toJson() without an argument already
        // writes the indented form.
        QVERIFY(readFile(cachePath()).startsWith("{\n    \""));
    }

    void unknownTypeLeavesTheFileUnmade()
    {
        // init() has removed the file, so its absence afterwards shows that an unknown type is
        // dropped before anything is written. The look-up must then cope with a missing file and
        // answer with an empty list.
        OVStoreCacheHandler::updateStoreCacheData("scenes", "S", "s", "", "", "install");
        QVERIFY(!QFileInfo::exists(cachePath()));
        QVERIFY(OVStoreCacheHandler::getDownloadedStoreCacheData("scenes", current).isEmpty());
    }

    void lookUpsByModel()
    {
        // The three records cover a plugin on another model only, one on both models, and one with
        // no models.
        writeFile(cachePath(), QJsonDocument(QJsonObject{{"plugins", QJsonArray{entry("A", "a.ovPlugin", {"X"}),
                                                                                 entry("B", "b.ovPlugin", {current, "X"}),
                                                                                 entry("C", "c.ovPlugin", {})}}})
                                   .toJson());
        // A named model returns only records that list it, so "C" with its empty list is left out,
        // and the record found keeps its full device list.
        QCOMPARE(summary(OVStoreCacheHandler::getDownloadedStoreCacheData("plugins", current)),
                 QStringList{"B/b.ovPlugin:" + current + ",X"});
        // An empty model switches the filter off, so all three records come back.
        QCOMPARE(OVStoreCacheHandler::getDownloadedStoreCacheData("plugins", "").size(), 3);
        // The title alone finds "A" and, in the next check, the file name alone finds "B". Each
        // still lists a model, so its folder must stay, even for "A", which the current model does
        // not use. "C" has no models and "Nobody" has no record, so both answer true.
        QVERIFY(!OVStoreCacheHandler::isDeletePluginDir("A", ""));
        QVERIFY(!OVStoreCacheHandler::isDeletePluginDir("", "b.ovPlugin"));
        QVERIFY(OVStoreCacheHandler::isDeletePluginDir("C", "c.ovPlugin"));
        QVERIFY(OVStoreCacheHandler::isDeletePluginDir("Nobody", "nobody.ovPlugin"));
    }

    // An install into a missing file writes Qt's indented form: four blanks, sorted keys, a final LF.
    void writtenFormIsExact()
    {
        OVStoreCacheHandler::updateStoreCacheData("music", "Rain", "rain.mp3", "/l/rain.mp3", "https://h/rain.mp3",
                                                  "install");
        // QJsonObject keeps its keys sorted, so "device" comes first whatever order the handler
        // inserts them in. The distinct paths show that the fourth argument becomes localFile and
        // the fifth serverFile.
        const QByteArray expected = "{\n"
                                    "    \"music\": [\n"
                                    "        {\n"
                                    "            \"device\": [\n"
                                    "                \"" + current.toUtf8() + "\"\n"
                                    "            ],\n"
                                    "            \"fileName\": \"rain.mp3\",\n"
                                    "            \"localFile\": \"/l/rain.mp3\",\n"
                                    "            \"serverFile\": \"https://h/rain.mp3\",\n"
                                    "            \"title\": \"Rain\"\n"
                                    "        }\n"
                                    "    ]\n"
                                    "}\n";
        QCOMPARE(readFile(cachePath()), expected);
    }

    // A record whose plugin folder was deleted answers false and goes, with every entry matching it.
    void staleInstallRecordIsPurged()
    {
        const QString plugins = Utilities::getOrvanePluginsPath();
        QDir().mkpath(plugins + "/kept.ovPlugin");
        // Removed explicitly, so the result does not depend on what an earlier run left in the
        // plugins folder.
        QDir(plugins + "/gone.ovPlugin").removeRecursively();
        // The third record shares only the file name with the stale plugin and the fourth only the
        // title. Both list another model, yet both must go with the first, leaving one plugin of
        // four.
        writeFile(cachePath(), QJsonDocument(QJsonObject{{"plugins", QJsonArray{entry("Gone", "gone.ovPlugin", {current}),
                                                                                 entry("Kept", "kept.ovPlugin", {current}),
                                                                                 entry("", "gone.ovPlugin", {"X"}),
                                                                                 entry("Gone", "other.ovPlugin", {"X"})}},
                                                         {"icons", QJsonArray{entry("I", "i", {current})}}})
                                   .toJson());
        QVERIFY(OVStoreCacheHandler::isPluginInstall("Kept", "kept.ovPlugin"));
        QVERIFY(!OVStoreCacheHandler::isPluginInstall("Gone", "gone.ovPlugin"));
        const QJsonObject top = QJsonDocument::fromJson(readFile(cachePath())).object();
        QCOMPARE(summary(top.value("plugins").toArray()), QStringList{"Kept/kept.ovPlugin:" + current});
        // The purge is limited to the plugins list; an icon record for the same model is
        // untouched.
        QCOMPARE(top.value("icons").toArray().size(), 1);
        QVERIFY(!OVStoreCacheHandler::isPluginInstall("Nobody", "nobody.ovPlugin"));
        QVERIFY(OVStoreCacheHandler::isPluginExist("kept.ovPlugin"));
        // ".." names a folder that does exist, and an empty name would lead to the icon folder
        // itself, so a bare existence test would answer true for both.
        QVERIFY(!OVStoreCacheHandler::isPluginExist(".."));
        QVERIFY(!OVStoreCacheHandler::isIconExist(""));
    }

    // The model may be listed only in a later entry of the same title.
    void enabledInTheSecondOfTwoEntries()
    {
        writeFile(cachePath(), QJsonDocument(QJsonObject{{"plugins", QJsonArray{entry("OBS Studio", "a.ovPlugin", {"X"}),
                                                                                 entry("OBS Studio", "b.ovPlugin", {current})}}})
                                   .toJson());
        // The file name passed matches neither record, so the title does the matching. Stopping at
        // the first "OBS Studio", which lists only "X", would give the wrong answer.
        QVERIFY(OVStoreCacheHandler::isPluginEnabled("OBS Studio", "com.verrow.orvane.obsstudio.ovPlugin"));
        Utilities::saveCurrentDevice("SomeOtherModel");
        QVERIFY(!OVStoreCacheHandler::isPluginEnabled("OBS Studio", "com.verrow.orvane.obsstudio.ovPlugin"));
    }

    // The purchase's plugin record goes whatever the letter case of its file name; only the first.
    void purchasedPluginLosesItsRecord()
    {
        writeFile(cachePath(), QJsonDocument(QJsonObject{{"plugins", QJsonArray{entry("A", "Com.Example.Tool.ovPlugin", {current}),
                                                                                 entry("B", "com.example.tool.ovplugin", {current})}}})
                                   .toJson());
        // This spelling equals neither stored name exactly, but both when case is ignored. Only
        // "A" may go; "B" shows that the removal stops after one record.
        OVStoreCacheHandler::deletePluginCacheData("com.example.tool.ovPlugin");
        QCOMPARE(summary(QJsonDocument::fromJson(readFile(cachePath())).object().value("plugins").toArray()),
                 QStringList{"B/com.example.tool.ovplugin:" + current});
        QCOMPARE(OVStoreCacheHandler::getDownloadedIconsData("").size(), 0);
    }

    // Bytes that do not parse are copied aside whole before an install writes the new file.
    void unparsableCacheIsKeptAside()
    {
        // The text ends inside a string, so no part of it can be read as a JSON document.
        const QByteArray broken = "{\"plugins\": [ {\"title\": \"Half";
        writeFile(cachePath(), broken);
        // The first name for the copy is already taken and must not be overwritten, so the new
        // copy is expected under ".unreadable.1".
        writeFile(cachePath() + ".unreadable", "an earlier copy");
        OVStoreCacheHandler::updateStoreCacheData("icons", "Shiny", "shiny", "", "", "install");
        QCOMPARE(readFile(cachePath() + ".unreadable"), QByteArray("an earlier copy"));
        QCOMPARE(readFile(cachePath() + ".unreadable.1"), broken);
        QCOMPARE(summary(QJsonDocument::fromJson(readFile(cachePath())).object().value("icons").toArray()),
                 QStringList{"Shiny/shiny:" + current});
        // init() removes only the cache file itself, so the copies are cleared here.
        QFile::remove(cachePath() + ".unreadable");
        QFile::remove(cachePath() + ".unreadable.1");
    }
};

// The moc file has to be included in this source after the class, because a class with Q_OBJECT is
// declared here and not in a header.
ORVANE_TEST_MAIN(TestStoreCacheRecords)
#include "tst_storecacherecords.moc"
