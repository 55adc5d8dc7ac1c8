/*
 * Data-driven checks of what a plugin's manifest and action identifier lead to when its settings
 * page opens. The file checks build a plugin folder on disk for each row and ask which page, if
 * any, may load and under what URL. The next checks choose the name of the page's connect
 * function, and the composed call is then run in a real Node process, so that quoting is proved by
 * a JavaScript parser and not by comparing text. The last rows separate built-in action
 * identifiers from others. Each data function fills the table for the test of the same name, and
 * the rows share no state.
 */
#include "builtinactiontable.h"
#include "inspectorconnectline.h"
#include "pluginpagefile.h"
#include "testenvironment.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonArray>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {
// Creates the parent folders first, because QFile::open() makes a file but not the folders above
// it. A short write counts as failure too, so a true result means the whole content was accepted.
bool writeFile(const QString &path, const QByteArray &data = "<html></html>")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}
}

// A plugin's settings page: which file may load, which function is called and the call line a page
// runs, checked in Node.
class TestPluginPage : public QObject
{
    Q_OBJECT

private slots:
    // The expected text is the page's place relative to the plugin folder, and an empty one means
    // that the page must be refused.
    void pagePath_data()
    {
        QTest::addColumn<QJsonObject>("manifest");
        QTest::addColumn<QString>("expected");
        // An empty page leaves the property out altogether, so those rows test an absent key and
        // not an empty text.
        const auto entry = [](const QString &page) {
            QJsonObject action{{"UUID", "com.test.page.action"}};
            if (!page.isEmpty())
                action.insert("PropertyInspectorPath", page);
            return QJsonObject{{"Actions", QJsonArray{action}}};
        };
        // Starts from an action without a page, so the manifest's own entry is the one left to
        // use.
        QJsonObject topLevel = entry(QString());
        topLevel.insert("PropertyInspectorPath", "pi/index.html");
        QTest::newRow("action's own page") << entry("inspector.html") << "inspector.html";
        QTest::newRow("manifest's page when the action has none") << topLevel << "pi/index.html";
        QTest::newRow("sub-folder through ..") << entry("pi/../inspector.html") << "inspector.html";
        QTest::newRow("outside the folder") << entry("../outside.html") << "";
        // Two steps up from plugins/com.test.page is the temporary root, where pagePath() puts a
        // real outside.html. The refusal therefore can't come from a missing file.
        QTest::newRow("absolute elsewhere") << entry("../../outside.html") << "";
        // The name lies inside the folder and has the right ending; it is the link's target that
        // lies outside, so the path must be resolved before it is judged.
        QTest::newRow("link out of the folder") << entry("escape.html") << "";
        QTest::newRow("upper-case ending") << entry("upper.HTML") << "";
        QTest::newRow("not a page") << entry("plugin.js") << "";
        QTest::newRow("missing file") << entry("missing.html") << "";
        QTest::newRow("a folder named like a page") << entry("folder.html") << "";
        QTest::newRow("no page at all") << entry(QString()) << "";
    }
    // The tree is built anew for each row and removed with the QTemporaryDir. Apart from
    // missing.html, every path named in the rows exists, so a refusal has the reason its row
    // gives.
    void pagePath()
    {
        QFETCH(QJsonObject, manifest);
        QFETCH(QString, expected);
        QTemporaryDir root;
        const QString folder = root.path() + "/plugins/com.test.page";
        QVERIFY(writeFile(folder + "/inspector.html"));
        QVERIFY(writeFile(folder + "/pi/index.html"));
        QVERIFY(writeFile(folder + "/upper.HTML"));
        QVERIFY(writeFile(folder + "/plugin.js"));
        QVERIFY(QDir().mkpath(folder + "/folder.html"));
        QVERIFY(writeFile(root.path() + "/plugins/outside.html"));
        QVERIFY(writeFile(root.path() + "/outside.html"));
        QVERIFY(QFile::link(root.path() + "/outside.html", folder + "/escape.html"));
        const QString page = PluginPageFile::path(folder, manifest, "com.test.page.action");
        // The empty case is handled apart, since the folder path with nothing after it would
        // resolve to the folder itself. The canonical form has the .. steps and links resolved:
        // pi/../inspector.html and inspector.html give the same text.
        QCOMPARE(page, expected.isEmpty() ? QString() : QFileInfo(folder + "/" + expected).canonicalFilePath());
        if (!page.isEmpty()) {
            // Served from the plugin folder's own origin, the page's place in it as the path.
            const QUrl url(PluginPageFile::url(folder, page));
            QCOMPARE(url.scheme(), QString("orvane-plugin"));
            QCOMPARE(url.path(), "/" + expected);
        }
    }

    // The type of the version counts: the text "2" and the number 2 lead to different functions.
    void functionName_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QJsonObject>("manifest");
        QTest::addColumn<QString>("expected");
        QTest::newRow("version text") << "com.test.a" << QJsonObject{{"APIVersion", "2"}} << "connectCalvexOVSocket";
        QTest::newRow("version number") << "com.test.a" << QJsonObject{{"APIVersion", 2}} << "connectOstrenQuilbarSocket";
        QTest::newRow("empty version") << "com.test.a" << QJsonObject{{"APIVersion", ""}} << "connectOstrenQuilbarSocket";
        QTest::newRow("no version") << "com.test.a" << QJsonObject{} << "connectOstrenQuilbarSocket";
        // Carries the version text "2" as well, which shows that this action identifier outweighs
        // the version.
        QTest::newRow("shortcut action") << "com.vmix.shortcuts.shortcut" << QJsonObject{{"APIVersion", "2"}}
                                         << "connectSocket";
    }
    void functionName()
    {
        QFETCH(QString, action);
        QFETCH(QJsonObject, manifest);
        QFETCH(QString, expected);
        QCOMPARE(InspectorConnectLine::functionName(action, manifest), expected);
    }

    // The line run in a page that defines the three functions: every argument arrives, and the JSON
    // texts parse back to the very same values.
    void connectLineRunsInJavaScript()
    {
        if (QStandardPaths::findExecutable("node").isEmpty())
            QSKIP("node is not installed");
        // Each piece can break a naive composer: the apostrophe ends a single-quoted literal, the
        // backslash and line break need escaping, and %1 would be filled in by a later
        // QString::arg().
        const QString awkward = QString::fromUtf8("it's \"q\" \\ back\nslash \u2028 </script> 100% %1");
        // A key holds an apostrophe too, so escaping the values alone would not do.
        const QJsonObject settings{{"text", awkward}, {"it's", QJsonArray{"\\\\", "'"}}};
        const QJsonObject registration{{"plugin", QJsonObject{{"uuid", "com.test's"}}}};
        const QJsonObject action{{"action", "com.test.a"}, {"context", "abc"},
                                 {"payload", QJsonObject{{"settings", settings}}}};
        for (const char *function : {"connectCalvexOVSocket", "connectOstrenQuilbarSocket", "connectSocket"}) {
            const QString line = InspectorConnectLine::compose(function, 28196, "ctx", registration, action);
            // Each stub prints its own name and its arguments as one JSON object. Calling a wrong
            // function shows in the name, and a second call would leave two objects in a row,
            // which no longer parse as one document.
            const QString script = QStringLiteral(
                "const out = (name) => (...a) => process.stdout.write(JSON.stringify({name, a}));"
                "var connectCalvexOVSocket = out('connectCalvexOVSocket');"
                "var connectOstrenQuilbarSocket = out('connectOstrenQuilbarSocket');"
                "var connectSocket = out('connectSocket');\n") + line;
            QProcess node;
            node.start("node", {"-e", script});
            QVERIFY(node.waitForFinished(20000));
            QCOMPARE(node.exitCode(), 0);
            const QJsonObject call = QJsonDocument::fromJson(node.readAllStandardOutput()).object();
            QCOMPARE(call.value("name").toString(), function);
            const QJsonArray a = call.value("a").toArray();
            QCOMPARE(a.size(), 5);
            // The port goes in as a number and must arrive as text: toString() on a JSON number
            // gives an empty string, so a bare 28196 would fail here.
            QCOMPARE(a.at(0).toString(), "28196");
            QCOMPARE(a.at(1).toString(), "ctx");
            QCOMPARE(a.at(2).toString(), "registerPropertyInspector");
            // The argument is itself JSON text, so it is parsed a second time, after the parse
            // that unpacked the stub's output.
            QCOMPARE(QJsonDocument::fromJson(a.at(3).toString().toUtf8()).object(), registration);
            // The page's JSON.parse turns \u0027 back into the apostrophe.
            QVERIFY(a.at(4).toString().contains("\\u0027"));
            const QJsonObject back = QJsonDocument::fromJson(a.at(4).toString().toUtf8()).object();
            QCOMPARE(back, action);
            QCOMPARE(back.value("payload").toObject().value("settings").toObject().value("text").toString(), awkward);
        }
    }

    void builtinTypes_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("builtin");
        for (const char *suffix : {"profile.backtoparent", "page.goto", "system.hotkey", "system.volume",
                                   "soundboard.stopaudioplay", "touchbar.screen.brightness", "multiactions.LunBo",
                                   "obsstudio.transition", "network.udp", "actionRing"})
            QTest::newRow(suffix) << QString("com.verrow.orvane.") + suffix << true;
        // The loop above accepts system.hotkey under the same prefix, so one capital letter is all
        // that makes this identifier fail.
        QTest::newRow("case differs") << "com.verrow.orvane.system.Hotkey" << false;
        QTest::newRow("bare suffix") << "system.hotkey" << false;
        QTest::newRow("unknown built-in prefix") << "com.verrow.orvane.system.nothing" << false;
        QTest::newRow("plugin") << "com.test.road.action" << false;
    }
    void builtinTypes()
    {
        QFETCH(QString, action);
        QFETCH(bool, builtin);
        QCOMPARE(BuiltinActionTable::isBuiltin(action), builtin);
    }
};

ORVANE_TEST_MAIN(TestPluginPage)
#include "tst_pluginpage.moc"
