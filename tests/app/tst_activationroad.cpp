#include "orvaneprocess.h"
#include "profilearchivefixture.h"
#include "testenvironment.h"
#include "testfiles.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>

namespace {
const QString model = QStringLiteral("Orvane[TavrikSV3]");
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
        const qsizetype icons = log.indexOf("restoreWindow \"exe;" + m_temporary);
        const qsizetype profile = log.indexOf("/profiles/scene.ovprofile");
        const qsizetype plugin = log.indexOf("/plugins/tool.ovplugin");
        QVERIFY(icons >= 0 && log.indexOf("/icons/shiny.ovicon") > icons);
        QVERIFY(log.indexOf("/icons/shiny.ovicon") < profile && profile < plugin);
        QVERIFY2(QTest::qWaitFor([&] { return QFileInfo::exists(appData() + "/icons/Shiny/icon.png"); }, 20000),
                 qPrintable(m_orvane->logText()));
        QVERIFY(QTest::qWaitFor(
            [&] { return ProfileArchiveFixture::profileNames(appData()).contains("Bundled scene"); }, 20000));
        QVERIFY(QTest::qWaitFor([&] { return workFolders().isEmpty(); }, 10000));
        QVERIFY(QDir(appData() + "/icons").entryList({"*.zip"}, QDir::Files).isEmpty());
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
