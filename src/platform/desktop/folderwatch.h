#pragma once

#include "datafolders.h"

#include <QHash>
#include <QString>

#include <functional>

// Counts changes in a set of folders: entries added, removed or renamed, files written or their
// attributes changed. The kernel queues the notifications (inotify) as the change happens, and they
// are read when the count is asked for, so a change made a moment ago is already counted; asking
// opens, stats or reads no file. All watches share one queue: asking reads it once for all of them.
// A folder that does not exist yet is watched through the nearest folder above it that does.
// Thread-safe.
class FolderWatch
{
public:
    FolderWatch();
    ~FolderWatch();
    FolderWatch(const FolderWatch &) = delete;
    FolderWatch &operator=(const FolderWatch &) = delete;

    // Adds a folder to the watched set; a folder already in it costs a look-up.
    void addFolder(const QString &folder);
    // How many batches of changes were seen so far. Without inotify every call counts one more.
    quint64 generation();
    // A count of every watch together: it moves whenever the count of any watch moves (without
    // inotify at every call). One comparison tells that nothing watched changed; within a moment
    // that has read the queue it takes no lock.
    static quint64 anyGeneration();
    // The same, first watching the folder `folder` names for this data folder: its path is built again
    // only when the data folder differs from the one of the last call.
    quint64 generationIn(const QString &dataFolder, const std::function<QString()> &folder);
    // generationIn for the current data folder; while no watched folder changed and the data folder
    // worked out last (DataFolders::generation) stayed, the count before, without working the
    // data folder out again.
    quint64 generationInDataFolder(const std::function<QString()> &folder);

    // Within a moment a thread reads the queue once: every count it asks for is the count as the
    // moment began (plus what other threads read since), and the data folder is worked out once.
    // For look-ups that change no watched folder.
    class Moment : private DataFolders::Moment
    {
    public:
        Moment();
        ~Moment();
    };

private:
    friend class FolderWatchQueue;
    // Watches each folder, or its nearest existing parent; after a change, since folders may have
    // appeared or gone. Under the queue's lock.
    void watchAll();
    void watch(const QString &folder);
    // The count after reading the queue. Under the queue's lock.
    quint64 countNow();

    QHash<QString, int> m_watches; // each folder and the watch that serves it
    quint64 m_generation = 0;
    bool m_changed = false; // a change was read and not counted yet
    bool m_following = false;
    QString m_dataFolder; // of the last generationIn
    // What the last generationInDataFolder found, and the counts it was found at; under the queue's lock.
    bool m_inDataFolderKnown = false;
    quint64 m_inDataFolderAny = 0;
    quint64 m_inDataFolderData = 0;
    quint64 m_inDataFolderCount = 0;
};
