#include "configfile.h"
#include "httptestserver.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "testtime.h"
#include "updatefixture.h"
#include "updatemanifest.h"
#include "updater.h"
#include "updaterfirmware.h"
#include "urlrecorder.h"
#include "utilities.h"

#include "ovcoreconfiguration.h"

#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "qtcefviewwidget.h"

// The application update window against a local update server: which versions it offers, the
// installer in eight parts or one, handed to the desktop only with a good signature, and Cancel.
class TestUpdater : public QObject
{
    Q_OBJECT

private:
    HttpTestServer m_server;
    QByteArray m_installer;
    QByteArray m_served;      // what the server sends as the installer
    QByteArray m_manifest;    // what the ".manifest" holds
    QByteArray m_signature;   // empty: no ".sig" file
    QString m_newest = "3.11.0.0";
    QString m_fileUrl = "https://downloads.orvane.invalid/linux/orvane-3.11.0.0.deb";
    bool m_ranges = true;
    int m_installerDelayMs = 0;
    bool m_installerMissing = false;
    UrlRecorder m_opened;

    int installerGets() const
    {
        int count = 0;
        for (const HttpTestServer::Request &request : m_server.requests())
            count += request.method == "GET" && request.path == "/orvane-3.11.0.0.deb";
        return count;
    }

    static QPushButton *button(Updater &updater, const char *name)
    {
        return updater.findChild<QPushButton *>(QLatin1String(name));
    }

    static QString message(Updater &updater)
    {
        return updater.findChild<QLabel *>("updateMessage")->text();
    }

    static bool offered(Updater &updater)
    {
        return updater.isVisible() && button(updater, "updateStart")->isVisible();
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(qEnvironmentVariableIsSet("DISPLAY"), "the update window tests need an X server (xvfb-run)");
        OVCoreConfiguration::setBuildEdition("HEMBRAST");
        QVERIFY(m_server.listen());
        m_server.setHandler([this](const HttpTestServer::Request &request) {
            HttpTestServer::Response response;
            if (request.path == "/info.json") {
                const QJsonObject current{
                    {"Version", m_newest},
                    {"ReleaseNotes", QJsonObject{{"en", m_server.url("/notes-en.html")}}},
                    {"fileURL", m_fileUrl},
                    {"downloadURL", m_server.url("/orvane-3.11.0.0.deb")}};
                response.body = QJsonDocument(QJsonObject{{"CurrentVersion", current}}).toJson();
            } else if (request.path == "/notes-en.html") {
                response.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("text/html; charset=utf-8")));
                response.body = "<html><body style='background:#d4d0c8'><h1>Orvane 3.11</h1><p>Keys redraw faster.</p>"
                                "</body></html>";
            } else if (request.path == "/orvane-3.11.0.0.deb" && !m_installerMissing) {
                response = HttpTestServer::fileResponse(request, m_served, m_ranges, m_ranges);
                if (request.method == "GET")
                    response.delayMs = m_installerDelayMs;
            } else if (request.path == "/orvane-3.11.0.0.deb.manifest") {
                response.body = m_manifest;
            } else if (request.path == "/orvane-3.11.0.0.deb.sig" && !m_signature.isEmpty()) {
                response.body = m_signature;
            } else {
                response.status = 404;
            }
            return response;
        });
        ConfigFile::setValue("Services/UpdateInformationUrl", m_server.url("/info.json"));
        m_installer.resize(300 * 1024 + 7);
        QRandomGenerator generator(75);
        for (char &byte : m_installer)
            byte = char(generator.bounded(256));
        QDesktopServices::setUrlHandler("file", &m_opened, "open");
    }

    void init()
    {
        m_served = m_installer;
        m_manifest = UpdateFixture::manifest(m_installer, "orvane-3.11.0.0.deb", "3.11.0.0");
        m_signature = UpdateFixture::sign(m_manifest, UpdateFixture::fixture("update-private.pem"));
        QVERIFY(!m_signature.isEmpty());
        m_newest = "3.11.0.0";
        m_fileUrl = "https://downloads.orvane.invalid/linux/orvane-3.11.0.0.deb";
        m_ranges = true;
        m_installerDelayMs = 0;
        m_installerMissing = false;
        m_server.clearRequests();
        m_opened.clear();
        Utilities::updateSkipThisVersion(QString());
        QDir(Utilities::getOrvaneUpdatePath()).removeRecursively();
    }

    void offers_data()
    {
        QTest::addColumn<QString>("edition");
        QTest::addColumn<QString>("skipped");
        QTest::addColumn<QString>("newest");
        QTest::addColumn<bool>("atStart");
        QTest::addColumn<bool>("fromSettings");
        QTest::newRow("minor version") << "HEMBRAST" << "" << "3.11.0.0" << true << true;
        QTest::newRow("third field: settings only") << "HEMBRAST" << "" << "3.10.300.0" << false << true;
        QTest::newRow("fourth field: never") << "HEMBRAST" << "" << "3.10.204.0900" << false << false;
        QTest::newRow("skipped version: settings only") << "HEMBRAST" << "3.11.0.0" << "3.11.0.0" << false << true;
        QTest::newRow("past the skipped minor") << "HEMBRAST" << "3.11.0.0" << "3.12.0.0" << true << true;
        QTest::newRow("skipped minor, newer third field") << "HEMBRAST" << "3.11.0.0" << "3.11.5.0" << false << true;
        QTest::newRow("VENDROSK_DECK counts the third field") << "VENDROSK_DECK" << "3.11.0.0" << "3.11.5.0" << true
                                                              << true;
        QTest::newRow("VENDROSK_DECK at start") << "VENDROSK_DECK" << "" << "3.10.300.0" << true << true;
        QTest::newRow("older") << "HEMBRAST" << "" << "3.9.0.0" << false << false;
    }

    void offers()
    {
        QFETCH(QString, edition);
        QFETCH(QString, skipped);
        QFETCH(QString, newest);
        QFETCH(bool, atStart);
        QFETCH(bool, fromSettings);
        m_newest = newest;
        Utilities::updateSkipThisVersion(skipped);
        for (const int mode : {2, 1}) {
            Updater updater(UpdateFixture::publicKey(), nullptr);
            updater.setEdition(edition);
            updater.checkForUpdates(mode == 2, mode);
            QCOMPARE(offered(updater), mode == 2 ? atStart : fromSettings);
            if (offered(updater)) {
                QCOMPARE(message(updater), "检测到新版本：V" + newest);
                QVERIFY(button(updater, "updateSkip")->isVisible());
                QVERIFY(button(updater, "updateNotNow")->isVisible());
            } else if (mode == 1) {
                // The settings page says the version in use is the latest.
                QVERIFY(updater.isVisible());
                QVERIFY(message(updater).contains("3.10.204.0814"));
                QVERIFY(button(updater, "updateOk")->isVisible());
            } else {
                QVERIFY(!updater.isVisible());
            }
        }
    }

    // Information that cannot be read is said, with its address, not taken for "the latest version".
    void unreadableInformationIsSaid_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("newest");
        QTest::newRow("no information file") << "/missing.json" << "3.11.0.0";
        QTest::newRow("information without a version") << "/info.json" << "";
    }

    void unreadableInformationIsSaid()
    {
        QFETCH(QString, path);
        QFETCH(QString, newest);
        m_newest = newest;
        ConfigFile::setValue("Services/UpdateInformationUrl", m_server.url(path));
        Updater updater(UpdateFixture::publicKey(), nullptr);
        updater.checkForUpdates(false, 1);
        ConfigFile::setValue("Services/UpdateInformationUrl", m_server.url("/info.json"));
        QVERIFY(updater.isVisible());
        QVERIFY2(message(updater).contains(m_server.url(path)), qPrintable(message(updater)));
        QVERIFY2(!message(updater).contains("3.10.204.0814"), qPrintable(message(updater)));
        QVERIFY(!offered(updater));
    }

    void offerShowsTheNotesAndSkipIsStored()
    {
        Updater updater(UpdateFixture::publicKey(), nullptr);
        updater.checkForUpdates(true, 2);
        QVERIFY(offered(updater));
        auto *notesView = updater.findChild<QtCefViewWidget *>("updateNotes");
        QVERIFY(notesView);
        auto *notes = qobject_cast<QWebEngineView *>(notesView->engineWidget());
        QVERIFY(notes);
        QVERIFY(!notes->page()->settings()->testAttribute(QWebEngineSettings::JavascriptEnabled));
        QVERIFY(!notes->page()->settings()->testAttribute(QWebEngineSettings::JavascriptCanAccessClipboard));
        QString text;
        QVERIFY(QTest::qWaitFor(
            [&] {
                notes->page()->toPlainText([&text](const QString &plain) { text = plain; });
                return text.contains("Keys redraw faster.");
            },
            testTime(20000)));
        UpdateFixture::screenshot(&updater, "update-offer");

        button(updater, "updateSkip")->click();
        QVERIFY(!updater.isVisible());
        QVERIFY(!updater.findChild<QtCefViewWidget *>("updateNotes"));
        QCOMPARE(Utilities::getisSkipThisVersion(), QString("3.11.0.0"));
        updater.checkForUpdates(true, 2);
        QVERIFY(!offered(updater));
    }

    void withoutKeyNothingIsOffered()
    {
        Updater updater(QByteArray(), nullptr);
        updater.checkForUpdates(true, 2);
        QVERIFY(!updater.isVisible());
        updater.checkForUpdates(false, 1);
        QVERIFY(!offered(updater));
        QVERIFY(message(updater).contains("此版本没有用于校验更新的密钥"));
        QCOMPARE(m_server.requests().size(), 0);
    }

    void signedInstallerIsHandedOver_data()
    {
        QTest::addColumn<bool>("ranges");
        QTest::newRow("eight ranged parts") << true;
        QTest::newRow("one request") << false;
    }

    void signedInstallerIsHandedOver()
    {
        QFETCH(bool, ranges);
        m_ranges = ranges;
        Updater updater(UpdateFixture::publicKey(), nullptr);
        QSignalSpy handedOver(&updater, &Updater::sigStartInstallNewVersion);
        updater.checkForUpdates(false, 1);
        QVERIFY(offered(updater));
        QTimer::singleShot(0, button(updater, "updateStart"), &QPushButton::click);
        // Before the program goes it says so, and goes once that is read.
        QMessageBox *told = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (told = updater.findChild<QMessageBox *>("installerOpenedBox")) && told->isVisible(); },
                                testTime(30000)));
        QVERIFY2(told->text().contains("3.11.0.0"), qPrintable(told->text()));
        QCOMPARE(message(updater), told->text());
        QCOMPARE(handedOver.count(), 0);
        told->button(QMessageBox::Ok)->click();
        QVERIFY(QTest::qWaitFor([&] { return handedOver.count() == 1; }, testTime(5000)));

        const QString target = QDir(Utilities::getOrvaneUpdatePath()).absoluteFilePath("orvane-3.11.0.0.deb");
        QCOMPARE(m_opened.urls(), QList<QUrl>{QUrl::fromLocalFile(target)});
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), m_installer);
        QCOMPARE(installerGets(), ranges ? 8 : 1);
        QTest::qWait(testTime(200));
        QCOMPARE(handedOver.count(), 1);
    }

    void refusedInstallerIsNotHandedOver_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("reason");
        QTest::newRow("one byte changed") << "byte" << "SHA-256";
        QTest::newRow("no signature file") << "no signature" << "no .sig file could be fetched from";
        QTest::newRow("signed with another key") << "other key" << "signature";
        QTest::newRow("older signed installer offered as newer") << "older" << "version 3.9.0.0, not the offered 3.11.0.0";
        QTest::newRow("manifest of another file name") << "name" << "orvane-3.9.0.0.deb";
    }

    void refusedInstallerIsNotHandedOver()
    {
        QFETCH(QString, change);
        QFETCH(QString, reason);
        const QString privateKey = UpdateFixture::fixture(change == "other key" ? "other-private.pem" : "update-private.pem");
        if (change == "byte") {
            m_served[1000] = char(m_served[1000] ^ 0x01);
        } else if (change == "no signature") {
            m_signature.clear();
        } else if (change == "older") {
            // The older release, signed as it was published, served as the newer version's installer.
            m_served = m_installer.left(200 * 1024);
            m_manifest = UpdateFixture::manifest(m_served, "orvane-3.11.0.0.deb", "3.9.0.0");
        } else if (change == "name") {
            m_manifest = UpdateFixture::manifest(m_installer, "orvane-3.9.0.0.deb", "3.11.0.0");
        }
        if (change != "no signature")
            m_signature = UpdateFixture::sign(m_manifest, privateKey);
        Updater updater(UpdateFixture::publicKey(), nullptr);
        QSignalSpy handedOver(&updater, &Updater::sigStartInstallNewVersion);
        updater.checkForUpdates(false, 1);
        QTimer::singleShot(0, button(updater, "updateStart"), &QPushButton::click);
        QVERIFY(QTest::qWaitFor([&] { return message(updater).contains("签名校验"); }, testTime(30000)));
        QVERIFY2(message(updater).contains(reason), qPrintable(message(updater)));
        QVERIFY(button(updater, "updateOk")->isVisible());
        QCOMPARE(handedOver.count(), 0);
        QVERIFY(m_opened.urls().isEmpty());
        QVERIFY(!QFile::exists(QDir(Utilities::getOrvaneUpdatePath()).absoluteFilePath("orvane-3.11.0.0.deb")));
        UpdateFixture::screenshot(&updater, QStringLiteral("update-refused-%1").arg(QTest::currentDataTag()).replace(' ', '-'));
    }

    // A validly signed manifest of the running version (or an older one) is refused even when the
    // offer names it.
    void manifestNotNewerThanTheRunningVersionIsRefused_data()
    {
        QTest::addColumn<QString>("version");
        QTest::newRow("the running version") << Utilities::getSoftwareVersion();
        QTest::newRow("an older one") << "3.9.0.0";
    }
    void manifestNotNewerThanTheRunningVersionIsRefused()
    {
        QFETCH(QString, version);
        QTemporaryDir folder;
        const QString path = folder.filePath("orvane-old.deb");
        writeFile(path, m_installer);
        const QByteArray manifest = UpdateFixture::manifest(m_installer, "orvane-old.deb", version);
        const QByteArray signature = UpdateFixture::sign(manifest, UpdateFixture::fixture("update-private.pem"));
        const QString refusal = UpdateManifest::refusal(manifest, signature, UpdateFixture::publicKey(), path, version,
                                                        Utilities::getSoftwareVersion());
        QVERIFY2(refusal.contains("is not newer than the running"), qPrintable(refusal));
        // The same manifest for a newer version passes.
        const QByteArray newer = UpdateFixture::manifest(m_installer, "orvane-old.deb", "99.0.0.0");
        QCOMPARE(UpdateManifest::refusal(newer, UpdateFixture::sign(newer, UpdateFixture::fixture("update-private.pem")),
                                         UpdateFixture::publicKey(), path, "99.0.0.0", Utilities::getSoftwareVersion()),
                 QString());
    }

    void fileNameMustBePlain_data()
    {
        QTest::addColumn<QString>("fileUrl");
        QTest::newRow("ends in a slash") << "https://downloads.orvane.invalid/linux/";
        QTest::newRow("parent folder") << "https://downloads.orvane.invalid/..";
        QTest::newRow("backslash") << "https://downloads.orvane.invalid/a\\..\\b.deb";
    }

    void fileNameMustBePlain()
    {
        QFETCH(QString, fileUrl);
        m_fileUrl = fileUrl;
        Updater updater(UpdateFixture::publicKey(), nullptr);
        updater.checkForUpdates(false, 1);
        button(updater, "updateStart")->click();
        // Not stuck connecting: the reason and Ok.
        QVERIFY(message(updater).startsWith("Download error: "));
        QVERIFY(button(updater, "updateOk")->isVisible());
        QCOMPARE(installerGets(), 0);
    }

    void unreachableInstallerIsSaid()
    {
        m_installerMissing = true;
        Updater updater(UpdateFixture::publicKey(), nullptr);
        updater.checkForUpdates(false, 1);
        button(updater, "updateStart")->click();
        QVERIFY(message(updater).startsWith("Download error: "));
        QVERIFY(button(updater, "updateOk")->isVisible());
        QVERIFY(m_opened.urls().isEmpty());
    }

    // The bar counts KiB: an installer past 2 GiB still fits its range.
    void progressCountsKiB()
    {
        Updater updater(UpdateFixture::publicKey(), nullptr);
        auto *bar = updater.findChild<QProgressBar *>("updateProgress");
        QVERIFY(bar);
        updater.updateTotalLength(qint64(3) << 30);
        QCOMPARE(bar->maximum(), 3 << 20);
        updater.updateDownloadProgress(1536 * 1024 + 1);
        QCOMPARE(bar->value(), 1537);
        updater.updateTotalLength(10);
        updater.updateDownloadProgress(5000);
        QCOMPARE(bar->value(), bar->maximum());
    }

    void cancelStopsTheSingleRequestDownload()
    {
        m_ranges = false;
        m_installerDelayMs = 3000;
        Updater updater(UpdateFixture::publicKey(), nullptr);
        QSignalSpy handedOver(&updater, &Updater::sigStartInstallNewVersion);
        updater.checkForUpdates(false, 1);
        bool answered = false;
        // Once the installer is asked for, Cancel, and Ok to the question.
        QTimer watch;
        connect(&watch, &QTimer::timeout, &updater, [&] {
            if (installerGets() == 0)
                return;
            watch.stop();
            QTimer::singleShot(0, &updater, [&] { answered = UpdateFixture::answerMessageBox(QMessageBox::Ok); });
            button(updater, "updateCancel")->click();
        });
        watch.start(20);
        QTimer::singleShot(0, button(updater, "updateStart"), &QPushButton::click);
        QVERIFY(QTest::qWaitFor([&] { return answered && !updater.isVisible(); }, testTime(20000)));
        // The server's late answer, and a completion reported after the cancel, hand nothing over.
        QTest::qWait(testTime(3500));
        updater.downloadCompleted(QDir(Utilities::getOrvaneUpdatePath()).absoluteFilePath("orvane-3.11.0.0.deb"));
        QTest::qWait(testTime(300));
        QCOMPARE(handedOver.count(), 0);
        QVERIFY(m_opened.urls().isEmpty());
    }

    // Both update windows unpack an archive into a folder and wait for it; an archive whose entry
    // would leave the folder, or a file that is no archive, is refused without a hang.
    void unpackZIP_data()
    {
        QTest::addColumn<bool>("firmwareWindow");
        QTest::addColumn<QString>("entries");
        QTest::addColumn<bool>("unpacked");
        QTest::newRow("application window: plain entries") << false << "z.writestr('a/b.txt', 'inside')" << true;
        QTest::newRow("firmware window: plain entries") << true << "z.writestr('a/b.txt', 'inside')" << true;
        QTest::newRow("an entry leaving the folder") << false << "z.writestr('../out.txt', 'outside')" << false;
        QTest::newRow("firmware window: an absolute entry") << true << "z.writestr('/tmp/out.txt', 'outside')" << false;
        QTest::newRow("not an archive") << false << QString() << false;
    }
    void unpackZIP()
    {
        QFETCH(bool, firmwareWindow);
        QFETCH(QString, entries);
        QFETCH(bool, unpacked);
        QTemporaryDir work;
        QVERIFY(work.isValid());
        const QString archive = work.filePath("update.zip");
        if (entries.isEmpty()) {
            QFile text(archive);
            QVERIFY(text.open(QIODevice::WriteOnly) && text.write("no archive") > 0);
        } else {
            QProcess python;
            python.start("python3", {"-c", "import zipfile\nz = zipfile.ZipFile('" + archive + "', 'w')\n" + entries
                                                + "\nz.close()"});
            QVERIFY(python.waitForFinished(10000) && python.exitCode() == 0);
        }
        const QString target = work.filePath("target/inner");
        QVERIFY(QDir().mkpath(target));
        std::unique_ptr<UpdateWindowBase> window;
        if (firmwareWindow)
            window = std::make_unique<UpdaterFirmware>();
        else
            window = std::make_unique<Updater>(UpdateFixture::publicKey(), nullptr);
        if (!unpacked)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("was not unpacked"));
        QCOMPARE(window->unpackZIP(QFileInfo(archive), target), unpacked);
        QCOMPARE(QFile::exists(target + "/a/b.txt"), unpacked);
        QVERIFY(!QFile::exists(work.filePath("target/out.txt")));
        QVERIFY(!QFile::exists("/tmp/out.txt"));
    }
};

ORVANE_TEST_MAIN(TestUpdater)
#include "tst_updater.moc"
