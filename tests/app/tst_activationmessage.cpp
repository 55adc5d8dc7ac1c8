/*
 * Checks how an activation message is taken apart and how it is made fit for a log. A message is
 * the program's path, a semicolon and an argument, which may be a switch, a file path, a file URL
 * or a link with a query. Three tables feed three tests: one compares the parsed fields, one
 * checks which arguments name a file, and one checks the text with its tokens masked. The tests
 * share no state, so rows can be added or reordered freely.
 */
#include "activationmessage.h"

#include "testenvironment.h"

#include <QtTest>

using Kind = ActivationMessage::FileKind;
// Test columns hold their values as QVariant, which needs the enum registered as a metatype. The
// macro has to stand at global scope, ahead of the first addColumn<Kind>.
Q_DECLARE_METATYPE(ActivationMessage::FileKind)

// The activation message a second start, a bundle or the program itself hands the main window.
class TestActivationMessage : public QObject
{
    Q_OBJECT

private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("hasArgument");
        QTest::addColumn<bool>("runInBackground");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("productID");

        QTest::newRow("no \";\": no argument") << "/usr/bin/orvane" << false << false << "" << Kind::None << ""
                                               << "" << "";
        // A semicolon alone makes hasArgument true although the argument is empty; the row above
        // has no semicolon and gives false.
        QTest::newRow("empty argument") << "exe;" << true << false << "" << Kind::None << "" << "" << "";
        // The switch is consumed: it sets the flag and leaves the argument empty. The next row
        // shows that its letter case must match exactly, otherwise it is passed on as ordinary
        // text.
        QTest::newRow("--RunInBackground") << "/usr/bin/orvane;--RunInBackground" << true << true << ""
                                           << Kind::None << "" << "" << "";
        QTest::newRow("--runinbackground is a plain argument")
            << "exe;--runinbackground" << true << false << "--runinbackground" << Kind::None << "" << "" << "";
        // File extensions, unlike the switch, are matched in any letter case, and the argument
        // keeps its own spelling.
        QTest::newRow("capital extension") << "exe;/tmp/A.ORVANEPROFILE" << true << false << "/tmp/A.ORVANEPROFILE"
                                           << Kind::ProfileArchive << "" << "" << "";
        // The argument ends at the second semicolon, so the .ovicon path behind it affects neither
        // the argument nor the kind.
        QTest::newRow("later fields ignored") << "exe;/tmp/p.OvPlugin;/tmp/x.ovicon" << true << false
                                              << "/tmp/p.OvPlugin" << Kind::PluginPackage << "" << "" << "";
        QTest::newRow("path holding OVPlugin stays as it is")
            << "exe;/home/u/OVPlugin/a.ovplugin" << true << false << "/home/u/OVPlugin/a.ovplugin"
            << Kind::PluginPackage << "" << "" << "";
        QTest::newRow("other line's icon pack") << "exe;/t/a.GruvelIcon" << true << false << "/t/a.GruvelIcon"
                                                << Kind::OtherLineIconPack << "" << "" << "";
        QTest::newRow("bundle") << "exe;/t/b.ovbundle" << true << false << "/t/b.ovbundle" << Kind::ContentBundle
                                << "" << "" << "";
        // A file URL becomes a local path with %20 decoded to a space; values in a link's query
        // stay encoded, as the last row shows with %2B.
        QTest::newRow("file URL with %20") << "exe;file:///tmp/my%20scene.ovProfile" << true << false
                                           << "/tmp/my scene.ovProfile" << Kind::ProfileArchive << "" << "" << "";
        // The scheme and its :// are cut from the argument, and the query items are read from what
        // remains.
        QTest::newRow("login link") << "exe;orvane://open?event=login&token=T0K3N" << true << false
                                    << "open?event=login&token=T0K3N" << Kind::None << "login" << "T0K3N" << "";
        QTest::newRow("productID twice: the second wins")
            << "exe;x://y?productID=1&event=getOrvaneIcon&productID=2" << true << false
            << "y?productID=1&event=getOrvaneIcon&productID=2" << Kind::None << "getOrvaneIcon" << "" << "2";
        // Item names are case-sensitive: Event= leaves the event empty, while token= in the same
        // query is still read.
        QTest::newRow("Event= is not event=") << "exe;x://y?Event=login&token=T" << true << false
                                              << "y?Event=login&token=T" << Kind::None << "" << "T" << "";
        // The value runs on past its own ? and =, so a URL given as productID is not cut short.
        QTest::newRow("URL in a query is kept whole")
            << "exe;x://y?event=getOrvanePlugin&productID=https://s.example/p?a=1" << true << false
            << "y?event=getOrvanePlugin&productID=https://s.example/p?a=1" << Kind::None << "getOrvanePlugin" << ""
            << "https://s.example/p?a=1";
        QTest::newRow("query values are not decoded") << "exe;x://y?event=login&token=a%2Bb" << true << false
                                                      << "y?event=login&token=a%2Bb" << Kind::None << "login"
                                                      << "a%2Bb" << "";
    }

    // QTEST compares a field with the current row's column of the given name, so these strings
    // must match the names in parse_data().
    void parse()
    {
        QFETCH(QString, message);
        const ActivationMessage parsed = ActivationMessage::parse(message);
        QTEST(parsed.hasArgument, "hasArgument");
        QTEST(parsed.runInBackground, "runInBackground");
        QTEST(parsed.argument, "argument");
        QTEST(parsed.fileKind, "kind");
        QTEST(parsed.event, "event");
        QTEST(parsed.token, "token");
        QTEST(parsed.productID, "productID");
    }

    // Only a plain absolute path or a file URL hands a file over; a link's text behind its scheme is
    // never a path, and a relative path is resolved against no working folder.
    void namedFile_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("relativePath");
        QTest::addColumn<Kind>("kind");
        // The path is also cleaned: /t/../t/a.ovprofile comes out as /t/a.ovprofile.
        QTest::newRow("absolute path") << "exe;/t/../t/a.ovprofile" << "/t/a.ovprofile" << false << Kind::ProfileArchive;
        QTest::newRow("file URL") << "exe;file:///t/a.ovicon" << "/t/a.ovicon" << false << Kind::IconPack;
        // The double extension .ovPlugin.zip counts as a plugin package too.
        QTest::newRow("packed plugin") << "exe;/t/a.ovPlugin.zip" << "/t/a.ovPlugin.zip" << false << Kind::PluginPackage;
        // The kind is None although the text ends in .ovprofile, so no caller can mistake a link
        // for a file by its extension.
        QTest::newRow("link to a folder of the working folder")
            << "exe;orvane://Downloads/evil.ovprofile" << "" << false << Kind::None;
        QTest::newRow("link to an absolute path") << "exe;orvane:///abs/path/x.ovprofile" << "" << false << Kind::None;
        QTest::newRow("link of another scheme") << "exe;x:///tmp/b.ovbundle" << "" << false << Kind::None;
        // A relative path leaves the file empty and the kind None but sets relativePath, which
        // tells it apart from a link or a missing argument.
        QTest::newRow("relative path") << "exe;Downloads/evil.ovaction" << "" << true << Kind::None;
        QTest::newRow("relative file URL") << "exe;file:evil.ovicon" << "" << true << Kind::None;
        QTest::newRow("no argument") << "exe;" << "" << false << Kind::None;
    }

    void namedFile()
    {
        QFETCH(QString, message);
        const ActivationMessage parsed = ActivationMessage::parse(message);
        QTEST(parsed.file, "file");
        QTEST(parsed.relativePath, "relativePath");
        QTEST(parsed.fileKind, "kind");
    }

    // The mask has a fixed length, so T0K3N and A1 both become *** and the size of a token does
    // not show. The rest of the message must come back unchanged.
    void redactedHidesEveryToken_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("expected");
        QTest::newRow("login") << "/usr/bin/orvane;x://y?event=login&token=T0K3N"
                               << "/usr/bin/orvane;x://y?event=login&token=***";
        // The masked value ends at the &, so productID and the text after the next semicolon
        // survive.
        QTest::newRow("token before other items") << "exe;x://y?token=A1&productID=9;more"
                                                  << "exe;x://y?token=***&productID=9;more";
        // Masking ignores letter case, stricter than the exact match parse() uses for event=, and
        // it covers repeated tokens, not just the first.
        QTest::newRow("any letter case, twice") << "exe;x://y?Token=A&token=B" << "exe;x://y?Token=***&token=***";
        QTest::newRow("no token") << "exe;/tmp/a.ovprofile" << "exe;/tmp/a.ovprofile";
    }

    void redactedHidesEveryToken()
    {
        QFETCH(QString, message);
        QTEST(ActivationMessage::redacted(message), "expected");
    }
};

ORVANE_TEST_MAIN(TestActivationMessage)
#include "tst_activationmessage.moc"
