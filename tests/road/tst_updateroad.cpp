#include "httptestserver.h"
#include "orvaneprocess.h"
#include "testenvironment.h"
#include "testtime.h"
#include "updatefixture.h"
#include "windowdriver.h"
#include "windowmanager.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>

#include <functional>

// The real program and its updates under a window manager: the start-up check reaches the update
// address, the General page's button shows the window, an installer signed with the key the build
// trusts is handed to the desktop and the program quits, one signed with another key is refused;
// a family-10 key-pad's newer firmware is offered and starts the update tool, and the Device page's
// firmware button checks it.
class TestUpdateRoad : public QObject
{
    Q_OBJECT

private:
    WindowManager m_windowManager;
    HttpTestServer m_server;
    QTemporaryDir m_stubs;
    // The reference bytes, made once in initTestCase() and compared with what the program stored.
    // m_served may be a shortened copy of them.
    QByteArray m_installer;
    QByteArray m_served;   // what the server sends as the installer
    QByteArray m_manifest; // what the ".manifest" holds
    // Empty means that none is published: the handler then passes over its .sig branch and answers
    // 404, not an empty file with status 200.
    QByteArray m_signature;
    QJsonObject m_firmware;
    // Turns the handler's last branch from 404 into 500, for /firmware.json and for any other path
    // that no earlier branch took.
    bool m_firmwareDown = false;
    int m_firmwareDelayMs = 0;
    bool m_holdInstaller = false; // its GETs answered only at m_server.releaseHeld()

    QString openedFile() const { return m_stubs.filePath("opened.txt"); }
    // The stand-in xdg-open's exit status; none: 0.
    QString statusFile() const { return m_stubs.filePath("status"); }
    QString argvFile() const { return m_stubs.filePath("argv.txt"); }

    // A file that is missing and one that is empty both give an empty string, so a test can poll a
    // path before the script has written it.
    static QString read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    static bool writeScript(const QString &path, const QByteArray &body)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write("#!/bin/sh\n" + body) <= 0)
            return false;
        // Closing flushes the buffered text, so the script is whole on disk before it is made
        // executable.
        file.close();
        return file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The stand-in xdg-open exits with this status from now on.
    bool setHandOverStatus(int status) const
    {
        QFile file(statusFile());
        const QByteArray text = QByteArray::number(status);
        // The script sees the number once the file is closed, which its destructor does on return.
        // Opening with WriteOnly drops an earlier status, so two calls do not run their digits
        // together.
        return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
    }

    // Counts requests of any method, so a result of 0 means that not even a HEAD came in. The path
    // must match whole: a request for the .manifest does not count as one for the installer.
    int requestsFor(const QByteArray &path) const
    {
        int count = 0;
        for (const HttpTestServer::Request &request : m_server.requests())
            count += request.path == path;
        return count;
    }

    // A program in a home of its own, pointed at the test's server and stubs.
    struct Program
    {
        // Declared before process, whose initialiser uses its path. Members are destroyed in
        // reverse order, so the process object goes before its home directory is removed.
        QTemporaryDir home;
        OrvaneProcess process{home.path()};
        QString appData() const { return home.path() + "/.local/share/Verrow/Orvane"; }
        void setting(const QString &key, const QVariant &value)
        {
            // The object lives only for this call: its destructor writes the value out, so a
            // program started afterwards finds it in the file. The content is INI whatever the
            // file's ending says.
            QSettings settings(appData() + "/config/OrvaneConfig.plist", QSettings::IniFormat);
            settings.setValue(key, value);
        }
    };

    // Must run before process.start(), since the child gets its environment at that moment. A test
    // that needs another value sets it after this call and before the start, as
    // firmwareButtonChecks() does with the firmware address.
    void prepare(Program &program)
    {
        program.setting("Services/UpdateInformationUrl", m_server.url("/info.json"));
        program.setting("Services/FirmwareInformationUrl", m_server.url("/firmware.json"));
        program.setting("OrvaneLanguage/language", 1);
        QProcessEnvironment &environment = program.process.environment();
        environment.insert("QT_QPA_PLATFORM", "xcb");
        // The stub folder comes first so that its xdg-open is found before the system's. The rest
        // of PATH stays, because the stub itself calls cat.
        environment.insert("PATH", m_stubs.filePath("bin") + ":" + environment.value("PATH"));
        environment.insert("ORVANE_FIRMWARE_TOOL_DIR", m_stubs.filePath("tool"));
    }

    // The title is a pattern: with ^ and $ it must match the whole title, without them a part is
    // enough. The result is empty when no such window came in time.
    static QString waitForWindow(const OrvaneProcess &process, const QString &title, int timeoutMs = 20000)
    {
        return WindowDriver::waitForNamedWindow(process.processId(), title, timeoutMs);
    }

    // Starts the program and waits for the start-up check's offer, drawn: the window, or empty.
    QString startToTheOffer(Program &program)
    {
        prepare(program);
        // A program that does not start gives the same empty result as an offer that never shows.
        // Callers print the program's log to tell the two apart.
        if (!program.process.start({}, QStringLiteral(ORVANE_UPDATE_TEST_BINARY)))
            return {};
        const QString updater = waitForWindow(program.process, "^App Updates$");
        if (!updater.isEmpty())
            QTest::qWait(testTime(1000));
        return updater;
    }

    static void screenshot(const QString &window, const QString &name)
    {
        WindowDriver::windowPicture(window).save(QStringLiteral(ROAD_SCREENSHOT_DIR "/") + name + ".png");
    }

    // Clicks the button (index among the window's lowest framed buttons) until done() holds; false
    // when the button is not shown or the click does nothing.
    static bool clickBottomButton(const QString &window, int index, int stripHeight,
                                  const std::function<bool()> &done)
    {
        // Each try looks for the buttons anew, since the window may have been redrawn. With four
        // tries of up to 10 s for the buttons and 3 s for the effect, a click without effect gives
        // up after at most about 52 s, before testTime() scales it. A slow program may be clicked
        // twice, so done() should test something that stays true, such as a request count above 0.
        for (int attempt = 0; attempt < 4; ++attempt) {
            QList<QPoint> buttons;
            // The list must be longer than the index: index 1 needs at least two buttons. The
            // assignment inside the condition keeps the list that passed, and the click below uses
            // that one.
            if (!QTest::qWaitFor([&] { return (buttons = WindowDriver::bottomButtons(window, stripHeight)).size() > index; },
                                 testTime(10000)))
                return false;
            WindowDriver::clickIn(window, buttons.at(index));
            // done() alone decides whether the click worked. Some callers also let it store the
            // window it found, so it may have run several times by the time this returns.
            if (QTest::qWaitFor(done, testTime(3000)))
                return true;
        }
        return false;
    }

private slots:
    void initTestCase()
    {
        const QString missing = WindowDriver::missingTool({"xdotool", "openbox", "xprop", "openssl"});
        if (!missing.isEmpty())
            QFAIL(qPrintable(missing));
        // Needed before the tests send keys: xdotool's windowactivate asks the window manager to
        // activate the window.
        QVERIFY(m_windowManager.start());

        // The folders come first, because QFile does not create missing directories when
        // writeScript() opens its file.
        QVERIFY(QDir().mkpath(m_stubs.filePath("bin")) && QDir().mkpath(m_stubs.filePath("tool")));
        // The script notes its arguments and then takes its exit status from the status file. With
        // "3" in the file it exits with 3; with no file, cat fails silently and echo supplies 0.
        // The file is read at each call, so a test can change the answer without rewriting the
        // script.
        QVERIFY(writeScript(m_stubs.filePath("bin/xdg-open"), "echo \"$@\" >> \"" + openedFile().toUtf8() + "\"\nexit $(cat \""
                                                                  + statusFile().toUtf8() + "\" 2>/dev/null || echo 0)\n"));
        QVERIFY(writeScript(m_stubs.filePath("tool/UpdaterFirmwareToolV3"),
                            "echo \"$@\" > \"" + argvFile().toUtf8() + "\"\n"));

        // 200 KiB, so that the 150 KiB cut used for the older release is really a different file.
        m_installer.resize(200 * 1024);
        // The fixed seed gives the same bytes in each run, so a failure can be repeated.
        QRandomGenerator generator(7);
        for (char &byte : m_installer)
            byte = char(generator.bounded(256));
        QVERIFY(m_server.listen());
        m_server.setHandler([this](const HttpTestServer::Request &request) {
            HttpTestServer::Response response;
            if (request.path == "/info.json") {
                const QJsonObject current{{"Version", "3.11.0.0"},
                                          {"ReleaseNotes", QJsonObject{{"en", m_server.url("/notes.html")}}},
                                          {"fileURL", "https://downloads.orvane.invalid/orvane-3.11.0.0.deb"},
                                          {"downloadURL", m_server.url("/orvane-3.11.0.0.deb")}};
                response.body = QJsonDocument(QJsonObject{{"CurrentVersion", current}}).toJson();
            } else if (request.path == "/notes.html") {
                response.body = "<html><body style='background:#d4d0c8'><h2>Orvane 3.11</h2><p>What is new.</p></body></html>";
            } else if (request.path == "/orvane-3.11.0.0.deb") {
                response = HttpTestServer::fileResponse(request, m_served);
                // Only GETs are held. A HEAD for the installer is answered at once even while
                // m_holdInstaller is set.
                response.held = m_holdInstaller && request.method == "GET";
            } else if (request.path == "/orvane-3.11.0.0.deb.manifest") {
                response.body = m_manifest;
            } else if (request.path == "/orvane-3.11.0.0.deb.sig" && !m_signature.isEmpty()) {
                response.body = m_signature;
            } else if (request.path == "/firmware.json" && !m_firmwareDown) {
                response.body = QJsonDocument(QJsonObject{{"CurrentVersion", m_firmware}}).toJson();
                response.delayMs = m_firmwareDelayMs;
            } else {
                response.status = m_firmwareDown ? 500 : 404;
            }
            return response;
        });
    }

    void cleanupTestCase()
    {
        m_windowManager.stop();
    }

    // Qt Test calls this before each data row. The installer, manifest and signature are not reset
    // here, so a test that lets the program download sets all three itself.
    void init()
    {
        QFile::remove(openedFile());
        QFile::remove(statusFile());
        QFile::remove(argvFile());
        m_server.clearRequests();
        // One step above the V1.TK.02.007 that the recorded key-pads report, so by default there
        // is newer firmware to offer.
        m_firmware = {{"Teskar", QJsonObject{{"Version", "V1.TK.02.008"}}}};
        m_firmwareDown = false;
        m_firmwareDelayMs = 0;
        m_holdInstaller = false;
    }

    void startupCheckAndHandOver_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("signedVersion");
        QTest::addColumn<bool>("handedOver");
        QTest::newRow("signed with the trusted key: handed over, quits") << "update-private.pem" << "3.11.0.0" << true;
        QTest::newRow("signed with another key: refused, keeps running") << "other-private.pem" << "3.11.0.0" << false;
        // The signature of this row is valid, so the version inside the manifest is the only
        // reason left to refuse it.
        QTest::newRow("an older signed installer offered as 3.11: refused")
            << "update-private.pem" << "3.9.0.0" << false;
        QTest::newRow("no signature published: refused, says what is missing") << QString() << "3.11.0.0" << false;
    }

    void startupCheckAndHandOver()
    {
        QFETCH(QString, key);
        QFETCH(QString, signedVersion);
        QFETCH(bool, handedOver);
        // An older release is another file, published with its own signed manifest.
        m_served = signedVersion == "3.11.0.0" ? m_installer : m_installer.left(150 * 1024);
        m_manifest = UpdateFixture::manifest(m_served, "orvane-3.11.0.0.deb", signedVersion);
        m_signature = key.isEmpty() ? QByteArray() : UpdateFixture::sign(m_manifest, UpdateFixture::fixture(key));
        // Checks the test's own signing. A signing that failed would leave the signature empty,
        // the server would answer 404, and the row with the other key would be refused for the
        // wrong reason.
        QVERIFY(key.isEmpty() || !m_signature.isEmpty());
        Program program;
        prepare(program);
        QVERIFY(program.process.start({}, QStringLiteral(ORVANE_UPDATE_TEST_BINARY)));
        QVERIFY2(program.process.waitForLog("Init app - end"), qPrintable(program.process.logText()));
        QVERIFY(QTest::qWaitFor([&] { return requestsFor("/info.json") == 1; }, testTime(15000)));

        const QString updater = waitForWindow(program.process, "^App Updates$");
        QVERIFY2(!updater.isEmpty(), qPrintable(program.process.logText()));
        QTest::qWait(testTime(1500));
        screenshot(updater, "update-road-offer");
        // Skip, Start Update, Not Updated Yet: the signed manifest comes first.
        QVERIFY(clickBottomButton(updater, 1, 60, [&] { return requestsFor("/orvane-3.11.0.0.deb.manifest") > 0; }));
        if (handedOver) {
            // The test's server answers while the program downloads.
            QVERIFY2(QTest::qWaitFor([&] { return QFile::exists(openedFile()); }, testTime(30000)),
                     qPrintable(program.process.logText().right(2000)));
            // It says that it quits for the installer, and quits once that is read.
            QString told;
            // The size of the update window is the upper limit when the search below picks out the
            // message box.
            const QRect updaterArea = WindowDriver::geometry(updater);
            QVERIFY2(QTest::qWaitFor([&] {
                         const QStringList shown = WindowDriver::run("xdotool", {"search", "--onlyvisible", "--pid",
                                                                                 QString::number(program.process.processId())})
                                                       .split('\n', Qt::SkipEmptyParts);
                         // The box is found by size: not the update window itself, wider than 100
                         // pixels, which passes over tiny windows, and smaller in area than the
                         // update window, which passes over larger ones. If several fit, the last
                         // one listed is taken.
                         for (const QString &window : shown) {
                             const QRect area = WindowDriver::geometry(window);
                             if (window != updater && area.width() > 100
                                 && area.width() * area.height() < updaterArea.width() * updaterArea.height())
                                 told = window;
                         }
                         return !told.isEmpty();
                     }, testTime(10000)),
                     "the program said nothing before it quit");
            QTest::qWait(testTime(500));
            screenshot(told, "update-road-quitting");
            // Both checks are made while the box is still open: the hand-over is already logged
            // and quitting has not begun, which shows that the program waits for the user.
            QVERIFY(program.process.logText().contains("The installer was handed over"));
            QVERIFY(!program.process.logText().contains("quitApp - begin"));
            // The key press goes to the active window, so the box is activated first; --sync waits
            // until that has happened.
            WindowDriver::xdotool({"windowactivate", "--sync", told});
            WindowDriver::xdotool({"key", "Return"});
            QCOMPARE(program.process.waitForExit(30000), 0);
            const QString installer = program.appData() + "/update/orvane-3.11.0.0.deb";
            // Compared whole, so the desktop must have been asked exactly once and with the
            // installer's file address.
            QCOMPARE(read(openedFile()).trimmed(), QUrl::fromLocalFile(installer).toString());
            QFile file(installer);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), m_installer);
            QVERIFY(program.process.logText().contains("quitApp - begin"));
        } else {
            // Refused before a byte of the installer.
            QVERIFY(program.process.waitForLog("The update is not downloaded"));
            QCOMPARE(requestsFor("/orvane-3.11.0.0.deb"), 0);
            if (signedVersion != "3.11.0.0")
                QVERIFY(program.process.logText().contains("the installer is version 3.9.0.0, not the offered 3.11.0.0"));
            if (key.isEmpty()) {
                QVERIFY(program.process.logText().contains("no .sig file could be fetched from " + m_server.url("/orvane-3.11.0.0.deb.sig")));
                // A signature that was not published must be told as missing, not as one that is 0
                // bytes long.
                QVERIFY(!program.process.logText().contains("0 bytes"));
            }
            // Gives a mistaken hand-over time to appear before its absence is checked.
            QTest::qWait(testTime(500));
            screenshot(updater, "update-road-refused");
            QVERIFY(!QFile::exists(openedFile()));
            QCOMPARE(program.process.stop(), 0);
        }
    }

    // An xdg-open that finds no handler (as xdg-utils does without a method): the window says so and
    // where the installer is, the program keeps running and the installer stays there.
    void refusedHandOverKeepsTheProgramRunning()
    {
        m_served = m_installer;
        m_manifest = UpdateFixture::manifest(m_installer, "orvane-3.11.0.0.deb", "3.11.0.0");
        m_signature = UpdateFixture::sign(m_manifest, UpdateFixture::fixture("update-private.pem"));
        QVERIFY(setHandOverStatus(3));
        Program program;
        const QString updater = startToTheOffer(program);
        QVERIFY2(!updater.isEmpty(), qPrintable(program.process.logText()));
        QVERIFY(clickBottomButton(updater, 1, 60, [&] { return requestsFor("/orvane-3.11.0.0.deb.manifest") > 0; }));
        // This text is the program's own log line, Chinese for "cannot open the file URL", and has
        // to match it character for character, the full-width colon included.
        QVERIFY2(program.process.waitForLog("无法打开文件Url：", testTime(30000)),
                 qPrintable(program.process.logText().right(2000)));
        const QString installer = program.appData() + "/update/orvane-3.11.0.0.deb";
        QVERIFY(program.process.logText().contains("xdg-open ended with status 3"));
        // The desktop was asked once and with the right address, so the refusal comes from the
        // exit status and not from a call that was never made.
        QCOMPARE(read(openedFile()).trimmed(), QUrl::fromLocalFile(installer).toString());
        // The checks below are for things that must not happen, so a late quit gets time to show
        // first.
        QTest::qWait(testTime(1500));
        screenshot(updater, "update-road-handover-refused");
        QVERIFY(!program.process.logText().contains("quitApp - begin"));
        QVERIFY(!program.process.logText().contains("The installer was handed over"));
        QFile file(installer);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), m_installer);
        QCOMPARE(program.process.stop(), 0);
    }

    // Cancel pressed during the download, which ends while the question is open: the finished
    // download waits for the answer. Ok hands nothing over, keeps the program and removes the
    // download (and nothing else of the update folder); Cancel lets it go on, to the desktop and a
    // quit, or to a refusal the window tells.
    void downloadEndingDuringTheCancelQuestionWaits_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<int>("handOverStatus");
        QTest::newRow("confirmed: nothing handed over, the download removed") << true << 0;
        QTest::newRow("declined: handed over, the program quits") << false << 0;
        QTest::newRow("declined, the desktop refuses it: said, the program stays") << false << 3;
    }
    void downloadEndingDuringTheCancelQuestionWaits()
    {
        QFETCH(bool, confirm);
        QFETCH(int, handOverStatus);
        m_served = m_installer;
        m_manifest = UpdateFixture::manifest(m_installer, "orvane-3.11.0.0.deb", "3.11.0.0");
        m_signature = UpdateFixture::sign(m_manifest, UpdateFixture::fixture("update-private.pem"));
        // Set before the program starts, so that the very first GET for the installer is already
        // held.
        m_holdInstaller = true;
        QVERIFY(handOverStatus == 0 || setHandOverStatus(handOverStatus));
        Program program;
        const QString updater = startToTheOffer(program);
        QVERIFY2(!updater.isEmpty(), qPrintable(program.process.logText()));
        // Looks for a GET only: a HEAD is not held, so it would not prove that a download is
        // waiting at the server.
        const auto installerAsked = [this] {
            for (const HttpTestServer::Request &request : m_server.requests()) {
                if (request.method == "GET" && request.path == "/orvane-3.11.0.0.deb")
                    return true;
            }
            return false;
        };
        QVERIFY(clickBottomButton(updater, 1, 60, installerAsked));

        // Cancel alone is shown while the download runs; it asks first.
        QString question;
        // Index 0 now, as the row of buttons has shrunk to one. The condition also keeps the
        // question's window, which is needed later for the screenshot and the key.
        QVERIFY(clickBottomButton(updater, 0, 60, [&] {
            return !(question = WindowDriver::namedWindow(program.process.processId(), "^Cancel Download$")).isEmpty();
        }));
        const QString folder = program.appData() + "/update";
        const QString installer = folder + "/orvane-3.11.0.0.deb";
        const QString usersFile = folder + "/kept by the user.txt";
        QFile own(usersFile);
        // "mine" is four bytes. Opening the file also shows that the program has already made its
        // update folder, since QFile would not create it.
        QVERIFY(own.open(QIODevice::WriteOnly) && own.write("mine") == 4);
        own.close();

        // The download ends while the question is open: parts asked for from now on are answered too.
        m_holdInstaller = false;
        // Comes after the flag is cleared: a GET arriving between a release and a later clearing
        // would be held with nothing left to release it. A count above 0 proves that the download
        // was still running when the question opened.
        QVERIFY(m_server.releaseHeld() > 0);
        const QString waits = "has come to its next step while the cancel question is open; it waits for the answer";
        // Ends on the expected log line or on a hand-over that came too early, so the second case
        // fails at the next check with its own message instead of running into the 30 s limit.
        QVERIFY2(QTest::qWaitFor([&] { return program.process.logText().contains(waits) || QFile::exists(openedFile()); },
                                 testTime(30000)),
                 qPrintable(program.process.logText().right(2000)));
        QVERIFY2(!QFile::exists(openedFile()), "the installer was handed to the desktop while the question was open");
        // The finished download already lies under its final name while the question is open, so
        // its removal after Ok can be seen below.
        QVERIFY(QFile::exists(installer));
        screenshot(question, "update-road-cancel-question");
        QVERIFY(WindowDriver::xdotool({"windowactivate", "--sync", question}));
        // Return confirms the cancelling, Escape declines it and lets the update go on.
        QVERIFY(WindowDriver::xdotool({"key", confirm ? "Return" : "Escape"}));

        if (confirm) {
            QVERIFY2(program.process.waitForLog("The cancelled download was removed"),
                     qPrintable(program.process.logText().right(2000)));
            QVERIFY(QTest::qWaitFor([&] {
                return WindowDriver::namedWindow(program.process.processId(), "^App Updates$").isEmpty();
            }, testTime(10000)));
            QVERIFY(!QFile::exists(installer));
            QVERIFY(QFile::exists(usersFile));
            QVERIFY(!QFile::exists(openedFile()));
            // One copy of the log, so that both checks look at the same text.
            const QString log = program.process.logText();
            QVERIFY(!log.contains("The installer was handed over"));
            QVERIFY(!log.contains("quitApp - begin"));
            QCOMPARE(program.process.stop(), 0);
        } else if (handOverStatus == 0) {
            QVERIFY2(QTest::qWaitFor([&] { return QFile::exists(openedFile()); }, testTime(30000)),
                     qPrintable(program.process.logText().right(2000)));
            QVERIFY(program.process.waitForLog("The installer was handed over"));
            QString box;
            QVERIFY(QTest::qWaitFor([&] {
                for (const QString &window : WindowDriver::namedWindows(program.process.processId(), "^App Updates$")) {
                    // The box has the same title as the update window, so only the window's id
                    // tells them apart.
                    if (window != updater)
                        box = window;
                }
                return !box.isEmpty();
            }, testTime(10000)));
            WindowDriver::xdotool({"windowactivate", "--sync", box});
            WindowDriver::xdotool({"key", "Return"});
            QCOMPARE(program.process.waitForExit(30000), 0);
            QCOMPARE(read(openedFile()).trimmed(), QUrl::fromLocalFile(installer).toString());
        } else {
            QVERIFY2(program.process.waitForLog("无法打开文件Url：", testTime(30000)),
                     qPrintable(program.process.logText().right(2000)));
            QTest::qWait(testTime(1000));
            screenshot(updater, "update-road-cancel-declined-refused");
            QVERIFY(!program.process.logText().contains("quitApp - begin"));
            QVERIFY(QFile::exists(installer));
            QCOMPARE(program.process.stop(), 0);
        }
    }

    void settingsButtonShowsTheWindow()
    {
        m_served = m_installer;
        m_manifest = UpdateFixture::manifest(m_installer, "orvane-3.11.0.0.deb", "3.11.0.0");
        m_signature = UpdateFixture::sign(m_manifest, UpdateFixture::fixture("update-private.pem"));
        Program program;
        prepare(program);
        // The start-up check offers nothing past the skipped version; the button offers it all the same.
        program.setting("OrvaneSkipVersionInfo/isSkipThisVersion", true);
        program.setting("OrvaneSkipVersionInfo/SkipVersion", "3.11.0.0");
        QVERIFY(program.process.start({}, QStringLiteral(ORVANE_UPDATE_TEST_BINARY)));
        const QString main = waitForWindow(program.process, "orvane");
        QVERIFY(!main.isEmpty());
        QVERIFY(QTest::qWaitFor([&] { return requestsFor("/info.json") == 1; }, testTime(15000)));
        // Time for a wrongly made offer to appear after the check reached the server; only then
        // does the missing window below mean something.
        QTest::qWait(testTime(500));
        QVERIFY(WindowDriver::namedWindow(program.process.processId(), "^App Updates$").isEmpty());

        const QString settings = WindowDriver::openSettings(program.process.processId(), main);
        QVERIFY2(!settings.isEmpty(), qPrintable(program.process.logText()));
        QTest::qWait(testTime(400));
        screenshot(settings, "update-road-general-page");
        // A fixed point inside the settings window, where the update button lies. If the page's
        // layout moves, the click misses and the wait for the window below fails.
        QVERIFY(WindowDriver::clickIn(settings, {420, 69}));
        const QString updater = waitForWindow(program.process, "^App Updates$");
        QVERIFY2(!updater.isEmpty(), qPrintable(program.process.logText()));
        // One request from the start-up check and one from the button: the button asks the server
        // again and does not reuse the first answer.
        QCOMPARE(requestsFor("/info.json"), 2);
        QCOMPARE(program.process.stop(), 0);
    }

    void firmwareOfferStartsTheTool()
    {
        Program program;
        prepare(program);
        // Two key-pads of one model: the second's check waits until the first's offer has closed.
        program.process.environment().insert(
            "ORVANE_DEVICE_BACKEND", "recording:0x5548:0x1028:TK0001:V1.TK.02.007,0x5548:0x1028:TK0002:V1.TK.02.007");
        // Both key-pads report V1.TK.02.007 while the server publishes V1.TK.02.008, so each of
        // them would be offered the update on its own.
        QVERIFY(program.process.start({}, QStringLiteral(ORVANE_TEST_DEVICE_BINARY)));
        const QString dialog = waitForWindow(program.process, "^Update the firmware$", 30000);
        QVERIFY2(!dialog.isEmpty(), qPrintable(program.process.logText()));
        QTest::qWait(testTime(1000));
        screenshot(dialog, "firmware-road-offer");
        // Still one request with two devices attached, which shows that the second check is
        // waiting for this dialog.
        QCOMPARE(requestsFor("/firmware.json"), 1);

        // Start Update: the path box first, then the tool with its arguments.
        QString pathBox;
        QVERIFY(clickBottomButton(dialog, 0, 60, [&] {
            return !(pathBox = WindowDriver::namedWindow(program.process.processId(), "^Tips$")).isEmpty();
        }));
        QVERIFY(!pathBox.isEmpty());
        QTest::qWait(testTime(300));
        screenshot(pathBox, "firmware-road-path");
        QVERIFY(WindowDriver::xdotool({"windowactivate", "--sync", pathBox}));
        QVERIFY(WindowDriver::xdotool({"key", "Return"}));
        QVERIFY(QTest::qWaitFor([&] { return QFile::exists(argvFile()); }, testTime(10000)));
        // A separate wait, because the shell creates the file before echo has written the
        // arguments into it.
        QVERIFY(QTest::qWaitFor([&] { return !read(argvFile()).isEmpty(); }, testTime(5000)));
        QCOMPARE(read(argvFile()).trimmed(), "OrvaneUpDate Teskar en");

        // Skip, then close: the waiting device's check finds the skipped version and offers nothing.
        QVERIFY(WindowDriver::clickIn(dialog, {510, 432}));
        // The skipped version must be on disk before the dialog is closed, as closing it sets off
        // the second device's check. Each try opens the settings anew to read what the other
        // process has written.
        QVERIFY(QTest::qWaitFor(
            [&] {
                QSettings settings(program.appData() + "/config/OrvaneConfig.plist", QSettings::IniFormat);
                return settings.value("OrvaneSkipVersionInfo/Teskar/SkipVersion").toString() == "V1.TK.02.008";
            },
            testTime(5000)));
        // Closing the dialog takes the count from 1 to 2: the waiting check runs now, and only
        // after it does the absence of a second offer prove anything.
        QVERIFY(clickBottomButton(dialog, 1, 60, [&] { return requestsFor("/firmware.json") == 2; }));
        QTest::qWait(testTime(500));
        QVERIFY(WindowDriver::namedWindow(program.process.processId(), "^Update the firmware$").isEmpty());
        QCOMPARE(program.process.stop(), 0);
    }

    void firmwareButtonChecks_data()
    {
        QTest::addColumn<QString>("served");
        QTest::addColumn<bool>("down");
        QTest::addColumn<QString>("title");
        QTest::newRow("newer firmware: the update box, OK starts the tool") << "V1.TK.02.008" << false
                                                                           << "^An update is needed because$";
        QTest::newRow("current firmware") << "V1.TK.02.007" << false << "^Tips$";
        QTest::newRow("server down: an error") << "V1.TK.02.008" << true << "^Error$";
        QTest::newRow("the edition's placeholder address: an error") << "" << false << "^Error$";
    }

    void firmwareButtonChecks()
    {
        QFETCH(QString, served);
        QFETCH(bool, down);
        QFETCH(QString, title);
        Program program;
        prepare(program);
        // The start-up offer is skipped, so the button's own check is what shows.
        program.setting("OrvaneSkipVersionInfo/Teskar/isSkipThisVersion", true);
        // This is the version that two of the rows serve. In the row that serves V1.TK.02.007 the
        // device is already up to date, so the start-up check has nothing to offer either.
        program.setting("OrvaneSkipVersionInfo/Teskar/SkipVersion", "V1.TK.02.008");
        program.process.environment().insert("ORVANE_DEVICE_BACKEND", "recording:0x5548:0x1028:TK0001:V1.TK.02.007");
        m_firmware = {{"Teskar", QJsonObject{{"Version", served}}}};
        // Without a version to serve, the address is the placeholder the program's edition ships.
        const QString placeholderAddress = "https://content.orvane.invalid/Orvane/firmware/firmware-version-orvane.json";
        const bool placeholder = served.isEmpty();
        if (placeholder)
            program.setting("Services/FirmwareInformationUrl", placeholderAddress);
        QVERIFY(program.process.start({}, QStringLiteral(ORVANE_TEST_DEVICE_BINARY)));
        const QString main = waitForWindow(program.process, "orvane");
        QVERIFY(!main.isEmpty());
        // The placeholder address does not lead to the test's server, so in that row there is no
        // request to wait for.
        if (!placeholder)
            QVERIFY(QTest::qWaitFor([&] { return requestsFor("/firmware.json") == 1; }, testTime(20000)));
        // Changed only after the start-up check has reached the server, so that the failure or the
        // delay meets the button's check alone.
        m_firmwareDown = down;
        // Keeps a firmware answer back for 1500 ms, so that the screenshot, taken about 300 ms
        // after the click, still shows the check under way.
        m_firmwareDelayMs = 1500;

        const QString settings = WindowDriver::openSettings(program.process.processId(), main);
        QVERIFY(!settings.isEmpty());
        // The first click changes to the Device page, the second presses its firmware button. Both
        // are fixed points in the settings window and depend on its layout.
        QVERIFY(WindowDriver::clickIn(settings, {160, 22}));
        QTest::qWait(testTime(400));
        QVERIFY(WindowDriver::clickIn(settings, {437, 105}));
        QTest::qWait(testTime(300));
        // The row's name becomes part of the file name. The cut to 60 characters counts the 23 of
        // the prefix too, so 37 of the row's name remain, enough to keep the four rows apart.
        screenshot(settings, QStringLiteral("firmware-road-checking-%1").arg(QTest::currentDataTag()).left(60).replace(' ', '-'));
        // The title is the verdict: each row names the box that its answer from the server must
        // lead to, and another box lets this wait run out.
        const QString box = waitForWindow(program.process, title);
        QVERIFY2(!box.isEmpty(), qPrintable(program.process.logText()));
        screenshot(box, QStringLiteral("firmware-road-box-%1").arg(QTest::currentDataTag()).left(50).replace(' ', '-'));
        // An address that names no server is said to be that, not a network that is down.
        if (placeholder)
            QVERIFY2(program.process.logText().contains("\"" + placeholderAddress + "\" names no server"),
                     qPrintable(program.process.logText()));
        QVERIFY(WindowDriver::xdotool({"windowactivate", "--sync", box}));
        QVERIFY(WindowDriver::xdotool({"key", "Return"}));
        if (title.contains("NeedToUpdate")) {
            const QString pathBox = waitForWindow(program.process, "^Tips$");
            QVERIFY(!pathBox.isEmpty());
            QVERIFY(WindowDriver::xdotool({"windowactivate", "--sync", pathBox}));
            QVERIFY(WindowDriver::xdotool({"key", "Return"}));
            QVERIFY(QTest::qWaitFor([&] { return read(argvFile()).contains("OrvaneUpDate Teskar"); }, testTime(10000)));
        }
        QCOMPARE(program.process.stop(), 0);
    }
};

ORVANE_TEST_MAIN(TestUpdateRoad)
#include "tst_updateroad.moc"
