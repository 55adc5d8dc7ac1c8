#pragma once

#include <QString>

#include <functional>

class QObject;

// A file handed to the program from outside, taken in without trusting what its path names: opened
// without blocking and refused unless it is a regular file (a FIFO or a device never holds the GUI
// thread), then copied from that same opening into a private folder on a worker thread.
namespace HandedOverFile {
using Taken = std::function<void(const QString &copy)>;
using Refused = std::function<void(const QString &reason)>;

// Why the path cannot be taken in now; empty when it names a regular file.
QString refusal(const QString &path);
// Copies the file into a new folder ".handover-XXXXXX" under parentFolder. taken gets the copy, of
// the same file name, on context's thread; the copy goes when taken returns. refused gets why not.
// Neither runs once context has gone.
void take(const QString &path, const QString &parentFolder, QObject *context, Taken taken, Refused refused);
}
