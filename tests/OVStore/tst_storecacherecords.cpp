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
const QString current = QStringLiteral("TavrikV3");

QString cachePath()
{
    return Utilities::getOrvaneStoreCachePath() + "/StoreCache.json";
}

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
    void init()
    {
        QDir().mkpath(Utilities::getOrvaneStoreCachePath());
        QFile::remove(cachePath());
        Utilities::saveCurrentDevice(current);
    }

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
        QTest::newRow("a new item goes first") << QJsonArray{entry("Old", "old", {current})} << "music" << "New"
                                               << "new" << "install"
                                               << QStringList{"New/new:" + current, "Old/old:" + current};
        QTest::newRow("install on another model adds it")
            << QJsonArray{entry("P", "p.ovPlugin", {other})} << "plugins" << "P" << "p.ovPlugin" << "install"
            << QStringList{"P/p.ovPlugin:" + other + ',' + current};
        QTest::newRow("install on a listed model changes nothing")
            << QJsonArray{entry("P", "p.ovPlugin", {current})} << "plugins" << "P" << "p.ovPlugin" << "install"
            << QStringList{"P/p.ovPlugin:" + current};
        QTest::newRow("a title fills an empty one")
            << QJsonArray{entry("", "p.ovPlugin", {current})} << "plugins" << "P" << "p.ovPlugin" << "install"
            << QStringList{"P/p.ovPlugin:" + current};
        QTest::newRow("a title never replaces one")
            << QJsonArray{entry("Kept", "p.ovPlugin", {current})} << "plugins" << "New" << "p.ovPlugin" << "install"
            << QStringList{"Kept/p.ovPlugin:" + current};
        QTest::newRow("an empty device list stays empty") << QJsonArray{entry("P", "p.ovPlugin", {})} << "plugins"
                                                          << "P" << "p.ovPlugin" << "install" << QStringList{"P/p.ovPlugin:"};
        QTest::newRow("no title, no file name: always new")
            << QJsonArray{entry("", "", {current})} << "sounds" << "" << "" << "install"
            << QStringList{"/:" + current, "/:" + current};
        QTest::newRow("plugin uninstall takes this model only")
            << QJsonArray{entry("P", "p.ovPlugin", {other, current})} << "plugins" << "P" << "p.ovPlugin"
            << "uninstall" << QStringList{"P/p.ovPlugin:" + other};
        QTest::newRow("plugin goes with its last model") << QJsonArray{entry("P", "p.ovPlugin", {current})}
                                                         << "plugins" << "P" << "p.ovPlugin" << "uninstall"
                                                         << QStringList();
        QTest::newRow("plugin of another model stays")
            << QJsonArray{entry("P", "p.ovPlugin", {other})} << "plugins" << "P" << "p.ovPlugin" << "uninstall"
            << QStringList{"P/p.ovPlugin:" + other};
        QTest::newRow("plugin without models goes") << QJsonArray{entry("P", "p.ovPlugin", {})} << "plugins" << "P"
                                                    << "p.ovPlugin" << "uninstall" << QStringList();
        QTest::newRow("icon pack goes whatever its models")
            << QJsonArray{entry("I", "i", {other, current})} << "icons" << "I" << "i" << "uninstall" << QStringList();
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
        if (!before.isEmpty())
            writeFile(cachePath(), QJsonDocument(QJsonObject{{type, before}, {"kept", 1}}).toJson());
        OVStoreCacheHandler::updateStoreCacheData(type, title, fileName, "local", "server", operation);
        const QJsonObject top = QJsonDocument::fromJson(readFile(cachePath())).object();
        QCOMPARE(summary(top.value(type).toArray()), after);
        if (!before.isEmpty())
            QCOMPARE(top.value("kept").toInt(), 1);
        QVERIFY(readFile(cachePath()).startsWith("{\n    \""));
    }

    void unknownTypeLeavesTheFileUnmade()
    {
        OVStoreCacheHandler::updateStoreCacheData("scenes", "S", "s", "", "", "install");
        QVERIFY(!QFileInfo::exists(cachePath()));
        QVERIFY(OVStoreCacheHandler::getDownloadedStoreCacheData("scenes", current).isEmpty());
    }

    void lookUpsByModel()
    {
        writeFile(cachePath(), QJsonDocument(QJsonObject{{"plugins", QJsonArray{entry("A", "a.ovPlugin", {"X"}),
                                                                                 entry("B", "b.ovPlugin", {current, "X"}),
                                                                                 entry("C", "c.ovPlugin", {})}}})
                                   .toJson());
        QCOMPARE(summary(OVStoreCacheHandler::getDownloadedStoreCacheData("plugins", current)),
                 QStringList{"B/b.ovPlugin:" + current + ",X"});
        QCOMPARE(OVStoreCacheHandler::getDownloadedStoreCacheData("plugins", "").size(), 3);
        QVERIFY(!OVStoreCacheHandler::isDeletePluginDir("A", ""));
        QVERIFY(!OVStoreCacheHandler::isDeletePluginDir("", "b.ovPlugin"));
        QVERIFY(OVStoreCacheHandler::isDeletePluginDir("C", "c.ovPlugin"));
        QVERIFY(OVStoreCacheHandler::isDeletePluginDir("Nobody", "nobody.ovPlugin"));
    }
};

ORVANE_TEST_MAIN(TestStoreCacheRecords)
#include "tst_storecacherecords.moc"
