/*
 * Gives BundleContents lists of entry names, a zip archive and a folder, and compares the parts it
 * finds, their order and its refusal message with fixed expectations. BundleReport is tested apart
 * from that: parts are added by hand with or without a reason, and the title, text, failures and
 * log are compared. The data methods supply the rows, and one helper flattens parts into strings
 * so that kind, path and order are checked in a single comparison.
 */
#include "bundlecontents.h"
#include "bundlereport.h"

#include "testenvironment.h"
#include "testfiles.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using Kind = BundleContents::Kind;

namespace {
// The parts as "kind:path", in install order.
QStringList described(const BundleContents &contents)
{
    QStringList parts;
    for (const BundleContents::Part &part : contents.parts()) {
        // A kind that is neither icon pack nor scene is written as "plugin", so a new kind needs
        // its own case here.
        const char *kind = part.kind == Kind::IconPack ? "icons" : part.kind == Kind::Scene ? "scene" : "plugin";
        parts.append(QString::fromLatin1(kind) + ':' + part.path);
    }
    return parts;
}
}

// What a content bundle holds, read from its entries as the question and the install both read it,
// and the report of what became of its parts.
class TestBundleContents : public QObject
{
    Q_OBJECT

private slots:
    void partsInInstallOrder_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("parts");

        // The entries arrive out of order on purpose: b before a, and the icons last. The result
        // has the icons first, then a before b, then the plugin, and the "plugins/" folder entry
        // gives no part.
        QTest::newRow("kinds at the top, installed icons, scenes, plugins")
            << QStringList{"plugins/", "plugins/tool.ovplugin", "profiles/b.ovprofile", "profiles/a.orvaneProfile",
                           "icons/pack.ovicon"}
            << QStringList{"icons:icons/pack.ovicon", "scene:profiles/a.orvaneProfile", "scene:profiles/b.ovprofile",
                           "plugin:plugins/tool.ovplugin"};
        // Paths keep the "Pack/" prefix, and the extension counts in capitals too.
        QTest::newRow("under the one top folder")
            << QStringList{"Pack/", "Pack/profiles/s.OVPROFILE", "Pack/icons/i.ovicon"}
            << QStringList{"icons:Pack/icons/i.ovicon", "scene:Pack/profiles/s.OVPROFILE"};
        // A single top folder is normally looked through, but "profiles/" must itself count as the
        // kind's folder, or solo.ovprofile would be missed.
        QTest::newRow("the one top folder is a kind's folder")
            << QStringList{"profiles/", "profiles/solo.ovprofile"} << QStringList{"scene:profiles/solo.ovprofile"};
        // With readme.txt beside it, "Pack" is no longer the only top entry, so its profiles
        // folder lies one level too deep and nothing is found.
        QTest::newRow("two top entries: the top is the content")
            << QStringList{"Pack/profiles/s.ovprofile", "readme.txt"} << QStringList{};
        // Each entry breaks one rule; "i.ovicon.zip", for example, shows that only the last
        // extension counts.
        QTest::newRow("deeper files, hidden files, folders and other kinds are no parts")
            << QStringList{"profiles/deep/x.ovprofile", "profiles/.hidden.ovprofile", "profiles/folder.ovprofile/",
                           "profiles/notes.txt", "plugins/p.ovtheme", "icons/i.ovicon.zip"}
            << QStringList{};
    }
    void partsInInstallOrder()
    {
        QFETCH(QStringList, entries);
        QFETCH(QStringList, parts);
        QCOMPARE(described(BundleContents::fromEntries(entries)), parts);
    }

    // The question reads the archive's names, the install its unpacked folder: both find the same.
    void archiveAndFolderAgree()
    {
        QTemporaryDir folder;
        writeFile(folder.filePath("content/Pack/icons/i.ovicon"), "i");
        writeFile(folder.filePath("content/Pack/profiles/s.ovprofile"), "s");
        writeFile(folder.filePath("content/Pack/plugins/p.ovplugin"), "p");
        QProcess zip;
        // Zipping from inside "content" makes the archive's names start with "Pack/", as the paths
        // read from the folder do; otherwise the two lists could not be equal.
        zip.setWorkingDirectory(folder.filePath("content"));
        zip.start("zip", {"-qr", folder.filePath("b.ovbundle"), "Pack"});
        // waitForFinished() also returns false when the zip tool cannot be started, so a machine
        // without it fails here and not in the comparisons below.
        QVERIFY(zip.waitForFinished() && zip.exitCode() == 0);
        QString unreadable;
        const BundleContents read = BundleContents::fromArchive(folder.filePath("b.ovbundle"), &unreadable);
        QCOMPARE(unreadable, QString());
        QCOMPARE(described(read), described(BundleContents::fromFolder(folder.filePath("content"))));
        QCOMPARE(read.count(Kind::Scene), 1);
        QCOMPARE(read.count(Kind::Plugin), 1);
        QCOMPARE(read.count(Kind::IconPack), 1);
        QCOMPARE(BundleReport::holds(read), QStringLiteral("Scenes: 1, plugins: 1, icon packs: 1."));

        writeFile(folder.filePath("not-a-zip.ovbundle"), "text");
        // The same string was checked to be empty after the good archive, so text in it now must
        // come from this call.
        BundleContents::fromArchive(folder.filePath("not-a-zip.ovbundle"), &unreadable);
        QVERIFY(!unreadable.isEmpty());
    }

    void refusal_data()
    {
        QTest::addColumn<int>("scenes");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("none") << 0 << "it holds no icons/*.ovicon, profiles/*.ovprofile or plugins/*.ovplugin";
        // The cap itself is still allowed: 5000 scenes give an empty refusal, 5001 the message in
        // the next row. That message has both numbers written out, so a change of maxParts needs a
        // change there too.
        QTest::newRow("at the cap") << int(BundleContents::maxParts) << "";
        QTest::newRow("past the cap") << int(BundleContents::maxParts) + 1
                                      << "it holds 5001 scenes, plugins and icon packs, more than the 5000 a "
                                         "bundle may hold";
    }
    void refusal()
    {
        QFETCH(int, scenes);
        QFETCH(QString, refusal);
        QStringList entries;
        // The running number gives every entry a path of its own, so the number of entries equals
        // the number of parts.
        for (int i = 0; i < scenes; ++i)
            entries.append(QStringLiteral("profiles/%1.ovprofile").arg(i));
        QCOMPARE(BundleContents::fromEntries(entries).refusal(), refusal);
    }

    void report_data()
    {
        QTest::addColumn<int>("installedScenes");
        QTest::addColumn<int>("declinedPlugins");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("all in") << 2 << 0 << "Bundle installed"
                                << "b.ovbundle is installed: scene “S0”, scene “S1”.";
        QTest::newRow("one part declined")
            << 2 << 1 << "Bundle installed in part"
            << "b.ovbundle was installed in part. Installed: scene “S0”, scene “S1”. Not installed: plugin “P0” "
               "(declined).";
        QTest::newRow("nothing in") << 0 << 1 << "Bundle not installed"
                                    << "b.ovbundle was not installed: plugin “P0” (declined).";
        // A long list of installed parts is replaced by a count for its kind, while the declined
        // plugin is still named with its reason.
        QTest::newRow("many in: counted")
            << 2500 << 1 << "Bundle installed in part"
            << "b.ovbundle was installed in part. Installed: scenes: 2500. Not installed: plugin “P0” (declined).";
        // Of the 12 declined plugins, P0 to P9 are named and the remaining two become "and 2
        // more".
        QTest::newRow("many out: cut short")
            << 1 << 12 << "Bundle installed in part"
            << "b.ovbundle was installed in part. Installed: scene “S0”. Not installed: plugin “P0” (declined); "
               "plugin “P1” (declined); plugin “P2” (declined); plugin “P3” (declined); plugin “P4” (declined); "
               "plugin “P5” (declined); plugin “P6” (declined); plugin “P7” (declined); plugin “P8” (declined); "
               "plugin “P9” (declined); and 2 more.";
    }
    void report()
    {
        QFETCH(int, installedScenes);
        QFETCH(int, declinedPlugins);
        QFETCH(QString, title);
        QFETCH(QString, text);
        BundleReport report;
        // An empty third argument records the part as installed; the loop below passes a reason,
        // which records it as failed.
        for (int i = 0; i < installedScenes; ++i)
            report.add(Kind::Scene, QStringLiteral("S%1").arg(i), QString());
        for (int i = 0; i < declinedPlugins; ++i)
            report.add(Kind::Plugin, QStringLiteral("P%1").arg(i), QStringLiteral("declined"));
        QCOMPARE(report.title(), title);
        QCOMPARE(report.text(QStringLiteral("b.ovbundle")), text);
        QCOMPARE(report.failures().isEmpty(), declinedPlugins == 0);
        // The log names every part, however many.
        QCOMPARE(report.log().count(QStringLiteral("declined")), declinedPlugins);
    }
};

ORVANE_TEST_MAIN(TestBundleContents)
#include "tst_bundlecontents.moc"
