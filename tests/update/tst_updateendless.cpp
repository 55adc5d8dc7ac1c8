/*
 * Tests each reader of update data with one endless answer at a time. m_server gives the ordinary
 * answers that lead up to the step under test, while m_endless serves the answer that does not
 * end. init() points all addresses of the application update back at m_server; a test then
 * redirects one of them, announces the expected warning, runs the window or checker and asks
 * checkStoppedInTime() whether the transfer was cut off.
 */
#include "configfile.h"
#include "endlessanswers.h"
#include "httptestserver.h"
#include "messageboxanswer.h"
#include "ovcoreconfiguration.h"
#include "ovupdatecheckversion.h"
#include "testenvironment.h"
#include "testtime.h"
#include "updatefixture.h"
#include "updater.h"
#include "updaterfirmware.h"
#include "utilities.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

// The update windows against a server whose answers never end: the application's information and
// release notes, the installer's signature and the firmware information of the dialog and of the
// Device page's checker each stop at their limit, and nothing is offered or handed over for them.
class TestUpdateEndless : public QObject
{
    Q_OBJECT

private:
    TlsTestPeer m_endless;
    HttpTestServer m_server;
    // The handler reads both addresses at each request, so a test may change them after
    // initTestCase() has installed it.
    QString m_notesUrl;
    QString m_downloadUrl;

    static QPushButton *button(QWidget &window, const char *name)
    {
        return window.findChild<QPushButton *>(QLatin1String(name));
    }

    static bool offered(QWidget &window)
    {
        return window.isVisible() && button(window, "updateStart")->isVisible();
    }

    // Call it before the step that warns. It is a check as well: QTest fails the test if the
    // announced warning does not come.
    void expectRefusal()
    {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("larger than the \\d+ bytes it may hold"));
    }

    void checkStoppedInTime(const QString &path)
    {
        // QVERIFY2 leaves just this helper on failure; the calling test is marked as failed but
        // runs on.
        const QString overrun = EndlessAnswers::overrun(m_endless, path);
        QVERIFY2(overrun.isEmpty(), qPrintable(overrun));
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(qEnvironmentVariableIsSet("DISPLAY"), "the update window tests need an X server (xvfb-run)");
        OVCoreConfiguration::setBuildEdition("HEMBRAST");
        QVERIFY2(m_endless.start("endlesspeer.py", false), qPrintable(m_endless.error()));
        QVERIFY(m_server.listen());
        m_server.setHandler([this](const HttpTestServer::Request &request) {
            HttpTestServer::Response response;
            // The default notes and installer addresses end here too, so they answer 404 unless a
            // test redirects them.
            if (request.path != "/info.json") {
                response.status = 404;
                return response;
            }
            const QJsonObject current{{"Version", "3.11.0.0"},
                                      {"ReleaseNotes", QJsonObject{{"en", m_notesUrl}}},
                                      {"fileURL", "https://downloads.orvane.invalid/linux/orvane-3.11.0.0.deb"},
                                      {"downloadURL", m_downloadUrl}};
            response.body = QJsonDocument(QJsonObject{{"CurrentVersion", current}}).toJson();
            return response;
        });
    }

    void init()
    {
        m_endless.clearRequests();
        m_notesUrl = m_server.url("/notes.html");
        m_downloadUrl = m_server.url("/orvane-3.11.0.0.deb");
        ConfigFile::setValue("Services/UpdateInformationUrl", m_server.url("/info.json"));
        // The skipped version and the update folder outlast a window, so what one test leaves
        // there could change the next one's offer or download.
        Utilities::updateSkipThisVersion(QString());
        QDir(Utilities::getOrvaneUpdatePath()).removeRecursively();
    }

    void informationStopsAtItsLimit_data()
    {
        QTest::addColumn<QString>("path");
        for (const QString &path : EndlessAnswers::paths("info.json"))
            QTest::newRow(qPrintable(path)) << path;
    }

    void informationStopsAtItsLimit()
    {
        QFETCH(QString, path);
        ConfigFile::setValue("Services/UpdateInformationUrl", m_endless.baseUrl().toString() + path);
        expectRefusal();
        Updater updater(UpdateFixture::publicKey(), nullptr);
        updater.checkForUpdates(false, 1);
        QVERIFY(!offered(updater));
        checkStoppedInTime(path);
    }

    // The offer shows without its notes.
    void notesStopAtTheirLimit()
    {
        // The information itself still comes from m_server and is complete, so the offer has to
        // appear.
        m_notesUrl = m_endless.baseUrl().toString() + "/chunked/notes-en.html";
        expectRefusal();
        Updater updater(UpdateFixture::publicKey(), nullptr);
        updater.checkForUpdates(false, 1);
        QVERIFY(offered(updater));
        checkStoppedInTime("/chunked/notes-en.html");
    }

    // The installer's signature never ends: it stops at its size, and the installer is never asked for.
    void signatureStopsAtItsSize()
    {
        // The signature's address is the installer's with ".sig" added, so redirecting the
        // download address redirects the signature too.
        m_downloadUrl = m_endless.baseUrl().toString() + "/file/orvane-3.11.0.0.deb";
        Updater updater(UpdateFixture::publicKey(), nullptr);
        QSignalSpy handedOver(&updater, &Updater::sigStartInstallNewVersion);
        updater.checkForUpdates(false, 1);
        QVERIFY(offered(updater));
        // Announced only after the offer is up, so that a warning raised while reading the
        // information or the notes is not taken for the signature's.
        expectRefusal();
        QTimer::singleShot(0, button(updater, "updateStart"), &QPushButton::click);
        QVERIFY(QTest::qWaitFor([&] { return !m_endless.requests("/file/orvane-3.11.0.0.deb.sig").isEmpty(); },
                                testTime(30000)));
        checkStoppedInTime("/file/orvane-3.11.0.0.deb.sig");
        // A hand-over could still follow a moment later, so the count is taken after a pause.
        QTest::qWait(testTime(300));
        QCOMPARE(handedOver.count(), 0);
        // Relies on requests() matching the start of a path: the first count takes in the bare
        // installer and its companions, the second just names that go on after ".deb.". With a
        // manifest and a signature request both are 2; a request for the installer itself would
        // make it 3 against 2.
        QVERIFY(m_endless.requests("/file/orvane-3.11.0.0.deb").size()
                == m_endless.requests("/file/orvane-3.11.0.0.deb.").size());
    }

    void firmwareInformationStopsAtItsLimit_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("dialog");
        // Dialog and checker get different file names and their own row prefix, so a failing row
        // tells which of the two overran.
        for (const bool dialog : {true, false}) {
            for (const QString &path : EndlessAnswers::paths(dialog ? "firmware.json" : "checked.json"))
                QTest::newRow(qPrintable((dialog ? "dialog " : "checker ") + path)) << path << dialog;
        }
    }

    // The dialog offers nothing; the Device page's checker says the answer is not readable.
    void firmwareInformationStopsAtItsLimit()
    {
        QFETCH(QString, path);
        QFETCH(bool, dialog);
        ConfigFile::setValue("Services/FirmwareInformationUrl", m_endless.baseUrl().toString() + path);
        const QString tool = OVCoreConfiguration::GetDevNameFromUpdateTool("Teskar");
        expectRefusal();
        if (dialog) {
            UpdaterFirmware firmware;
            firmware.checkForUpdates(false, 1, "Teskar", "V1.TK.02.001");
            QVERIFY(!offered(firmware));
        } else {
            ovUpdateCheckVersion checker;
            QString seen;
            // Set up before the check starts, so the answer is ready when the box opens. The box's
            // text lands in seen, and a non-empty seen is what the wait below looks for.
            answerNextMessageBox(QMessageBox::Ok, &seen);
            checker.checkVersion(tool, "V1.TK.02.001");
            QVERIFY(QTest::qWaitFor([&] { return !seen.isEmpty(); }, testTime(20000)));
            // An answer too long to read is not a network that is down.
            QCOMPARE(seen, "The firmware information from " + m_endless.baseUrl().toString() + path + " is not readable.");
        }
        checkStoppedInTime(path);
    }
};

ORVANE_TEST_MAIN(TestUpdateEndless)
#include "tst_updateendless.moc"
