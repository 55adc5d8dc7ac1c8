/*
 * Drives the built program as a separate process through its real windows: windows are found by
 * title, clicked at pixel positions, and judged by their pictures, the log, the settings file and
 * files that stub scripts write. Each test makes a Program with its own temporary home, passes it
 * to prepare() and only then starts it, since a running process no longer takes up changes to its
 * environment. Effects in the other process arrive late, so the helpers poll or click again until
 * a condition holds. The tests share one window manager and one stub folder, whose traces init()
 * removes before each test.
 */
#include "orvaneprocess.h"
#include "testenvironment.h"
#include "testtime.h"
#include "windowdriver.h"
#include "windowmanager.h"

#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>

#include <functional>

// Support and diagnostics on the real program under a window manager: a key-pad that will not open
// gets its help button and the troubleshooting wizard, which writes the inspection report and opens
// its folder; the debug window comes to the front with a plugin's stamped lines; the "Dwimmel"
// edition's usage statement.
class TestDiagnosticsRoad : public QObject
{
    Q_OBJECT

private:
    WindowManager m_windowManager;
    // Holds bin/, which prepare() puts first on PATH, and the files through which the stub scripts
    // and the tests talk.
    QTemporaryDir m_stubs;

    // The xdg-open stub appends a line with its arguments on each call, so the file's mere
    // existence shows that something was opened.
    QString openedFile() const { return m_stubs.filePath("opened.txt"); }
    QString refusedFile() const { return m_stubs.filePath("refused"); }
    QString mailedFile() const { return m_stubs.filePath("mailed.txt"); }

    // A file that cannot be opened gives an empty string, just like an empty file, so wait for the
    // file first where the difference matters.
    static QString read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // The member order matters: process is built from home.path(), so home must be declared first,
    // and it is then also destroyed last. Settings live in home, so starting the same Program
    // again finds what the earlier run stored.
    struct Program
    {
        QTemporaryDir home;
        OrvaneProcess process{home.path()};
        QString appData() const { return home.path() + "/.local/share/Verrow/Orvane"; }
        // A QSettings built on each call lets a polling caller see what the running program has
        // written meanwhile. The format is given explicitly because the file's suffix does not say
        // INI.
        QVariant setting(const QString &key)
        {
            QSettings settings(appData() + "/config/OrvaneConfig.plist", QSettings::IniFormat);
            return settings.value(key);
        }
        // The change is written out when settings goes out of scope, so the file is ready before
        // the program starts.
        void setSetting(const QString &key, const QVariant &value)
        {
            QSettings settings(appData() + "/config/OrvaneConfig.plist", QSettings::IniFormat);
            settings.setValue(key, value);
        }
    };

    void prepare(Program &program)
    {
        program.setSetting("OrvaneLanguage/language", 1);
        QProcessEnvironment &environment = program.process.environment();
        // xdotool reaches X11 windows only, so the program must run on Qt's xcb platform.
        environment.insert("QT_QPA_PLATFORM", "xcb");
        // The stub folder comes first so that xdg-open resolves to the stub; the old PATH stays
        // behind it for the real tools.
        environment.insert("PATH", m_stubs.filePath("bin") + ":" + environment.value("PATH"));
    }

    // Returns an empty string on timeout, which callers must check. The timeout is handed on as
    // given, without testTime().
    static QString waitForWindow(const OrvaneProcess &process, const QString &title, int timeoutMs = 20000)
    {
        return WindowDriver::waitForNamedWindow(process.processId(), title, timeoutMs);
    }

    static void screenshot(const QString &window, const QString &name)
    {
        WindowDriver::windowPicture(window).save(QStringLiteral(ROAD_SCREENSHOT_DIR "/") + name + ".png");
    }

    // Clicks first and then polls done, up to four times with testTime(3000) each. A slow effect
    // can therefore get a second click, so done should test something that lasts, such as a log
    // line or a file.
    static bool retryClick(const QString &window, const QPoint &at, const std::function<bool()> &done)
    {
        for (int attempt = 0; attempt < 4; ++attempt) {
            WindowDriver::clickIn(window, at);
            if (QTest::qWaitFor(done, testTime(3000)))
                return true;
        }
        return false;
    }

    // Clicks the middle button of the wizard's bar until its page changes.
    static bool nextPage(const QString &wizard, int index)
    {
        // This picture is the reference for every attempt, and any difference from it counts as a
        // new page. The window must have finished painting before the call, hence the short waits
        // in the callers.
        const QImage before = WindowDriver::windowPicture(wizard);
        // index counts from 0, and the wait for size() > index keeps at(index) in range: index 1
        // needs at least two buttons.
        QList<QPoint> buttons;
        if (!QTest::qWaitFor([&] { return (buttons = WindowDriver::bottomButtons(wizard, 64)).size() > index; },
                             testTime(5000)))
            return false;
        return retryClick(wizard, buttons.at(index), [&] { return WindowDriver::windowPicture(wizard) != before; });
    }

    // One xdotool call does the move and both clicks, 80 ms apart, so that they count as a double
    // click. The result speaks for the tool, not for the window's reaction; callers look for that
    // themselves.
    static bool doubleClick(const QString &window, const QPoint &at)
    {
        return WindowDriver::xdotool({"mousemove", "--window", window, QString::number(at.x()), QString::number(at.y()),
                                      "click", "--repeat", "2", "--delay", "80", "1"});
    }

private slots:
    void initTestCase()
    {
        const QString missing = WindowDriver::missingTool({"xdotool", "openbox", "xprop", "node"});
        if (!missing.isEmpty())
            QFAIL(qPrintable(missing));
        QVERIFY(m_windowManager.start());
        QVERIFY(QDir().mkpath(m_stubs.filePath("bin")));
        QFile stub(m_stubs.filePath("bin/xdg-open"));
        QVERIFY(stub.open(QIODevice::WriteOnly));
        // It refuses, as xdg-utils do without a program for the address, while refusedFile() exists.
        stub.write("#!/bin/sh\necho \"$@\" >> \"" + openedFile().toUtf8() + "\"\n[ ! -f \"" + refusedFile().toUtf8()
                   + "\" ] || exit 3\n");
        // Closing writes the buffered script out, so it is complete before anything can run it.
        stub.close();
        // Without the execute bit the PATH search would pass over the stub and could reach the
        // system's own xdg-open.
        stub.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void cleanupTestCase()
    {
        m_windowManager.stop();
    }

    // Both files are tested for existence, so a leftover would satisfy a wait at once or make the
    // stub refuse from the start.
    void init()
    {
        QFile::remove(openedFile());
        QFile::remove(refusedFile());
    }

    void helpButtonLeadsToTheWizard()
    {
        Program program;
        prepare(program);
        // The two ids and SN01 come back in the inspection report's device row, which is checked
        // below.
        program.process.environment().insert("ORVANE_DEVICE_BACKEND", "recording:0x6603:0x1014:SN01,failopen");
        QVERIFY(program.process.start());
        const QString main = waitForWindow(program.process, "orvane");
        QVERIFY(!main.isEmpty());
        QElapsedTimer sinceShown;
        sinceShown.start();

        // The device stays closed: the help button shows after the view's 5 s check.
        const QRgb buttonFill = qRgb(0xf5, 0xf7, 0xfa);
        QRect button;
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         // The button is found by its fill colour; asking for more than 100 pixels
                         // of width rules out small spots of the same colour.
                         button = WindowDriver::colourArea(WindowDriver::windowPicture(main), buttonFill);
                         return button.width() > 100;
                     },
                     testTime(20000)),
                 qPrintable(program.process.logText().right(2000)));
        // The clock starts only once the window has been found, so it reads a little less than the
        // view's 5 s; 4000 ms leaves room for that.
        QVERIFY2(sinceShown.elapsed() >= 4000, qPrintable(QString::number(sinceShown.elapsed())));
        QVERIFY(qAbs(button.height() - 60) <= 2); // the fill inside the 1-pixel border
        // Centred in the device view's area (right of the left column, left of the library).
        const int width = WindowDriver::windowPicture(main).width();
        // With a width of 1000 the area runs from 212 to 729, so the expected centre is 941 / 2 =
        // 470 and 464 to 476 pass.
        QVERIFY2(qAbs(button.center().x() - (212 + width - 271) / 2) <= 6, qPrintable(QString::number(button.center().x())));
        screenshot(main, "diagnostics-road-help-button");

        QString wizard;
        // The condition also stores the window it finds, so wizard is set once this succeeds.
        QVERIFY(retryClick(main, button.center(), [&] {
            return !(wizard = WindowDriver::namedWindow(program.process.processId(), "^Tips$")).isEmpty();
        }));
        QTest::qWait(testTime(300));
        // Page 0, then "Problem Unresolved" on pages 2 and 4, then "Detect Device" on page 6.
        const QStringList pages = {"page0", "page2", "page4", "page6"};
        // One button index for each entry of pages; the names serve only the screenshots and the
        // failure message. The fourth click leads to page 7.
        const QList<int> buttons = {1, 1, 1, 1};
        for (int page = 0; page < pages.size(); ++page) {
            screenshot(wizard, "diagnostics-road-wizard-" + pages.at(page));
            QVERIFY2(nextPage(wizard, buttons.at(page)), qPrintable(pages.at(page)));
            QTest::qWait(testTime(200));
        }
        screenshot(wizard, "diagnostics-road-wizard-page7");

        const QFileInfoList logs = QDir(program.process.logFolder()).entryInfoList({"log-*.txt"}, QDir::Files, QDir::Name);
        QVERIFY(!logs.isEmpty());
        // The report carries the same stamp as the log, so its name is derived from the log's:
        // mid(4, 19) skips the four characters of "log-" and takes the next 19.
        const QString stamp = logs.first().completeBaseName().mid(4, 19);
        const QString report = program.appData() + "/InspectionReport/InspectionReport-" + stamp + ".txt";
        QVERIFY2(QFile::exists(report), qPrintable(report));
        const QString text = read(report);
        // The line breaks on both sides make this a whole line, so a count such as 12 would not
        // match.
        QVERIFY(text.contains("\nDevices number:1\n"));
        // The device is listed although it could not be opened; the padding of the columns is part
        // of the match.
        QVERIFY(text.contains("    0|  0x6603|  0x1014|                SN01|"));
        // What this system reports, or what it was asked and did not say; nothing of another system's tools.
        QVERIFY2(!text.contains("PowerShell"), qPrintable(text));

        // Open Folder hands the report's folder to the desktop.
        QVERIFY(nextPage(wizard, 1) || QFile::exists(openedFile()));
        // Opening a folder need not change the wizard's picture, in which case nextPage() returns
        // false and the stub's file decides.
        QVERIFY(QTest::qWaitFor([&] { return QFile::exists(openedFile()); }, testTime(5000)));
        // The stub received a URL, so it is turned back into a path; cleanPath() on both sides
        // evens out trailing slashes.
        QCOMPARE(QDir::cleanPath(QUrl(read(openedFile()).trimmed()).toLocalFile()),
                 QDir::cleanPath(program.appData() + "/InspectionReport"));

        // Page 7's buttons: Finish, Open Folder, Technical Support.
        QList<QPoint> buttons7;
        // These positions are used for all later clicks, which relies on the wizard staying on
        // page 7.
        QVERIFY(QTest::qWaitFor([&] { return (buttons7 = WindowDriver::bottomButtons(wizard, 64)).size() == 3; },
                                testTime(5000)));
        // Technical Support with no mail program: the user is told where to write, and no browser is
        // handed the mail address.
        const QString noMail = "No mail program opened service@orvane.invalid.";
        QVERIFY2(retryClick(wizard, buttons7.at(2), [&] { return program.process.logText().contains(noMail); }),
                 qPrintable(program.process.logText().right(2000)));
        // The file exists since Open Folder, so this looks at real content and not at read()'s
        // empty string.
        QVERIFY(!read(openedFile()).contains("mailto:"));
        QTest::qWait(testTime(500));
        screenshot(main, "diagnostics-road-no-mail-program");
        // With a mail program, it is handed the address.
        QFile mailer(m_stubs.filePath("bin/mailer"));
        QVERIFY(mailer.open(QIODevice::WriteOnly));
        mailer.write("#!/bin/sh\necho \"$1\" >> \"" + mailedFile().toUtf8() + "\"\n");
        mailer.close();
        mailer.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The entry lies in the program's own home, so the handler belongs to this run alone. It
        // must come after the check without a mail program. %u passes the address as one argument,
        // which the script records as $1.
        QFile entry(program.home.path() + "/.local/share/applications/mailer.desktop");
        QVERIFY(QDir().mkpath(QFileInfo(entry).absolutePath()) && entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\nName=Mailer\nExec=" + mailer.fileName().toUtf8()
                    + " %u\nMimeType=x-scheme-handler/mailto;\n");
        entry.close();
        QVERIFY(retryClick(wizard, buttons7.at(2), [&] { return QFile::exists(mailedFile()); }));
        QCOMPARE(read(mailedFile()).trimmed(), QString("mailto:service@orvane.invalid"));

        // Open Folder with no file manager: the folder is named, to open by hand.
        QFile refused(refusedFile());
        // Opening for writing creates the file, and its existence is enough: from here on the stub
        // still records its call but exits with 3.
        QVERIFY(refused.open(QIODevice::WriteOnly));
        refused.close();
        const QString noFileManager = "No file manager opened " + program.appData() + "/InspectionReport";
        QVERIFY2(retryClick(wizard, buttons7.at(1), [&] { return program.process.logText().contains(noFileManager); }),
                 qPrintable(program.process.logText().right(2000)));
        QTest::qWait(testTime(500));
        screenshot(main, "diagnostics-road-no-file-manager");
        QCOMPARE(program.process.stop(), 0);
    }

    void debugWindowComesToTheFront()
    {
        Program program;
        prepare(program);
        const QString pluginFolder = program.appData() + "/plugins/com.verrow.test.log.ovPlugin";
        QVERIFY(QDir().mkpath(pluginFolder));
        QVERIFY(QFile::copy(ORVANE_TEST_SOURCE_DIR "/tools/logplugin.js", pluginFolder + "/plugin.js"));
        const QJsonObject action{{"UUID", "com.verrow.test.log.action"}, {"Name", "Log"},
                                 {"States", QJsonArray{QJsonObject{{"Image", ""}}}}, {"Controllers", QJsonArray{"Keypad"}}};
        QFile manifest(pluginFolder + "/manifest.json");
        QVERIFY(manifest.open(QIODevice::WriteOnly));
        manifest.write(QJsonDocument(QJsonObject{{"Name", "Log"}, {"Version", "1.0"}, {"CodePath", "plugin.js"},
                                                 {"Actions", QJsonArray{action}}, {"SDKVersion", 2}, {"OS", QJsonArray{}}})
                           .toJson());
        manifest.close();
        QTemporaryDir triggers;
        program.process.environment().insert("ORVANE_LOG_PLUGIN_DIR", triggers.path());
        program.process.environment().insert("NODE_PATH", "/usr/share/nodejs");
        // An empty file is the message to the plugin, and its name carries the text and the count:
        // "hidden.3" asks for hidden-0001 to hidden-0003. The plugin has taken it once the folder
        // is empty again.
        const auto trigger = [&triggers](const QString &name) {
            QFile file(triggers.filePath(name));
            return file.open(QIODevice::WriteOnly);
        };
        QVERIFY(program.process.start());
        const QString main = waitForWindow(program.process, "orvane");
        QVERIFY(!main.isEmpty());

        // Lines while the window is hidden are dropped from it; the log file keeps each, naming the plugin.
        QVERIFY(trigger("hidden.3"));
        QVERIFY2(QTest::qWaitFor([&] { return QDir(triggers.path()).isEmpty(); }, testTime(20000)),
                 qPrintable(program.process.logText().right(2000)));
        for (const QString message : {"hidden-0001", "hidden-0002", "hidden-0003"})
            QVERIFY2(program.process.waitForLog("Plugin message \"com.verrow.test.log.ovPlugin\" \"" + message + "\""),
                     qPrintable(program.process.logText().right(2000)));
        QTest::qWait(testTime(300));

        // A double click on the version label shows it, also again once it was minimised.
        const QString settings = WindowDriver::openSettings(program.process.processId(), main);
        QVERIFY(!settings.isEmpty());
        QTest::qWait(testTime(400));
        QString debugger;
        for (int attempt = 0; attempt < 3 && debugger.isEmpty(); ++attempt) {
            QVERIFY(doubleClick(settings, {284, 69}));
            debugger = waitForWindow(program.process, "^Debugger$", 3000);
        }
        QVERIFY(!debugger.isEmpty());
        QVERIFY(WindowDriver::xdotool({"windowminimize", "--sync", debugger}));
        // A minimised window is no longer found by its title, so finding it later proves that it
        // was shown again.
        QVERIFY(QTest::qWaitFor([&] { return WindowDriver::namedWindow(program.process.processId(), "^Debugger$").isEmpty(); },
                                testTime(5000)));
        // debugger still holds the id from before, so the loop ends through its break or after
        // three tries; the window is looked up anew afterwards.
        for (int attempt = 0; attempt < 3 && debugger.isEmpty() == false; ++attempt) {
            QVERIFY(doubleClick(settings, {284, 69}));
            if (!waitForWindow(program.process, "^Debugger$", 3000).isEmpty())
                break;
        }
        debugger = waitForWindow(program.process, "^Debugger$", 3000);
        QVERIFY(!debugger.isEmpty());

        // 1001 stamped lines: the window keeps the last 1000.
        QVERIFY(trigger("line.1001"));
        QVERIFY(QTest::qWaitFor([&] { return QDir(triggers.path()).isEmpty(); }, testTime(10000)));
        // The empty folder only says that the trigger was taken; the lines still need time to
        // reach the window.
        QTest::qWait(testTime(1500));
        screenshot(debugger, "diagnostics-road-debugger");
        QString copied;
        QVERIFY(QTest::qWaitFor(
            [&] {
                // The keys go to whichever window has the focus, so the debug window is activated
                // first on each try. The pause gives the copy time to reach the clipboard.
                WindowDriver::xdotool({"windowactivate", "--sync", debugger});
                WindowDriver::xdotool({"key", "ctrl+a", "ctrl+c"});
                QTest::qWait(200);
                copied = QGuiApplication::clipboard()->text();
                return copied.contains("line-1001");
            },
            testTime(15000)));
        // Empty parts are skipped so that a closing line break does not count as a line.
        const QStringList lines = copied.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 1000);
        // 1001 - 1000 = 1 line falls out, the oldest, so the text runs from line-0002 to
        // line-1001.
        QVERIFY2(lines.first().endsWith(" line-0002"), qPrintable(lines.first()));
        QVERIFY(lines.last().endsWith(" line-1001"));
        const QRegularExpression stamped("^\\d{4}\\.\\d{2}\\.\\d{2} \\d{2}:\\d{2}:\\d{2}\\.\\d{3} line-\\d{4}$");
        for (const QString &line : lines)
            QVERIFY2(stamped.match(line).hasMatch(), qPrintable(line));
        QVERIFY(!copied.contains("hidden-"));

        QCOMPARE(program.process.stop(), 0);
        const QString log = program.process.logText();
        // Only what is logged from this mark on is searched. Without the mark indexOf() gives -1
        // and mid() returns the whole log, which makes the check stricter.
        const QString afterQuit = log.mid(log.indexOf("~Orvane"));
        for (const QString &line : afterQuit.split('\n')) {
            // Other warnings are let through; a line fails only if it also names the debugger or a
            // Qt object or widget.
            const bool warning = line.contains("] Warning:") || line.contains("] Critical:");
            QVERIFY2(!(warning && (line.contains("Debugger") || line.contains("QObject") || line.contains("QWidget"))),
                     qPrintable(line));
        }
    }

    // All three starts use one Program and so one home: the third start depends on the setting
    // stored during the second.
    void usageStatementOfItsEdition()
    {
        Program program;
        prepare(program);
        QVERIFY(program.process.start({}, QStringLiteral(ORVANE_DWIMMEL_BINARY)));
        QString statement = waitForWindow(program.process, "^Product usage statement$");
        QVERIFY2(!statement.isEmpty(), qPrintable(program.process.logText().right(2000)));
        QTest::qWait(testTime(300));
        screenshot(statement, "diagnostics-road-statement");
        // Quit: the program ends.
        QVERIFY(retryClick(statement, {330, 415}, [&] {
            return WindowDriver::namedWindow(program.process.processId(), "^Product usage statement$").isEmpty();
        }));
        // The program has to end by itself here, so the test waits for the exit and does not call
        // stop().
        QCOMPARE(program.process.waitForExit(15000), 0);
        QVERIFY(program.process.logText().contains("The usage statement was not accepted: quitting."));

        // Accept: it runs on; the General page's box, unticked, stops the statement at the next start.
        QVERIFY(program.process.start({}, QStringLiteral(ORVANE_DWIMMEL_BINARY)));
        statement = waitForWindow(program.process, "^Product usage statement$");
        QVERIFY(!statement.isEmpty());
        QVERIFY(retryClick(statement, {180, 415}, [&] {
            return WindowDriver::namedWindow(program.process.processId(), "^Product usage statement$").isEmpty();
        }));
        const QString main = waitForWindow(program.process, "orvane");
        QVERIFY(!main.isEmpty());
        const QString settings = WindowDriver::openSettings(program.process.processId(), main);
        QVERIFY(!settings.isEmpty());
        QTest::qWait(testTime(400));
        screenshot(settings, "diagnostics-road-statement-box");
        // The stored value is the reverse of the box: unticking it stores true. Polling the
        // settings file shows that the choice was saved, not merely drawn.
        QVERIFY(retryClick(settings, {198, 207},
                           [&] { return program.setting("Dwimmel/AskNoMoreStatement").toBool(); }));
        QCOMPARE(program.process.stop(), 0);

        QVERIFY(program.process.start({}, QStringLiteral(ORVANE_DWIMMEL_BINARY)));
        QVERIFY(!waitForWindow(program.process, "orvane").isEmpty());
        // An absence cannot be polled for, so a late statement gets two seconds to appear after
        // the main window.
        QTest::qWait(testTime(2000));
        QVERIFY(WindowDriver::namedWindow(program.process.processId(), "^Product usage statement$").isEmpty());
        QCOMPARE(program.process.stop(), 0);
    }
};

// The Q_OBJECT class is defined in a source file, so moc's output has to be included after it.
ORVANE_TEST_MAIN(TestDiagnosticsRoad)
#include "tst_diagnosticsroad.moc"
