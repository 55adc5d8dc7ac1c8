#include "orvaneprocess.h"
#include "profilearchivefixture.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "testtime.h"

#include <QDateTime>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>

#include <csignal>
#include <memory>
#include <sys/types.h>
#include <vector>

namespace {
// A process's name, state letter and parent from /proc ("PID (NAME) STATE PPID ..."; the name may
// hold spaces, so the fields are read after its last ')'); false when there is no such process.
bool processStatus(const QString &pid, QByteArray *name, char *state, int *parent)
{
    const QByteArray stat = readFile("/proc/" + pid + "/stat");
    const qsizetype open = stat.indexOf('(');
    const qsizetype close = stat.lastIndexOf(')');
    if (open < 0 || close < open)
        return false;
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    if (fields.size() < 2 || fields.at(0).isEmpty())
        return false;
    *name = stat.mid(open + 1, close - open - 1);
    *state = fields.at(0).at(0);
    *parent = fields.at(1).toInt();
    return true;
}

// The process identifier of a running child of the process running the named program; empty when none.
QString childNamed(pid_t parent, const QByteArray &name)
{
    for (const QString &entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QByteArray found;
        char state = 0;
        int parentOf = 0;
        if (processStatus(entry, &found, &state, &parentOf) && found == name.left(15) && parentOf == parent)
            return entry;
    }
    return {};
}

// Whether the process runs: there, and not a zombie waiting to be reaped.
bool isRunning(const QString &pid)
{
    QByteArray name;
    char state = 0;
    int parent = 0;
    return processStatus(pid, &name, &state, &parent) && state != 'Z' && state != 'X';
}
}

// Starts the built program the way a user does and checks what it leaves behind.
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void startsLogsAndQuitsCleanly()
    {
        OrvaneProcess orvane(TestEnvironment::instance().home());
        QVERIFY(orvane.start());
        QVERIFY2(orvane.waitForLog("Info: Run a.exec()."), qPrintable(orvane.logText()));

        const QStringList files = QDir(orvane.logFolder()).entryList({"log-*.txt"});
        QCOMPARE(files.size(), 1);
        QVERIFY2(QRegularExpression(R"(^log-\d{4}-\d\d-\d\d-\d\d-\d\d-\d\d\.txt$)").match(files[0]).hasMatch(),
                 qPrintable(files[0]));

        const QString log = orvane.logText();
        QVERIFY(log.contains("] Info: \"6.4.3\"\r\n"));
        QVERIFY(log.contains("] Info: \"3.10.204.0814\"\r\n"));
        QVERIFY(log.indexOf("\"6.4.3\"") < log.indexOf("Run a.exec()."));
        QVERIFY(QDir(TestEnvironment::instance().appData() + "/dumps").exists());
        QVERIFY(QDir(TestEnvironment::instance().appData() + "/WebCache").exists());

        QCOMPARE(orvane.stop(), 0);
        QVERIFY(orvane.logText().contains("Info: quitApp - end"));
    }

    void secondStartHandsItsArgumentsOver()
    {
        OrvaneProcess first(TestEnvironment::instance().home());
        // Offscreen nobody can click: the import question is answered through the test hook, which
        // logs what was asked.
        first.environment().insert("ORVANE_TEST_YES", "Import a file");
        QVERIFY(first.start());
        QVERIFY(first.waitForLog("Run a.exec()."));

        // Taken by the running program: the second start has done what it was asked.
        OrvaneProcess second(TestEnvironment::instance().home());
        QVERIFY(second.start({"exe", "--open=/tmp/x.ovProfile"}));
        QCOMPARE(second.waitForExit(), 0);

        QVERIFY2(first.waitForLog("/tmp/x.ovProfile"), qPrintable(first.logText()));

        // A real profile file handed over becomes a profile of the running program once the user
        // agrees to what it is shown.
        const QString archive = TestEnvironment::instance().home() + "/Handed over.orvaneProfile";
        QVERIFY(ProfileArchiveFixture::write(archive, "Handed-over scene", "Orvane[TavrikSV3]"));
        OrvaneProcess third(TestEnvironment::instance().home());
        QVERIFY(third.start({archive}));
        QCOMPARE(third.waitForExit(), 0);
        QVERIFY2(first.waitForLog("Answered Yes for a test: Import a file | Import the scene archive “Handed "
                                  "over.orvaneProfile” from the folder "
                                  + TestEnvironment::instance().home() + "?"),
                 qPrintable(first.logText()));
        QVERIFY2(QTest::qWaitFor(
                     [] {
                         return ProfileArchiveFixture::profileNames(TestEnvironment::instance().appData())
                             .contains("Handed-over scene");
                     },
                     testTime(20000)),
                 qPrintable(first.logText()));
        QCOMPARE(first.stop(), 0);
    }

    // A burst of links handed over while the program runs: each start ends once the program took its
    // link and writes a short log file of its own that says so, from its first line on; it removes
    // none of the running program's files, even where the folder is past its limit. The running
    // program's log, which tells every link it was handed, is still found as the README says: the
    // newest file holding "Run a.exec().". In a home of its own.
    void handedOverStartsWriteTheirOwnLog()
    {
        QTemporaryDir home;
        OrvaneProcess first(home.path());
        QVERIFY(first.start());
        QVERIFY(first.waitForLog("Run a.exec()."));
        const QStringList running = QDir(first.logFolder()).entryList({"*"}, QDir::Files);
        QCOMPARE(running.size(), 1);
        // The folder past a limit of 1 MiB with a file newer than the running program's: a start that
        // kept the folder within the limit would remove the running program's file first.
        QSettings(home.path() + "/.local/share/Verrow/Orvane/config/OrvaneConfig.plist", QSettings::IniFormat)
            .setValue("Logs/MaxFolderSizeMB", 1);
        const QString planted = first.logFolder() + "/log-2020-01-01-00-00-00.txt";
        writeFile(planted, QByteArray(900 * 1024, 'x'));
        QFile plantedFile(planted);
        QVERIFY(plantedFile.open(QIODevice::ReadWrite)
                && plantedFile.setFileTime(QDateTime::currentDateTime().addSecs(3600), QFileDevice::FileModificationTime));
        plantedFile.close();
        // The starts come in a later second than the program's own, as a user's links do.
        const QString runningStamp = running.first().mid(4, 19);
        QVERIFY(QTest::qWaitFor(
            [&] { return QDateTime::currentDateTime().toString("yyyy-MM-dd-hh-mm-ss") != runningStamp; }, 2000));

        std::vector<std::unique_ptr<OrvaneProcess>> links;
        for (int i = 0; i < 4; ++i) {
            links.push_back(std::make_unique<OrvaneProcess>(home.path()));
            QVERIFY(links.back()->start({"exe", QString("--open=/tmp/link-%1.ovProfile").arg(i)}));
        }
        for (const auto &link : links)
            QCOMPARE(link->waitForExit(), 0);
        for (int i = 0; i < 4; ++i)
            QVERIFY2(first.waitForLog(QString("/tmp/link-%1.ovProfile").arg(i)), qPrintable(first.logText()));

        // Starts in one second share their stamp's file; each says what it did.
        QStringList files = QDir(first.logFolder()).entryList({"log-*.txt"}, QDir::Files, QDir::Name);
        QVERIFY(files.removeOne(running.first()));
        QVERIFY(files.removeOne(QFileInfo(planted).fileName()));
        QVERIFY2(!files.isEmpty(), "the starts that handed over wrote no log file");
        QString handedOver;
        for (const QString &file : std::as_const(files)) {
            const QString text = QString::fromUtf8(readFile(first.logFolder() + "/" + file));
            QVERIFY2(text.contains("] Critical: Another instance is already running.") && !text.contains("Run a.exec()."),
                     qPrintable(text));
            handedOver += text;
        }
        QCOMPARE(handedOver.count("] Info: Data sent successfully\r\n"), 4);
        // The running program's file stays, and is the one the README's advice names.
        QString newestRun;
        for (const QString &file : QDir(first.logFolder()).entryList({"log-*.txt"}, QDir::Files, QDir::Name))
            if (readFile(first.logFolder() + "/" + file).contains("Run a.exec()."))
                newestRun = file;
        QCOMPARE(newestRun, running.first());
        QVERIFY(QFileInfo::exists(planted));
        QCOMPARE(first.stop(), 0);
    }

    // A second start that ends while it waits for the running program's answer (killed, or crashed)
    // has its lines in its own file up to that moment.
    void startKilledWhileHandingOverKeepsItsLines()
    {
        QTemporaryDir home;
        QTemporaryDir runtime;
        QVERIFY(QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        // A running program that takes the message and never answers.
        QLocalServer silent;
        QVERIFY(silent.listen(runtime.path() + "/@Calvex_Orvane_LocalServer_Name_"));
        QByteArray received;
        connect(&silent, &QLocalServer::newConnection, this, [&] {
            QLocalSocket *client = silent.nextPendingConnection();
            connect(client, &QLocalSocket::readyRead, this, [&received, client] { received += client->readAll(); });
        });

        OrvaneProcess second(home.path());
        second.environment().insert("XDG_RUNTIME_DIR", runtime.path());
        QVERIFY(second.start({"exe", "x://killed-start"}));
        QVERIFY(QTest::qWaitFor([&] { return received.endsWith('\0'); }, testTime(10000)));
        QVERIFY(received.contains(";x://killed-start"));
        QCOMPARE(::kill(pid_t(second.processId()), SIGKILL), 0);
        QCOMPARE(second.waitForExit(), -1);

        const QStringList files = QDir(second.logFolder()).entryList({"log-*.txt"}, QDir::Files);
        QCOMPARE(files.size(), 1);
        QVERIFY2(second.logText().contains("] Critical: Another instance is already running. Handing the arguments over..."),
                 qPrintable(second.logText()));
    }

    // A normal quit of a program with a key-pad: its lines from the quit on say what closed, and
    // nothing critical; the plugin server is not started again for the key-pad that closes last.
    void normalQuitEndsQuietly()
    {
        QTemporaryDir home;
        OrvaneProcess orvane(home.path());
        orvane.environment().insert("ORVANE_DEVICE_BACKEND", "recording:0x6603:0x1014:SN1");
        QVERIFY(orvane.start());
        QVERIFY(orvane.waitForLog("USB device opened."));
        QVERIFY(orvane.waitForLog("Run a.exec()."));
        QCOMPARE(orvane.stop(), 0);
        const QString log = orvane.logText();
        const qsizetype quit = log.indexOf("Info: quitApp - begin");
        QVERIFY2(quit >= 0, qPrintable(log.right(2000)));
        const QString quitLines = log.mid(quit);
        QVERIFY2(quitLines.contains("Info: Need to restart app: false"), qPrintable(quitLines));
        QVERIFY2(!quitLines.contains("Critical:") && !quitLines.contains("listening on port"), qPrintable(quitLines));
    }

    void splashProgramIsStartedUnlessInBackground_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("splashPresent");
        QTest::addColumn<bool>("failureLogged");
        QTest::addColumn<bool>("splashRan");
        QTest::newRow("normal start") << QStringList() << true << false << true;
        QTest::newRow("splash program missing") << QStringList() << false << true << false;
        QTest::newRow("in background") << QStringList{"--RunInBackground"} << true << false << false;
    }

    // A copy of the program in a folder of its own, with or without a splash program beside it. The
    // splash program is a stand-in that writes down its arguments and waits to be killed.
    void splashProgramIsStartedUnlessInBackground()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, splashPresent);
        QFETCH(bool, failureLogged);
        QFETCH(bool, splashRan);
        QTemporaryDir appFolder;
        const QString program = appFolder.filePath("orvane");
        QVERIFY(QFile::copy(ORVANE_BINARY, program));
        const QString splash = appFolder.filePath("SplashScreen");
        const QString started = appFolder.filePath("splash-arguments.txt");
        if (splashPresent) {
            writeFile(splash, QStringLiteral("#!/bin/sh\necho $$ > '%1.pid'\nprintf '%s\\n' \"$@\" > '%1'\n"
                                             "exec sleep 60\n")
                                  .arg(started)
                                  .toUtf8());
            QVERIFY(QFile::setPermissions(splash, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        }

        OrvaneProcess orvane(TestEnvironment::instance().home());
        QVERIFY(orvane.start(arguments, program));
        QVERIFY(orvane.waitForLog("Run a.exec()."));
        QCOMPARE(orvane.stop(), 0);
        QCOMPARE(orvane.logText().contains("Splash screen did not start"), failureLogged);
        QCOMPARE(QFile::exists(started), splashRan);
        if (splashRan) {
            // Six arguments, the fourth the version line; the stand-in was killed with the window up.
            const QStringList lines = QString::fromUtf8(readFile(started)).split('\n');
            QCOMPARE(lines.size(), 7);
            QCOMPARE(lines.at(3), QString("Version: 3.10.204.0814"));
            const QString pid = QString::fromUtf8(readFile(started + ".pid")).trimmed();
            QVERIFY(!pid.isEmpty());
            QVERIFY2(QTest::qWaitFor([&] { return !QFileInfo::exists("/proc/" + pid); }, testTime(5000)),
                     qPrintable(pid));
        }
    }

    // The splash program goes when the program dies while building its window, however it dies: the
    // program is frozen as soon as the splash runs and then killed, as a crash would end it. In a home
    // of its own, which the killed start leaves as a crash does.
    void splashGoesWithAProgramThatDies()
    {
        QTemporaryDir home;
        OrvaneProcess orvane(home.path());
        QVERIFY(orvane.start());
        const pid_t program = pid_t(orvane.processId());
        QString splash;
        QVERIFY2(QTest::qWaitFor([&] { return !(splash = childNamed(program, "SplashScreen")).isEmpty(); }, testTime(10000)),
                 qPrintable(orvane.logText()));
        QCOMPARE(::kill(program, SIGSTOP), 0);
        QCOMPARE(::kill(program, SIGKILL), 0);
        QCOMPARE(orvane.waitForExit(), -1);
        // The splash may still be starting itself, as long as a start takes on a loaded machine.
        QVERIFY2(QTest::qWaitFor([&] { return !isRunning(splash); }, startupTime()),
                 qPrintable("the splash program " + splash + " outlived the program"));
    }

    void runInBackgroundIsLoggedAndMatchedExactly()
    {
        OrvaneProcess orvane(TestEnvironment::instance().home());
        QVERIFY(orvane.start({"--runinbackground", "--RunInBackground", "after"}));
        QVERIFY(orvane.waitForLog("Run a.exec()."));
        QVERIFY(orvane.waitForLog("Info: \"--RunInBackground\""));
        const QString log = orvane.logText();
        QVERIFY(log.contains("Info: \"--runinbackground\""));
        QVERIFY(!log.contains("Info: \"after\""));
        QCOMPARE(orvane.stop(), 0);
    }

    // QT_LOGGING_RULES names areas (orvane.<target>): one turned off, or all but one, and the lines
    // of the others still come. Each line checked is written before "Run a.exec().".
    void loggingRulesChooseTheAreas_data()
    {
        QTest::addColumn<QString>("rules");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        const QString app = "Info: Run a.exec().";
        const QString plugin = "Info: Plugin websocket server listening on port";
        const QString view = "OVDeviceDisplayWidget::onPageChanged";
        QTest::newRow("no rules: every area") << QString() << QStringList{app, plugin, view} << QStringList{};
        QTest::newRow("device view off") << "orvane.deviceview.info=false" << QStringList{app, plugin}
                                         << QStringList{view};
        QTest::newRow("only the app") << "orvane.*.info=false;orvane.app.info=true" << QStringList{app}
                                      << QStringList{plugin, view};
    }

    void loggingRulesChooseTheAreas()
    {
        QFETCH(QString, rules);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        OrvaneProcess orvane(TestEnvironment::instance().home());
        if (!rules.isEmpty())
            orvane.environment().insert("QT_LOGGING_RULES", rules);
        QVERIFY(orvane.start());
        QVERIFY2(orvane.waitForLog("Info: Run a.exec()."), qPrintable(orvane.logText()));
        const QString log = orvane.logText();
        for (const QString &line : present)
            QVERIFY2(log.contains(line), qPrintable(line + "\n" + log.left(4000)));
        for (const QString &line : absent)
            QVERIFY2(!log.contains(line), qPrintable(line + "\n" + log.left(4000)));
        QCOMPARE(orvane.stop(), 0);
    }

    // An area turned up, by QT_LOGGING_RULES or by the settings file, brings its debug lines into
    // the log file, and no other area's come with them.
    void debugLinesOfOneAreaReachTheFile_data()
    {
        QTest::addColumn<QString>("rules");
        QTest::addColumn<QString>("settingsRules");
        QTest::addColumn<QString>("present");
        QTest::addColumn<QString>("absent");
        const QString profile = "] Debug: Reading profile";
        const QString device = "] Debug: Device 6603:1014 SN1 opened";
        QTest::newRow("profiles, by the environment") << "orvane.profile.debug=true" << QString() << profile << device;
        QTest::newRow("the device road, by the environment") << "orvane.ovlibrary.debug=true" << QString() << device
                                                             << profile;
        QTest::newRow("the device road, by the settings file") << QString() << "orvane.ovlibrary.debug=true" << device
                                                               << profile;
        QTest::newRow("the environment has the last word")
            << "orvane.ovlibrary.debug=false" << "orvane.ovlibrary.debug=true;orvane.profile.debug=true" << profile
            << device;
    }

    void debugLinesOfOneAreaReachTheFile()
    {
        QFETCH(QString, rules);
        QFETCH(QString, settingsRules);
        QFETCH(QString, present);
        QFETCH(QString, absent);
        OrvaneProcess orvane(TestEnvironment::instance().home());
        QSettings settings(TestEnvironment::instance().appData() + "/config/OrvaneConfig.plist", QSettings::IniFormat);
        if (settingsRules.isEmpty())
            settings.remove("Logs/Rules");
        else
            settings.setValue("Logs/Rules", settingsRules);
        settings.sync();
        if (!rules.isEmpty())
            orvane.environment().insert("QT_LOGGING_RULES", rules);
        orvane.environment().insert("ORVANE_DEVICE_BACKEND", "recording:0x6603:0x1014:SN1");
        QVERIFY(orvane.start());
        QVERIFY2(orvane.waitForLog(present), qPrintable(orvane.logText().left(4000)));
        QVERIFY2(orvane.waitForLog("Info: Run a.exec()."), qPrintable(orvane.logText().left(4000)));
        QCOMPARE(orvane.stop(), 0);
        const QString log = orvane.logText();
        QVERIFY2(!log.contains(absent), qPrintable(log.left(4000)));
        settings.remove("Logs/Rules");
    }

    // What the log handler promises, seen in the real program's log: Qt's own debug output (turned
    // on for every Qt category) never reaches the file, every line arrives whole with its time and
    // level, and a log file already at 10 MiB is continued in "-1".
    void logFileKeepsItsPromises()
    {
        OrvaneProcess orvane(TestEnvironment::instance().home());
        QDir().mkpath(orvane.logFolder());
        // Room for the 22 full files below: the folder limit is not what this test is about.
        QSettings(TestEnvironment::instance().appData() + "/config/OrvaneConfig.plist", QSettings::IniFormat)
            .setValue("Logs/MaxFolderSizeMB", 1024);
        // The program names its log after its start second: every second it may start in is full.
        const QDateTime now = QDateTime::currentDateTime();
        QStringList full;
        for (int second = -1; second <= 20; ++second) {
            const QString name = "log-" + now.addSecs(second).toString("yyyy-MM-dd-hh-mm-ss") + ".txt";
            QFile file(orvane.logFolder() + "/" + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.resize(10 * 1024 * 1024));
            full << name;
        }
        orvane.environment().insert("QT_LOGGING_RULES", "qt.*.debug=true;default.debug=true;*.info=true");
        QVERIFY(orvane.start());
        QVERIFY2(orvane.waitForLog("Info: Run a.exec()."), qPrintable(orvane.logText()));
        QCOMPARE(orvane.stop(), 0);

        const QStringList continued = QDir(orvane.logFolder()).entryList({"log-*-1.txt"});
        QCOMPARE(continued.size(), 1);
        QVERIFY(full.contains(QString(continued.first()).replace("-1.txt", ".txt")));
        for (const QString &name : full)
            QCOMPARE(QFileInfo(orvane.logFolder() + "/" + name).size(), qint64(10 * 1024 * 1024));

        const QString log = orvane.logText();
        QVERIFY(log.endsWith("\r\n"));
        const QRegularExpression whole(R"(^\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}\] (Info|Warning|Critical|Fatal): )");
        int lines = 0;
        for (const QString &line : log.split("\r\n", Qt::SkipEmptyParts)) {
            // A message may itself hold line breaks; only lines that start a record are checked.
            if (!line.startsWith('['))
                continue;
            ++lines;
            QVERIFY2(whole.match(line).hasMatch(), qPrintable(line));
        }
        QVERIFY(lines > 5);
        QVERIFY2(!log.contains("] Debug") && !log.contains("]  "), qPrintable(log.left(2000)));
    }

    // Started where no window can be shown, the program says why on its error output and in its
    // log, and ends with its own status instead of aborting.
    void withoutADisplayItSaysWhy_data()
    {
        QTest::addColumn<QString>("display");
        QTest::newRow("no display set") << QString();
        QTest::newRow("display that does not answer") << ":4711";
    }

    void withoutADisplayItSaysWhy()
    {
        QFETCH(QString, display);
        OrvaneProcess orvane(TestEnvironment::instance().home());
        QProcessEnvironment environment = orvane.environment();
        environment.remove("QT_QPA_PLATFORM");
        environment.remove("WAYLAND_DISPLAY");
        environment.remove("DISPLAY");
        if (!display.isEmpty())
            environment.insert("DISPLAY", display);
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(ORVANE_BINARY), QStringList());
        QVERIFY(process.waitForFinished(testTime(30000)));
        const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 3);
        QVERIFY2(errors.contains("cannot start") && errors.contains("display"), qPrintable(errors));
        QVERIFY2(orvane.logText().contains("Cannot start: "), qPrintable(orvane.logText()));
    }
};

ORVANE_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
