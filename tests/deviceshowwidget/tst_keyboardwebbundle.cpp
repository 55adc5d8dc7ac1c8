/*
 * Puts the bundle updater through complete update checks against a real local server and compares
 * the installed version and page afterwards. A typical case writes an archive, its signature and
 * info.json into the served folder, in that order, and check() then starts the updater and waits
 * for its verdict. The one-time setup has to run first, because the keys, the server port and the
 * update address that the cases rely on all come from it. The update address is a shared setting,
 * so the cases that point it elsewhere set it back.
 */
#include "configfile.h"
#include "endlessanswers.h"
#include "freeport.h"
#include "keyboardwebbundle.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "testtime.h"
#include "utilities.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

// The keyboards' web page bundle kept up to date from the update information file, served by
// python3 -m http.server on 127.0.0.1, archives written by python3's zipfile and signed by
// "openssl pkeyutl" with a key made for the run.

namespace {
// Used both for the installed version file and for the version.json inside archives, so the two
// sides of a version comparison have the same form.
QString versionFileText(const QString &version)
{
    return QString::fromUtf8(QJsonDocument(QJsonObject{{"version", version}}).toJson());
}
}

class TestKeyboardWebBundle : public QObject
{
    Q_OBJECT

private:
    // The server's working directory: a file written here can be fetched at address(name) without
    // restarting anything.
    QTemporaryDir m_served;
    // Kept apart from m_served so that the private keys are not served over HTTP.
    QTemporaryDir m_keys;
    QProcess m_server;
    // Stays 0 until initTestCase picks a port, so address() gives a usable URL only after that.
    int m_port = 0;

    QString address(const QString &name) const { return QStringLiteral("http://127.0.0.1:%1/%2").arg(m_port).arg(name); }

    // A zip whose entries are the given names and texts, in the served folder.
    bool archive(const QString &name, const QMap<QString, QString> &entries) const
    {
        QJsonObject files;
        for (auto it = entries.begin(); it != entries.end(); ++it)
            files.insert(it.key(), it.value());
        // With -c, sys.argv[1] is the archive path and sys.argv[2] the entries as JSON, so names
        // and texts need no quoting inside the script. writestr keeps an entry name such as "../x"
        // as given, which the escaping case depends on.
        const QString script = QStringLiteral(
            "import json,sys,zipfile\n"
            "z=zipfile.ZipFile(sys.argv[1],'w')\n"
            "[z.writestr(k,v) for k,v in json.loads(sys.argv[2]).items()]\n"
            "z.close()\n");
        return runTool("python3", {"-c", script, m_served.filePath(name),
                                   QString::fromUtf8(QJsonDocument(files).toJson(QJsonDocument::Compact))});
    }

    // Signs the archive's present bytes into name + ".sig" beside it, so archive() must come first
    // and a rewritten archive needs signing again. An empty key means key.pem, the one whose
    // public half the updater is given.
    bool sign(const QString &name, const QString &key = QString()) const
    {
        // -rawin hands openssl the file itself rather than a digest made beforehand.
        return runTool("openssl", {"pkeyutl", "-sign", "-rawin", "-inkey", key.isEmpty() ? m_keys.filePath("key.pem") : key,
                                   "-in", m_served.filePath(name), "-out", m_served.filePath(name + ".sig")});
    }

    // The update information file offering the archive at version.
    bool offer(const QString &version, const QString &downloadUrl) const
    {
        // The version offered here is independent of the one inside the archive, which lets a case
        // make them disagree. The file is closed when the function returns, so its content is on
        // disk before a check asks for it.
        QFile file(m_served.filePath("info.json"));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        file.write(QJsonDocument(QJsonObject{{"SibrowWeb", QJsonObject{{"Version", version}, {"downloadURL", downloadUrl}}}})
                       .toJson());
        return true;
    }

    // Runs one check; whether it replaced the page, within the time limit.
    bool check(QString *reason = nullptr)
    {
        // The spy must exist before the check starts, since it records only signals emitted after
        // its construction.
        QSignalSpy finished(KeyboardWebBundle::instance(), &KeyboardWebBundle::checkFinished);
        if (!KeyboardWebBundle::instance()->checkForUpdate())
            return false;
        // False from this function has three causes: the check did not start, it did not finish in
        // time, or it finished without replacing the page. Only the last one fills in reason.
        if (!finished.wait(testTime(20000)))
            return false;
        if (reason)
            *reason = finished.first().at(1).toString();
        return finished.first().at(0).toBool();
    }

    // The installed page folder back to the program's bundle of version 1.0.0.
    void resetPage()
    {
        // Removing the whole folder first keeps files of an earlier install from surviving into
        // the next case.
        QDir(KeyboardWebBundle::pageFolder()).removeRecursively();
        QDir().mkpath(KeyboardWebBundle::pageFolder());
        writeFile(KeyboardWebBundle::versionFile(), versionFileText("1.0.0").toUtf8());
        writeFile(KeyboardWebBundle::pageFile(), "<html>old</html>");
    }

    // The default page text differs from the "old" one resetPage() writes, so the page content
    // alone tells which bundle is installed.
    QMap<QString, QString> bundle(const QString &version, const QString &page = QStringLiteral("<html>new</html>")) const
    {
        return {{"page/index.html", page}, {"page/version.json", versionFileText(version)}};
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_served.isValid() && m_keys.isValid());
        QVERIFY(runTool("openssl", {"genpkey", "-algorithm", "ed25519", "-out", m_keys.filePath("key.pem")}));
        QVERIFY(runTool("openssl", {"pkey", "-in", m_keys.filePath("key.pem"), "-pubout", "-out", m_keys.filePath("public.pem")}));
        // A second valid key, never given to the updater: its signatures are well formed but made
        // by the wrong signer.
        QVERIFY(runTool("openssl", {"genpkey", "-algorithm", "ed25519", "-out", m_keys.filePath("other.pem")}));
        QFile publicKey(m_keys.filePath("public.pem"));
        QVERIFY(publicKey.open(QIODevice::ReadOnly));
        KeyboardWebBundle::setTrustedKey(publicKey.readAll());
        m_port = freeLoopbackPort();
        m_server.setWorkingDirectory(m_served.path());
        m_server.start("python3", {"-m", "http.server", "--bind", "127.0.0.1", QString::number(m_port)});
        QVERIFY(m_server.waitForStarted());
        // waitForStarted only says that the python process exists. The port opens somewhat later,
        // so it is probed until a connection succeeds.
        QVERIFY(QTest::qWaitFor([this] {
            QTcpSocket probe;
            probe.connectToHost("127.0.0.1", quint16(m_port));
            return probe.waitForConnected(200);
        }, testTime(10000)));
        ConfigFile::setValue("Services/UpdateInformationUrl", address("info.json"));
    }

    void cleanupTestCase()
    {
        m_server.terminate();
        m_server.waitForFinished(5000);
    }

    // Qt Test calls this before each test function and each data row, so every row starts from
    // version 1.0.0.
    void init() { resetPage(); }

    // A newer bundle with a good signature replaces the page folder.
    void newerSignedBundleIsInstalled()
    {
        QVERIFY(archive("good.zip", bundle("1.2.0")));
        QVERIFY(sign("good.zip"));
        QVERIFY(offer("1.2.0", address("good.zip")));
        QSignalSpy replaced(KeyboardWebBundle::instance(), &KeyboardWebBundle::bundleReplaced);
        QString reason;
        QVERIFY2(check(&reason), qPrintable(reason));
        QCOMPARE(replaced.count(), 1);
        QCOMPARE(KeyboardWebBundle::installedVersion(), QStringLiteral("1.2.0"));
        QCOMPARE(readFile(KeyboardWebBundle::pageFile()), QByteArray("<html>new</html>"));
        // Nothing of the work is left beside the page.
        QCOMPARE(QDir(KeyboardWebBundle::webFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{"page"});
    }

    // Bundles that must change nothing.
    void refusedBundles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("version"); // inside the archive
        QTest::addColumn<QString>("signer");  // "" unsigned, "key" or "other"
        QTest::addColumn<bool>("escaping");
        QTest::addColumn<QString>("offered");
        // Each row spoils one thing and leaves the rest good, so a refusal points to that cause.
        // The escaping archive, for example, carries a valid signature and the offered version,
        // and "same.zip" fails only because 1.0.0 is not above the installed 1.0.0.
        QTest::newRow("no signature") << "unsigned.zip" << "1.3.0" << "" << false << "1.3.0";
        QTest::newRow("another key's signature") << "foreign.zip" << "1.3.0" << "other" << false << "1.3.0";
        QTest::newRow("an entry leaving the folder") << "escape.zip" << "1.3.0" << "key" << true << "1.3.0";
        QTest::newRow("older inside than offered") << "older.zip" << "0.9.0" << "key" << false << "1.3.0";
        QTest::newRow("not newer offered") << "same.zip" << "1.0.0" << "key" << false << "1.0.0";
    }

    void refusedBundles()
    {
        QFETCH(QString, name);
        QFETCH(QString, version);
        QFETCH(QString, signer);
        QFETCH(bool, escaping);
        QFETCH(QString, offered);
        QMap<QString, QString> entries = bundle(version);
        if (escaping)
            entries.insert("../x", "outside");
        QVERIFY(archive(name, entries));
        // "key" passes an empty string, which sign() takes as key.pem; an empty signer writes no
        // signature at all.
        if (!signer.isEmpty())
            QVERIFY(sign(name, signer == "other" ? m_keys.filePath("other.pem") : QString()));
        QVERIFY(offer(offered, address(name)));
        // Makes sure the unsigned row finds no signature. In the other rows the file is absent and
        // the failed removal is ignored.
        QFile::remove(m_served.filePath("unsigned.zip.sig"));
        QVERIFY(!check());
        QCOMPARE(KeyboardWebBundle::installedVersion(), QStringLiteral("1.0.0"));
        QCOMPARE(readFile(KeyboardWebBundle::pageFile()), QByteArray("<html>old</html>"));
        QVERIFY(!QFileInfo::exists(KeyboardWebBundle::webFolder() + "/x"));
        QVERIFY(!QFileInfo::exists(Utilities::getAppDataLocation() + "/x"));
        // check() also returns false on a timeout; a check still running here would show that the
        // refusal was not a real verdict.
        QVERIFY(!KeyboardWebBundle::instance()->isRunning());
    }

    // An information file or a bundle signature that never ends stops at its limit: nothing is
    // installed and the bundle itself is not fetched.
    void endlessDocumentsStopAtTheirLimit_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("information");
        for (const bool information : {true, false}) {
            for (const QString &path : EndlessAnswers::paths(information ? "info.json" : "bundle.zip.sig"))
                QTest::newRow(qPrintable((information ? "information " : "signature ") + path)) << path << information;
        }
    }

    void endlessDocumentsStopAtTheirLimit()
    {
        QFETCH(QString, path);
        QFETCH(bool, information);
        TlsTestPeer peer;
        QVERIFY2(peer.start("endlesspeer.py", false), qPrintable(peer.error()));
        const QString endless = peer.baseUrl().toString() + path;
        // In the signature rows the path ends in ".sig", so chopping 4 characters turns
        // ".../bundle.zip.sig" into the bundle address ".../bundle.zip", and the endless answer is
        // met when the signature is fetched.
        if (information)
            ConfigFile::setValue("Services/UpdateInformationUrl", endless);
        else
            QVERIFY(offer("1.4.0", endless.chopped(4)));
        // The warning is required, not just silenced: Qt Test fails the case if an expected
        // message does not arrive.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("larger than the \\d+ bytes it may hold"));
        QString reason;
        QVERIFY(!check(&reason));
        QCOMPARE(reason, information ? QStringLiteral("no newer bundle offered") : QStringLiteral("the bundle has no signature"));
        ConfigFile::setValue("Services/UpdateInformationUrl", address("info.json"));
        QCOMPARE(KeyboardWebBundle::installedVersion(), QStringLiteral("1.0.0"));
        const QString overrun = EndlessAnswers::overrun(peer, path);
        QVERIFY2(overrun.isEmpty(), qPrintable(overrun));
        // A request for the bundle itself would appear here with a different path.
        for (const QJsonObject &request : peer.requests())
            QVERIFY(request.value("path").toString() == path);
    }

    // Addresses that are neither https nor this machine are not asked.
    void trustedSources_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("trusted");
        QTest::newRow("https") << "https://example.org/b.zip" << true;
        QTest::newRow("http loopback") << "http://127.0.0.1:8000/b.zip" << true;
        QTest::newRow("http localhost") << "http://localhost/b.zip" << true;
        QTest::newRow("http elsewhere") << "http://example.org/b.zip" << false;
        QTest::newRow("file") << "file:///tmp/b.zip" << false;
        // The scheme is https but the host is empty, so the scheme alone must not be enough.
        QTest::newRow("no host") << "https:///b.zip" << false;
    }

    void trustedSources()
    {
        // This local hides the member function address() within the test.
        QFETCH(QString, address);
        QFETCH(bool, trusted);
        QCOMPARE(KeyboardWebBundle::isTrustedSource(QUrl(address)), trusted);
    }

    // A server that takes the connection and never answers holds nothing up: the check returns at
    // once, events keep flowing, and it ends by its time limit.
    void silentServerHoldsNothingUp()
    {
        QTcpServer silent;
        // Without a port argument the system picks a free one, read back through serverPort().
        // Connections are accepted but no code here ever replies.
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        ConfigFile::setValue("Services/UpdateInformationUrl", QStringLiteral("http://127.0.0.1:%1/info.json").arg(silent.serverPort()));
        QElapsedTimer clock;
        clock.start();
        QSignalSpy finished(KeyboardWebBundle::instance(), &KeyboardWebBundle::checkFinished);
        QVERIFY(KeyboardWebBundle::instance()->checkForUpdate());
        QVERIFY(clock.elapsed() < 1000);
        // A second check while one runs is dropped.
        QVERIFY(!KeyboardWebBundle::instance()->checkForUpdate());
        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, this, [&ticks] { ++ticks; });
        // At 100 ms a tick, more than 10 ticks need over a second of running event loop; a check
        // that blocked the thread would keep them from being delivered.
        ticker.start(100);
        // Three times the transfer limit leaves room for a slow machine while still proving that
        // the check ends by itself.
        QVERIFY(finished.wait(testTime(KeyboardWebBundle::transferTimeoutMs * 3)));
        QVERIFY(!finished.first().at(0).toBool());
        QVERIFY(ticks > 10);
        QCOMPARE(KeyboardWebBundle::installedVersion(), QStringLiteral("1.0.0"));
        ConfigFile::setValue("Services/UpdateInformationUrl", address("info.json"));
    }
};

// The Q_OBJECT class is defined in a .cpp, so its moc output has to be included after it; without
// that the meta-object code is missing at link time.
ORVANE_TEST_MAIN(TestKeyboardWebBundle)
#include "tst_keyboardwebbundle.moc"
