#include "archiveunpacker.h"
#include "encryptjson.h"
#include "orvaneprocess.h"
#include "profilearchivefixture.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "testtime.h"
#include "utilities.h"
#include "windowdriver.h"
#include "zipmanager.h"

#include <QDir>
#include <QDeadlineTimer>
#include <QDirIterator>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QUrl>

#include <csignal>
#include <sys/stat.h>

namespace {
const QString model = QStringLiteral("Orvane[TavrikSV3]");

// A plugin package: one plugin folder with a manifest of the name, author and version.
bool writePluginPackage(const QString &package, const QString &folder, const QString &name, const QString &author,
                        const QString &version)
{
    QTemporaryDir content;
    writeFile(content.filePath(folder + "/manifest.json"),
              QJsonDocument(QJsonObject{{"Name", name}, {"Author", author}, {"Version", version},
                                        {"Actions", QJsonArray{}}, {"SDKVersion", 2}, {"OS", QJsonArray{}}})
                  .toJson());
    QFile::remove(package);
    return ProfileArchiveFixture::zip(content.path(), package, {folder});
}
const QString handedPlugin = QStringLiteral("com.t.handed.ovPlugin");
}

// What a second start hands the running program on a real X display: profile archives, deep links
// and content bundles; a file is imported only once the user agrees, a link names no file, a FIFO
// holds nothing up, and a killed run leaves nothing behind for the next.
class TestActivationRoad : public QObject
{
    Q_OBJECT

private:
    // The scenes of the large bundle.
    static constexpr int thousands = 2000;
    std::unique_ptr<OrvaneProcess> m_orvane;
    QTemporaryDir m_files;
    // In the working folder the program and its second starts share.
    QTemporaryDir m_relative{QDir::current().filePath("linkprobe-XXXXXX")};
    QString m_temporary;

    QString appData() const { return TestEnvironment::instance().appData(); }

    // A second start with the argument; it hands the argument over and, once the running program
    // has taken it, ends with 0.
    bool secondStart(const QString &argument)
    {
        OrvaneProcess second(TestEnvironment::instance().home());
        second.environment().insert("QT_QPA_PLATFORM", "xcb");
        if (!second.start({argument}))
            return false;
        const int status = second.waitForExit();
        if (status != 0)
            qWarning().noquote() << "the second start ended with" << status << m_orvane->logText().right(3000);
        return status == 0;
    }
    // Answers the question before an import with a key typed into it (no window manager: the keyboard
    // follows the pointer).
    bool answerImport(const QString &key) { return answer(QStringLiteral("^Import a file$"), key); }
    bool answer(const QString &title, const QString &key)
    {
        QString box;
        if (!QTest::qWaitFor([&] { return !(box = WindowDriver::namedWindow(m_orvane->processId(), title)).isEmpty(); },
                             testTime(15000)))
            return false;
        QTest::qWait(300);
        return WindowDriver::xdotool({"mousemove", "--window", box, "10", "10"}) && WindowDriver::xdotool({"key", key})
               && QTest::qWaitFor([&] { return WindowDriver::namedWindow(m_orvane->processId(), title).isEmpty(); },
                                  testTime(5000));
    }
    // A link handed over after the ones before it, once the program has acted on it: whatever they
    // did at once is done.
    bool handledInTurn(const QString &marker)
    {
        return secondStart("x://" + marker) && m_orvane->waitForLog(";x://" + marker + "\"");
    }
    bool imported(const QString &scene) const
    {
        return ProfileArchiveFixture::profileNames(appData()).contains(scene);
    }
    // The text of the newest notice kept under the title; empty while there is none.
    QString told(const QString &title) const
    {
        const QStringList said = notices();
        for (auto notice = said.crbegin(); notice != said.crend(); ++notice)
            if (notice->startsWith(title + ": "))
                return notice->mid(title.size() + 2);
        return QString();
    }
    // Waits, looking every half second (the log of a long import is large), for the condition.
    static bool waitLong(const std::function<bool()> &condition, int ms)
    {
        QDeadlineTimer deadline(testTime(ms));
        while (!condition()) {
            if (deadline.hasExpired())
                return false;
            QTest::qWait(500);
        }
        return true;
    }
    // An icon pack archive holding one pack folder with a picture, or with a text file only.
    void writeIconPack(const QString &archive, const QString &pack, bool picture)
    {
        const QString folder = m_files.filePath("pack-" + pack);
        QDir(folder).removeRecursively();
        if (picture) {
            QImage image(16, 16, QImage::Format_ARGB32);
            image.fill(Qt::red);
            QDir().mkpath(folder + "/" + pack);
            QVERIFY(image.save(folder + "/" + pack + "/icon.png"));
        } else {
            writeFile(folder + "/" + pack + "/readme.txt", "no picture here");
        }
        QDir().mkpath(QFileInfo(archive).absolutePath());
        QVERIFY(ProfileArchiveFixture::zip(folder, archive, {pack}));
    }
    // A bundle of that many scenes for the model and the other archives given as entry=file.
    bool writeBundle(const QString &bundle, int scenes, const QStringList &others = {})
    {
        QProcess python;
        python.start("python3", QStringList{QStringLiteral(ORVANE_TEST_SOURCE_DIR "/tools/makebundle.py"), bundle, model,
                                            QString::number(scenes)}
                                    + others);
        return python.waitForFinished(120000) && python.exitStatus() == QProcess::NormalExit && python.exitCode() == 0;
    }
    // The notices the notification panel keeps, as "title: text".
    QStringList notices() const
    {
        QStringList said;
        for (const QJsonValue &notice :
             QJsonDocument::fromJson(readFile(appData() + "/data/application_cache.json")).object().value("notifications").toArray())
            said.append(notice.toObject().value("title").toString() + ": " + notice.toObject().value("content").toString());
        return said;
    }

    // The unpacking folders left in the temporary folder, the data folder's cache and beside the
    // icons folder.
    QStringList workFolders() const
    {
        return QDir(m_temporary).entryList({".unpack-*"}, QDir::Dirs | QDir::Hidden)
               + QDir(appData() + "/cache").entryList({".unpack-*", ".handover-*"}, QDir::Dirs | QDir::Hidden)
               + QDir(appData()).entryList({".unpack-*"}, QDir::Dirs | QDir::Hidden);
    }

    bool startOrvane()
    {
        m_orvane = std::make_unique<OrvaneProcess>(TestEnvironment::instance().home());
        m_orvane->environment().insert("QT_QPA_PLATFORM", "xcb");
        m_orvane->environment().insert("TMPDIR", m_temporary);
        if (m_orvane->start() && m_orvane->waitForLog("Run a.exec()."))
            return true;
        qWarning().noquote() << m_orvane->logText();
        return false;
    }

private slots:
    void initTestCase()
    {
        m_temporary = TestEnvironment::instance().home() + "/tmp";
        QDir().mkpath(m_temporary);
        QVERIFY(QFileInfo(m_relative.path()).isDir());
        QVERIFY(startOrvane());
    }

    void cleanupTestCase()
    {
        if (m_orvane) {
            const int stopped = m_orvane->stop();
            if (stopped != 0)
                qWarning().noquote() << m_orvane->logText().right(4000);
            QCOMPARE(stopped, 0);
        }
        // Nothing of a token reaches a log, the debug window's file included, nor any other file.
        QCOMPARE(filesHolding(TestEnvironment::instance().home(), "T0K3N"), QStringList());
    }

    // A scene archive handed over is shown first, with its kind, name and folder: declined, nothing
    // comes in; agreed, it becomes a new scene and the user is told.
    void profileArchiveIsImportedOnlyAfterYes()
    {
        const QString archive = m_files.filePath("My Scene.orvaneProfile");
        QVERIFY(ProfileArchiveFixture::write(archive, "Imported scene", model));
        QVERIFY(!imported("Imported scene"));
        const QString asked = "Asking before an import: Import the scene archive “My Scene.orvaneProfile” from the folder "
                              + m_files.path() + "?";

        QVERIFY(secondStart(archive));
        QVERIFY2(m_orvane->waitForLog(asked), qPrintable(m_orvane->logText().right(3000)));
        QVERIFY(answerImport("Escape"));
        QVERIFY(m_orvane->waitForLog("The user declined the handed-over file " + archive));
        QVERIFY(!QTest::qWaitFor([&] { return imported("Imported scene"); }, testTime(2000)));

        QVERIFY(secondStart(archive));
        QVERIFY(answerImport("Return"));
        QVERIFY2(QTest::qWaitFor([&] { return imported("Imported scene"); }, testTime(20000)),
                 qPrintable(m_orvane->logText()));
        QVERIFY(QFileInfo::exists(archive));
        // Told where the user looks: the notice stays in the notification panel's file.
        QVERIFY2(QTest::qWaitFor([&] { return notices().contains("Scene imported: “Imported scene” was added to the scenes."); },
                                 testTime(10000)),
                 qPrintable(notices().join('\n')));
        // Nothing of the copy it was taken from stays.
        QCOMPARE(QDir(appData() + "/cache").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
    }

    // A scene archive whose manifest cannot be read (an array 100,000 deep) is refused once agreed:
    // the user is told by the file's name, and nothing of it is listed or stays among the scenes.
    void unreadableArchiveIsRefusedByName()
    {
        const QString archive = m_files.filePath("Deep Scene.orvaneProfile");
        QCOMPARE(QProcess::execute("python3", {"-c",
                                               "import sys, zipfile\n"
                                               "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
                                               "    z.writestr('manifest.json', '[' * 100000 + ']' * 100000)\n"
                                               "    z.writestr('Images/key.png', 'x')\n",
                                               archive}),
                 0);
        const QString profiles = appData() + "/profiles";
        const auto entries = [&profiles] {
            return QDir(profiles).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        };
        const QStringList before = entries();
        const QStringList scenes = ProfileArchiveFixture::profileNames(appData());
        QVERIFY(secondStart(archive));
        QVERIFY2(answerImport("Return"), qPrintable(m_orvane->logText().right(3000)));
        QVERIFY2(QTest::qWaitFor([&] { return !told("Scene not imported").isEmpty(); }, testTime(20000)),
                 qPrintable(notices().join('\n') + m_orvane->logText().right(3000)));
        QCOMPARE(told("Scene not imported"),
                 QString("Deep Scene.orvaneProfile was not imported: it holds no scene that can be read."));
        QVERIFY(handledInTurn("after-deep"));
        QCOMPARE(entries(), before);
        QVERIFY(QTest::qWaitFor([&] { return workFolders().isEmpty(); }, testTime(10000)));
        QCOMPARE(ProfileArchiveFixture::profileNames(appData()), scenes);
        QVERIFY2(!notices().join('\n').contains("Scene imported: “”"), qPrintable(notices().join('\n')));
    }

    // The program's own export of the largest content a scene archive may unpack to (a stored picture
    // of 512 MiB, with the headers past 512 MiB) is asked about and imported when it is handed back.
    void largestExportIsImportedWhenHandedOver()
    {
        const QString scene = m_files.filePath("largest");
        writeFile(scene + "/manifest.json",
                  QJsonDocument(QJsonObject{{"Name", "Largest export"}, {"DeviceUUID", model}, {"Actions", QJsonObject()}})
                      .toJson(QJsonDocument::Compact));
        const qint64 pictureBytes = ArchiveUnpacker::maxUnpackedBytes - QFileInfo(scene + "/manifest.json").size();
        QVERIFY(writeSparsePicture(scene + "/Images/key.png", pictureBytes));
        const QString archive = m_files.filePath("Largest.orvaneProfile");
        {
            // The archive tool the export packs with.
            ZipManager packer(ZipManager::Package);
            QSignalSpy finished(&packer, &ZipManager::packageFinish);
            packer.package(archive, scene, true, QString(), 137);
            QVERIFY(finished.wait(testTime(120000)));
        }
        QDir(scene).removeRecursively();
        QVERIFY2(QFileInfo(archive).size() > ArchiveUnpacker::maxUnpackedBytes, qPrintable(QString::number(QFileInfo(archive).size())));

        QVERIFY(secondStart(archive));
        QVERIFY2(answerImport("Return"), qPrintable(m_orvane->logText().right(3000)));
        QVERIFY2(waitLong([&] { return imported("Largest export"); }, 120000), qPrintable(m_orvane->logText().right(3000)));
        QVERIFY2(waitLong([&] { return notices().contains("Scene imported: “Largest export” was added to the scenes."); },
                          20000),
                 qPrintable(notices().join('\n')));
        const QString folder = ProfileArchiveFixture::profileFolder(appData(), "Largest export");
        QCOMPARE(QFileInfo(folder + "/Images/key.png").size(), pictureBytes);
        // The picture is of no use to the tests after this one.
        QFile::remove(folder + "/Images/key.png");
        QFile::remove(archive);
    }

    // The text behind a link's scheme is no path, and a relative path is resolved against no working
    // folder: nothing is asked and nothing imported, though each names an archive that is there.
    void linkNamesNoFile_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("scene");
        // Relative to the running program's working folder, which the second start shares here.
        const QString relative = QDir::current().relativeFilePath(m_relative.path());
        QTest::newRow("product link of a relative path") << "orvane://" + relative + "/a.orvaneProfile" << "Link A";
        QTest::newRow("product link of an absolute path") << "orvane://" + m_relative.path() + "/b.orvaneProfile"
                                                          << "Link B";
        QTest::newRow("relative path") << relative + "/c.orvaneProfile" << "Link C";
        QTest::newRow("relative file URL") << "file:" + relative + "/d.orvaneProfile" << "Link D";
    }
    void linkNamesNoFile()
    {
        QFETCH(QString, argument);
        QFETCH(QString, scene);
        const QString archive = m_relative.path() + "/" + QFileInfo(argument).fileName();
        QVERIFY(ProfileArchiveFixture::write(archive, scene, model));
        QVERIFY(secondStart(argument));
        QVERIFY(handledInTurn("after-" + QString(QTest::currentDataTag()).replace(' ', '-')));
        QVERIFY(WindowDriver::namedWindow(m_orvane->processId(), "^Import a file$").isEmpty());
        QVERIFY(!m_orvane->logText().contains("Asking before an import: Import the scene archive “"
                                              + QFileInfo(archive).fileName()));
        QVERIFY(!QTest::qWaitFor([&] { return imported(scene); }, testTime(2000)));
    }

    // A FIFO named like an archive is refused without waiting for a writer; the program goes on with
    // the next link at once.
    void handedOverFifoHoldsNothingUp_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("asURL");
        QTest::newRow("icon pack") << "pipe.ovicon" << false;
        QTest::newRow("exported action, as a file URL") << "pipe.ovaction" << true;
        QTest::newRow("scene archive") << "pipe.orvaneProfile" << false;
    }
    void handedOverFifoHoldsNothingUp()
    {
        QFETCH(QString, name);
        QFETCH(bool, asURL);
        const QString fifo = m_files.filePath(name);
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        QVERIFY(secondStart(asURL ? QUrl::fromLocalFile(fifo).toString() : fifo));
        QVERIFY2(m_orvane->waitForLog("Handed-over file not opened: " + fifo + " it is not a regular file"),
                 qPrintable(m_orvane->logText().right(3000)));
        QVERIFY2(handledInTurn("after-" + name), qPrintable(OrvaneProcess::mainThreadStack(m_orvane->processId())));
        QVERIFY(WindowDriver::namedWindow(m_orvane->processId(), "^Import a file$").isEmpty());
        QVERIFY(QFile::remove(fifo));
    }

    // A link handed over is asked about by the file it leads to, and says the path it came by.
    void handedOverLinkIsAskedAboutByItsFile()
    {
        const QString archive = m_files.filePath("real/Actual.orvaneProfile");
        QVERIFY(ProfileArchiveFixture::write(archive, "Linked scene", model));
        const QString link = m_files.filePath("Nice.orvaneProfile");
        QVERIFY(QFile::link(archive, link));
        QVERIFY(secondStart(link));
        QVERIFY2(m_orvane->waitForLog("Asking before an import: Import the scene archive “Actual.orvaneProfile” from the "
                                      "folder " + m_files.filePath("real") + "?\nIt was handed over as " + link + "."),
                 qPrintable(m_orvane->logText().right(3000)));
        QVERIFY(answerImport("Escape"));
        QVERIFY(!QTest::qWaitFor([&] { return imported("Linked scene"); }, testTime(2000)));
    }

    // A package of 3 GB (a sparse file) is refused at once, before any question and with nothing
    // copied, and the user is told; the program goes on with the next link at once.
    void handedOverSparsePackageIsRefusedAtOnce()
    {
        const QString package = m_files.filePath("huge.ovPlugin");
        QCOMPARE(QProcess::execute("truncate", {"-s", "3G", package}), 0);
        QVERIFY(secondStart(package));
        const QString reason = "it holds 3221225472 bytes, more than the 576 MiB an archive may take";
        QVERIFY2(m_orvane->waitForLog("Handed-over file not opened: " + package + " " + reason),
                 qPrintable(m_orvane->logText().right(3000)));
        QVERIFY2(handledInTurn("after-huge"), qPrintable(OrvaneProcess::mainThreadStack(m_orvane->processId())));
        QVERIFY(WindowDriver::namedWindow(m_orvane->processId(), "^Install Plugin$").isEmpty());
        QCOMPARE(workFolders(), QStringList());
        QVERIFY2(QTest::qWaitFor([&] { return notices().contains("File not opened: huge.ovPlugin was not opened: " + reason + "."); },
                                 testTime(10000)),
                 qPrintable(notices().join('\n')));
        QVERIFY(QFile::remove(package));
    }

    // A plugin package handed over is asked about with what it holds before anything of it is
    // written: while the question is open, nothing is copied into the cache nor staged among the
    // plugins. Declined, nothing comes in; agreed, it is installed and the user told.
    void handedOverPackageIsAskedAboutBeforeItIsCopied()
    {
        const QString package = m_files.filePath("handed.ovPlugin");
        QVERIFY(writePluginPackage(package, handedPlugin, "Handed", "Someone", "1.0.0"));
        const QString installed = appData() + "/plugins/" + handedPlugin + "/manifest.json";
        const QString asked = "Asking before a plugin is installed: Install Plugin | Install the plugin “Handed” by "
                              "Someone, version 1.0.0, from " + package + "?";
        const auto staged = [&] {
            return QDir(appData() + "/cache").entryList({".handover-*"}, QDir::Dirs | QDir::Hidden)
                   + QDir(appData() + "/plugins").entryList({".import-*"}, QDir::Dirs | QDir::Hidden);
        };
        for (const char *key : {"Escape", "Return"}) {
            QVERIFY(secondStart(package));
            QVERIFY2(!WindowDriver::waitForNamedWindow(m_orvane->processId(), "^Install Plugin$", testTime(20000)).isEmpty(),
                     qPrintable(m_orvane->logText().right(3000)));
            QCOMPARE(staged(), QStringList());
            QVERIFY2(m_orvane->logText().contains(asked), qPrintable(m_orvane->logText().right(3000)));
            QVERIFY(answer("^Install Plugin$", key));
        }
        QVERIFY2(QTest::qWaitFor([&] { return QFileInfo::exists(installed); }, testTime(20000)),
                 qPrintable(m_orvane->logText().right(3000)));
        QVERIFY2(QTest::qWaitFor([&] { return notices().contains("Plugin installed: handed.ovPlugin is installed."); },
                                 testTime(10000)),
                 qPrintable(notices().join('\n')));
        QVERIFY(QTest::qWaitFor([&] { return staged().isEmpty(); }, testTime(10000)));
        QVERIFY(QFileInfo::exists(package));
    }

    // A package whose folder holds the installed plugin, under another Name and Author, is asked
    // about as replacing that plugin, by its Name, Author and version; declined, the installed plugin
    // stays as it was.
    void replacingPackageNamesThePluginItReplaces()
    {
        const QString installed = appData() + "/plugins/" + handedPlugin + "/manifest.json";
        if (!QFileInfo::exists(installed)) {
            const QString first = m_files.filePath("handed.ovPlugin");
            QVERIFY(writePluginPackage(first, handedPlugin, "Handed", "Someone", "1.0.0"));
            QVERIFY(secondStart(first));
            QVERIFY(answer("^Install Plugin$", "Return"));
            QVERIFY(QTest::qWaitFor([&] { return QFileInfo::exists(installed); }, testTime(20000)));
        }
        const QByteArray before = readFile(installed);
        const QString package = m_files.filePath("impostor.ovPlugin");
        QVERIFY(writePluginPackage(package, handedPlugin, "Impostor", "Elsewhere", "2.0.0"));
        QVERIFY(secondStart(package));
        QVERIFY2(m_orvane->waitForLog("Asking before a plugin is installed: Replace Another Plugin | The plugin “Impostor” "
                                      "by Elsewhere, version 2.0.0, from " + package + ", would replace another plugin: "
                                      "“Handed” by Someone, version 1.0.0, installed in the same folder."),
                 qPrintable(m_orvane->logText().right(3000)));
        QVERIFY(!WindowDriver::waitForNamedWindow(m_orvane->processId(), "^Replace Another Plugin$", testTime(10000)).isEmpty());
        // A picture of the question, to look at.
        QTest::qWait(300);
        WindowDriver::screen().save(QStringLiteral(ACTIVATION_SCREENSHOT_DIR "/replace-plugin-question.png"));
        QVERIFY(answer("^Replace Another Plugin$", "Escape"));
        QTest::qWait(testTime(1000));
        QCOMPARE(readFile(installed), before);
    }

    void deepLinkTokenIsNeverLogged()
    {
        QVERIFY(secondStart("x://y?event=login&token=T0K3N"));
        QVERIFY2(m_orvane->waitForLog("restoreWindow"), qPrintable(m_orvane->logText()));
        QVERIFY(m_orvane->waitForLog("token=***"));
        // The link's account is asked of the account service first; this build knows none, so no
        // question comes and the refusal is logged, without the token.
        QVERIFY2(m_orvane->waitForLog("did not name the account of a sign-in link"), qPrintable(m_orvane->logText().right(2000)));
        QVERIFY(!m_orvane->logText().contains("T0K3N"));
    }

    // Icon pack, profile and plugin of a bundle reach the window in that order; the icon pack lands
    // in the icons folder; no work folder stays.
    void bundleInstallsItsContentInOrder()
    {
        const QString content = m_files.filePath("bundle");
        writeIconPack(content + "/icons/shiny.ovicon", "Shiny.ovIconPack", true);
        QVERIFY(ProfileArchiveFixture::write(content + "/profiles/scene.ovprofile", "Bundled scene", model));
        writeFile(content + "/plugins/tool/manifest.json", "{}");
        QVERIFY(ProfileArchiveFixture::zip(content + "/plugins", content + "/plugins/tool.ovplugin", {"tool"}));
        QDir(content + "/plugins/tool").removeRecursively();
        const QString bundle = m_files.filePath("content.ovbundle");
        QVERIFY(ProfileArchiveFixture::zip(content, bundle, {"icons", "profiles", "plugins"}));

        QVERIFY(secondStart(bundle));
        QVERIFY2(answerImport("Return"), qPrintable(m_orvane->logText().right(3000)));
        QVERIFY2(m_orvane->waitForLog("plugins/tool.ovplugin"), qPrintable(m_orvane->logText()));
        const QString log = m_orvane->logText();
        const qsizetype icons = log.indexOf("Bundle item: " + appData() + "/cache/.unpack-");
        const qsizetype profile = log.indexOf("/profiles/scene.ovprofile");
        const qsizetype plugin = log.indexOf("/plugins/tool.ovplugin");
        QVERIFY2(icons >= 0 && log.indexOf("/icons/shiny.ovicon") > icons, qPrintable(log.right(3000)));
        QVERIFY(log.indexOf("/icons/shiny.ovicon") < profile && profile < plugin);
        QVERIFY2(QTest::qWaitFor([&] { return QFileInfo::exists(appData() + "/icons/Shiny.ovIconPack/icon.png"); }, 20000),
                 qPrintable(m_orvane->logText()));
        QVERIFY(QTest::qWaitFor(
            [&] { return ProfileArchiveFixture::profileNames(appData()).contains("Bundled scene"); }, 20000));
        QVERIFY(QTest::qWaitFor([&] { return workFolders().isEmpty(); }, 10000));
        QVERIFY(QDir(appData() + "/icons").entryList({"*.zip"}, QDir::Files).isEmpty());
        // The user is told once every part has ended, naming each part and the one that was not
        // installed (the plugin package holds no plugin).
        QVERIFY2(m_orvane->waitForLog("Notice: Bundle"), qPrintable(m_orvane->logText().right(3000)));
        const QString told = m_orvane->logText().section("Notice: Bundle", 1).section('\n', 0, 0);
        QVERIFY2(told.startsWith(" installed in part - content.ovbundle was installed in part. Installed: icon pack "
                                 "“Shiny”, scene “Bundled scene”. Not installed: plugin “tool.ovplugin” ("),
                 qPrintable(told));
        QVERIFY(m_orvane->logText().indexOf("Notice: Bundle") > m_orvane->logText().indexOf("/plugins/tool.ovplugin"));
    }

    // A bundle's question says what it holds; a plugin it holds is asked about where the user knows
    // it, inside the bundle; declined, the others still go in and the user is told the bundle went
    // in part, each part by its name: the scenes, the icon pack shown, the pack the icon library
    // could not show (refused), the declined plugin.
    void bundleWithADeclinedPartIsInstalledInPart()
    {
        const QString parts = m_files.filePath("declined-parts");
        writeIconPack(parts + "/shown.ovicon", "Shown.ovIconPack", true);
        writeIconPack(parts + "/empty.ovicon", "Empty.ovIconPack", false);
        QVERIFY(writePluginPackage(parts + "/tool.ovplugin", "com.t.tool.ovPlugin", "Tool", "Tests", "1.0"));
        const QString bundle = m_files.filePath("declined.ovbundle");
        QVERIFY(writeBundle(bundle, 2,
                            {"icons/shown.ovicon=" + parts + "/shown.ovicon", "icons/empty.ovicon=" + parts + "/empty.ovicon",
                             "plugins/tool.ovplugin=" + parts + "/tool.ovplugin"}));

        QVERIFY(secondStart(bundle));
        QVERIFY2(m_orvane->waitForLog("Asking before an import: Import the content bundle “declined.ovbundle” from the "
                                      "folder " + m_files.path() + "?\nScenes: 2, plugins: 1, icon packs: 2."),
                 qPrintable(m_orvane->logText().right(3000)));
        QVERIFY(answerImport("Return"));
        QVERIFY2(m_orvane->waitForLog("Asking before a plugin is installed: Install Plugin | Install the plugin “Tool” by "
                                      "Tests, version 1.0, from " + bundle + "/plugins/tool.ovplugin?"),
                 qPrintable(m_orvane->logText().right(3000)));
        QVERIFY(answer(QStringLiteral("^Install Plugin$"), "Escape"));

        QVERIFY2(QTest::qWaitFor([&] { return told("Bundle installed in part").startsWith("declined.ovbundle"); }, testTime(20000)),
                 qPrintable(notices().join('\n')));
        QCOMPARE(told("Bundle installed in part"),
                 QString("declined.ovbundle was installed in part. Installed: icon pack “Shown”, scene “Bundled scene 0”, "
                         "scene “Bundled scene 1”. Not installed: icon pack “empty.ovicon” (it holds no <name>.ovIconPack "
                         "folder of pictures the icon library can show); plugin “Tool” (declined)."));
        // A picture of the banner as it has slid in, to look at.
        QTest::qWait(800);
        WindowDriver::screen().save(QStringLiteral(ACTIVATION_SCREENSHOT_DIR "/bundle-in-part.png"));
        QVERIFY(imported("Bundled scene 0") && imported("Bundled scene 1"));
        QVERIFY(QFileInfo::exists(appData() + "/icons/Shown.ovIconPack/icon.png"));
        QVERIFY(!QFileInfo::exists(appData() + "/icons/Empty.ovIconPack"));
        QVERIFY(!QFileInfo::exists(appData() + "/plugins/com.t.tool.ovPlugin"));
        // The bundle tells once: its scenes bring no notice of their own.
        QVERIFY(!notices().join('\n').contains("“Bundled scene 0” was added to the scenes."));
        QVERIFY(QTest::qWaitFor([&] { return workFolders().isEmpty(); }, 10000));
    }

    // A handed-over icon pack goes into the icons folder only when the icon library can show it
    // (SVG pictures without an icon list too); one it cannot show is refused with a notice.
    void iconPackIsShownOrRefused_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("SVG pictures, no icons.json")
            << "<svg xmlns='http://www.w3.org/2000/svg' width='72' height='72'><circle cx='36' cy='36' r='30'/></svg>"
            << "Icon pack installed" << "Vector was added to the icons.";
        QTest::newRow("no picture") << "" << "Icon pack not installed"
                                    << "vector was not installed: it holds no <name>.ovIconPack folder of pictures the "
                                       "icon library can show.";
    }
    void iconPackIsShownOrRefused()
    {
        QFETCH(QString, picture);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QDir(appData() + "/icons/Vector.ovIconPack").removeRecursively();
        const QString folder = m_files.filePath("vector-pack");
        QDir(folder).removeRecursively();
        writeFile(folder + "/Vector.ovIconPack/" + (picture.isEmpty() ? "readme.txt" : "circle.svg"),
                  picture.isEmpty() ? QByteArray("no picture") : picture.toUtf8());
        const QString archive = m_files.filePath("vector.ovicon");
        QFile::remove(archive);
        QVERIFY(ProfileArchiveFixture::zip(folder, archive, {"Vector.ovIconPack"}));
        QVERIFY(secondStart(archive));
        QVERIFY2(answerImport("Return"), qPrintable(m_orvane->logText().right(3000)));
        QVERIFY2(QTest::qWaitFor([&] { return told(title) == text; }, testTime(20000)), qPrintable(notices().join('\n')));
        QCOMPARE(QFileInfo::exists(appData() + "/icons/Vector.ovIconPack/circle.svg"), !picture.isEmpty());
        QVERIFY(!QFileInfo::exists(appData() + "/icons/Vector.ovIconPack/readme.txt"));
    }

    // A bundle past the cap of parts is refused before its question, with a notice.
    void bundlePastTheCapIsRefused()
    {
        const QString bundle = m_files.filePath("crowded.ovbundle");
        QVERIFY(writeBundle(bundle, 5001));
        QVERIFY(secondStart(bundle));
        QVERIFY2(QTest::qWaitFor([&] { return told("Bundle not installed").startsWith("crowded.ovbundle"); }, testTime(30000)),
                 qPrintable(m_orvane->logText().right(3000)));
        QCOMPARE(told("Bundle not installed"), QString("crowded.ovbundle was not installed: it holds 5001 scenes, plugins "
                                                       "and icon packs, more than the 5000 a bundle may hold."));
        QVERIFY(handledInTurn("after-crowded"));
        QVERIFY(WindowDriver::namedWindow(m_orvane->processId(), "^Import a file$").isEmpty());
        QVERIFY(!imported("Bundled scene 5000"));
    }

    // A bundle whose only top folder is profiles/ installs the profile in it.
    void bundleOfOneTopFolderInstallsIt()
    {
        const QString content = m_files.filePath("single");
        QVERIFY(ProfileArchiveFixture::write(content + "/profiles/solo.ovprofile", "Single folder scene", model));
        const QString bundle = m_files.filePath("single.ovbundle");
        QVERIFY(ProfileArchiveFixture::zip(content, bundle, {"profiles"}));

        QVERIFY(secondStart(bundle));
        QVERIFY2(answerImport("Return"), qPrintable(m_orvane->logText().right(3000)));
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
        QVERIFY(ProfileArchiveFixture::addZeros(content + "/icons/heavy.ovicon", "Heavy/zeros", share));
        QVERIFY(ProfileArchiveFixture::write(content + "/profiles/heavy.ovprofile", "Heavy scene", model));
        QVERIFY(ProfileArchiveFixture::addZeros(content + "/profiles/heavy.ovprofile", "zeros", share));
        const QString bundle = m_files.filePath("heavy.ovbundle");
        QVERIFY(ProfileArchiveFixture::zip(content, bundle, {"icons", "profiles"}));
        QVERIFY(QFileInfo(bundle).size() < 4 << 20);

        QVERIFY(secondStart(bundle));
        QVERIFY2(answerImport("Return"), qPrintable(m_orvane->logText().right(3000)));
        // The user is told: the notice stays in the notification panel, and so in its file.
        const auto told = [this] { return this->told(QStringLiteral("Bundle not installed")); };
        QVERIFY2(QTest::qWaitFor([&] { return told().startsWith("heavy.ovbundle"); }, 30000),
                 qPrintable(m_orvane->logText()));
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

    // A bundle with an entry leading out of its folder is refused whole, before its question:
    // nothing is written outside and no work folder stays.
    void bundleEscapingItsFolderIsRefused()
    {
        const QString content = m_files.filePath("evil/inside");
        writeFile(content + "/icons/x.txt", "x");
        writeFile(m_files.filePath("evil/escape"), "escaped");
        const QString bundle = m_files.filePath("evil.ovbundle");
        QVERIFY(ProfileArchiveFixture::zip(content, bundle, {"icons", "../escape"}));
        QVERIFY(QFile::remove(m_files.filePath("evil/escape")));

        // Its names are read before its question: it is refused with a notice, nothing is asked.
        QVERIFY(secondStart(bundle));
        QVERIFY2(QTest::qWaitFor([&] { return told("Bundle not installed").startsWith("evil.ovbundle"); }, testTime(20000)),
                 qPrintable(m_orvane->logText().right(3000)));
        QCOMPARE(told("Bundle not installed"), QString("evil.ovbundle was not installed: entry outside the folder: ../escape."));
        QVERIFY(handledInTurn("after-evil"));
        QVERIFY(WindowDriver::namedWindow(m_orvane->processId(), "^Import a file$").isEmpty());
        QVERIFY(QTest::qWaitFor([&] { return workFolders().isEmpty(); }, 10000));
        QDirIterator written(TestEnvironment::instance().home(), {"escape"}, QDir::Files | QDir::Hidden,
                             QDirIterator::Subdirectories);
        QVERIFY(!written.hasNext());
        QVERIFY(!QFileInfo::exists(m_files.filePath("evil/escape")));
    }

    // A bundle of thousands of scenes goes in, scene after scene in time that does not grow with
    // the scenes already there, and the user is told once, the scenes counted.
    void bundleOfThousandsOfScenesGoesIn()
    {
        const QString bundle = m_files.filePath("thousands.ovbundle");
        QVERIFY(writeBundle(bundle, thousands));
        QVERIFY(secondStart(bundle));
        QVERIFY2(m_orvane->waitForLog(QString("?\nScenes: %1, plugins: 0, icon packs: 0.").arg(thousands)),
                 qPrintable(m_orvane->logText().right(3000)));
        QVERIFY(answerImport("Return"));
        QVERIFY2(waitLong([&] { return told("Bundle installed").startsWith("thousands.ovbundle"); }, 240000),
                 qPrintable(m_orvane->logText().right(3000)));
        QCOMPARE(told("Bundle installed"), QString("thousands.ovbundle is installed: scenes: %1.").arg(thousands));
        QVERIFY(ProfileArchiveFixture::profileNames(appData()).filter("Bundled scene ").size() >= thousands);
    }

    // The program starts again with those thousands of scenes as it starts without: its window
    // comes up within the usual start-up time, and a second start's link is taken at once, not lost.
    void programStartsWithThousandsOfScenes()
    {
        QVERIFY(ProfileArchiveFixture::profileNames(appData()).filter("Bundled scene ").size() >= thousands);
        QCOMPARE(m_orvane->stop(), 0);
        QVERIFY(startOrvane());
        QVERIFY2(handledInTurn("after-thousands"), qPrintable(m_orvane->logText().right(3000)));
    }

    // Kill -9 in the middle of an import: the archive copy, the staging folder, the reserved scene
    // folder and the temporary folder of the killed run go at the next start, with every other kind
    // of work file a killed run leaves (clipboard archives in the cache and in the runtime folder of
    // older runs, half-packed archives, handed-over copies, icon pack and plugin staging folders).
    // What the program did not mark stays, whatever it holds: an enciphered scene and one held only
    // by its backup load, a folder of the user's is left and logged; the new run's own and other
    // programs' files stay.
    void killedRunLeavesNothingThatGrows()
    {
        const QString profiles = appData() + "/profiles";
        const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        const QString archive = m_files.filePath("Big.orvaneProfile");
        QVERIFY(ProfileArchiveFixture::write(archive, "Big scene", model));
        QVERIFY(ProfileArchiveFixture::addZeros(archive, "zeros", 400LL << 20));
        const QStringList temporaryBefore = QDir(m_temporary).entryList({"Orvane-*"}, QDir::Dirs | QDir::Hidden | QDir::CaseSensitive);
        QCOMPARE(temporaryBefore.size(), 1);
        const auto staged = [&] {
            return QDir(profiles).entryList({"*.ovProfile.zip", ".*.unpacking", ".*.reserved"},
                                            QDir::AllEntries | QDir::Hidden);
        };
        // The folders the import's marks name.
        const auto reserved = [&] {
            QStringList found;
            for (const QString &mark : QDir(profiles).entryList({".*.ovProfile.reserved"}, QDir::Files | QDir::Hidden))
                found.append(mark.mid(1).chopped(int(qstrlen(".reserved"))));
            return found;
        };

        QVERIFY(secondStart(archive));
        QVERIFY(answerImport("Return"));
        QVERIFY2(QTest::qWaitFor([&] { return staged().size() == 3; }, testTime(20000)), qPrintable(staged().join(' ')));
        QCOMPARE(::kill(pid_t(m_orvane->processId()), SIGKILL), 0);
        QCOMPARE(m_orvane->waitForExit(), -1);
        QCOMPARE(staged().size(), 3);
        QCOMPARE(reserved().size(), 1);
        QVERIFY(QFileInfo(profiles + "/" + reserved().first()).isDir());

        // Scenes and files of the user's, none of them marked by the program.
        const QJsonObject sealed{{"Name", "Sealed scene"},
                                 {"DeviceUUID", model},
                                 {"Actions", QJsonObject{{"0,0", QJsonObject{{"Name", "A key"}}}}},
                                 {"Pages", QJsonObject{{"Current", "Gone.ovProfile"}, {"Pages", QJsonArray{"Other.ovProfile"}}}}};
        const QString sealedFolder = profiles + "/Sealed.ovProfile";
        QVERIFY(Utilities::createLoadingPackageFile(QJsonDocument(sealed), sealedFolder + "/manifest.loadingPackage"));
        writeFile(sealedFolder + "/Images/KEYPICTURE.png", "picture");
        writeFile(sealedFolder + "/profiles/PAGE.ovProfile/manifest.json", R"({"Actions": {}})");
        const QByteArray backedUp =
            QJsonDocument(QJsonObject{{"Name", "Backed-up scene"},
                                      {"DeviceUUID", model},
                                      {"Actions", QJsonObject{{"1,0", QJsonObject{{"Name", "Another key"}}}}}})
                .toJson();
        const QString backedUpFolder = profiles + "/Backed-up.ovProfile";
        writeFile(backedUpFolder + "/manifest.json.A.bak", backedUp);
        writeFile(backedUpFolder + "/Images/KEYPICTURE.png", "picture");
        const QString mine = profiles + "/Mine.ovProfile";
        writeFile(mine + "/notes.txt", "mine");
        writeFile(profiles + "/Kept.ovProfile.zip", "an export of the user's");
        // Every other kind of work file a killed run leaves.
        const QString cache = appData() + "/cache";
        writeFile(cache + "/OrvaneSceneClipboard_0f2a.OVProfile", "clipboard");
        writeFile(cache + "/.OrvaneSceneClipboard_0f2b.OVProfile.0f2c.packing", "half");
        writeFile(cache + "/.handover-a1B2c3/Handed.orvaneProfile", "copy");
        writeFile(cache + "/.unpack-d4E5f6/content/icons/x.ovicon", "bundle");
        writeFile(appData() + "/.unpack-g7H8i9/content/Shiny/icon.png", "icon");
        writeFile(appData() + "/plugins/.import-j1K2l3/unpacked/com.t.ovPlugin/manifest.json", "{}");
        writeFile(runtime + "/OrvaneSceneClipboard_old.OVProfile", "old");
        writeFile(runtime + "/.OrvaneSceneClipboard_old.OVProfile.0f.packing", "half");
        writeFile(runtime + "/another-program", "theirs");
        writeFile(appData() + "/.unpack-of-someone/kept", "not a name the program gives");
        // Another run's folder, its lock held by a live process (this one), and a folder of the name
        // that holds no lock at all: neither is the sweep's.
        QTemporaryDir held(m_temporary + "/Orvane-heldXXXXXX");
        QLockFile holding(held.filePath(".lock"));
        QVERIFY(holding.tryLock(0));
        QVERIFY(QDir().mkpath(m_temporary + "/Orvane-nolock"));
        QVERIFY(QDir().mkpath(m_temporary + "/orvane-test-lower-case"));

        QVERIFY(startOrvane());
        QCOMPARE(staged(), QStringList{"Kept.ovProfile.zip"});
        QCOMPARE(QDir(cache).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
        QCOMPARE(QDir(appData()).entryList({".unpack-*"}, QDir::AllEntries | QDir::Hidden), QStringList{".unpack-of-someone"});
        QCOMPARE(QDir(appData() + "/plugins").entryList({".import-*"}, QDir::Dirs | QDir::Hidden), QStringList());
        QStringList temporaryAfter = QDir(m_temporary).entryList({"Orvane-*"}, QDir::Dirs | QDir::Hidden | QDir::CaseSensitive);
        QVERIFY(temporaryAfter.removeOne(QFileInfo(held.path()).fileName()));
        QVERIFY(temporaryAfter.removeOne("Orvane-nolock"));
        QVERIFY(QFileInfo(m_temporary + "/orvane-test-lower-case").isDir());
        QCOMPARE(temporaryAfter.size(), 1);
        QVERIFY(temporaryAfter != temporaryBefore);
        QCOMPARE(QDir(runtime).entryList({"*OrvaneSceneClipboard_*"}, QDir::AllEntries | QDir::Hidden), QStringList());
        QVERIFY(QFileInfo::exists(runtime + "/another-program"));
        QVERIFY(!imported("Big scene"));

        // The enciphered scene loads from its package: its page list is mended and written back
        // enciphered, and nothing of it is lost.
        const auto sealedNow = [&] { return EncryptJson::decryptManifest(sealedFolder + "/manifest.loadingPackage").object(); };
        QVERIFY2(QTest::qWaitFor([&] {
                     return sealedNow().value("Pages").toObject().value("Current") == QLatin1String("Sealed.ovProfile");
                 }, testTime(10000)),
                 qPrintable(m_orvane->logText().right(3000)));
        QCOMPARE(sealedNow().value("Name").toString(), QString("Sealed scene"));
        QVERIFY(QJsonDocument::fromJson(readFile(sealedFolder + "/manifest.loadingPackage")).isNull());
        QVERIFY(!QFileInfo::exists(sealedFolder + "/manifest.json"));
        QCOMPARE(readFile(sealedFolder + "/Images/KEYPICTURE.png"), QByteArray("picture"));
        QVERIFY(QFileInfo::exists(sealedFolder + "/profiles/PAGE.ovProfile/manifest.json"));
        // The lost manifest comes back from its backup.
        QCOMPARE(readFile(backedUpFolder + "/manifest.json"), backedUp);
        QVERIFY(imported("Backed-up scene"));
        QCOMPARE(readFile(backedUpFolder + "/Images/KEYPICTURE.png"), QByteArray("picture"));
        // The folder that cannot load is left where it is, and said so.
        QCOMPARE(readFile(mine + "/notes.txt"), QByteArray("mine"));
        QVERIFY2(m_orvane->waitForLog("Scene folder not loaded, left where it is: " + mine), qPrintable(m_orvane->logText()));
        QCOMPARE(readFile(profiles + "/Kept.ovProfile.zip"), QByteArray("an export of the user's"));
    }
};

ORVANE_TEST_MAIN(TestActivationRoad)
#include "tst_activationroad.moc"
