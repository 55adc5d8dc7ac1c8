/*
 * Checks how Utilities opens addresses and files, launches, lists and closes applications, and
 * reports facts about the machine. initTestCase replaces the desktop's surroundings: the XDG
 * variables lead to prepared launcher entries, and m_recorder takes the addresses that would go to
 * a real browser or file handler. Launched programs are scripts that log their arguments, so a
 * test waits for either a log or a recorded address. The closing tests start copies of sleep or
 * sh, call closeApplication and look at which processes are still running. Entries, scripts and
 * logs are shared by the whole class, and Qt Test runs the functions in the order they are
 * declared.
 */
#include "machineinfo.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "urlrecorder.h"
#include "utilities.h"

#include <QDesktopServices>
#include <QDir>
#include <QMutex>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>

class TestUtilitiesOpen : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, so files written by one test are still there for later
    // ones.
    QTemporaryDir m_dir;
    UrlRecorder m_recorder;
    // Entries here take precedence over those of the same file name in m_systemApps.
    QString m_userApps;
    QString m_systemApps;
    // Keeps track of started processes, because a failed check leaves its function at once and
    // cleanupTestCase must still be able to end them.
    QList<QProcess *> m_processes;

    static QStringList readLines(const QString &path)
    {
        // Dropping empty parts removes the piece after the last newline. An empty argument, logged
        // as a blank line, would vanish as well.
        return QString::fromUtf8(readFile(path)).split('\n', Qt::SkipEmptyParts);
    }

    // A program that writes each of its arguments on a line of its log.
    QString recordingProgram(const QString &name)
    {
        const QString path = m_dir.filePath(name);
        // Each run appends its arguments and then "end". Even a run without arguments thus leaves
        // a line, and a comparison that expects "end" last cannot pass on a half-written log.
        // Because runs append, tests remove the log before launching. The quotes around the log
        // path are needed for the blank in "record browser.sh".
        writeFile(path, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '" + (path + ".log").toUtf8()
                      + "'\necho end >> '" + (path + ".log").toUtf8() + "'\n",
                  true);
        return path;
    }

    // The extra text follows the Exec line directly, so it has to consist of complete lines, each
    // with its own newline.
    static QString desktopEntry(const QString &name, const QString &exec, const QString &extra = QString())
    {
        return "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=" + exec + "\n" + extra;
    }

    // A copy has an executable path of its own, so a test can have it closed without touching
    // other processes that run the original. An empty result means the copy failed.
    QString copyProgram(const QString &from, const QString &name)
    {
        const QString path = m_dir.filePath(name);
        // QFile::copy does not overwrite, and data rows copy to the same name again. On Unix the
        // old file can be removed even while a process still runs it.
        QFile::remove(path);
        if (!QFile::copy(from, path))
            return {};
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return path;
    }

    // Returns null when the program has not started within five seconds. The process is added to
    // m_processes either way, and the test object owns it as its parent.
    QProcess *startProcess(const QString &program, const QStringList &arguments)
    {
        auto *process = new QProcess(this);
        process->start(program, arguments);
        m_processes << process;
        return process->waitForStarted(5000) ? process : nullptr;
    }

private slots:
    void initTestCase()
    {
        const QString home = TestEnvironment::instance().home();
        m_userApps = home + "/.local/share/applications";
        // The last part must be "applications", since a data folder listed in XDG_DATA_DIRS keeps
        // its launcher entries in a subfolder of that name.
        m_systemApps = m_dir.filePath("system/applications");
        qputenv("XDG_DATA_DIRS", QFile::encodeName(m_dir.filePath("system")));
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(m_dir.filePath("xdg")));
        // With a desktop name set, default applications could also come from a list specific to
        // that desktop.
        qunsetenv("XDG_CURRENT_DESKTOP");
        // QDesktopServices::openUrl now calls the open slot of m_recorder for these schemes, so no
        // real browser or file manager starts during the tests.
        for (const char *scheme : {"http", "https", "file"})
            QDesktopServices::setUrlHandler(scheme, &m_recorder, "open");

        // The blank in the name makes the quotes in the Exec line necessary, and with them tests
        // that the command is split correctly.
        const QString browser = recordingProgram("record browser.sh");
        writeFile(m_userApps + "/browser.desktop",
                  desktopEntry("Recording Browser", "\"" + browser + "\" --new-window %u",
                               "Categories=Network;WebBrowser;\nMimeType=text/html;x-scheme-handler/https;\n")
                      .toUtf8());
        const QString editor = recordingProgram("record-editor.sh");
        // The lower-case first letter, like those of zeta and beta, lets the listing test tell
        // sorting that ignores case from plain character order.
        writeFile(m_userApps + "/editor.desktop", desktopEntry("recording Editor", editor + " %F").toUtf8());
        writeFile(m_userApps + "/zeta.desktop", desktopEntry("zeta", "/bin/true").toUtf8());
        writeFile(m_userApps + "/beta.desktop", desktopEntry("beta", "/bin/true").toUtf8());
        // This entry, the Link entry and the text file after it must not appear in the list of
        // applications.
        writeFile(m_userApps + "/hidden.desktop", desktopEntry("Hidden", "/bin/true", "NoDisplay=true\n").toUtf8());
        writeFile(m_userApps + "/link.desktop", "[Desktop Entry]\nType=Link\nName=Link\nURL=https://example.org\n");
        writeFile(m_userApps + "/notes.txt", "not an entry");
        writeFile(m_systemApps + "/alpha.desktop", desktopEntry("Alpha", "/bin/true").toUtf8());
        writeFile(m_systemApps + "/shadowed.desktop", desktopEntry("Shadowed", "/bin/true").toUtf8());
        // Has the same file name as the system entry before it, and Hidden=true in the user's
        // folder takes the application out of the list altogether.
        writeFile(m_userApps + "/shadowed.desktop", desktopEntry("Shadowed", "/bin/true", "Hidden=true\n").toUtf8());
        // The first default names an entry that does not exist, so looking up the default browser
        // has to move on to browser.desktop.
        writeFile(home + "/.config/mimeapps.list",
                  "[Default Applications]\nx-scheme-handler/https=missing.desktop;browser.desktop;\n");
    }

    void cleanupTestCase()
    {
        // The handlers point to m_recorder, a member, and must be gone before it is destroyed.
        for (const char *scheme : {"http", "https", "file"})
            QDesktopServices::unsetUrlHandler(scheme);
        // Processes that have already finished are in the list too; kill has no effect on them.
        for (QProcess *process : std::as_const(m_processes)) {
            process->kill();
            process->waitForFinished(2000);
        }
    }

    void init()
    {
        // The tests compare the complete list of recorded addresses, so one left by an earlier
        // test or row would spoil the result.
        m_recorder.clear();
    }

    void webAddressWithoutSchemeGetsHttps()
    {
        Utilities::openWebUrl("  example.org/x  ");
        // Polls until the address arrives, so the check holds whether the opening happens at once
        // or through the event loop.
        QTRY_COMPARE(m_recorder.urls(), QList<QUrl>{QUrl("https://example.org/x")});
        m_recorder.clear();
        Utilities::openWebUrl("https://example.org/a?b=1#c");
        QTRY_COMPARE(m_recorder.urls(), QList<QUrl>{QUrl("https://example.org/a?b=1#c")});
    }

    void webAddressWithAChosenBrowser()
    {
        const QString log = m_dir.filePath("record browser.sh.log");
        QFile::remove(log);
        Utilities::openWebUrl(" example.org/page ", m_userApps + "/browser.desktop");
        // The option from the Exec line stays, and %u is replaced by the trimmed address with
        // https added.
        QTRY_COMPARE(readLines(log), (QStringList{"--new-window", "https://example.org/page", "end"}));
        // The address must not be opened a second time through the default handler.
        QVERIFY(m_recorder.urls().isEmpty());

        // Something that is no browser falls back to the default one.
        Utilities::openWebUrl("example.org/other", m_dir.filePath("no-such-browser"));
        QTRY_COMPARE(m_recorder.urls(), QList<QUrl>{QUrl("https://example.org/other")});
    }

    void localFilesOpenExactly_data()
    {
        // The names contain characters that mean something else in a URL: "#" starts a fragment,
        // "?" starts a query and "%20" stands for a blank. A path parsed as a URL would lose or
        // change part of the name.
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "plain.txt";
        QTest::newRow("hash and blank") << "a b#c.txt";
        QTest::newRow("question mark") << "what?.txt";
        QTest::newRow("percent") << "100%.txt";
        QTest::newRow("percent escape lookalike") << "x%20y.txt";
    }

    void localFilesOpenExactly()
    {
        QFETCH(QString, name);
        const QString path = m_dir.filePath("files/" + name);
        writeFile(path, "content");
        // Blanks around the path are dropped, while the one inside "a b#c.txt" has to stay.
        Utilities::openFileUrl("  " + path + " ");
        QTRY_COMPARE(m_recorder.urls().size(), 1);
        QCOMPARE(m_recorder.urls().first().toLocalFile(), path);
        QVERIFY(QFileInfo::exists(m_recorder.urls().first().toLocalFile()));
    }

    void addressesFromPluginsOnlyOverHttp_data()
    {
        QTest::addColumn<QString>("address");
        // An empty value marks an address that must be refused.
        QTest::addColumn<QString>("opened");
        QTest::newRow("https") << "https://example.org/a" << "https://example.org/a";
        QTest::newRow("http") << "http://example.org" << "http://example.org";
        // QUrl puts the scheme in lower case, so the recorded address differs from the one given.
        QTest::newRow("capital scheme") << "HTTPS://example.org" << "https://example.org";
        QTest::newRow("no scheme") << "example.org/x" << "https://example.org/x";
        QTest::newRow("local file") << "file:///etc/passwd" << "";
        QTest::newRow("capital local file") << "FILE:///etc/passwd" << "";
        QTest::newRow("script") << "javascript:alert(1)" << "";
        QTest::newRow("network share") << "smb://host/share" << "";
        QTest::newRow("desktop entry handler") << "myapp://run?x=1" << "";
    }

    void addressesFromPluginsOnlyOverHttp()
    {
        QFETCH(QString, address);
        QFETCH(QString, opened);
        QCOMPARE(Utilities::openExternalWebUrl(address), !opened.isEmpty());
        if (opened.isEmpty()) {
            // That nothing happens cannot be polled for, so a fixed wait gives a wrongly opened
            // address time to arrive.
            QTest::qWait(200);
            QVERIFY(m_recorder.urls().isEmpty());
        } else {
            QTRY_COMPARE(m_recorder.urls(), QList<QUrl>{QUrl(opened)});
        }
    }

    void applicationsLaunchTheirCommand()
    {
        const QString log = m_dir.filePath("record-editor.sh.log");
        QFile::remove(log);
        Utilities::OpenApp(m_userApps + "/editor.desktop");
        // With no files to pass, %F disappears from the command instead of arriving as an
        // argument, which leaves "end" alone in the log.
        QTRY_COMPARE(readLines(log), QStringList{"end"});
        QVERIFY(m_recorder.urls().isEmpty());

        QFile::remove(log);
        // The file of this name is written by the "hash and blank" row of localFilesOpenExactly,
        // which is declared earlier.
        const QString document = m_dir.filePath("files/a b#c.txt");
        Utilities::openFile(m_userApps + "/editor.desktop", false, {document}, false);
        // The document arrives as one argument and as a plain path, although its name contains a
        // blank and a "#".
        QTRY_COMPARE(readLines(log), (QStringList{document, "end"}));

        // An executable gets the arguments as they are, without a shell reading them.
        QFile::remove(log);
        Utilities::openFile(m_dir.filePath("record-editor.sh"), false,
                            Utilities::splitCommandLineArguments("one \"two words\" '$(touch pwned)'"), false);
        QTRY_COMPARE(readLines(log), (QStringList{"one", "two words", "$(touch pwned)", "end"}));
        // A shell would have run the touch command inside "$(...)" and created this file. The
        // relative name is looked up in the working directory of the test.
        QVERIFY(!QFileInfo::exists("pwned"));

        // Without arguments a file opens with its handler.
        Utilities::openFile(document, false, {}, false);
        QTRY_COMPARE(m_recorder.urls().size(), 1);
        QCOMPARE(m_recorder.urls().first().toLocalFile(), document);
    }

    // A launcher entry from anywhere else (a download, a plugin's folder) runs only once the user
    // has marked it executable, as desktop environments require.
    void entriesOutsideTheApplicationFoldersNeedTheExecutableBit()
    {
        const QString log = m_dir.filePath("record-editor.sh.log");
        // Lies in neither m_userApps nor the system folder, which makes the entry one that must
        // not run yet.
        const QString entry = m_dir.filePath("downloads/editor.desktop");
        writeFile(entry, desktopEntry("Downloaded", m_dir.filePath("record-editor.sh") + " %F").toUtf8());
        QFile::remove(log);
        Utilities::OpenApp(entry);
        Utilities::openFile(entry, false, {"argument"}, false);
        QTest::qWait(500);
        // The script would have created the log even without arguments, so a missing log shows
        // that it did not run.
        QVERIFY(!QFileInfo::exists(log));
        QVERIFY(m_recorder.urls().isEmpty());

        // Adds the bit to the permissions already there. The entry itself is unchanged, so the bit
        // alone makes the difference to the launch that follows.
        QVERIFY(QFile::setPermissions(entry, QFile::permissions(entry) | QFileDevice::ExeOwner));
        Utilities::OpenApp(entry);
        QTRY_COMPARE(readLines(log), QStringList{"end"});
    }

    void splitCommandLineArguments_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("arguments");
        // Inside one kind of quotes the other kind is an ordinary character, so the third argument
        // keeps its double quote.
        QTest::newRow("quotes of both kinds") << "a \"b c\" 'd \"e'" << QStringList{"a", "b c", "d \"e"};
        QTest::newRow("runs of blanks") << "x  y" << QStringList{"x", "y"};
        // Quotes switch the handling of blanks and do not end an argument, so x and y become one.
        // A pair of quotes with nothing around it gives no argument at all.
        QTest::newRow("empty quotes join") << "x\"\"y" << QStringList{"xy"};
        QTest::newRow("empty quotes alone") << "\"\"" << QStringList{};
        QTest::newRow("blanks only") << "   " << QStringList{};
        QTest::newRow("empty") << "" << QStringList{};
        QTest::newRow("tab is ordinary") << "a\tb" << QStringList{"a\tb"};
        // The text is C:\x \"y. The backslash does not protect the quote after it, which therefore
        // opens a quoted part that runs to the end and leaves \y.
        QTest::newRow("backslash is ordinary") << "C:\\x \\\"y" << QStringList{"C:\\x", "\\y"};
        QTest::newRow("unclosed quote runs to the end") << "a 'b c" << QStringList{"a", "b c"};
    }

    void splitCommandLineArguments()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, arguments);
        QCOMPARE(Utilities::splitCommandLineArguments(text), arguments);
    }

    void closeApplicationEndsOnlyThatApplication()
    {
        const QString victim = copyProgram("/bin/sleep", "victim-app");
        // Same content as the victim under another path, so an application must be recognised by
        // its path and not by what its file contains.
        const QString other = copyProgram("/bin/sleep", "other-app");
        QVERIFY(!victim.isEmpty() && !other.isEmpty());
        QProcess *target = startProcess(victim, {"30"});
        QProcess *sameName = startProcess(other, {"30"});
        QProcess *plainSleep = startProcess("/bin/sleep", {"30"});
        // A command line that merely mentions the path is another program.
        QProcess *mentionsPath = startProcess("/bin/sh", {"-c", "sleep 30; : " + victim});
        QVERIFY(target && sameName && plainSleep && mentionsPath);

        QVERIFY(Utilities::closeApplication(victim, false));
        QVERIFY(target->waitForFinished(5000));
        // QProcess reports an end by signal as CrashExit. A sleep that simply ran out would give
        // NormalExit.
        QCOMPARE(target->exitStatus(), QProcess::CrashExit);
        // Gives a stray signal time to act. The wait also runs the event loop, in which QProcess
        // notices that a process has ended; without it the states below could be out of date.
        QTest::qWait(200);
        QCOMPARE(sameName->state(), QProcess::Running);
        QCOMPARE(plainSleep->state(), QProcess::Running);
        QCOMPARE(mentionsPath->state(), QProcess::Running);

        // Through its desktop entry.
        writeFile(m_dir.filePath("victim.desktop"), desktopEntry("Victim", victim + " 30").toUtf8());
        // Started with the same argument as in the entry's Exec line, because an entry stands for
        // its whole command and not just for its program.
        QProcess *again = startProcess(victim, {"30"});
        QVERIFY(again);
        QVERIFY(Utilities::closeApplication(m_dir.filePath("victim.desktop"), false));
        QVERIFY(again->waitForFinished(5000));
        QCOMPARE(sameName->state(), QProcess::Running);

        // The program itself is never signalled, even when asked to end its own executable.
        QVERIFY(Utilities::closeApplication(QCoreApplication::applicationFilePath(), true));
        QTest::qWait(200);
        QCOMPARE(sameName->state(), QProcess::Running);
    }

    void forceOutKillsWhatIgnoresTerminate()
    {
        const QString shell = copyProgram("/bin/sh", "stubborn-app");
        // The empty trap makes the shell ignore the terminate signal, and "ready" is printed after
        // it is set.
        QProcess *stubborn = startProcess(shell, {"-c", "trap '' TERM; echo ready; while :; do sleep 0.1; done"});
        QVERIFY(stubborn);
        // Only once the trap is set does the terminate signal meet a program that ignores it.
        QVERIFY(stubborn->waitForReadyRead(5000));
        QVERIFY(Utilities::closeApplication(shell, false));
        // The earlier call returned true, yet the process lives on: without force, the result does
        // not promise that the application has ended.
        QVERIFY(!stubborn->waitForFinished(500));
        QVERIFY(Utilities::closeApplication(shell, true));
        QVERIFY(stubborn->waitForFinished(5000));
    }

    void closeApplicationRefusesWhatIsNoApplication_data()
    {
        QTest::addColumn<QString>("path");
        // The program comes first and its arguments follow. %TMP% stands for the temporary folder
        // and is replaced in the test itself.
        QTest::addColumn<QStringList>("bystanderCommand");
        const QStringList sleeper{"/bin/sleep", "30"};
        QTest::newRow("root folder") << "/" << sleeper;
        QTest::newRow("a folder") << "%TMP%" << sleeper;
        QTest::newRow("a document") << "%TMP%/files/plain.txt" << sleeper;
        QTest::newRow("nothing there") << "%TMP%/missing-app" << sleeper;
        QTest::newRow("entry that runs a shell") << "%TMP%/shell.desktop" << sleeper;
        // The text is a single backslash.
        QTest::newRow("backslashes for a folder") << "\\" << sleeper;
        // An interpreter named by a link to its versioned file (python3 -> python3.11), copied here so
        // that nothing else runs it: every process of that interpreter must live on.
        QTest::newRow("entry that runs a versioned interpreter")
            << "%TMP%/python.desktop" << QStringList{"%TMP%/python3.11", "30"};
    }

    void closeApplicationRefusesWhatIsNoApplication()
    {
        QFETCH(QString, path);
        QFETCH(QStringList, bystanderCommand);
        path.replace("%TMP%", m_dir.path());
        bystanderCommand.replaceInStrings("%TMP%", m_dir.path());
        writeFile(m_dir.filePath("files/plain.txt"), "content");
        writeFile(m_dir.filePath("shell.desktop"), desktopEntry("Shell", "sh -c 'sleep 30'").toUtf8());
        // In truth a copy of sleep, which is why it can be started with 30 as its argument. The
        // name is what makes it look like an interpreter.
        const QString interpreter = copyProgram("/bin/sleep", "python3.11");
        QVERIFY(!interpreter.isEmpty());
        // QFile::link fails if the name is taken, and this function runs once for each row.
        QFile::remove(m_dir.filePath("python3"));
        QVERIFY(QFile::link(interpreter, m_dir.filePath("python3")));
        writeFile(m_dir.filePath("python.desktop"), desktopEntry("Tool", m_dir.filePath("python3") + " 30").toUtf8());
        // startProcess takes the arguments by reference, so it sees the list after takeFirst has
        // shortened it: "/bin/sleep" becomes the program and "30" is what remains.
        QProcess *bystander = startProcess(bystanderCommand.takeFirst(), bystanderCommand);
        QVERIFY(bystander);
        // Force is requested, so the refusal must hold even for the strongest way of closing.
        QVERIFY(!Utilities::closeApplication(path, true));
        QVERIFY(!bystander->waitForFinished(300));
    }

    // Interpreters and the services of the session run many unrelated programs (the plugins run on
    // Node.js): neither a launcher entry nor the executable of such a program ends anything.
    void closeApplicationLeavesSharedProgramsAlone_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("throughEntry");
        // These are closed through a launcher entry, the names in the next loop through the path
        // of the executable. node appears in both.
        for (const char *interpreter : {"node", "gjs", "ruby", "php", "lua5.4", "mono", "electron"})
            QTest::addRow("entry running %s", interpreter) << interpreter << true;
        for (const char *service : {"node", "systemd", "dbus-daemon", "pipewire", "wireplumber"})
            QTest::addRow("%s itself", service) << service << false;
    }

    void closeApplicationLeavesSharedProgramsAlone()
    {
        QFETCH(QString, program);
        QFETCH(bool, throughEntry);
        QDir().mkpath(m_dir.filePath("shared"));
        // The copy shares nothing with the real program but the file name, so the refusal has to
        // come from the name. The shared folder is created beforehand because copying does not
        // create it.
        const QString copy = copyProgram("/bin/sleep", "shared/" + program);
        QVERIFY(!copy.isEmpty());
        QProcess *bystander = startProcess(copy, {"30"});
        QVERIFY(bystander);
        QString path = copy;
        if (throughEntry) {
            path = m_dir.filePath(program + "-tool.desktop");
            writeFile(path, desktopEntry("Tool", copy + " 30").toUtf8());
        }
        QVERIFY(!Utilities::closeApplication(path, true));
        QVERIFY(!bystander->waitForFinished(300));
        // Ends the bystander of this row at once, so that the copies do not pile up until
        // cleanupTestCase.
        bystander->kill();
        bystander->waitForFinished(2000);
    }

    // An entry's processes are those running its whole command: another script of the same program
    // lives on.
    void closeApplicationMatchesTheWholeCommand()
    {
        const QString runner = copyProgram("/bin/sh", "script-runner");
        QVERIFY(!runner.isEmpty());
        const QByteArray loop = "while :; do sleep 0.1; done\n";
        writeFile(m_dir.filePath("tool-a.sh"), loop);
        writeFile(m_dir.filePath("tool-b.sh"), loop);
        // Both tools run the same executable and differ in their script argument alone, so a match
        // by executable would end both.
        QProcess *toolA = startProcess(runner, {m_dir.filePath("tool-a.sh")});
        QProcess *toolB = startProcess(runner, {m_dir.filePath("tool-b.sh")});
        QVERIFY(toolA && toolB);
        // The running process has no argument in place of %F, so the placeholder must be left out
        // when the command is compared.
        writeFile(m_dir.filePath("tool-a.desktop"),
                  desktopEntry("Tool A", runner + " " + m_dir.filePath("tool-a.sh") + " %F").toUtf8());
        QVERIFY(Utilities::closeApplication(m_dir.filePath("tool-a.desktop"), false));
        QVERIFY(toolA->waitForFinished(5000));
        QVERIFY(!toolB->waitForFinished(300));
    }

    void installedApplicationsSortedByName()
    {
        Utilities::getApps();
        // The second call must replace the lists and not add to them; otherwise there would be ten
        // entries instead of five.
        Utilities::getApps();
        // The lists are static members shared through appListMutex, so they are read while it is
        // held.
        QMutexLocker locker(&Utilities::appListMutex);
        // Case is ignored: in plain character order "Recording Browser" would come before "beta".
        QCOMPARE(Utilities::nameList,
                 (QStringList{"Alpha", "beta", "Recording Browser", "recording Editor", "zeta"}));
        // Names and paths correspond by index, so both lists must have gone through the same
        // sorting.
        QCOMPARE(Utilities::pathList,
                 (QStringList{m_systemApps + "/alpha.desktop", m_userApps + "/beta.desktop",
                              m_userApps + "/browser.desktop", m_userApps + "/editor.desktop",
                              m_userApps + "/zeta.desktop"}));
        QCOMPARE(Utilities::imageList.size(), 5);
    }

    void oneApplicationFolder()
    {
        const QString folder = m_dir.filePath("listed");
        // The hidden .c.desktop counts as an entry, but the one in the subfolder does not, as this
        // helper does not descend. Sorting ignores case, so a comes before B.
        for (const char *name : {"B.desktop", "a.desktop", ".c.desktop", "sub/d.desktop"})
            writeFile(folder + "/" + name, desktopEntry("x", "/bin/true").toUtf8());
        QCOMPARE(Utilities::listApplications(folder),
                 (QStringList{folder + "/.c.desktop", folder + "/a.desktop", folder + "/B.desktop"}));
        QCOMPARE(Utilities::listApplications(m_dir.filePath("missing")), QStringList());
    }

    void browsers()
    {
        QCOMPARE(Utilities::getDefaultBrowserPath(), m_userApps + "/browser.desktop");
        const QMap<QString, QString> browsers = Utilities::getBrowsersFromStartMenuInternet();
        // The map goes from the path of an entry to its name. Of the prepared entries, just this
        // one declares itself a web browser.
        QCOMPARE(browsers.keys(), QStringList{m_userApps + "/browser.desktop"});
        QCOMPARE(browsers.first(), QString("Recording Browser"));
    }

    void machineIdentifier()
    {
        QFile file("/etc/machine-id");
        if (!file.open(QIODevice::ReadOnly))
            QSKIP("this machine has no /etc/machine-id");
        // The file ends with a newline, which is not part of the identifier and would break the
        // expected length of 32.
        const QString id = QString::fromLatin1(file.readAll()).trimmed();
        QCOMPARE(Utilities::getOSUniqueID(), id);
        QCOMPARE(Utilities::getOSUniqueID().size(), 32);
    }

    void idleProcessors_data()
    {
        // The expected values depend on the machine running the test, so they are computed from
        // its processor count.
        const int processors = QThread::idealThreadCount();
        QTest::addColumn<QByteArray>("loadavg");
        QTest::addColumn<int>("idle");
        // The fourth field gives runnable and total tasks, and the one runnable task is the reader
        // itself. With 8 processors, 1/300 leaves 7 idle.
        QTest::newRow("this thread alone runnable")
            << QByteArray("0.10 0.20 0.30 1/300 4242\n") << std::max(0, processors - 1);
        // With 8 processors this row says 13 are runnable; the result must stop at 0 and not
        // become -5.
        QTest::newRow("more runnable than processors")
            << QString("9.10 8.20 7.30 %1/300 4242\n").arg(processors + 5).toLatin1() << 0;
        QTest::newRow("unreadable") << QByteArray() << 0;
        QTest::newRow("no task counts") << QByteArray("0.10 0.20 0.30\n") << 0;
        QTest::newRow("not a count") << QByteArray("0.10 0.20 0.30 many/300 4242\n") << 0;
    }

    void idleProcessors()
    {
        QFETCH(QByteArray, loadavg);
        QFETCH(int, idle);
        QTemporaryDir root;
        // For an empty row no file is written, which stands for a loadavg that cannot be read.
        if (!loadavg.isEmpty())
            writeFile(root.filePath("proc/loadavg"), loadavg);
        // Makes MachineInfo look for proc/loadavg below the temporary folder instead of on the
        // real machine.
        MachineInfo::setRootForTesting(root.path());
        QCOMPARE(MachineInfo::idleProcessors(), idle);
        MachineInfo::setRootForTesting(QString());
    }

    void hardwareTexts_data()
    {
        QTest::addColumn<QByteArray>("cpuinfo");
        QTest::addColumn<QByteArray>("vendor");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("board");
        QTest::newRow("x86") << QByteArray("processor\t: 0\nmodel name\t: Test CPU @ 3.00GHz\n\nprocessor\t: 1\n")
                             << QByteArray("Verrow Boards\n") << "Test CPU @ 3.00GHz" << "Verrow Boards B-1";
        // There is no model name here, so the chip comes from the Hardware line. Without a vendor
        // the board text is the name alone, with no leading blank.
        QTest::newRow("arm") << QByteArray("processor\t: 0\nBogoMIPS\t: 48\n\nHardware\t: Test SoC\n")
                             << QByteArray() << "Test SoC" << "B-1";
        // When nothing can be read, the texts say so and name the place that was searched, instead
        // of being empty.
        QTest::newRow("nothing readable") << QByteArray() << QByteArray()
                                          << "Processor: not known (/proc/cpuinfo names no model)"
                                          << "Board: not known (/sys/class/dmi/id names no board vendor or name)";
    }

    void hardwareTexts()
    {
        QFETCH(QByteArray, cpuinfo);
        QFETCH(QByteArray, vendor);
        QFETCH(QString, chip);
        QFETCH(QString, board);
        QTemporaryDir root;
        if (!cpuinfo.isEmpty()) {
            writeFile(root.filePath("proc/cpuinfo"), cpuinfo);
            // Tied to cpuinfo, so that the row with nothing readable has no board name either. The
            // vendor depends on its own column, which lets the arm row have a name without one.
            writeFile(root.filePath("sys/class/dmi/id/board_name"), "B-1\n");
        }
        if (!vendor.isEmpty())
            writeFile(root.filePath("sys/class/dmi/id/board_vendor"), vendor);
        MachineInfo::setRootForTesting(root.path());
        QCOMPARE(Utilities::getChipInfo(), chip);
        QCOMPARE(Utilities::getMotherboardInfo(), board);
        MachineInfo::setRootForTesting(QString());
    }
};

ORVANE_TEST_MAIN(TestUtilitiesOpen)
#include "tst_utilitiesopen.moc"
