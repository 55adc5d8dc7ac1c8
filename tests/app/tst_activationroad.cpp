#include "orvaneprocess.h"
#include "profilearchivefixture.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "windowdriver.h"

#include <QDir>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace {
const QString model = QStringLiteral("Orvane[TavrikSV3]");

// Adds an entry of that many zero bytes to the zip archive (made when missing); it packs to a few hundred KB.
bool addZeros(const QString &archive, const QString &entry, qint64 bytes)
{
    QProcess python;
    python.start("python3", {"-c",
                             "import sys, zipfile\n"
                             "with zipfile.ZipFile(sys.argv[1], 'a', zipfile.ZIP_DEFLATED, compresslevel=1) as z:\n"
                             "    with z.open(sys.argv[2], 'w', force_zip64=True) as w:\n"
                             "        block = bytes(1 << 20)\n"
                             "        for _ in range(int(sys.argv[3]) >> 20):\n"
                             "            w.write(block)\n",
                             archive, entry, QString::number(bytes)});
    return python.waitForFinished(60000) && python.exitStatus() == QProcess::NormalExit && python.exitCode() == 0;
}
}

// What a second start hands the running program on a real X display: profile archives, deep links
// and content bundles.
class TestActivationRoad : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<OrvaneProcess> m_orvane;
    QTemporaryDir m_files;
    QString m_temporary;

    QString appData() const { return TestEnvironment::instance().appData(); }

    // A second start with the argument; it hands the argument over and ends with 1.
    bool secondStart(const QString &argument)
    {
        OrvaneProcess second(TestEnvironment::instance().home());
        second.environment().insert("QT_QPA_PLATFORM", "xcb");
        return second.start({argument}) && second.waitForExit() == 1;
    }

    // The unpacking folders left in the temporary folder and beside the icons folder.
    QStringList workFolders() const
    {
        return QDir(m_temporary).entryList({".unpack-*"}, QDir::Dirs | QDir::Hidden)
               + QDir(appData()).entryList({".unpack-*"}, QDir::Dirs | QDir::Hidden);
    }

private slots:
    void initTestCase()
    {
        m_temporary = TestEnvironment::instance().home() + "/tmp";
        QDir().mkpath(m_temporary);
        m_orvane = std::make_unique<OrvaneProcess>(TestEnvironment::instance().home());
        m_orvane->environment().insert("QT_QPA_PLATFORM", "xcb");
        m_orvane->environment().insert("TMPDIR", m_temporary);
        QVERIFY(m_orvane->start());
        QVERIFY2(m_orvane->waitForLog("Run a.exec()."), qPrintable(m_orvane->logText()));
    }

    void cleanupTestCase()
    {
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
        // Nothing of a token reaches a log, the debug window's file included, nor any other file.
        QCOMPARE(filesHolding(TestEnvironment::instance().home(), "T0K3N"), QStringList());
    }

    void profileArchiveBecomesANewProfile()
    {
        const QString archive = m_files.filePath("My Scene.orvaneProfile");
        QVERIFY(ProfileArchiveFixture::write(archive, "Imported scene", model));
        QVERIFY(!ProfileArchiveFixture::profileNames(appData()).contains("Imported scene"));
        QVERIFY(secondStart(archive));
        QVERIFY2(QTest::qWaitFor(
                     [&] { return ProfileArchiveFixture::profileNames(appData()).contains("Imported scene"); }, 20000),
                 qPrintable(m_orvane->logText()));
        QVERIFY(QFileInfo::exists(archive));
    }

    void deepLinkTokenIsNeverLogged()
    {
        QVERIFY(secondStart("x://y?event=login&token=T0K3N"));
        QVERIFY2(m_orvane->waitForLog("restoreWindow"), qPrintable(m_orvane->logText()));
        QVERIFY(m_orvane->waitForLog("token=***"));
        QVERIFY(!m_orvane->logText().contains("T0K3N"));
    }

    // Icon pack, profile and plugin of a bundle reach the window in that order; the icon pack lands
    // in the icons folder; no work folder stays.
    void bundleInstallsItsContentInOrder()
    {
        const QString content = m_files.filePath("bundle");
        writeFile(content + "/pack/Shiny/icon.png", "png");
        QDir().mkpath(content + "/icons");
        QVERIFY(ProfileArchiveFixture::zip(content + "/pack", content + "/icons/shiny.ovicon", {"Shiny"}));
        QDir(content + "/pack").removeRecursively();
        QVERIFY(ProfileArchiveFixture::write(content + "/profiles/scene.ovprofile", "Bundled scene", model));
        writeFile(content + "/plugins/tool/manifest.json", "{}");
        QVERIFY(ProfileArchiveFixture::zip(content + "/plugins", content + "/plugins/tool.ovplugin", {"tool"}));
        QDir(content + "/plugins/tool").removeRecursively();
        const QString bundle = m_files.filePath("content.ovbundle");
        QVERIFY(ProfileArchiveFixture::zip(content, bundle, {"icons", "profiles", "plugins"}));

        QVERIFY(secondStart(bundle));
        QVERIFY2(m_orvane->waitForLog("plugins/tool.ovplugin"), qPrintable(m_orvane->logText()));
        const QString log = m_orvane->logText();
        const qsizetype icons = log.indexOf("Bundle item: " + m_temporary);
        const qsizetype profile = log.indexOf("/profiles/scene.ovprofile");
        const qsizetype plugin = log.indexOf("/plugins/tool.ovplugin");
        QVERIFY2(icons >= 0 && log.indexOf("/icons/shiny.ovicon") > icons, qPrintable(log.right(3000)));
        QVERIFY(log.indexOf("/icons/shiny.ovicon") < profile && profile < plugin);
        QVERIFY2(QTest::qWaitFor([&] { return QFileInfo::exists(appData() + "/icons/Shiny/icon.png"); }, 20000),
                 qPrintable(m_orvane->logText()));
        QVERIFY(QTest::qWaitFor(
            [&] { return ProfileArchiveFixture::profileNames(appData()).contains("Bundled scene"); }, 20000));
        QVERIFY(QTest::qWaitFor([&] { return workFolders().isEmpty(); }, 10000));
        QVERIFY(QDir(appData() + "/icons").entryList({"*.zip"}, QDir::Files).isEmpty());
    }

    // A bundle whose only top folder is profiles/ installs the profile in it.
    void bundleOfOneTopFolderInstallsIt()
    {
        const QString content = m_files.filePath("single");
        QVERIFY(ProfileArchiveFixture::write(content + "/profiles/solo.ovprofile", "Single folder scene", model));
        const QString bundle = m_files.filePath("single.ovbundle");
        QVERIFY(ProfileArchiveFixture::zip(content, bundle, {"profiles"}));

        QVERIFY(secondStart(bundle));
        QVERIFY2(QTest::qWaitFor(
                     [&] { return ProfileArchiveFixture::profileNames(appData()).contains("Single folder scene"); },
                     20000),
                 qPrintable(m_orvane->logText()));
        QVERIFY(QTest::qWaitFor([&] { return workFolders().isEmpty(); }, 10000));
    }

    // The archives inside a bundle share its one unpacked-size budget: two that fit alone but not
    // together install nothing, leave no work folder and the user is told why.
    void bundleOverItsBudgetInstallsNothing()
    {
        const QString content = m_files.filePath("heavy");
        writeFile(content + "/pack/Heavy/icon.png", "png");
        QDir().mkpath(content + "/icons");
        QVERIFY(ProfileArchiveFixture::zip(content + "/pack", content + "/icons/heavy.ovicon", {"Heavy"}));
        const qint64 share = 300LL << 20;
        QVERIFY(addZeros(content + "/icons/heavy.ovicon", "Heavy/zeros", share));
        QVERIFY(ProfileArchiveFixture::write(content + "/profiles/heavy.ovprofile", "Heavy scene", model));
        QVERIFY(addZeros(content + "/profiles/heavy.ovprofile", "zeros", share));
        const QString bundle = m_files.filePath("heavy.ovbundle");
        QVERIFY(ProfileArchiveFixture::zip(content, bundle, {"icons", "profiles"}));
        QVERIFY(QFileInfo(bundle).size() < 4 << 20);

        QVERIFY(secondStart(bundle));
        // The user is told: the notice stays in the notification panel, and so in its file.
        const auto told = [this] {
            for (const QJsonValue &notice : QJsonDocument::fromJson(readFile(appData() + "/data/application_cache.json"))
                                                .object()
                                                .value("notifications")
                                                .toArray()) {
                const QJsonObject object = notice.toObject();
                if (object.value("title") == "Bundle not installed")
                    return object.value("content").toString();
            }
            return QString();
        };
        QVERIFY2(QTest::qWaitFor([&] { return !told().isEmpty(); }, 30000), qPrintable(m_orvane->logText()));
        QVERIFY2(told().startsWith("heavy.ovbundle was not installed: with the archives it holds it unpacks to more "
                                   "than 512 MiB"),
                 qPrintable(told()));
        // A picture of the banner as it has slid in, to look at.
        QTest::qWait(800);
        WindowDriver::screen().save(QStringLiteral(ACTIVATION_SCREENSHOT_DIR "/bundle-notice.png"));
        QVERIFY(QTest::qWaitFor([&] { return workFolders().isEmpty(); }, 10000));
        // Nothing reached the window: no icon pack, no profile, not even their import started.
        QTest::qWait(500);
        QVERIFY(!QFileInfo::exists(appData() + "/icons/Heavy"));
        QVERIFY(!ProfileArchiveFixture::profileNames(appData()).contains("Heavy scene"));
        QVERIFY(!m_orvane->logText().contains("heavy.ovicon\""));
    }

    // A bundle with an entry leading out of its folder is refused whole: nothing is written outside
    // and no work folder stays.
    void bundleEscapingItsFolderIsRefused()
    {
        const QString content = m_files.filePath("evil/inside");
        writeFile(content + "/icons/x.txt", "x");
        writeFile(m_files.filePath("evil/escape"), "escaped");
        const QString bundle = m_files.filePath("evil.ovbundle");
        QVERIFY(ProfileArchiveFixture::zip(content, bundle, {"icons", "../escape"}));
        QVERIFY(QFile::remove(m_files.filePath("evil/escape")));

        QVERIFY(secondStart(bundle));
        QVERIFY2(m_orvane->waitForLog("archive refused"), qPrintable(m_orvane->logText()));
        QVERIFY(QTest::qWaitFor([&] { return workFolders().isEmpty(); }, 10000));
        QDirIterator written(TestEnvironment::instance().home(), {"escape"}, QDir::Files | QDir::Hidden,
                             QDirIterator::Subdirectories);
        QVERIFY(!written.hasNext());
        QVERIFY(!QFileInfo::exists(m_files.filePath("evil/escape")));
    }
};

ORVANE_TEST_MAIN(TestActivationRoad)
#include "tst_activationroad.moc"
