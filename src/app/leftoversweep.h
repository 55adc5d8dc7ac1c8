#pragma once

#include <QLockFile>
#include <QString>
#include <QStringList>

// What killed runs leave behind, removed at start once this process is the user's one instance: the
// program's own half-written archives and their staging folders, the profile folders and archive
// copies an import marked and never finished, clipboard archives and temporary folders. Only the
// program's own names and marks count: nothing else in those folders is touched, whatever it holds,
// nor a temporary folder a running process still holds, nor a folder that is a link. A mark that
// does not hold the identity of an unfinished import's folder is moved to the quarantine, and its
// folder stays.
namespace LeftoverSweep {
// Removes them and returns what it removed.
QStringList run();
}

// The lock a run holds in its temporary folder (in the temporary folder shared with every other
// run of the user) for as long as it uses it; the sweep of a later start removes the folder only
// once the process that held it is gone.
class WindowFolderLock
{
public:
    explicit WindowFolderLock(const QString &folder);
    // The lock's file name inside a temporary folder.
    static QString fileIn(const QString &folder);

private:
    QLockFile m_lock;
};
