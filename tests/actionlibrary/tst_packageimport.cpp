/*
 * Builds small zip packages on disk, passes them to the import calls of OVActionTreeWidget and
 * then looks in the plugins and themes folders to see what was installed. Before each test one
 * plugin is put in place at version 1.0.0, so finding 1.0.0 afterwards means the package changed
 * nothing. Scripted prompts stand in for the user: they give a preset answer and record what was
 * asked. An import may still be running when its call returns, so a test starts it, waits until no
 * staging folder is left, and only then checks the result.
 */
#include "actiontreeroles.h"
#include "encryptjson.h"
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
#include <QSignalSpy>

using namespace ActionTreeRoles;

namespace {
// Folder name of the plugin that init() installs. A package replaces that plugin only if its
// top-level folder has this same name, so the tests build their entry names from it.
const QString plugin = QStringLiteral("com.t.imp.ovPlugin");
using Entries = QList<QPair<QString, QByteArray>>;

// Gives a manifest whose version and single action name both carry the version, so a test can tell
// from the tree rows which package they came from.
QByteArray manifestText(const QString &version)
{
    // The version is set by replacing text in the finished JSON, so it relies on the fixture's
    // manifest saying 1.0.0. The replacement also reaches the action name: "1.1.0" gives "Imported
    // 1.1.0", but "11.0.0" contains "1.0.0" and would turn the name into "Imported 111.0.0".
    return QJsonDocument(LibraryFixture::manifest({LibraryFixture::action("com.t.imp.a", "Imported " + version)}))
        .toJson()
        .replace("1.0.0", version.toUtf8());
}

// Writes a zip with Python's zipfile: each entry name as given (hostile ones included), a link when
// the content starts with "->".
bool writeZip(const QString &path, const Entries &entries)
{
    // With "python3 -c script path" the script sees the path as sys.argv[1], so the path needs no
    // quoting. Entry names do go into single-quoted Python literals, so they must hold no quote or
    // backslash.
    QString script = "import zipfile,sys\nz=zipfile.ZipFile(sys.argv[1],'w')\n";
    for (const auto &entry : entries) {
        const QString name = entry.first;
        const QByteArray content = entry.second;
        if (content.startsWith("->")) {
            // A link in a zip is an entry whose Unix mode, kept in the upper 16 bits of
            // external_attr, marks it as a link and whose content is the target. Content
            // "->/etc/passwd" loses its first two characters and becomes a link to /etc/passwd.
            script += QString("i=zipfile.ZipInfo(%1)\ni.external_attr=(0o120777<<16)\nz.writestr(i,%2)\n")
                          .arg(QString("'%1'").arg(name), QString("'%1'").arg(QString::fromUtf8(content.mid(2))));
        } else {
            // Content travels as hex digits, so quotes, line ends and enciphered bytes come
            // through unchanged: "x" is written as '78'.
            script += QString("z.writestr('%1',bytes.fromhex('%2'))\n").arg(name, QString::fromLatin1(content.toHex()));
        }
    }
    script += "z.close()\n";
    QProcess python;
    python.start("python3", {"-c", script, path});
    // False if python3 can't be started, takes longer than ten seconds or ends with an error, such
    // as an exception in the script.
    return python.waitForFinished(10000) && python.exitCode() == 0;
}

// Writes a zip of a folder's content with the zip program.
bool zipFolder(const QString &path, const QString &folder)
{
    QProcess zip;
    // Running inside the folder makes the entry names relative to it, so the plugin folder ends up
    // at the top of the archive. The package path must be absolute for the same reason.
    zip.setWorkingDirectory(folder);
    // Recursing from "." also stores entries for the folders themselves, which writeZip() doesn't
    // do; -y keeps links as links instead of following them.
    zip.start("zip", {"-q", "-r", "-y", path, "."});
    return zip.waitForFinished(10000) && zip.exitCode() == 0;
}

// Looks the manifest up by the installed folder's path, not through the plugin manager, so the
// tests judge what lies in the plugins folder.
QString installedVersion()
{
    return Utilities::getManifestJsonData(Utilities::getOrvanePluginsPath() + '/' + plugin).value("Version").toString();
}

// Unlike manifestText(), this sets the fields by key, so Name, Author and Version can be varied
// one at a time and the action name carries no version.
QByteArray pluginManifest(const QString &name, const QString &author, const QString &version)
{
    QJsonObject manifest = LibraryFixture::manifest({LibraryFixture::action("com.t.imp.a", name)});
    manifest.insert("Name", name);
    manifest.insert("Author", author);
    manifest.insert("Version", version);
    return QJsonDocument(manifest).toJson();
}

// The installed plugin of the fixture folder as another author's: Name "Victim" by "Good Corp", 1.0.0.
void installVictim()
{
    // Needs the folder that init() creates, since opening a file doesn't make its parent folder. A
    // failed QVERIFY here leaves only this helper; the failure is recorded and the calling test
    // runs on.
    QFile manifest(Utilities::getOrvanePluginsPath() + '/' + plugin + "/manifest.json");
    QVERIFY(manifest.open(QIODevice::WriteOnly | QIODevice::Truncate));
    manifest.write(pluginManifest("Victim", "Good Corp", "1.0.0"));
}

// Imports unpack into folders named ".import-*" beside the installed plugins or themes, and this
// is true once neither place holds one. QDir::Hidden is needed because names with a leading dot
// count as hidden and wouldn't be listed. It says nothing about success, so callers check the
// outcome separately.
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
    // The tree is given a plain pointer to the search widget. Declared in this order, the members
    // are destroyed tree first, as in cleanup().
    std::unique_ptr<OVSearchWidget> search;
    std::unique_ptr<OVActionTreeWidget> tree;
    // Shared with the tree, so a test can still set the answer and read the questions after
    // handing the prompts over.
    std::shared_ptr<ScriptedPrompts> prompts;

    // The folder lives as long as the test object, so packages stay on disk from one test to the
    // next. writeZip() overwrites a file of the same name, while the zip program would add to it.
    QString package(const QString &name) const { return packages.path() + '/' + name; }
    // The question about a handed-over plugin package, asked from what it says it holds.
    QString askAbout(const QString &path, PackageImport::Content *agreed, const QString &note = QString())
    {
        // The result is empty when the user agrees, otherwise the reason for stopping, such as
        // "declined". What was agreed to comes back through the pointer, for importAgreedPackage()
        // to compare with what it unpacks.
        return tree->askAboutPackage(PackageImport::Kind::Plugin,
                                     PackageImport::describe(PackageImport::Kind::Plugin, path, QFileInfo(path).fileName()),
                                     path, note, agreed);
    }

private slots:
    void initTestCase()
    {
        // QFAIL returns from here before the fixture is prepared, and Qt Test then runs none of
        // the test functions.
        if (QStandardPaths::findExecutable("zip").isEmpty())
            QFAIL("This test needs zip (scripts/install-deps.sh installs it)");
        LibraryFixture::prepare();
    }

    // Runs before each data row too. The plugin folder is deleted and rebuilt, so a row that
    // installed 4.0.0 can't make the next row's package look old.
    void init()
    {
        const QString folder = Utilities::getOrvanePluginsPath() + '/' + plugin;
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        QFile manifest(folder + "/manifest.json");
        QVERIFY(manifest.open(QIODevice::WriteOnly));
        manifest.write(manifestText("1.0.0"));
        // Closing flushes the manifest to disk before the widgets are built and before an import
        // compares versions with it.
        manifest.close();
        OVPluginManager::instance()->addUserPlugin(plugin, QJsonDocument::fromJson(manifestText("1.0.0")).object());
        search = std::make_unique<OVSearchWidget>(nullptr, true);
        tree = std::make_unique<OVActionTreeWidget>(nullptr, search.get());
        // New prompts for each test start with no questions recorded, which the exact counts in
        // the tests depend on.
        prompts = std::make_shared<ScriptedPrompts>();
        tree->setPrompts(prompts);
    }

    void cleanup()
    {
        // The tree goes first because it was built with a pointer to the search widget.
        tree.reset();
        search.reset();
    }

    // The "outside" column names the path a stray entry would reach if it were written: relative
    // to the plugins folder, absolute, or empty when the row has none to check.
    void packagesThatChangeNothing_data()
    {
        QTest::addColumn<Entries>("entries");
        QTest::addColumn<QString>("outside");
        const QString folder = plugin + '/';
        QTest::newRow("equal version") << Entries{{folder + "manifest.json", manifestText("1.0.0")}}
                                       << QString();
        QTest::newRow("older version") << Entries{{folder + "manifest.json", manifestText("0.9.0")}}
                                       << QString();
        // From here on the packages claim 2.0.0, newer than the installed 1.0.0, so it is their
        // layout and not their version that must get them refused.
        QTest::newRow("no plugin folder") << Entries{{"manifest.json", manifestText("2.0.0")}}
                                          << QString();
        QTest::newRow("two plugin folders")
            << Entries{{folder + "manifest.json", manifestText("2.0.0")},
                                                 {"com.t.other.ovPlugin/manifest.json", manifestText("2.0.0")}}
            << QString();
        // Unpacked in a staging folder directly under the plugins folder, "../evil" would land in
        // the plugins folder itself, which is where the test looks for "evil".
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
        // True even though these packages install nothing: the return value only tells that the
        // import was taken on. The refusal shows in the unchanged folders, checked after the wait.
        QVERIFY(tree->importThirdPartyPlugins(path));
        QTRY_VERIFY(importsDone());
        QCOMPARE(installedVersion(), QString("1.0.0"));
        // QFileInfo::exists() follows links, so a link would be noticed only if its target exists.
        // That is why the link row points to a file found on ordinary Unix systems.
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
        // The suffix is in lower case here, ".ovPlugin" in most tests and ".OVPlugin" in the
        // opened package test, so the spellings checked differ in case only.
        const QString path = package("newer.ovplugin");
        QVERIFY(zipFolder(path, source.path()));
        QVERIFY(tree->importThirdPartyPlugins(path));
        QTRY_VERIFY(importsDone());
        QCOMPARE(installedVersion(), QString("1.1.0"));
        QTreeWidgetItem *category = LibraryFixture::categoryOfPlugin(tree.get(), plugin);
        QVERIFY(category);
        QStringList names;
        for (int r = 0; r < category->childCount(); ++r) {
            // Only rows belonging to this plugin are collected. Comparing the whole list then
            // proves two things: the new action was added, and the row "Imported 1.0.0" from
            // before is gone.
            if (category->child(r)->data(0, PluginNameRole).toString() == plugin)
                names.append(category->child(r)->data(0, DisplayNameRole).toString());
        }
        QCOMPARE(names, QStringList{"Imported 1.1.0"});
        // importThirdPartyPlugins() installs without asking, in contrast to importOpenedPackage()
        // in the next test.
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
        // Must be set before the import starts, as the question is put while it runs.
        prompts->answer = answer;
        const QString path = package(QString("opened-%1.OVPlugin").arg(answer));
        QVERIFY(writeZip(path, {{plugin + "/manifest.json", manifestText("3.0.0")}}));
        QVERIFY(tree->importOpenedPackage(path));
        QTRY_VERIFY(importsDone());
        // Exactly one question in both rows: a declined package isn't asked about again, and a
        // confirmed one isn't installed without asking.
        QCOMPARE(prompts->questions, 1);
        QCOMPARE(installedVersion(), QString(answer ? "3.0.0" : "1.0.0"));
    }

    // What a package says it holds, read without writing anything: its plugin's (or theme's) folder
    // and that folder's manifest, as an unpacked package would give them.
    void describeReadsWhatThePackageHolds_data()
    {
        QTest::addColumn<bool>("theme");
        QTest::addColumn<Entries>("entries");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("error");
        // The test body builds the same manifest again to compare with, so the three arguments
        // must be kept equal in both places.
        const QByteArray manifest = pluginManifest("Described", "Someone", "2.0.0");
        QTest::newRow("a plugin") << false << Entries{{plugin + "/manifest.json", manifest}} << plugin << QString();
        QTest::newRow("a plugin beside loose files")
            << false << Entries{{"readme.txt", "x"}, {plugin + "/manifest.json", manifest}, {plugin + "/code.js", "x"}}
            << plugin << QString();
        // The content "enciphered" is only a marker; the test swaps it for the bytes of a really
        // enciphered manifest before it writes the zip.
        QTest::newRow("an enciphered manifest") << false << Entries{{plugin + "/manifest.loadingPackage", "enciphered"}}
                                                << plugin << QString();
        QTest::newRow("two plugin folders")
            << false << Entries{{plugin + "/manifest.json", manifest}, {"com.t.other.ovPlugin/manifest.json", manifest}}
            << QString() << "the package holds 2 plugin folders";
        QTest::newRow("no plugin folder") << false << Entries{{"manifest.json", manifest}} << QString()
                                          << "the package holds 0 plugin folders";
        QTest::newRow("an entry leading out") << false << Entries{{plugin + "/manifest.json", manifest}, {"../evil", "x"}}
                                              << QString() << "entry outside the folder: ../evil";
        QTest::newRow("a theme in one folder") << true << Entries{{"night.zembralTheme/manifest.json", manifest}}
                                               << "night.zembralTheme" << QString();
        // With no folder in the package, the expected name is the package file's own name without
        // its suffix, "described" from "described.ovtheme". The manifest's Name is spelled
        // "Described", so the capital tells the two apart.
        QTest::newRow("a theme of loose files") << true << Entries{{"manifest.json", manifest}, {"bg.png", "x"}}
                                                << "described" << QString();
    }
    void describeReadsWhatThePackageHolds()
    {
        QFETCH(bool, theme);
        QFETCH(Entries, entries);
        QFETCH(QString, name);
        QFETCH(QString, error);
        const QByteArray manifest = pluginManifest("Described", "Someone", "2.0.0");
        // Taken by reference so that the marker is replaced in the fetched list itself, which
        // writeZip() receives below.
        for (auto &entry : entries) {
            if (entry.second != "enciphered")
                continue;
            const QString enciphered = package("manifest.loadingPackage");
            QVERIFY(Utilities::createLoadingPackageFile(QJsonDocument::fromJson(manifest), enciphered));
            QFile file(enciphered);
            QVERIFY(file.open(QIODevice::ReadOnly));
            entry.second = file.readAll();
        }
        const QString path = package(theme ? "described.ovtheme" : "described.ovPlugin");
        QVERIFY(writeZip(path, entries));
        const PackageImport::Description description =
            PackageImport::describe(theme ? PackageImport::Kind::Theme : PackageImport::Kind::Plugin, path,
                                    QFileInfo(path).fileName());
        QCOMPARE(description.error, error);
        // Rows that expect an error end here, as they have no name or manifest to compare.
        if (!error.isEmpty())
            return;
        QCOMPARE(description.name, name);
        // A package holds its manifest either enciphered or plain. Passing both fields lets one
        // comparison serve both kinds of row.
        QCOMPARE(EncryptJson::manifestFromBytes(description.enciphered, description.plain),
                 QJsonDocument::fromJson(manifest).object());
    }

    // The question before a package is installed names the plugin it replaces, by its Name, Author
    // and version; a package of another Name or Author is asked about as replacing another plugin.
    // Declined, nothing is written.
    void questionNamesThePluginItReplaces_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("author");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("says");
        const QString replaces = "It replaces the installed “Victim” by Good Corp, version 1.0.0.";
        const QString another = "would replace another plugin: “Victim” by Good Corp, version 1.0.0, installed in the "
                                "same folder. Its code would run with that plugin's keys and settings.";
        // The first three rows use the installed plugin's folder. The second changes only the Name
        // and the third only the Author, so each shows that one difference is enough for the
        // stronger question.
        QTest::newRow("a newer version of it") << plugin << "Victim" << "Good Corp" << "Install Plugin" << replaces;
        QTest::newRow("another name") << plugin << "Thief" << "Good Corp" << "Replace Another Plugin" << another;
        QTest::newRow("another author") << plugin << "Victim" << "Bad Corp" << "Replace Another Plugin" << another;
        // Nothing is installed in this folder, so the text mentions no replacement. It stops
        // before the path, which varies by run and is checked separately.
        QTest::newRow("a folder of its own") << "com.t.fresh.ovPlugin" << "Fresh" << "Bad Corp" << "Install Plugin"
                                             << "Install the plugin “Fresh” by Bad Corp, version 1.1.0, from ";
    }
    void questionNamesThePluginItReplaces()
    {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QFETCH(QString, author);
        QFETCH(QString, title);
        QFETCH(QString, says);
        installVictim();
        // Declining both times keeps "Victim" installed, so the second question meets the same
        // state as the first and can be compared with it.
        prompts->answer = false;
        const QString path = package(QString(QTest::currentDataTag()).replace(' ', '-') + ".ovPlugin");
        QVERIFY(writeZip(path, {{folder + "/manifest.json", pluginManifest(name, author, "1.1.0")}}));

        // Handed over: asked from what the package says, before anything of it is written.
        PackageImport::Content agreed;
        QCOMPARE(askAbout(path, &agreed, "A note."), QString("declined"));
        QCOMPARE(prompts->asked.size(), 1);
        // Each recorded question is the title, " | " and then the text, so checking the start pins
        // the title exactly.
        QVERIFY2(prompts->asked.first().startsWith(title + " | "), qPrintable(prompts->asked.first()));
        QVERIFY2(prompts->asked.first().contains(says), qPrintable(prompts->asked.first()));
        QVERIFY2(prompts->asked.first().contains(path), qPrintable(prompts->asked.first()));
        QVERIFY(prompts->asked.first().endsWith("\nA note."));
        // Checked at once, without waiting: the first question must be answered from the package
        // file alone, with no staging folder made.
        QVERIFY(QDir(Utilities::getOrvanePluginsPath()).entryList({".import-*"}, QDir::Dirs | QDir::Hidden).isEmpty());

        // Out of a bundle: asked once unpacked, in the same words.
        QVERIFY(tree->importOpenedPackage(path));
        QTRY_VERIFY(importsDone());
        QCOMPARE(prompts->asked.size(), 2);
        // Only the first question was given a note, so its last 8 characters, the line break and
        // "A note.", are cut off before comparing.
        QCOMPARE(prompts->asked.at(1), prompts->asked.first().chopped(int(qstrlen("\nA note."))));
        QCOMPARE(Utilities::getManifestJsonData(Utilities::getOrvanePluginsPath() + '/' + plugin).value("Name").toString(),
                 QString("Victim"));
        QVERIFY(!QFileInfo::exists(Utilities::getOrvanePluginsPath() + "/com.t.fresh.ovPlugin"));
    }

    // A package not newer than the installed plugin is dropped before any question.
    void notNewerPackageIsDroppedBeforeTheQuestion()
    {
        const QString path = package("same.ovPlugin");
        QVERIFY(writeZip(path, {{plugin + "/manifest.json", manifestText("1.0.0")}}));
        PackageImport::Content agreed;
        // An equal version counts as not newer, and the reason returned differs from "declined",
        // so the caller can tell that the user was never asked.
        QCOMPARE(askAbout(path, &agreed), QString("not newer than the installed plugin"));
        QCOMPARE(prompts->questions, 0);
    }

    // The copy of a package the user agreed to is installed without a second question; a copy that
    // unpacks to something else (the file changed after the question) installs nothing.
    void agreedPackageInstallsWhatWasAgreed_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::newRow("the package agreed to") << false;
        QTest::newRow("another package under its name") << true;
    }
    void agreedPackageInstallsWhatWasAgreed()
    {
        QFETCH(bool, changed);
        const QString path = package("agreed.ovPlugin");
        QVERIFY(writeZip(path, {{plugin + "/manifest.json", manifestText("4.0.0")}}));
        PackageImport::Content agreed;
        // An empty result means agreed. The answer isn't set here, so this test relies on the
        // scripted prompts saying yes by default.
        QCOMPARE(askAbout(path, &agreed), QString());
        QCOMPARE(prompts->questions, 1);
        // The replacement is 5.0.0, newer than both the installed 1.0.0 and the agreed 4.0.0, so
        // its version can't be what stops it; only the difference from the agreed content can.
        if (changed)
            QVERIFY(writeZip(path, {{plugin + "/manifest.json", manifestText("5.0.0")}}));
        // The spy must be connected before the import starts, or the end signal could be missed.
        // wait() counts only a signal that arrives while it waits, so the import has to end from
        // the event loop.
        QSignalSpy ended(tree.get(), &OVActionTreeWidget::sigPackageImportEnded);
        QVERIFY(tree->importAgreedPackage(path, PackageImport::Kind::Plugin, agreed, path));
        QVERIFY(ended.wait(15000));
        // The signal's second argument is the error text, empty when the package was installed.
        QCOMPARE(ended.first().at(1).toString(), changed ? QString("it changed after the question") : QString());
        QTRY_VERIFY(importsDone());
        QCOMPARE(installedVersion(), QString(changed ? "1.0.0" : "4.0.0"));
        QCOMPARE(prompts->questions, 1);
        // Unpacked where it lies: the package is still there.
        QVERIFY(QFileInfo::exists(path));
    }

    void themePackageAddsARowAndItsPackageGoes()
    {
        const QString path = package("night.ovtheme");
        QVERIFY(writeZip(path, {{"night.zembralTheme/manifest.json", R"({"Name": "Night", "ThemeBackgroundIcon": "/bg.png"})"}}));
        QVERIFY(tree->importThemePlugins(path, true));
        QTRY_VERIFY(importsDone());
        // The new theme's row is expected last among the top-level items, so a change in where
        // themes are added would break this lookup.
        QTreeWidgetItem *theme = tree->topLevelItem(tree->topLevelItemCount() - 1);
        QCOMPARE(theme->data(0, ThemeModelRole).toString(), QString("Tovrin75"));
        QCOMPARE(theme->data(0, PluginNameRole).toString(), QString("night.zembralTheme"));
        QVERIFY(QFileInfo::exists(OVActionTreeWidget::themesFolder() + "/night.zembralTheme/manifest.json"));
        // The theme package is gone after the import, whereas the agreed plugin package above
        // stays where it was.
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
        // This package is well formed and newer than the installed plugin, so the suffix is the
        // only reason left to refuse it. The absent file is deliberately not written.
        if (name.endsWith(".zip"))
            QVERIFY(writeZip(name, {{plugin + "/manifest.json", manifestText("9.0.0")}}));
        // Refused by the return value at once, unlike the packages that change nothing, so there
        // is no import to wait for.
        QVERIFY(!tree->importThirdPartyPlugins(name));
        QCOMPARE(installedVersion(), QString("1.0.0"));
    }
};

// The Q_OBJECT class is defined in this source file and not in a header, so its generated moc code
// has to be included here, after the class.
ORVANE_TEST_MAIN(TestPackageImport)
#include "tst_packageimport.moc"
