/*
 * Starts the built program as a child process and judges it from outside: by its log, its settings
 * file, its database tables, the folders on disk, and the traffic on its socket, a mock login
 * service or a local HTTP server. The tests share one home folder, which is emptied before each
 * test function and each data row. Many of them work in three steps: a first run lays out the data
 * folder, the test seeds settings or files while no program runs, and a second run must react to
 * them. A run counts as up once its log shows that the event loop has started.
 */
#include "httptestserver.h"
#include "logindmock.h"
#include "orvaneprocess.h"
#include "testenvironment.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QSettings>
#include <QTemporaryDir>

#include <sys/stat.h>

// The start-up of the built program: data folders, resets, repair after a crashed start, the
// single-instance socket, the session observers and crash reports, each in a HOME of its own.
class TestStartupSequence : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, so the path stays the same for the whole suite and only
    // the contents are reset between tests.
    QTemporaryDir m_home;

    // The tests seed and look up data below this folder, so it has to match the place the program
    // derives from its HOME.
    QString appData() const { return m_home.path() + "/.local/share/Verrow/Orvane"; }

    // The store is INI text in spite of its .plist suffix, and the part of the key before the
    // slash is the section. The QSettings object is local so that its destructor writes the file
    // before the next start reads it.
    void writeSetting(const QString &key, const QVariant &value)
    {
        QSettings settings(appData() + "/config/OrvaneConfig.plist", QSettings::IniFormat);
        settings.setValue(key, value);
    }

    // Builds a new QSettings on each call, which picks up what the child process has written
    // since. A missing key gives an invalid QVariant, which the reset test relies on to see that a
    // key is gone.
    QVariant readSetting(const QString &key)
    {
        QSettings settings(appData() + "/config/OrvaneConfig.plist", QSettings::IniFormat);
        return settings.value(key);
    }

    // Asks the sqlite3 command line tool, which must be installed. If it cannot start or takes
    // over five seconds, the one-item list makes the caller's comparison fail with a readable
    // reason.
    QStringList tables()
    {
        QProcess sqlite;
        sqlite.start("sqlite3", {appData() + "/config/DataCache.db", ".tables"});
        if (!sqlite.waitForFinished(5000))
            return {"sqlite3 missing"};
        // The tool prints the names sorted and in padded columns, so any run of blanks or line
        // ends separates two names. Expected lists must be in that same order.
        return QString::fromUtf8(sqlite.readAllStandardOutput()).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    }

    // Reads the kernel's list of files mapped into the process. If the list cannot be opened, for
    // example because the process has ended, the result is empty and a search in it finds nothing.
    static QByteArray mappedFiles(qint64 pid)
    {
        QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
        return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
    }

    static bool mapsEngine(qint64 pid)
    {
        // The leading slash ties the match to the start of a file name, while a version suffix
        // after .so still matches.
        return mappedFiles(pid).contains("/libQt6WebEngineCore.so");
    }

    // Runs the program until its event loop runs (or the log shows the line), then stops it; the run's log.
    QString runOnce(const QStringList &arguments = {}, const QString &until = QStringLiteral("Run a.exec()."))
    {
        // Failures come back as text beginning with "did not" instead of failing here, so callers
        // have to test for that prefix before they trust the log.
        OrvaneProcess orvane(m_home.path());
        if (!orvane.start(arguments) || !orvane.waitForLog(until))
            return "did not start: " + orvane.logText();
        // Copied before the stop, so lines written while the program shuts down are not in the
        // result.
        const QString log = orvane.logText();
        return orvane.stop() == 0 ? log : "did not stop cleanly: " + log;
    }

private slots:
    // Qt Test calls this before each test function and again before each data row, so no row sees
    // what another left.
    void init()
    {
        // Removes the folder itself along with its contents, which is why it has to be made again.
        QVERIFY(QDir(m_home.path()).removeRecursively());
        QVERIFY(QDir().mkpath(m_home.path()));
    }

    void firstStartPreparesTheDataFolder()
    {
        QVERIFY(!runOnce().startsWith("did not"));
        const QStringList folders{"audio", "config", "data",  "icons",      "images", "logs",
                                  "plugins", "profiles", "space", "storecache", "update"};
        for (const QString &folder : folders)
            QVERIFY2(QDir(appData() + '/' + folder).exists(), qPrintable(folder));
        QCOMPARE(tables(), (QStringList{"HEMBRAST", "OBSServerInfo", "Orvane[TavrikSV3]"}));
        QCOMPARE(readSetting("OrvaneCurrentDevice/Device").toString(), QString("Orvane[TavrikSV3]"));
        // Zero is the settled value after a start that got through. The tests below write 1 to 4
        // here to imitate a start that died at a certain stage.
        QCOMPARE(readSetting("OrvaneLoadingState/LoadingState").toInt(), 0);
        QCOMPARE(readSetting("OrvaneLoadingErrorInfo/ErrorInfo").toString(), QString());
    }

    // Seeds a profile and a setting that must vanish and a language that must survive, then raises
    // the flag for the second run.
    void resetFlagRebuildsTheDataFolder()
    {
        QVERIFY(!runOnce().startsWith("did not"));
        QVERIFY(QDir().mkpath(appData() + "/profiles/old.ovProfile"));
        writeSetting("OrvaneLanguage/language", 3);
        writeSetting("Some/Other", "gone");
        writeSetting("ResetDataState/resetData", true);

        const QString log = runOnce();
        QVERIFY2(!log.startsWith("did not"), qPrintable(log));
        QVERIFY(!QDir(appData() + "/profiles/old.ovProfile").exists());
        // The folder is expected back, but empty of the old profile: the reset clears the data and
        // then lays it out as on a first start.
        QVERIFY(QDir(appData() + "/profiles").exists());
        // The flag must be down again, or the following start would wipe the data once more.
        QVERIFY(!readSetting("ResetDataState/resetData").toBool());
        QVERIFY(!readSetting("Some/Other").isValid());
        QCOMPARE(readSetting("OrvaneLanguage/language").toInt(), 3);
        QCOMPARE(tables(), (QStringList{"HEMBRAST", "OBSServerInfo", "Orvane[TavrikSV3]"}));
    }

    void currentDeviceResetTouchesProfilesOnly()
    {
        QVERIFY(!runOnce().startsWith("did not"));
        const QString profile = appData() + "/profiles/mine.ovProfile";
        const QString outside = appData() + "/images/keep.png";
        QVERIFY(QDir().mkpath(profile));
        // Opening for writing is enough to create the empty file; the temporary QFile closes it at
        // the end of the statement.
        QVERIFY(QFile(outside).open(QIODevice::WriteOnly));
        writeSetting("ResetCurrentDataState/resetCurrentData", true);
        // Three kinds of path: one inside the profiles folder, one plainly outside, and one that
        // begins with the profiles path but climbs out through "..". Only the first may be
        // removed. The image proves both others, as the third path names the folder that holds it.
        writeSetting("ResetCurrentDataState/pluginName", QStringList{profile, outside, appData() + "/profiles/../images"});
        QVERIFY(!runOnce().startsWith("did not"));
        QVERIFY(!QFileInfo::exists(profile));
        QVERIFY(QFileInfo::exists(outside));
    }

    void crashedStartIsRepairedByQuarantine_data()
    {
        // The number of the loading stage at which the earlier start is supposed to have died; it
        // decides which message is logged and what may be moved.
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("errorInfo"); // "@" stands for <AppData>
        QTest::addColumn<QString>("seeded"); // folder made before the start, under <AppData>
        QTest::addColumn<bool>("moved");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("inMarkerFile"); // the name in this start's marker file, not the settings key
        QTest::newRow("profile named by the marker file") << 3 << "a.ovProfile" << "profiles/a.ovProfile" << true
                                                          << "(loading the scene file)" << true;
        QTest::newRow("profile named in the settings by an earlier version") << 3 << "a.ovProfile" << "profiles/a.ovProfile" << true
                                              << "(loading the scene file)" << false;
        // Joined to the profiles folder, this name would lead to the config folder. Nothing may be
        // moved, though the repair is still reported.
        QTest::newRow("profile name leaving the folder") << 3 << "../config" << "profiles/a.ovProfile" << false
                                                         << "(loading the scene file)" << false;
        QTest::newRow("plugin being loaded") << 4 << "@/plugins/com.x.sdPlugin" << "plugins/com.x.sdPlugin" << true
                                             << "(plug-in loading)" << false;
        // This path lies in the data folder but not below plugins, so it must be refused too.
        QTest::newRow("plugin path outside the plugins") << 4 << "@/profiles" << "plugins/com.x.sdPlugin" << false
                                                         << "(plug-in loading)" << false;
        // No culprit is named at this stage, so the row expects seeded data to be moved without
        // one.
        QTest::newRow("environment check") << 1 << "" << "data/cache.bin" << true
                                           << "(checking the operating environment)" << false;
    }

    // Fakes a crashed start by leaving a stage number and a culprit's name behind, then checks
    // that the next run reports it, moves the culprit only where that is allowed, and settles the
    // state.
    void crashedStartIsRepairedByQuarantine()
    {
        QFETCH(int, state);
        QFETCH(QString, errorInfo);
        QFETCH(QString, seeded);
        QFETCH(bool, moved);
        QFETCH(QString, message);
        QFETCH(bool, inMarkerFile);
        QVERIFY(!runOnce().startsWith("did not"));
        QVERIFY(QDir().mkpath(appData() + '/' + seeded));
        QVERIFY(QFile(appData() + '/' + seeded + "/manifest.json").open(QIODevice::WriteOnly));
        writeSetting("OrvaneLoadingState/LoadingState", state);
        // Works on a copy because replace changes the string in place. For example, "@/profiles"
        // becomes the full path of the profiles folder.
        const QString named = QString(errorInfo).replace("@", appData());
        if (inMarkerFile) {
            // The file object ends with this branch, which flushes and closes it before the
            // program starts.
            QFile marker(appData() + "/config/OrvaneLoadingErrorInfo.txt");
            QVERIFY(marker.open(QIODevice::WriteOnly | QIODevice::Truncate));
            marker.write(named.toUtf8());
        } else {
            writeSetting("OrvaneLoadingErrorInfo/ErrorInfo", named);
        }

        const QString log = runOnce();
        QVERIFY2(!log.startsWith("did not"), qPrintable(log));
        QVERIFY(log.contains("Critical: An exception was detected when the program was started last time " + message));
        const QString top = seeded.section('/', 0, 1);
        QCOMPARE(QFileInfo::exists(appData() + '/' + top), !moved);
        const QStringList quarantined =
            QDir(appData() + "/quarantine").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        // One repair makes one folder in the quarantine, and a refused name must not leave even an
        // empty one.
        QCOMPARE(quarantined.size(), moved ? 1 : 0);
        // Stage 1 keeps the path from the data folder down, so data/cache.bin/manifest.json lies
        // in the quarantine folder. The other stages drop the first part: profiles/a.ovProfile is
        // found there as a.ovProfile/manifest.json.
        if (moved)
            QVERIFY(QFileInfo::exists(appData() + "/quarantine/" + quarantined[0] + '/'
                                      + (state == 1 ? seeded : seeded.section('/', 1)) + "/manifest.json"));
        // Guards the "../config" row above all: the settings folder must outlast every repair.
        QVERIFY(QDir(appData() + "/config").exists());
        QCOMPARE(readSetting("OrvaneLoadingState/LoadingState").toInt(), 0);
    }

    // A start after a crash while a plugin loaded records "uninstall" of that plugin for the current
    // model, whose entry then goes with its last model; the other entries stay.
    void crashedPluginIsRecordedUninstalled()
    {
        QVERIFY(!runOnce().startsWith("did not"));
        // Must be the same model as in the cache entries below, since the uninstall is recorded
        // for the current device.
        writeSetting("OrvaneCurrentDevice/Device", "TavrikV3");
        QVERIFY(QDir().mkpath(appData() + "/plugins/com.x.crash.ovPlugin"));
        const auto entry = [](const QString &name, const QStringList &devices) {
            return QJsonObject{{"title", name}, {"fileName", name}, {"localFile", ""}, {"serverFile", ""},
                               {"device", QJsonArray::fromStringList(devices)}};
        };
        QFile cache(appData() + "/storecache/StoreCache.json");
        QVERIFY(cache.open(QIODevice::WriteOnly));
        // Both entries list only the current model. Taking it from the crashed plugin leaves that
        // entry with no model, so it goes; the other plugin is not touched and keeps its entry.
        cache.write(QJsonDocument(QJsonObject{{"plugins", QJsonArray{entry("com.x.other.ovPlugin", {"TavrikV3"}),
                                                                     entry("com.x.crash.ovPlugin", {"TavrikV3"})}}})
                        .toJson());
        // Flushes the cache for the program to read, and lets the same object be opened again for
        // reading after the run.
        cache.close();
        writeSetting("OrvaneLoadingState/LoadingState", 4);
        writeSetting("OrvaneLoadingErrorInfo/ErrorInfo", appData() + "/plugins/com.x.crash.ovPlugin");

        QVERIFY(!runOnce().startsWith("did not"));
        QVERIFY(!QFileInfo::exists(appData() + "/plugins/com.x.crash.ovPlugin"));
        QVERIFY(cache.open(QIODevice::ReadOnly));
        const QJsonArray plugins = QJsonDocument::fromJson(cache.readAll()).object().value("plugins").toArray();
        QStringList names;
        for (const QJsonValue &value : plugins)
            names.append(value.toObject().value("fileName").toString());
        QVERIFY(names.contains("com.x.other.ovPlugin"));
        QVERIFY(!names.contains("com.x.crash.ovPlugin"));
    }

    // A message written in pieces by a raw client arrives once, whole; the socket is the user's only.
    // The hidden preload page comes some seconds after the window is up and the devices were asked
    // for, so the web engine does not hold up the start. A start that crashed while loading it skips it once; the
    // next start loads it again. The web engine is mapped from the preload page on, not with the window.
    void preloadPageIsSkippedOnceAfterACrashInIt()
    {
        // Declared outside the block so that the log outlives the process. The block ends the
        // first run before the settings are changed.
        QString first;
        {
            OrvaneProcess orvane(m_home.path());
            QVERIFY(orvane.start());
            QVERIFY2(orvane.waitForLog("Run a.exec()."), qPrintable(orvane.logText()));
            // Has to be checked as soon as the event loop runs, because the preload page that
            // brings the engine in follows some seconds later.
            QVERIFY(!mapsEngine(orvane.processId()));
            QVERIFY2(orvane.waitForLog("Load preload html - end"), qPrintable(orvane.logText()));
            // Besides the engine itself, this shows that the process's map can be read, which the
            // search for unwanted libraries below depends on.
            QVERIFY(mapsEngine(orvane.processId()));
            // At rest no library of a feature not in use is loaded: TLS, the MCP server's HTTP
            // library, the ciphers and the archives come at their first use.
            const QByteArray atRest = mappedFiles(orvane.processId());
            for (const char *library : {"/libssl.so", "/libcrypto.so", "/libgnutls.so", "/libmicrohttpd.so", "/libarchive.so"})
                QVERIFY2(!atRest.contains(library), library);
            first = orvane.logText();
            QCOMPARE(orvane.stop(), 0);
        }
        // indexOf gives -1 for a missing line, so a log without the preload line fails here as
        // well.
        QVERIFY(first.indexOf("Load preload html - begin") > first.indexOf("Run a.exec()."));
        QVERIFY(first.indexOf("Load preload html - begin") > first.indexOf("connectToDevices"));
        QCOMPARE(readSetting("OrvaneLoadingState/LoadingState").toInt(), 0);

        // Stage 2 stands for a crash in the preload page. Unlike the stages in the repair test it
        // must cause no critical message, only the skip.
        writeSetting("OrvaneLoadingState/LoadingState", 2);
        const QString skipped = runOnce();
        QVERIFY2(!skipped.startsWith("did not"), qPrintable(skipped));
        QVERIFY(skipped.contains("Load preload html - skipped"));
        QVERIFY(!skipped.contains("Load preload html - begin"));
        QVERIFY(!skipped.contains("Critical: An exception"));
        QCOMPARE(readSetting("OrvaneLoadingState/LoadingState").toInt(), 0);

        // The skipping run has set the state back to 0, so this one must load the page to its end.
        QVERIFY(!runOnce({}, "Load preload html - end").startsWith("did not"));
    }

    // The settings window does not hold up the window: it is made once the window is up, and
    // before the devices are asked for.
    void settingsWindowIsMadeAfterTheWindowIsUp()
    {
        // Waiting for the device line, which comes last of those compared, makes sure the others
        // are already in the log.
        const QString log = runOnce({}, "connectToDevices");
        QVERIFY2(!log.startsWith("did not"), qPrintable(log));
        const qsizetype made = log.indexOf("Settings window - end");
        QVERIFY(log.indexOf("Settings window - begin") > log.indexOf("Run a.exec()."));
        // The test for a positive position rules out -1, which would otherwise pass as being
        // before the device line.
        QVERIFY(made > 0 && made < log.indexOf("connectToDevices"));
        QCOMPARE(log.count("Settings window - begin"), 1);
    }

    void singleInstanceMessageArrivesWhole()
    {
        OrvaneProcess orvane(m_home.path());
        QVERIFY(orvane.start());
        QVERIFY(orvane.waitForLog("Run a.exec()."));
        // The @ is an ordinary character of the file name here: the socket is a real file, so stat
        // can read its permissions.
        const QString path = qEnvironmentVariable("XDG_RUNTIME_DIR") + "/@Calvex_Orvane_LocalServer_Name_";
        struct stat info;
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
        // The mask picks the bits for group and others. Mode 0600 gives 0 and passes; 0660 would
        // give 060 and fail.
        QCOMPARE(info.st_mode & 077, 0u);

        QLocalSocket client;
        client.connectToServer(path);
        QVERIFY(client.waitForConnected(3000));
        // The pauses make the pieces likely to arrive as separate reads. The second one also cuts
        // a path in the middle, at its space, so a reader that took a piece for a message would
        // show it.
        for (const char *piece : {"/usr/bin/orvane;/tmp/one", " two.ovProfile;", "--flag"}) {
            client.write(piece);
            QVERIFY(client.waitForBytesWritten(3000));
            QTest::qWait(150);
        }
        client.disconnectFromServer();
        QVERIFY2(orvane.waitForLog("restoreWindow \"/usr/bin/orvane;/tmp/one two.ovProfile;--flag\""),
                 qPrintable(orvane.logText()));
        // Three writes must lead to a single restore, not one for each piece.
        QCOMPARE(orvane.logText().count("restoreWindow"), 1);
        QCOMPARE(orvane.stop(), 0);
    }

    // Plays the login service on a private bus and follows one recorded device through sleep,
    // wake, lock and unlock. The phases build on each other, as the counts of device sweeps run on
    // from one to the next.
    void sleepWakeAndLockFollowLogind()
    {
        LogindMock logind;
        QVERIFY2(logind.start(), qPrintable(logind.errorText()));
        OrvaneProcess orvane(m_home.path());
        // Points the program's system bus at the mock, so the machine's real login service is not
        // involved.
        orvane.environment().insert("DBUS_SYSTEM_BUS_ADDRESS", QString::fromUtf8(logind.address()));
        orvane.environment().insert("XDG_SESSION_ID", logind.sessionId());
        // A key-pad on the recording back end shows what each event does to the device.
        const QString records = m_home.path() + "/sleep-records.txt";
        orvane.environment().insert("ORVANE_DEVICE_BACKEND", "recording:0x6603:0x1014:SLEEP-1,out=" + records);
        // Byte position in the record file up to which lines have been taken in; it moves on with
        // each look and is never set back.
        qsizetype seen = 0;
        // The steps the device was handed since the last look, until they include every word wanted.
        QStringList steps;
        // Polls for up to five seconds and collects words across polls. Neither order nor
        // repetition matters, only that each wanted word has turned up.
        auto deviceGets = [&](const QStringList &words) {
            return QTest::qWaitFor(
                [&] {
                    QFile file(records);
                    if (!file.open(QIODevice::ReadOnly) || !file.seek(seen))
                        return false;
                    const QByteArray added = file.readAll();
                    // Takes in whole lines only, as the program may be in the middle of writing
                    // one. With "step 5 STP\nstep 6 S" the end is 11, and the unfinished line is
                    // read again next time. Without a line end, -1 + 1 gives 0 and nothing is
                    // consumed.
                    const qsizetype end = added.lastIndexOf('\n') + 1;
                    for (const QByteArray &line : added.left(end).split('\n')) {
                        const QList<QByteArray> fields = line.split(' ');
                        if (fields.size() >= 3 && fields[0] == "step")
                            steps.append(QString::fromLatin1(fields[2]));
                    }
                    seen += end;
                    return std::all_of(words.cbegin(), words.cend(), [&](const QString &w) { return steps.contains(w); });
                },
                5000);
        };
        QVERIFY(orvane.start());
        QVERIFY(orvane.waitForLog("Run a.exec()."));
        QVERIFY(orvane.waitForLog("Info: connectToDevices"));
        QVERIFY2(deviceGets({"STP"}), qPrintable(steps.join(' ')));
        // While awake the program holds one sleep inhibitor, which gives it time to put the device
        // to rest before the machine sleeps.
        QTRY_COMPARE(logind.inhibitors().size(), 1);
        QVERIFY(logind.inhibitors().first().startsWith("sleep Orvane"));

        QVERIFY(logind.prepareForSleep(true));
        QVERIFY(orvane.waitForLog("computer going to sleep", 5000));
        QVERIFY(orvane.waitForLog("disconnectFromDevices false", 5000));
        // Forgets the words already seen but not the file position, so steps recorded since the
        // last look still count even if they were written before this line.
        steps.clear();
        QVERIFY2(deviceGets({"STOP", "SCROFF"}), qPrintable(steps.join(' ')));
        // The inhibitor has to be released once the device is at rest, or it would go on delaying
        // the sleep.
        QTRY_COMPARE(logind.inhibitors().size(), 0);

        QVERIFY(logind.prepareForSleep(false));
        QVERIFY(orvane.waitForLog("computer woke from sleep", 5000));
        steps.clear();
        const int sweepsBefore = orvane.logText().count("Info: connectToDevices");
        // The sweep after waking is delayed on purpose: none may come in these four seconds, and
        // exactly one within the next four.
        QTest::qWait(4000);
        QCOMPARE(orvane.logText().count("Info: connectToDevices"), sweepsBefore);
        QTRY_COMPARE_WITH_TIMEOUT(orvane.logText().count("Info: connectToDevices"), sweepsBefore + 1, 4000);
        // Taken again after waking, ready for the next sleep.
        QCOMPARE(logind.inhibitors().size(), 1);
        // Woken, the sweep opens the device again and shows its keys.
        QVERIFY2(deviceGets({"CLE", "STP"}), qPrintable(steps.join(' ')));

        QVERIFY(logind.lockSession());
        QVERIFY(orvane.waitForLog("screen locked", 5000));
        QVERIFY(orvane.waitForLog("disconnectFromDevices true", 5000));
        steps.clear();
        // A lock also resets the device and puts it on standby, whereas going to sleep is checked
        // for a stop and a dark screen.
        QVERIFY2(deviceGets({"RESET", "STANDBY", "SCROFF"}), qPrintable(steps.join(' ')));
        QVERIFY(logind.unlockSession());
        QVERIFY(orvane.waitForLog("screen unlocked", 5000));
        // One sweep for the wake and one for the unlock, hence two more than before.
        QTRY_COMPARE_WITH_TIMEOUT(orvane.logText().count("Info: connectToDevices"), sweepsBefore + 2, 4000);
        steps.clear();
        QVERIFY2(deviceGets({"DIS", "STP"}), qPrintable(steps.join(' ')));
        QCOMPARE(orvane.stop(), 0);
    }

    // Crashes one run, then starts the program with no consent, with a refusal and with consent,
    // and checks at a local server what is sent and that it is sent only once.
    void crashLeavesADumpSentNextStartWithConsentOnly()
    {
        OrvaneProcess crashing(m_home.path());
        crashing.environment().insert("ORVANE_TEST_CRASH", "segv");
        QVERIFY(crashing.start());
        // The helper's value for a process that was ended by a signal instead of exiting.
        QCOMPARE(crashing.waitForExit(), -1);
        const QStringList dumps = QDir(appData() + "/dumps").entryList({"*.dmp"});
        QCOMPARE(dumps.size(), 1);
        QFile dump(appData() + "/dumps/" + dumps[0]);
        QVERIFY(dump.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(dump.readAll());
        QVERIFY(text.startsWith("Orvane crash dump\ntime-ms: "));
        QVERIFY(text.contains("\nsignal: 11\n"));
        QVERIFY(text.contains("\nregisters:\nrip 0x"));
        QVERIFY(text.contains("\nbacktrace:\n"));
        QVERIFY(text.contains("\nmaps:\n"));
        // Takes the rest of the dump's "log: " line, which names the log of the crashed run. That
        // log has to be uploaded, not the one of the run doing the sending.
        const QString crashedRunLog = text.section("\nlog: ", 1).section('\n', 0, 0);
        QVERIFY(QFileInfo::exists(appData() + "/logs/log-" + crashedRunLog + ".txt"));

        HttpTestServer server;
        QVERIFY(server.listen());
        const QString secret = "test-secret-0123456789abcdefghij";
        writeSetting("CrashReport/Endpoint", server.url());
        writeSetting("CrashReport/Bucket", "reports");
        writeSetting("CrashReport/AccessKeyId", "test-key-id");
        writeSetting("CrashReport/AccessKeySecret", secret);
        writeSetting("CrashReport/DownloadBaseUrl", "https://cdn.orvane.invalid");
        // The same server plays both the storage and the reporting service, so one list holds all
        // requests in their order.
        writeSetting("Services/SoftwareServiceBaseUrl", server.url());

        for (const QString &consent : {QString(), QString("Disagree")}) {
            writeSetting("Privacy/PrivacySecurityAgreeState", consent);
            OrvaneProcess withoutConsent(m_home.path());
            QVERIFY(withoutConsent.start());
            // This line shows the decision has been made; counting requests earlier could pass
            // merely because nothing had been tried yet.
            QVERIFY2(withoutConsent.waitForLog("Crash reports kept, not sent"), qPrintable(withoutConsent.logText()));
            QCOMPARE(withoutConsent.stop(), 0);
            QCOMPARE(server.requests().size(), 0);
        }

        writeSetting("Privacy/PrivacySecurityAgreeState", "Agree");
        OrvaneProcess next(m_home.path());
        QVERIFY(next.start());
        QVERIFY2(next.waitForLog("Handle log file - successful"), qPrintable(next.logText()));
        // The three are the dump, the log of the crashed run and the record that refers to them,
        // in that order.
        QTRY_COMPARE_WITH_TIMEOUT(server.requests().size(), 3, 10000);
        QCOMPARE(next.stop(), 0);
        QVERIFY(!next.logText().contains(secret));

        const QList<HttpTestServer::Request> requests = server.requests();
        // Date and file names come from the time of the crash as written in the dump, not from the
        // time of sending.
        const qint64 crashMs = text.section("time-ms: ", 1).section('\n', 0, 0).toLongLong();
        // The %1 is filled with dmp or txt, so both uploads share the rest of the path.
        const QString prefix = "/reports/SoftwareManagement/error_log_v2/%1/"
                               + QDateTime::fromMSecsSinceEpoch(crashMs).toString("yyyy-MM-dd") + "/HEMBRAST/3.10.204.0814/"
                               + QString::number(crashMs) + "_mac_";
        QCOMPARE(requests[0].method, QByteArray("PUT"));
        QCOMPARE(QString::fromUtf8(requests[0].path), prefix.arg("dmp") + dumps[0]);
        QCOMPARE(requests[0].body, text.toUtf8());
        QVERIFY(requests[0].headers.value("authorization").contains("test-key-id"));
        QCOMPARE(QString::fromUtf8(requests[1].path), prefix.arg("txt") + "log-" + crashedRunLog + ".txt");
        QCOMPARE(requests[2].method, QByteArray("POST"));
        QVERIFY(requests[2].path.endsWith("/errorLogV2/add"));
        const QJsonObject record = QJsonDocument::fromJson(requests[2].body).object();
        // mid(8) cuts off "/reports", the bucket's eight characters, because the download address
        // has no bucket in its path: it goes on with /SoftwareManagement directly after the host.
        QCOMPARE(record.value("errorDmp").toString(), "https://cdn.orvane.invalid" + prefix.arg("dmp").mid(8) + dumps[0]);
        QCOMPARE(record.value("errorTxtCount").toInt(), 1);

        // Sent once: the dump has moved aside, and the next start sends nothing.
        QVERIFY(QFileInfo::exists(appData() + "/dumps/sent/" + dumps[0]));
        // Consent and endpoints are still set, so an empty list after the next run means there was
        // nothing left to send.
        server.clearRequests();
        QVERIFY(!runOnce().startsWith("did not"));
        QCOMPARE(server.requests().size(), 0);
    }
};

// Q_OBJECT is used in a .cpp file here, so the generated moc file has to be included at the end,
// after the class.
ORVANE_TEST_MAIN(TestStartupSequence)
#include "tst_startupsequence.moc"
