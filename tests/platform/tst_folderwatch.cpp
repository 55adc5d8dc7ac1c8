/*
 * Checks FolderWatch, whose generation() is a number that differs once something in a watched
 * folder has changed. The tests read the number, change files on disk and read it again, with no
 * event loop in between. Beyond single changes they cover folders that do not exist yet, a folder
 * looked up by data folder, several watches on one folder, and FolderWatch::Moment, which holds
 * the numbers still while it lives.
 */
#include "folderwatch.h"
#include "testenvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

using Change = std::function<void(const QString &)>;
// QtTest can carry a type in a table column only if the meta-type system knows it.
Q_DECLARE_METATYPE(Change)

// The change count of watched folders: a change made a moment ago is counted when asked, without
// an event loop; anything else leaves the count as it was.
class TestFolderWatch : public QObject
{
    Q_OBJECT

    static void write(const QString &path, const QByteArray &bytes)
    {
        // The file is closed when the function returns, so the content has left Qt's buffer before
        // the count is asked for.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

private slots:
    void changesAreCountedAtOnce_data()
    {
        QTest::addColumn<QString>("watched");
        QTest::addColumn<Change>("change");
        QTest::addColumn<bool>("counted");
        // The changes run after this function has returned, so they capture this helper by value;
        // a reference would dangle.
        const auto folder = [](const QString &root) { return root + "/watched"; };
        QTest::newRow("file created") << "watched" << Change([=](const QString &root) {
            write(folder(root) + "/new.png", "x");
        }) << true;
        QTest::newRow("file rewritten in place") << "watched" << Change([=](const QString &root) {
            write(folder(root) + "/old.png", "changed");
        }) << true;
        QTest::newRow("file removed") << "watched" << Change([=](const QString &root) {
            QVERIFY(QFile::remove(folder(root) + "/old.png"));
        }) << true;
        // The file is first written outside the watched folder, so the move into it is what has to
        // be counted.
        QTest::newRow("file renamed over") << "watched" << Change([=](const QString &root) {
            write(root + "/elsewhere.png", "y");
            QVERIFY(QFile::rename(root + "/elsewhere.png", folder(root) + "/renamed.png"));
        }) << true;
        QTest::newRow("watched folder removed") << "watched" << Change([=](const QString &root) {
            QVERIFY(QDir(folder(root)).removeRecursively());
        }) << true;
        // Both levels are missing when the watch begins and appear in a single call, before the
        // count is asked for again.
        QTest::newRow("missing folder created") << "missing/deeper" << Change([=](const QString &root) {
            QVERIFY(QDir().mkpath(root + "/missing/deeper"));
        }) << true;
        QTest::newRow("file read") << "watched" << Change([=](const QString &root) {
            QFile file(folder(root) + "/old.png");
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QByteArray("old"));
        }) << false;
        // The changed folder lies beside the watched one under the same root, so a watch reaching
        // up to the parent's tree would show here.
        QTest::newRow("sibling folder changed") << "watched" << Change([=](const QString &root) {
            write(root + "/other/file.png", "z");
        }) << false;
    }

    void changesAreCountedAtOnce()
    {
        QFETCH(QString, watched);
        QFETCH(Change, change);
        QFETCH(bool, counted);
        QTemporaryDir root;
        QVERIFY(QDir().mkpath(root.path() + "/watched"));
        QVERIFY(QDir().mkpath(root.path() + "/other"));
        // Written before the watch begins, so that its creation is not taken for the change under
        // test.
        write(root.path() + "/watched/old.png", "old");
        FolderWatch watch;
        watch.addFolder(root.path() + "/" + watched);
        const quint64 before = watch.generation();
        // Asking must not move the count by itself.
        QCOMPARE(watch.generation(), before);
        change(root.path());
        // A failed check inside the change leaves just that function, so the test stops here
        // instead of comparing a count for a change that did not happen.
        if (QTest::currentTestFailed())
            return;
        // What matters is whether the number moved, not by how much.
        QCOMPARE(watch.generation() != before, counted);
    }

    // A folder that appeared is watched itself from then on.
    void appearedFolderIsWatched()
    {
        QTemporaryDir root;
        FolderWatch watch;
        watch.addFolder(root.path() + "/later");
        QVERIFY(QDir().mkpath(root.path() + "/later"));
        // Read after the folder was created, so the next difference can come only from the file
        // written into it.
        const quint64 created = watch.generation();
        write(root.path() + "/later/picture.png", "x");
        const quint64 written = watch.generation();
        QVERIFY(written != created);
        // While the folder was missing, its parent was the place to notice it appear; now that it
        // exists, a new file in the parent must not count.
        write(root.path() + "/beside.txt", "not watched any more");
        QCOMPARE(watch.generation(), written);
    }
    // The folder named for a data folder is looked up once per data folder; another data folder adds its own.
    void folderFollowsTheDataFolder()
    {
        QTemporaryDir first;
        QTemporaryDir second;
        QVERIFY(QDir().mkpath(first.path() + "/plugins") && QDir().mkpath(second.path() + "/plugins"));
        FolderWatch watch;
        QString dataFolder = first.path();
        int lookUps = 0;
        // Counts its own calls, and reads dataFolder by reference so that it follows the later
        // assignment.
        const auto plugins = [&] {
            ++lookUps;
            return dataFolder + "/plugins";
        };
        const quint64 start = watch.generationIn(dataFolder, plugins);
        QCOMPARE(watch.generationIn(dataFolder, plugins), start);
        QCOMPARE(lookUps, 1);
        write(first.path() + "/plugins/a.json", "x");
        const quint64 changed = watch.generationIn(dataFolder, plugins);
        QVERIFY(changed != start);
        dataFolder = second.path();
        // Adding the second folder costs one more look-up but is not itself a change, so the
        // number stays.
        QCOMPARE(watch.generationIn(dataFolder, plugins), changed);
        QCOMPARE(lookUps, 2);
        write(second.path() + "/plugins/b.json", "x");
        QVERIFY(watch.generationIn(dataFolder, plugins) != changed);
        QCOMPARE(lookUps, 2);
    }

    // Watches share one queue: a change is counted by every watch of its folder, whichever asks first,
    // and a watch that goes leaves the others watching.
    void watchesOfOneFolderEachCountItsChanges()
    {
        QTemporaryDir root;
        FolderWatch first;
        // Held by pointer so that it can be destroyed in the middle of the test.
        auto second = std::make_unique<FolderWatch>();
        FolderWatch other;
        QVERIFY(QDir().mkpath(root.path() + "/other"));
        first.addFolder(root.path());
        second->addFolder(root.path());
        // This folder lies inside the one the other two watch; a.png, written one level above it,
        // must not count here.
        other.addFolder(root.path() + "/other");
        const quint64 firstBefore = first.generation();
        const quint64 secondBefore = second->generation();
        const quint64 otherBefore = other.generation();
        write(root.path() + "/a.png", "x");
        // The second watch asks first and so takes the event from the shared queue; the first must
        // still learn of it.
        QVERIFY(second->generation() != secondBefore);
        QVERIFY(first.generation() != firstBefore);
        QCOMPARE(other.generation(), otherBefore);
        // Both watches cover the same folder, so ending one must not end the watching for the
        // other.
        second.reset();
        const quint64 alone = first.generation();
        write(root.path() + "/b.png", "x");
        QVERIFY(first.generation() != alone);
        write(root.path() + "/other/c.png", "x");
        QVERIFY(other.generation() != otherBefore);
    }

    // Within a moment the counts are those of its start; the change shows once it ends.
    void aMomentCountsAsItBegan()
    {
        QTemporaryDir root;
        FolderWatch pictures;
        FolderWatch settings;
        pictures.addFolder(root.path() + "/pictures");
        settings.addFolder(root.path() + "/settings");
        // Created before the moment begins, so both folders belong to the state that it holds.
        QVERIFY(QDir().mkpath(root.path() + "/pictures") && QDir().mkpath(root.path() + "/settings"));
        quint64 picturesBefore = 0;
        quint64 settingsBefore = 0;
        {
            const FolderWatch::Moment moment;
            picturesBefore = pictures.generation();
            write(root.path() + "/settings/a.json", "x");
            // First asked after the write, yet the answer has to be the count from the start of
            // the moment. Were the write included, the comparison after the block would find no
            // difference and fail.
            settingsBefore = settings.generation();
            // A moment inside another must not begin afresh and let the write through.
            const FolderWatch::Moment inner;
            QCOMPARE(settings.generation(), settingsBefore);
        }
        // Both moments ended with the block, so the write shows now.
        QVERIFY(settings.generation() != settingsBefore);
        // The held-back change belongs to the settings folder alone; the count for pictures stays
        // as it was.
        QCOMPARE(pictures.generation(), picturesBefore);
    }
};

ORVANE_TEST_MAIN(TestFolderWatch)
#include "tst_folderwatch.moc"
