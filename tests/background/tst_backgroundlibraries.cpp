/*
 * Runs the two background library windows on real files: small clips made by the ffmpeg program,
 * plugin folders with an icon, and manifests built in memory. Thumbnails are pressed with
 * synthetic mouse events, then the apply or delete button is clicked, and the outcome is read from
 * the disk, the signals and the thumbnail lists. The interactive entries live in a static list
 * shared by all tests, so it is emptied before each one. The user's folders are shared too, and
 * what one test leaves there the next one finds.
 */
#include "backgroundlibraryprompts.h"
#include "backgroundresources.h"
#include "datafolders.h"
#include "ovbackgroundlibrary.h"
#include "ovbackgroundlibrarykivvel.h"
#include "testenvironment.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

// The background libraries on temporary folders: built-in videos first and never deleted, the
// interactive backgrounds of plugin manifests, their icons kept inside the plugin, and uninstalling.

namespace {
// Answers the confirmation with a preset value and counts the questions, so a test can tell a
// refused deletion from one that was never offered.
struct ScriptedPrompts : BackgroundLibraryPrompts
{
    bool answer = true;
    int asked = 0;
    bool confirm(const QString &, const QString &) override
    {
        ++asked;
        return answer;
    }
};

// Creates the parent folder, then writes a clip of three 64x48 frames. The result is false when
// ffmpeg cannot be started, takes over a minute or exits with an error, so callers wrap it in
// QVERIFY.
bool makeVideo(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc2=size=64x48:rate=10", "-frames:v", "3",
                            "-c:v", "mpeg4", path});
    return ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0;
}

// A left press alone, with no release, is what these tests use to select a thumbnail.
void press(QLabel *label)
{
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(5, 5), label->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(label, &event);
}

QJsonObject action(const QString &uuid, bool states, const QString &icon = "icon.png")
{
    // The name is the last part of the UUID: "com.a.one" gives "one".
    QJsonObject object{{"UUID", uuid}, {"Name", uuid.section('.', -1)}, {"Icon", icon}};
    if (states)
        object.insert("States", QJsonArray{QJsonObject{{"Image", "state"}}});
    return object;
}

// A plugin folder under the directory with a manifest of the actions and an icon file.
QJsonObject makePlugin(const QString &directory, const QString &folder, const QJsonArray &actions)
{
    // Only the folder and its icon are written to disk. The manifest is returned and goes to the
    // library directly, so no manifest file is needed.
    QDir().mkpath(directory + "/" + folder);
    QImage icon(16, 16, QImage::Format_RGB32);
    icon.fill(Qt::red);
    icon.save(directory + "/" + folder + "/icon.png");
    return QJsonObject{{"Name", folder}, {"InteractiveBackground", true}, {"Actions", actions}};
}
}

class TestBackgroundLibraries : public QObject
{
    Q_OBJECT
    QTemporaryDir m_resources;

private slots:
    void initTestCase()
    {
        // Set before any library is built, so that the shipped clip made below is found as a
        // built-in video.
        BackgroundResources::setFolder(m_resources.path());
        QVERIFY(makeVideo(m_resources.path() + "/videoBackground/shipped.mp4"));
    }

    // Qt Test calls this before every test function. Without it, entries of earlier tests would
    // add to the thumbnail counts and shift the indexes.
    void init() { OVBackgroundLibraryKivvel::InteractivePluginActionList.clear(); }

    void builtInFirstAndDeleteRemovesUserFilesOnly()
    {
        const QString own = DataFolders::appData() + "/videoBackground/own.mp4";
        QVERIFY(makeVideo(own));
        auto *library = new OVBackgroundLibrary;
        const QList<QLabel *> thumbnails = library->thumbnails();
        // Exactly the shipped clip and the user's one, so the user folder must hold no other
        // video. The next test leaves clip.mp4 there, which is why this one has to come first.
        QCOMPARE(thumbnails.size(), 2);
        QVERIFY(thumbnails.at(0)->property("videoPath").toString().endsWith("shipped.mp4"));
        QVERIFY(thumbnails.at(1)->property("videoPath").toString().endsWith("own.mp4"));

        press(thumbnails.at(0));
        QVERIFY(!library->isDeletable());
        // The button is clicked even though the video is not deletable, to show that the click
        // itself leaves the shipped file in place.
        library->deleteButton()->click();
        QVERIFY(QFile::exists(m_resources.path() + "/videoBackground/shipped.mp4"));
        press(thumbnails.at(1));
        QVERIFY(library->isDeletable());
        library->deleteButton()->click();
        QVERIFY(!QFile::exists(own));
        // The list is read anew, as the deletion changes the thumbnails; the shipped clip remains
        // alone.
        QCOMPARE(library->thumbnails().size(), 1);

        QSignalSpy applied(library, &OVBackgroundLibrary::sigSelectVideoPath);
        press(library->thumbnails().at(0));
        library->applyButton()->click();
        QCOMPARE(applied.size(), 1);
        QVERIFY(applied.at(0).at(0).toString().endsWith("shipped.mp4"));
    }

    // A store video moves into the user's folder; when it cannot take its place, neither the older
    // one there nor the new download is lost.
    void storeVideoMovesInOrIsKeptWhole()
    {
        const QString folder = DataFolders::appData() + "/videoBackground";
        const QString download = m_resources.path() + "/download/clip.mp4";
        QVERIFY(makeVideo(download));
        // The content is read before the move, since the download no longer exists afterwards.
        const QByteArray bytes = [&] {
            QFile file(download);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        QDir().mkpath(folder);
        QFile old(folder + "/clip.mp4");
        QVERIFY(old.open(QIODevice::WriteOnly));
        // Different bytes from the clip's, so the comparison below shows that the old file was
        // really replaced.
        old.write("older video");
        old.close();
        QString reason;
        QCOMPARE(OVBackgroundLibrary::installUserVideo(download, &reason), folder + "/clip.mp4");
        QVERIFY(!QFile::exists(download));
        QFile placed(folder + "/clip.mp4");
        QVERIFY(placed.open(QIODevice::ReadOnly));
        QCOMPARE(placed.readAll(), bytes);

        // A folder of the same name holds the place: the download stays where it was.
        QVERIFY(makeVideo(download));
        // The subfolder keeps blocked.mp4 from being an empty directory, so it has content that
        // could be lost, and the check further down makes sure it is still there.
        QDir().mkpath(folder + "/blocked.mp4/inside");
        const QString blocked = m_resources.path() + "/download/blocked.mp4";
        // Renamed so that its file name collides with the folder just made.
        QVERIFY(QFile::rename(download, blocked));
        QVERIFY(OVBackgroundLibrary::installUserVideo(blocked, &reason).isEmpty());
        QVERIFY(!reason.isEmpty());
        QVERIFY(QFileInfo(blocked).size() > 0);
        QVERIFY(QFileInfo(folder + "/blocked.mp4/inside").isDir());
        // No partial copy may stay behind after the failure.
        QVERIFY(!QFile::exists(folder + "/blocked.mp4.part"));
    }

    // Only actions with States count; a reload replaces the plugin's entries; an icon outside the
    // plugin's folder shows nothing.
    void manifestsGiveInteractiveEntries()
    {
        QTemporaryDir plugins;
        const QJsonObject manifest =
            makePlugin(plugins.path(), "com.a.sdPlugin", {action("com.a.one", true), action("com.a.two", false)});
        OVBackgroundLibraryKivvel::addInteractivePluginActionBackgroundData(manifest, plugins.path(), "com.a.sdPlugin");
        QCOMPARE(OVBackgroundLibraryKivvel::InteractivePluginActionList.size(), 1);
        // The same manifest again: the count must stay at 1 instead of growing to 2.
        OVBackgroundLibraryKivvel::addInteractivePluginActionBackgroundData(manifest, plugins.path(), "com.a.sdPlugin");
        QCOMPARE(OVBackgroundLibraryKivvel::InteractivePluginActionList.size(), 1);
        QVERIFY(OVBackgroundLibraryKivvel::InteractivePluginActionList.at(0).iconPath.endsWith("icon.png"));

        const QJsonObject escaping = makePlugin(plugins.path(), "com.b.sdPlugin", {action("com.b.one", true, "../x")});
        // Seen from the plugin's folder, "../x" is this file. It is created so that the empty icon
        // path comes from the file's place outside the folder and not from its absence.
        QFile outside(plugins.path() + "/x");
        QVERIFY(outside.open(QIODevice::WriteOnly));
        outside.close();
        OVBackgroundLibraryKivvel::addInteractivePluginActionBackgroundData(escaping, plugins.path(), "com.b.sdPlugin");
        // A different plugin is added behind the first one, so its entry has index 1.
        QCOMPARE(OVBackgroundLibraryKivvel::InteractivePluginActionList.size(), 2);
        QCOMPARE(OVBackgroundLibraryKivvel::InteractivePluginActionList.at(1).iconPath, QString());
        auto *library = new OVBackgroundLibraryKivvel;
        QCOMPARE(library->interactiveThumbnails().size(), 2);
        QVERIFY(!library->interactiveThumbnails().at(0)->pixmap().isNull());
        // The entry without an icon still gets its thumbnail, only with no picture in it.
        QVERIFY(library->interactiveThumbnails().at(1)->pixmap().isNull());
        library->close();
    }

    void applyHandsOnTheInteractiveAction()
    {
        const QString plugins = DataFolders::plugins();
        const QJsonArray actions{action("com.c.one", true), action("com.c.two", true), action("com.c.three", true)};
        OVBackgroundLibraryKivvel::addInteractivePluginActionBackgroundData(
            makePlugin(plugins, "com.c.sdPlugin", actions), plugins, "com.c.sdPlugin");
        auto *library = new OVBackgroundLibraryKivvel;
        QSignalSpy applied(library, &OVBackgroundLibraryKivvel::sigSelectVideoPath);
        QCOMPARE(library->interactiveThumbnails().size(), 3);
        // The third of three is pressed, so a library that always handed on the first entry would
        // fail.
        press(library->interactiveThumbnails().at(2));
        library->applyButton()->click();
        QCOMPARE(applied.size(), 1);
        // The signal's second argument is 1 for an interactive pick; the third carries the entry,
        // whose action object must equal the manifest's.
        QCOMPARE(applied.at(0).at(1).toInt(), 1);
        const auto chosen = applied.at(0).at(2).value<InteractivePluginActionBackgroundData>();
        QCOMPARE(chosen.actionObject, actions.at(2).toObject());
    }

    // Only a plugin directly in the user's plugins folder can go, and only after OK.
    void uninstallDeletesThatPluginOnly()
    {
        // Entries keep the order in which they are added: com.d and com.e from the user's plugins
        // folder at 0 and 1, com.f from another folder at 2.
        ScriptedPrompts prompts;
        BackgroundLibraryPrompts::install(&prompts);
        const QString plugins = DataFolders::plugins();
        QTemporaryDir elsewhere;
        OVBackgroundLibraryKivvel::addInteractivePluginActionBackgroundData(
            makePlugin(plugins, "com.d.sdPlugin", {action("com.d.one", true)}), plugins, "com.d.sdPlugin");
        OVBackgroundLibraryKivvel::addInteractivePluginActionBackgroundData(
            makePlugin(plugins, "com.e.sdPlugin", {action("com.e.one", true)}), plugins, "com.e.sdPlugin");
        OVBackgroundLibraryKivvel::addInteractivePluginActionBackgroundData(
            makePlugin(elsewhere.path(), "com.f.sdPlugin", {action("com.f.one", true)}), elsewhere.path(),
            "com.f.sdPlugin");
        auto *library = new OVBackgroundLibraryKivvel;
        QCOMPARE(library->interactiveThumbnails().size(), 3);

        press(library->interactiveThumbnails().at(2));
        QVERIFY(!library->isDeletable());
        library->deleteButton()->click();
        // For the plugin outside the user's folder the question must not even be asked.
        QCOMPARE(prompts.asked, 0);
        QVERIFY(QDir(elsewhere.path() + "/com.f.sdPlugin").exists());

        // The first round refuses: the question is counted, but the plugin's folder stays.
        prompts.answer = false;
        press(library->interactiveThumbnails().at(0));
        library->deleteButton()->click();
        QCOMPARE(prompts.asked, 1);
        QVERIFY(QDir(plugins + "/com.d.sdPlugin").exists());

        // The same plugin with OK: its folder goes, the neighbouring com.e stays, and of three
        // thumbnails two are left.
        prompts.answer = true;
        press(library->interactiveThumbnails().at(0));
        library->deleteButton()->click();
        QCOMPARE(prompts.asked, 2);
        QVERIFY(!QDir(plugins + "/com.d.sdPlugin").exists());
        QVERIFY(QDir(plugins + "/com.e.sdPlugin").exists());
        QCOMPARE(library->interactiveThumbnails().size(), 2);
        // The prompts object is local to this test, so it is uninstalled before it goes out of
        // scope.
        BackgroundLibraryPrompts::install(nullptr);
        library->close();
    }
};

ORVANE_TEST_MAIN(TestBackgroundLibraries)
#include "tst_backgroundlibraries.moc"
