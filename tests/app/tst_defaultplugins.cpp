#include "orvaneprocess.h"
#include "testenvironment.h"
#include "testfiles.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTemporaryDir>

// The plugins a program ships in its default data reach the user's plugins folder and store cache
// when the program starts, as installed: a copy of the program with ../Resources/defaultData.

namespace {
const QString pluginFolder = QStringLiteral("com.test.shipped.ovPlugin");

QJsonObject entry(const QString &title, const QString &fileName, const QStringList &devices)
{
    return QJsonObject{{"title", title}, {"fileName", fileName}, {"device", QJsonArray::fromStringList(devices)},
                       {"localFile", ""}, {"serverFile", ""}};
}

QJsonObject readJson(const QString &path)
{
    return QJsonDocument::fromJson(readFile(path)).object();
}
}

class TestDefaultPlugins : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_install;
    QString m_program;

    QString appData() const { return TestEnvironment::instance().appData(); }
    QString storeCache() const { return appData() + "/storecache/StoreCache.json"; }
    QString installedManifest() const { return appData() + "/plugins/" + pluginFolder + "/manifest.json"; }

    // Starts the copied program until its window runs, and ends it.
    QString runOnce()
    {
        OrvaneProcess orvane(TestEnvironment::instance().home());
        if (!orvane.start({}, m_program) || !orvane.waitForLog("Run a.exec()."))
            return "did not start: " + orvane.logText();
        const QString log = orvane.logText();
        orvane.stop();
        return log;
    }

    void setConfig(const QString &key, const QVariant &value)
    {
        QDir().mkpath(appData() + "/config");
        QSettings(appData() + "/config/OrvaneConfig.plist", QSettings::IniFormat).setValue(key, value);
    }

private slots:
    void init()
    {
        QDir(appData()).removeRecursively();
        m_install = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir().mkpath(m_install->filePath("MacOS")));
        m_program = m_install->filePath("MacOS/orvane");
        QVERIFY(QFile::copy(ORVANE_BINARY, m_program));
        const QString data = m_install->filePath("Resources/defaultData");
        QVERIFY(QDir().mkpath(data + "/defaultPlugins/" + pluginFolder + "/Images"));
        writeFile(data + "/defaultPlugins/" + pluginFolder + "/manifest.json", R"({"Name":"Shipped","Actions":[]})");
        writeFile(data + "/defaultPlugins/" + pluginFolder + "/Images/icon.png", "png");
        const QJsonObject cache{{"plugins", QJsonArray{entry("Shipped", pluginFolder, {"Orvane[TavrikV2]", "Pestow"}),
                                                       entry("Second", "com.test.second.ovPlugin", {"Pestow"})}}};
        writeFile(data + "/defaultPluginsCache.json", QJsonDocument(cache).toJson());
    }

    void cleanup() { m_install.reset(); }

    // A first start copies the plugin folders and takes the shipped cache as the store cache.
    void firstStartInstalls()
    {
        const QString log = runOnce();
        QVERIFY2(log.contains("Info: Default plugin data set up!"), qPrintable(log));
        QCOMPARE(readJson(installedManifest()).value("Name").toString(), QString("Shipped"));
        QVERIFY(QFile::exists(appData() + "/plugins/" + pluginFolder + "/Images/icon.png"));
        QCOMPARE(readJson(storeCache()).value("plugins").toArray().size(), 2);
    }

    // An existing store cache gains the shipped devices and entries; its own stay.
    void storeCacheIsMerged()
    {
        QDir().mkpath(appData() + "/storecache");
        const QJsonObject before{{"icons", QJsonArray{entry("Pack", "pack", {})}},
                                 {"plugins", QJsonArray{entry("Mine", "com.test.mine.ovPlugin", {"A"}),
                                                        entry("", pluginFolder, {"Pestow", "B"})}}};
        writeFile(storeCache(), QJsonDocument(before).toJson());
        // An older copy of the shipped plugin is replaced.
        QDir().mkpath(appData() + "/plugins/" + pluginFolder);
        writeFile(installedManifest(), R"({"Name":"Old"})");

        QVERIFY(runOnce().contains("Default plugin data set up!"));
        QCOMPARE(readJson(installedManifest()).value("Name").toString(), QString("Shipped"));
        const QJsonObject after = readJson(storeCache());
        QCOMPARE(after.value("icons").toArray().size(), 1);
        const QJsonArray plugins = after.value("plugins").toArray();
        QCOMPARE(plugins.size(), 3);
        QCOMPARE(plugins.at(0).toObject().value("fileName").toString(), QString("com.test.mine.ovPlugin"));
        QCOMPARE(plugins.at(1).toObject().value("device").toArray(),
                 QJsonArray({"Pestow", "B", "Orvane[TavrikV2]"}));
        QCOMPARE(plugins.at(2).toObject().value("fileName").toString(), QString("com.test.second.ovPlugin"));
    }

    // The same version again, with both copy flags set, installs nothing.
    void sameVersionInstallsNothing()
    {
        setConfig("DefaultProfileCopyState/copyState", true);
        setConfig("DefaultLuntraProfileCopyState/copyState", true);
        setConfig("Record/SoftVersion", "3.10.204.0814");
        const QString log = runOnce();
        QVERIFY(!log.contains("默认插件数据"));
        QVERIFY(!QFile::exists(installedManifest()));
    }

    // The second copy flag unset installs them again whatever the version.
    void secondFlagUnsetInstalls()
    {
        setConfig("DefaultProfileCopyState/copyState", true);
        setConfig("Record/SoftVersion", "3.10.204.0814");
        QVERIFY(runOnce().contains("Default plugin data set up!"));
        QVERIFY(QFile::exists(installedManifest()));
    }

    // A program without default plugins leaves the plugins folder and the store cache alone.
    void nothingShipped()
    {
        QVERIFY(QDir(m_install->filePath("Resources/defaultData/defaultPlugins")).removeRecursively());
        const QString log = runOnce();
        QVERIFY(log.contains("Run a.exec()."));
        QVERIFY(!log.contains("默认插件数据"));
        QVERIFY(readJson(storeCache()).value("plugins").toArray().isEmpty());
        QVERIFY(!QFile::exists(installedManifest()));
    }
};

ORVANE_TEST_MAIN(TestDefaultPlugins)
#include "tst_defaultplugins.moc"
