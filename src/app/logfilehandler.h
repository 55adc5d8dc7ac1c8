#pragma once

#include <QString>
#include <QtGlobal>

// The process's Qt message handler: one line per message in <AppData>/logs/log-<start stamp>.txt,
// continued in log-<start stamp>-<n>.txt once a file holds 10 MiB (a quarter of the folder limit
// when that is less). The folder's log files keep within the folder limit: the oldest go first,
// never the run's first file nor the one being written.
namespace LogFileHandler {

// The run's start stamp, "yyyy-MM-dd-hh-mm-ss"; set once before the handler is installed.
void setLogFileName(const QString &startStamp);
QString logFileName();
// The number the next continuation file will get.
int logFileIndex();
QString logFolder();

// The most the folder's log files may hold together; removes the oldest files past it at once. Set
// once the start knows it stays: a second start that hands its arguments over removes nothing of the
// running program's files.
void setFolderLimit(qint64 bytes);

// Forgets the continuation state; for tests that run several "runs" in one process.
void resetForTest(const QString &startStamp);

} // namespace LogFileHandler

void outputMessage(QtMsgType type, const QMessageLogContext &context, const QString &message);
