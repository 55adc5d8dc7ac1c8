#include "actiontreeroles.h"
#include "languageutilities.h"
#include "libraryfixture.h"
#include "libraryprompts.h"
#include "ovactiontreewidget.h"
#include "ovcoreconfiguration.h"
#include "ovpluginmanager.h"
#include "ovsearchwidget.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QDir>
#include <QJsonDocument>
#include <QProcess>

using namespace ActionTreeRoles;

namespace {
const QString plugin = QStringLiteral("com.t.imp.ovPlugin");
using Entries = QList<QPair<QString, QByteArray>>;

QByteArray manifestText(const QString &version)
{
    return QJsonDocument(LibraryFixture::manifest({LibraryFixture::action("com.t.imp.a", "Imported " + version)}))
        .toJson()
        .replace("1.0.0", version.toUtf8());
}

// Writes a zip with Python's zipfile: each entry name as given (hostile ones included), a link when
// the content starts with "->".
bool writeZip(const QString &path, const Entries &entries)
{
    QString script = "import zipfile,sys\nz=zipfile.ZipFile(sys.argv[1],'w')\n";
    for (const auto &entry : entries) {
        const QString name = entry.first;
        const QByteArray content = entry.second;
        if (content.startsWith("->")) {
            script += QString("i=zipfile.ZipInfo(%1)\ni.external_attr=(0o120777<<16)\nz.writestr(i,%2)\n")
                          .arg(QString("'%1'").arg(name), QString("'%1'").arg(QString::fromUtf8(content.mid(2))));
        } else {
            script += QString("z.writestr('%1',bytes.fromhex('%2'))\n").arg(name, QString::fromLatin1(content.toHex()));
        }
    }
    script += "z.close()\n";
    QProcess python;
    python.start("python3", {"-c", script, path});
    return python.waitForFinished(10000) && python.exitCode() == 0;
}

// Writes a zip of a folder's content with the zip program.
bool zipFolder(const QString &path, const QString &folder)
{
    QProcess zip;
    zip.setWorkingDirectory(folder);
    zip.start("zip", {"-q", "-r", "-y", path, "."});
    return zip.waitForFinished(10000) && zip.exitCode() == 0;
}

QString installedVersion()
{
    return Utilities::getManifestJsonData(Utilities::getOrvanePluginsPath() + '/' + plugin).value("Version").toString();
}

bool importsDone()
{
    return QDir(Utilities::getOrvanePluginsPath()).entryList({".import-*"}, QDir::Dirs | QDir::Hidden).isEmpty()
        && QDir(OVActionTreeWidget::themesFolder()).entryList({".import-*"}, QDir::Dirs | QDir::Hidden).isEmpty();
}
}

// Plugin and theme packages through the real unpacker: newer ones replace the installed plugin,
// anything else changes nothing and writes nothing outside.
class TestPackageImport : public QObject
{
    Q_OBJECT

    QTemporaryDir packages;
    std::unique_ptr<OVSearchWidget> search;
    std::unique_ptr<OVActionTreeWidget> tree;
    std::shared_ptr<ScriptedPrompts> prompts;

    QString package(const QString &name) const { return packages.path() + '/' + name; }

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable("zip").isEmpty())
            QFAIL("This test needs zip (scripts/install-deps.sh installs it)");
        LibraryFixture::prepare();
    }

    void init()
    {
        const QString folder = Utilities::getOrvanePluginsPath() + '/' + plugin;
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        QFile manifest(folder + "/manifest.json");
        QVERIFY(manifest.open(QIODevice::WriteOnly));
        manifest.write(manifestText("1.0.0"));
        manifest.close();
        OVPluginManager::instance()->addUserPlugin(plugin, QJsonDocument::fromJson(manifestText("1.0.0")).object());
        search = std::make_unique<OVSearchWidget>(nullptr, true);
        tree = std::make_unique<OVActionTreeWidget>(nullptr, search.get());
        prompts = std::make_shared<ScriptedPrompts>();
        tree->setPrompts(prompts);
    }

    void cleanup()
    {
        tree.reset();
        search.reset();
    }

    void packagesThatChangeNothing_data()
    {
        QTest::addColumn<Entries>("entries");
        QTest::addColumn<QString>("outside");
        const QString folder = plugin + '/';
        QTest::newRow("equal version") << Entries{{folder + "manifest.json", manifestText("1.0.0")}}
                                       << QString();
        QTest::newRow("older version") << Entries{{folder + "manifest.json", manifestText("0.9.0")}}
                                       << QString();
        QTest::newRow("no plugin folder") << Entries{{"manifest.json", manifestText("2.0.0")}}
                                          << QString();
        QTest::newRow("two plugin folders")
            << Entries{{folder + "manifest.json", manifestText("2.0.0")},
                                                 {"com.t.other.ovPlugin/manifest.json", manifestText("2.0.0")}}
            << QString();
        QTest::newRow("parent entry") << Entries{{folder + "manifest.json", manifestText("2.0.0")},
                                                                           {"../evil", "x"}}
                                      << "evil";
        QTest::newRow("absolute entry")
            << Entries{{folder + "manifest.json", manifestText("2.0.0")},
                                                 {TestEnvironment::instance().home() + "/absolute", "x"}}
            << TestEnvironment::instance().home() + "/absolute";
        QTest::newRow("link entry") << Entries{{folder + "manifest.json", manifestText("2.0.0")},
                                                                         {folder + "link", "->/etc/passwd"}}
                                    << QString();
    }
    void packagesThatChangeNothing()
    {
        QFETCH(Entries, entries);
        QFETCH(QString, outside);
        const QString path = package(QString(QTest::currentDataTag()).replace(' ', '-') + ".ovPlugin");
        QVERIFY(writeZip(path, entries));
        QVERIFY(tree->importThirdPartyPlugins(path));
        QTRY_VERIFY(importsDone());
        QCOMPARE(installedVersion(), QString("1.0.0"));
        QVERIFY(!QFileInfo::exists(Utilities::getOrvanePluginsPath() + '/' + plugin + "/link"));
        if (!outside.isEmpty())
            QVERIFY(!QFileInfo::exists(QDir::isAbsolutePath(outside) ? outside
                                                                     : Utilities::getOrvanePluginsPath() + "/" + outside));
        QVERIFY(!QFileInfo::exists(Utilities::getOrvanePluginsPath() + "/com.t.other.ovPlugin"));
    }

    // A newer package, made with the zip program, replaces the plugin and lists its new rows.
    void newerPackageReplacesThePlugin()
    {
        QTemporaryDir source;
        QDir().mkpath(source.path() + '/' + plugin);
        QFile manifest(source.path() + '/' + plugin + "/manifest.json");
        QVERIFY(manifest.open(QIODevice::WriteOnly));
        manifest.write(manifestText("1.1.0"));
        manifest.close();
        const QString path = package("newer.ovplugin");
        QVERIFY(zipFolder(path, source.path()));
        QVERIFY(tree->importThirdPartyPlugins(path));
        QTRY_VERIFY(importsDone());
        QCOMPARE(installedVersion(), QString("1.1.0"));
        QTreeWidgetItem *category = LibraryFixture::categoryOfPlugin(tree.get(), plugin);
        QVERIFY(category);
        QStringList names;
        for (int r = 0; r < category->childCount(); ++r) {
            if (category->child(r)->data(0, PluginNameRole).toString() == plugin)
                names.append(category->child(r)->data(0, DisplayNameRole).toString());
        }
        QCOMPARE(names, QStringList{"Imported 1.1.0"});
        QCOMPARE(prompts->questions, 0);
    }

    void openedPackageNeedsTheUsersYes_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("declined") << false;
        QTest::newRow("confirmed") << true;
    }
    void openedPackageNeedsTheUsersYes()
    {
        QFETCH(bool, answer);
        prompts->answer = answer;
        const QString path = package(QString("opened-%1.OVPlugin").arg(answer));
        QVERIFY(writeZip(path, {{plugin + "/manifest.json", manifestText("3.0.0")}}));
        QVERIFY(tree->importOpenedPackage(path));
        QTRY_VERIFY(importsDone());
        QCOMPARE(prompts->questions, 1);
        QCOMPARE(installedVersion(), QString(answer ? "3.0.0" : "1.0.0"));
    }

    void themePackageAddsARowAndItsPackageGoes()
    {
        const QString path = package("night.ovtheme");
        QVERIFY(writeZip(path, {{"night.zembralTheme/manifest.json", R"({"Name": "Night", "ThemeBackgroundIcon": "/bg.png"})"}}));
        QVERIFY(tree->importThemePlugins(path, true));
        QTRY_VERIFY(importsDone());
        QTreeWidgetItem *theme = tree->topLevelItem(tree->topLevelItemCount() - 1);
        QCOMPARE(theme->data(0, ThemeModelRole).toString(), QString("Tovrin75"));
        QCOMPARE(theme->data(0, PluginNameRole).toString(), QString("night.zembralTheme"));
        QVERIFY(QFileInfo::exists(OVActionTreeWidget::themesFolder() + "/night.zembralTheme/manifest.json"));
        QVERIFY(!QFileInfo::exists(path));
    }

    void refusedPackageNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty path") << QString();
        QTest::newRow("other suffix") << package("plain.zip");
        QTest::newRow("missing file") << package("absent.ovPlugin");
    }
    void refusedPackageNames()
    {
        QFETCH(QString, name);
        if (name.endsWith(".zip"))
            QVERIFY(writeZip(name, {{plugin + "/manifest.json", manifestText("9.0.0")}}));
        QVERIFY(!tree->importThirdPartyPlugins(name));
        QCOMPARE(installedVersion(), QString("1.0.0"));
    }
};

ORVANE_TEST_MAIN(TestPackageImport)
#include "tst_packageimport.moc"
