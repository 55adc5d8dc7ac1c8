#include "configfile.h"
#include "httptestserver.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "testtime.h"
#include "updatefixture.h"
#include "updatemanifest.h"
#include "updater.h"
#include "updaterfirmware.h"
#include "utilities.h"

#include "custommessagebox.h"
#include "ovcoreconfiguration.h"

#include <QDir>
#include <QFileInfo>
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
#include <QScopeGuard>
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
    // The good installer, filled once in initTestCase() and left alone afterwards. Tests that need
    // a wrong file change m_served, so this one stays the reference to compare with.
    QByteArray m_installer;
    QByteArray m_served;      // what the server sends as the installer
    QByteArray m_manifest;    // what the ".manifest" holds
    QByteArray m_signature;   // empty: no ".sig" file
    QString m_newest = "3.11.0.0";
    // Gives the installer its file name; the bytes come from "downloadURL", which is the local
    // server. A ".invalid" host never resolves, so a download from this address could not succeed.
    QString m_fileUrl = "https://downloads.orvane.invalid/linux/orvane-3.11.0.0.deb";
    bool m_ranges = true;
    int m_installerDelayMs = 0;
    // Affects the installer alone: the manifest and the signature are still served.
    bool m_installerMissing = false;
    // The desktop's xdg-open: a script that writes down what it is handed and exits with the status
    // in its status file (0 without one).
    QTemporaryDir m_desktop;

    QString openedFile() const { return m_desktop.filePath("opened.txt"); }
    // The script reads the status file each time it runs, so this works at any moment before the
    // hand-over.
    void setHandOverStatus(int status) { writeFile(m_desktop.filePath("status"), QByteArray::number(status)); }
    QStringList opened() const
    {
        // One line for each run of xdg-open. No file means it was not run, which gives an empty
        // list and not an error.
        QFile file(openedFile());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts)
                                              : QStringList();
    }

    int installerGets() const
    {
        int count = 0;
        // Adds 1 for each match. HEAD requests are left out, so the sum counts requests for the
        // installer's bytes.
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

    // A window that merely reports something is visible as well; the start button is what makes it
    // an offer.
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
                // Announcing and honouring ranges go together: with m_ranges false the client sees
                // no "Accept-Ranges", and a Range header would be answered with the whole file.
                response = HttpTestServer::fileResponse(request, m_served, m_ranges, m_ranges);
                // HEAD is answered at once, so the delay falls on the transfer itself and leaves a
                // test time to press Cancel during it.
                if (request.method == "GET")
                    response.delayMs = m_installerDelayMs;
            } else if (request.path == "/orvane-3.11.0.0.deb.manifest") {
                // The manifest and signature paths are the installer's address with a suffix, so
                // they must change together with "downloadURL" above.
                response.body = m_manifest;
            } else if (request.path == "/orvane-3.11.0.0.deb.sig" && !m_signature.isEmpty()) {
                response.body = m_signature;
            } else {
                response.status = 404;
            }
            return response;
        });
        ConfigFile::setValue("Services/UpdateInformationUrl", m_server.url("/info.json"));
        // 307207 bytes do not divide evenly by eight: eight parts of 38400 leave 7 bytes over, so
        // a mistake in the bounds of the parts shows up in the compared content.
        m_installer.resize(300 * 1024 + 7);
        // The fixed seed gives the same bytes in each run, so a failure can be repeated.
        QRandomGenerator generator(75);
        for (char &byte : m_installer)
            byte = char(generator.bounded(256));
        writeFile(m_desktop.filePath("xdg-open"),
                  "#!/bin/sh\necho \"$1\" >> \"" + openedFile().toUtf8() + "\"\nexit $(cat \""
                      + m_desktop.filePath("status").toUtf8() + "\" 2>/dev/null || echo 0)\n",
                  true);
        // First in PATH, so it is found before a real xdg-open. The old value stays behind it
        // because the script needs cat and other tests start python3.
        qputenv("PATH", m_desktop.path().toUtf8() + ":" + qgetenv("PATH"));
    }

    void init()
    {
        m_served = m_installer;
        m_manifest = UpdateFixture::manifest(m_installer, "orvane-3.11.0.0.deb", "3.11.0.0");
        // The signature covers the exact bytes of the manifest, so a test that replaces m_manifest
        // has to sign again, or it tests a bad signature instead.
        m_signature = UpdateFixture::sign(m_manifest, UpdateFixture::fixture("update-private.pem"));
        // The handler takes an empty signature for a missing ".sig" file, so a failed signing has
        // to stop the test here and not pass for that case.
        QVERIFY(!m_signature.isEmpty());
        m_newest = "3.11.0.0";
        m_fileUrl = "https://downloads.orvane.invalid/linux/orvane-3.11.0.0.deb";
        m_ranges = true;
        m_installerDelayMs = 0;
        m_installerMissing = false;
        m_server.clearRequests();
        // The script appends to this file and would obey an old status, so both files go before
        // each test.
        QFile::remove(openedFile());
        QFile::remove(m_desktop.filePath("status"));
        // The skipped version is stored outside the window and would suppress later offers at
        // program start.
        Utilities::updateSkipThisVersion(QString());
        QDir(Utilities::getOrvaneUpdatePath()).removeRecursively();
    }

    // Rows are measured against the running version, 3.10.204.0814. For HEMBRAST a new second
    // field is offered in both places, a new third field from the settings page alone, and a new
    // fourth field nowhere. VENDROSK_DECK offers a new third field at start too.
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
        // Skipping silences the start check but not the settings page, where the user asks for
        // updates directly.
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
        // Mode 2 is the check at program start, mode 1 the one from the settings page. Each gets a
        // new Updater, so that a window left open by the first cannot make the second look right.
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
                // A start check without an offer must not disturb the user: no window at all.
                QVERIFY(!updater.isVisible());
            }
        }
    }

    // Information that cannot be read is said, with its address, not taken for "the latest version".
    void unreadableInformationIsSaid_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("newest");
        // The handler does not know this path and answers 404.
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
        // Put back before the first check below: a failing QVERIFY leaves the function at once,
        // and init() does not restore this setting.
        ConfigFile::setValue("Services/UpdateInformationUrl", m_server.url("/info.json"));
        QVERIFY(updater.isVisible());
        QVERIFY2(message(updater).contains(m_server.url(path)), qPrintable(message(updater)));
        // The running version appears in the "latest version" message, so finding it here would
        // mean the failed read was taken for "nothing newer".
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
        // The notes widget wraps a web engine view, and the settings to check belong to that inner
        // view's page.
        auto *notes = qobject_cast<QWebEngineView *>(notesView->engineWidget());
        QVERIFY(notes);
        // The notes are a page from a server and need no scripts, so both JavaScript and its
        // access to the clipboard have to be off.
        QVERIFY(!notes->page()->settings()->testAttribute(QWebEngineSettings::JavascriptEnabled));
        QVERIFY(!notes->page()->settings()->testAttribute(QWebEngineSettings::JavascriptCanAccessClipboard));
        QString text;
        QVERIFY(QTest::qWaitFor(
            [&] {
                // toPlainText() delivers its result later through the callback. Each poll asks
                // again and looks at what an earlier call brought, which also covers a page that
                // is still loading.
                notes->page()->toPlainText([&text](const QString &plain) { text = plain; });
                return text.contains("Keys redraw faster.");
            },
            testTime(20000)));
        UpdateFixture::screenshot(&updater, "update-offer");

        button(updater, "updateSkip")->click();
        QVERIFY(!updater.isVisible());
        // The notes view has to go with the offer and not live on in the hidden window.
        QVERIFY(!updater.findChild<QtCefViewWidget *>("updateNotes"));
        QCOMPARE(Utilities::getisSkipThisVersion(), QString("3.11.0.0"));
        updater.checkForUpdates(true, 2);
        QVERIFY(!offered(updater));
    }

    void withoutKeyNothingIsOffered()
    {
        Updater updater(QByteArray(), nullptr);
        // At start the missing key is passed over in silence; the settings check below has to name
        // it.
        updater.checkForUpdates(true, 2);
        QVERIFY(!updater.isVisible());
        updater.checkForUpdates(false, 1);
        QVERIFY(!offered(updater));
        QVERIFY(message(updater).contains("此版本没有用于校验更新的密钥"));
        // The key is looked at before anything is fetched, so not even the information file was
        // requested.
        QCOMPARE(m_server.requests().size(), 0);
    }

    // The installer is stored under the name the signed manifest gives it, which an address ending in
    // a percent-encoded name (a space, a semicolon, UTF-8) gives once decoded, and handed over.
    void signedInstallerIsHandedOver_data()
    {
        QTest::addColumn<bool>("ranges");
        QTest::addColumn<QString>("fileUrl");
        QTest::addColumn<QString>("fileName");
        const QString folder = QStringLiteral("https://downloads.orvane.invalid/linux/");
        QTest::newRow("eight ranged parts") << true << folder + "orvane-3.11.0.0.deb" << "orvane-3.11.0.0.deb";
        QTest::newRow("one request") << false << folder + "orvane-3.11.0.0.deb" << "orvane-3.11.0.0.deb";
        QTest::newRow("an encoded space") << true << folder + "Orvane%203.11.0.0.deb" << "Orvane 3.11.0.0.deb";
        QTest::newRow("an encoded semicolon") << true << folder + "orvane%3B3.11.0.0.deb" << "orvane;3.11.0.0.deb";
        QTest::newRow("encoded UTF-8") << true << folder + "orvane-%C3%A9.deb" << "orvane-é.deb";
    }

    void signedInstallerIsHandedOver()
    {
        QFETCH(bool, ranges);
        QFETCH(QString, fileUrl);
        QFETCH(QString, fileName);
        m_ranges = ranges;
        m_fileUrl = fileUrl;
        // The manifest has to carry the decoded name, for example "Orvane 3.11.0.0.deb" for
        // "Orvane%203.11.0.0.deb", and the changed manifest needs a new signature.
        m_manifest = UpdateFixture::manifest(m_installer, fileName, "3.11.0.0");
        m_signature = UpdateFixture::sign(m_manifest, UpdateFixture::fixture("update-private.pem"));
        Updater updater(UpdateFixture::publicKey(), nullptr);
        QSignalSpy handedOver(&updater, &Updater::sigStartInstallNewVersion);
        updater.checkForUpdates(false, 1);
        QVERIFY(offered(updater));
        // Queued, so the click runs once the wait below turns the event loop.
        QTimer::singleShot(0, button(updater, "updateStart"), &QPushButton::click);
        // Before the program goes it says so, and goes once that is read.
        QMessageBox *told = nullptr;
        // The box does not exist until the installer has been handed over, so the lookup is
        // repeated and told is set from inside the condition. It may be used only after this check
        // has passed.
        QVERIFY2(QTest::qWaitFor([&] { return (told = updater.findChild<QMessageBox *>("installerOpenedBox")) && told->isVisible(); },
                                 testTime(30000)),
                 qPrintable(message(updater)));
        QVERIFY2(told->text().contains("3.11.0.0"), qPrintable(told->text()));
        QCOMPARE(message(updater), told->text());
        // The signal that ends the program must wait for the Ok; sent earlier, it would take the
        // message away unread.
        QCOMPARE(handedOver.count(), 0);
        told->button(QMessageBox::Ok)->click();
        QVERIFY(QTest::qWaitFor([&] { return handedOver.count() == 1; }, testTime(5000)));

        const QString target = QDir(Utilities::getOrvaneUpdatePath()).absoluteFilePath(fileName);
        QCOMPARE(opened().size(), 1);
        // xdg-open gets a URL. Turning it back into a local path undoes the encoding of a space or
        // "é", so it can be compared with the plain path.
        QCOMPARE(QUrl(opened().first()).toLocalFile(), target);
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), m_installer);
        // Eight ranged parts make eight GET requests; without ranges there is a single one.
        QCOMPARE(installerGets(), ranges ? 8 : 1);
        // Leaves time for a wrongly repeated signal, which the wait for a count of 1 would have
        // missed.
        QTest::qWait(testTime(200));
        QCOMPARE(handedOver.count(), 1);
    }

    // The manifest is checked before the installer is asked for: one it refuses brings no byte of the
    // installer; a file that is not the one it describes is removed. Each headline says which.
    void refusedInstallerIsNotHandedOver_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("headline");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("downloaded");
        // The one row that downloads: manifest, signature and size are all in order, so the
        // difference shows only once the received bytes are hashed.
        QTest::newRow("one byte changed") << "byte" << "不是其签名说明所描述的文件" << "SHA-256" << true;
        QTest::newRow("no signature file") << "no signature" << "无法校验此更新的签名说明"
                                           << "no .sig file could be fetched from" << false;
        QTest::newRow("signed with another key") << "other key" << "无法校验此更新的签名说明" << "signature" << false;
        QTest::newRow("older signed installer offered as newer")
            << "older" << "更新服务器提供版本 3.11.0.0，但其签名的安装包不是这个版本"
            << "version 3.9.0.0, not the offered 3.11.0.0" << false;
        QTest::newRow("manifest of another file name") << "name" << "无法校验此更新的签名说明" << "orvane-3.9.0.0.deb"
                                                       << false;
        // The manifest gives 307207 bytes while the server has 1355783. No GET may be made, so the
        // size has to be noticed beforehand.
        QTest::newRow("a larger installer than described") << "larger" << "Download error" << "larger than the" << false;
    }

    void refusedInstallerIsNotHandedOver()
    {
        QFETCH(QString, change);
        QFETCH(QString, headline);
        QFETCH(QString, reason);
        QFETCH(bool, downloaded);
        // The other key makes a well-formed signature, but Updater is given the public key that
        // belongs to "update-private.pem".
        const QString privateKey = UpdateFixture::fixture(change == "other key" ? "other-private.pem" : "update-private.pem");
        if (change == "byte") {
            // Flips a single bit. The length stays the same, so the size check cannot catch it and
            // the hash has to.
            m_served[1000] = char(m_served[1000] ^ 0x01);
        } else if (change == "no signature") {
            m_signature.clear();
        } else if (change == "older") {
            // The older release, signed as it was published, served as the newer version's installer.
            m_served = m_installer.left(200 * 1024);
            m_manifest = UpdateFixture::manifest(m_served, "orvane-3.11.0.0.deb", "3.9.0.0");
        } else if (change == "name") {
            m_manifest = UpdateFixture::manifest(m_installer, "orvane-3.9.0.0.deb", "3.11.0.0");
        } else if (change == "larger") {
            // A server that would send gigabytes for the installer its manifest gives 300 KiB.
            m_served = m_installer + QByteArray(1 << 20, 'x');
        }
        // Signed after the changes above, so that each row fails for its own reason and not for a
        // stale signature. For "no signature" signing here would bring the ".sig" file back.
        if (change != "no signature")
            m_signature = UpdateFixture::sign(m_manifest, privateKey);
        Updater updater(UpdateFixture::publicKey(), nullptr);
        QSignalSpy handedOver(&updater, &Updater::sigStartInstallNewVersion);
        updater.checkForUpdates(false, 1);
        QTimer::singleShot(0, button(updater, "updateStart"), &QPushButton::click);
        QVERIFY2(QTest::qWaitFor([&] { return message(updater).contains(headline); }, testTime(30000)),
                 qPrintable(message(updater)));
        QVERIFY2(message(updater).contains(reason), qPrintable(message(updater)));
        QVERIFY(!message(updater).contains("签名校验"));
        QVERIFY(button(updater, "updateOk")->isVisible());
        // Nothing runs any more: nothing to cancel.
        QVERIFY(!button(updater, "updateCancel")->isVisible());
        QCOMPARE(installerGets() > 0, downloaded);
        QCOMPARE(handedOver.count(), 0);
        QVERIFY(opened().isEmpty());
        // Matters most for the changed byte, where the file had been stored before it was refused.
        QVERIFY(!QFile::exists(QDir(Utilities::getOrvaneUpdatePath()).absoluteFilePath("orvane-3.11.0.0.deb")));
        UpdateFixture::screenshot(&updater, QStringLiteral("update-refused-%1").arg(QTest::currentDataTag()).replace(' ', '-'));
    }

    // xdg-open that finds no handler for the installer: the window says so and where the file is,
    // the program is not asked to quit, and the installer stays.
    void refusedHandOverKeepsTheProgramAndTheFile()
    {
        // The script records the file and then exits with 3, which stands for a desktop that could
        // not open it.
        setHandOverStatus(3);
        Updater updater(UpdateFixture::publicKey(), nullptr);
        QSignalSpy handedOver(&updater, &Updater::sigStartInstallNewVersion);
        updater.checkForUpdates(false, 1);
        QTimer::singleShot(0, button(updater, "updateStart"), &QPushButton::click);
        const QString target = QDir(Utilities::getOrvaneUpdatePath()).absoluteFilePath("orvane-3.11.0.0.deb");
        QVERIFY2(QTest::qWaitFor([&] { return message(updater).contains("无法把安装程序交给系统"); }, testTime(30000)),
                 qPrintable(message(updater)));
        QVERIFY2(message(updater).contains("xdg-open ended with status 3"), qPrintable(message(updater)));
        // The user has to open the installer by hand now, so the message must give its full path.
        QVERIFY2(message(updater).contains(target), qPrintable(message(updater)));
        // Exactly one attempt, with the file's URL: a refusal is not tried again.
        QCOMPARE(opened(), QStringList{QUrl::fromLocalFile(target).toString()});
        QVERIFY(!updater.findChild<QMessageBox *>("installerOpenedBox"));
        QVERIFY(button(updater, "updateOk")->isVisible());
        QVERIFY(!button(updater, "updateCancel")->isVisible());
        QTest::qWait(testTime(300));
        QCOMPARE(handedOver.count(), 0);
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), m_installer);
        UpdateFixture::screenshot(&updater, "update-handover-refused");
    }

    // The download ends while Cancel's question is open, and by the Ok its file can no longer be
    // removed (a folder stands in its place): nothing is handed over, and the window says what stayed
    // instead of closing.
    void cancelledDownloadThatStaysIsSaid()
    {
        // The installer is held back for 300 ms while the timer below looks every 20 ms, so Cancel
        // is pressed with the download still running.
        m_installerDelayMs = 300;
        const QString target = QDir(Utilities::getOrvaneUpdatePath()).absoluteFilePath("orvane-3.11.0.0.deb");
        Updater updater(UpdateFixture::publicKey(), nullptr);
        QSignalSpy handedOver(&updater, &Updater::sigStartInstallNewVersion);
        bool asked = false;
        // Answers in place of the question box. Waiting in here keeps the event loop turning, so
        // the download goes on while the question counts as open.
        CustomMessageBox::setAnswerer([&](const CustomMessageBox::Asked &) {
            asked = true;
            // The question stays open until the download has ended.
            if (!QTest::qWaitFor([&] { return QFileInfo(target).size() == m_installer.size(); }, testTime(30000)))
                return QMessageBox::Cancel;
            QFile::remove(target);
            // The folder gets a child, so it can be removed neither as a file nor as an empty
            // folder.
            QDir().mkpath(target + "/in the way");
            return QMessageBox::Ok;
        });
        // The answerer holds references to local variables and is set for the whole process, so it
        // has to be taken away on each way out, including a failed check. The folder would
        // otherwise block this path for later tests.
        const auto restore = qScopeGuard([&] {
            CustomMessageBox::setAnswerer({});
            QDir(target).removeRecursively();
        });
        updater.checkForUpdates(false, 1);
        QTimer watch;
        connect(&watch, &QTimer::timeout, &updater, [&] {
            // Before the first GET there is no download to ask about, and Cancel would close the
            // window without a question.
            if (installerGets() == 0)
                return;
            // Stopped before the click, because the click waits for the answer in a nested event
            // loop where this timer would fire again.
            watch.stop();
            button(updater, "updateCancel")->click();
        });
        watch.start(20);
        QTimer::singleShot(0, button(updater, "updateStart"), &QPushButton::click);
        QVERIFY2(QTest::qWaitFor([&] { return asked && message(updater).contains(target); }, testTime(30000)),
                 qPrintable(message(updater)));
        QVERIFY(message(updater).contains("无法删除下载的文件"));
        QVERIFY(updater.isVisible());
        QVERIFY(button(updater, "updateOk")->isVisible());
        QVERIFY(!button(updater, "updateCancel")->isVisible());
        QTest::qWait(testTime(300));
        QVERIFY(opened().isEmpty());
        QCOMPARE(handedOver.count(), 0);
        UpdateFixture::screenshot(&updater, "update-cancelled-download-stays");
    }

    // Cancel asks only about a running download; with nothing downloading it closes the window.
    void cancelWithoutDownloadAsksNothing()
    {
        // Without a signature the update ends before the installer is requested, which leaves an
        // open window with no download running.
        m_signature.clear();
        int questions = 0;
        CustomMessageBox::setAnswerer([&](const CustomMessageBox::Asked &) {
            ++questions;
            // If a question were asked after all, this answer would keep the window open, so the
            // last check would fail as well.
            return QMessageBox::Cancel;
        });
        const auto restore = qScopeGuard([] { CustomMessageBox::setAnswerer({}); });
        Updater updater(UpdateFixture::publicKey(), nullptr);
        updater.checkForUpdates(false, 1);
        // Clicked directly, not queued: the refusal has to be in place when click() returns, as
        // the next line reads it at once.
        button(updater, "updateStart")->click();
        QVERIFY(message(updater).contains("无法校验此更新的签名说明"));
        updater.cancelUpdate();
        QCOMPARE(questions, 0);
        QVERIFY(!updater.isVisible());
    }

    // A validly signed manifest of the running version (or an older one) is refused even when the
    // offer names it.
    void manifestNotNewerThanTheRunningVersionIsRefused_data()
    {
        // The rows use the running version itself and an older one, so equal counts as not newer.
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
        // The same version goes in as the offered one, and name, size and signature all match.
        // That leaves the comparison with the running version as the one ground for refusal.
        const UpdateManifest refused = UpdateManifest::check(manifest, signature, UpdateFixture::publicKey(), "orvane-old.deb",
                                                             version, Utilities::getSoftwareVersion());
        QVERIFY(!refused.isValid());
        QVERIFY2(refused.error().contains("is not newer than the running"), qPrintable(refused.error()));
        // The file does match the manifest, yet a refused manifest must not accept any file and
        // repeats its own error.
        QCOMPARE(refused.fileRefusal(path), refused.error());
        // The same manifest for a newer version passes, and so does its file.
        const QByteArray newer = UpdateFixture::manifest(m_installer, "orvane-old.deb", "99.0.0.0");
        const UpdateManifest checked =
            UpdateManifest::check(newer, UpdateFixture::sign(newer, UpdateFixture::fixture("update-private.pem")),
                                  UpdateFixture::publicKey(), "orvane-old.deb", "99.0.0.0", Utilities::getSoftwareVersion());
        QVERIFY2(checked.isValid(), qPrintable(checked.error()));
        QCOMPARE(checked.size(), qint64(m_installer.size()));
        // An empty text means that there is no objection to the file.
        QCOMPARE(checked.fileRefusal(path), QString());
    }

    // The name is judged after decoding: "a%2F..%2Fb.deb" becomes "a/../b.deb", "%2E%2E" becomes
    // ".." and "%0A" a line break. A check of the encoded text would let these through, and the
    // name is used to build a path in the update folder.
    void fileNameMustBePlain_data()
    {
        QTest::addColumn<QString>("fileUrl");
        QTest::newRow("ends in a slash") << "https://downloads.orvane.invalid/linux/";
        QTest::newRow("parent folder") << "https://downloads.orvane.invalid/..";
        QTest::newRow("backslash") << "https://downloads.orvane.invalid/a\\..\\b.deb";
        QTest::newRow("an encoded slash") << "https://downloads.orvane.invalid/a%2F..%2Fb.deb";
        QTest::newRow("an encoded parent folder") << "https://downloads.orvane.invalid/%2E%2E";
        QTest::newRow("an encoded line break") << "https://downloads.orvane.invalid/a%0Ab.deb";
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
        // The name is refused before the installer is requested, so there is nothing to clean up.
        QCOMPARE(installerGets(), 0);
    }

    void unreachableInstallerIsSaid()
    {
        // Manifest and signature stay good, so the update gets as far as the installer's own
        // address and fails there.
        m_installerMissing = true;
        Updater updater(UpdateFixture::publicKey(), nullptr);
        updater.checkForUpdates(false, 1);
        button(updater, "updateStart")->click();
        QVERIFY(message(updater).startsWith("Download error: "));
        QVERIFY(button(updater, "updateOk")->isVisible());
        QVERIFY(opened().isEmpty());
    }

    // The bar counts KiB: an installer past 2 GiB still fits its range.
    void progressCountsKiB()
    {
        Updater updater(UpdateFixture::publicKey(), nullptr);
        auto *bar = updater.findChild<QProgressBar *>("updateProgress");
        QVERIFY(bar);
        // 3 GiB is 3221225472 bytes, more than the int range of a QProgressBar; counted in KiB it
        // is 3145728.
        updater.updateTotalLength(qint64(3) << 30);
        QCOMPARE(bar->maximum(), 3 << 20);
        // One byte past 1536 KiB rounds up to 1537, so a started KiB counts as a whole one.
        updater.updateDownloadProgress(1536 * 1024 + 1);
        QCOMPARE(bar->value(), 1537);
        updater.updateTotalLength(10);
        // 5000 bytes reported against a total of 10 must stop at the full bar; QProgressBar
        // ignores a value outside its range, which would leave the bar where it was.
        updater.updateDownloadProgress(5000);
        QCOMPARE(bar->value(), bar->maximum());
    }

    void cancelStopsTheSingleRequestDownload()
    {
        // Without ranges the whole installer is one request, and its answer is held back for 3
        // seconds, so Cancel comes before the first byte.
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
            // Queued before the click, because the click blocks in the question's own event loop,
            // and this has to run inside that loop to press Ok.
            QTimer::singleShot(0, &updater, [&] { answered = UpdateFixture::answerMessageBox(QMessageBox::Ok); });
            button(updater, "updateCancel")->click();
        });
        watch.start(20);
        QTimer::singleShot(0, button(updater, "updateStart"), &QPushButton::click);
        // The window closes here because nothing is left on disk that would have to be reported,
        // unlike in cancelledDownloadThatStaysIsSaid().
        QVERIFY(QTest::qWaitFor([&] { return answered && !updater.isVisible(); }, testTime(20000)));
        // The server's late answer, and a completion reported after the cancel, hand nothing over.
        QTest::qWait(testTime(3500));
        // The wait above is set longer than the answer delay, so a late reply has had its chance.
        // This call then plays a completion that was already on its way when Cancel came.
        updater.downloadCompleted(QDir(Utilities::getOrvaneUpdatePath()).absoluteFilePath("orvane-3.11.0.0.deb"));
        QTest::qWait(testTime(300));
        QCOMPARE(handedOver.count(), 0);
        QVERIFY(opened().isEmpty());
    }

    // Both update windows unpack an archive into a folder and wait for it; an archive whose entry
    // would leave the folder, or a file that is no archive, is refused without a hang.
    void unpackZIP_data()
    {
        QTest::addColumn<bool>("firmwareWindow");
        // A line of Python that adds an entry to the archive z; an empty one makes a plain text
        // file instead of an archive.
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
        // The name still ends in ".zip", so the refusal has to come from the content.
        if (entries.isEmpty()) {
            QFile text(archive);
            QVERIFY(text.open(QIODevice::WriteOnly) && text.write("no archive") > 0);
        } else {
            // Python's zipfile stores entry names as they are given, including "../" and absolute
            // ones, which is what the refused rows need.
            QProcess python;
            python.start("python3", {"-c", "import zipfile\nz = zipfile.ZipFile('" + archive + "', 'w')\n" + entries
                                                + "\nz.close()"});
            QVERIFY(python.waitForFinished(10000) && python.exitCode() == 0);
        }
        // Two levels deep, so that "../out.txt" would land in "target", still inside the temporary
        // folder, where the check below looks for it.
        const QString target = work.filePath("target/inner");
        QVERIFY(QDir().mkpath(target));
        // Both windows are used through their common base class, so one test body covers either.
        std::unique_ptr<UpdateWindowBase> window;
        if (firmwareWindow)
            window = std::make_unique<UpdaterFirmware>();
        else
            window = std::make_unique<Updater>(UpdateFixture::publicKey(), nullptr);
        // Announced for refused rows only, since QTest fails a test whose announced warning does
        // not come.
        if (!unpacked)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("was not unpacked"));
        QCOMPARE(window->unpackZIP(QFileInfo(archive), target), unpacked);
        // Looked at straight after the call, so unpackZIP() has to return only when the files are
        // in place.
        QCOMPARE(QFile::exists(target + "/a/b.txt"), unpacked);
        QVERIFY(!QFile::exists(work.filePath("target/out.txt")));
        QVERIFY(!QFile::exists("/tmp/out.txt"));
    }
};

ORVANE_TEST_MAIN(TestUpdater)
#include "tst_updater.moc"
