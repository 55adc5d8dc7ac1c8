#include "logfilehandler.h"

#include "tokenredaction.h"
#include "utilities.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRecursiveMutex>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <limits>
#include <utility>

namespace {
constexpr qint64 rollOverSize = 10485760;
constexpr qint64 smallestRollOverSize = 64 * 1024;

QRecursiveMutex &logMutex()
{
    static QRecursiveMutex mutex;
    return mutex;
}

QString startStamp;
QString continuationFileName;
// The file being written, kept open between lines (a descriptor: lines still come during static
// destruction). Each line is one write, so it is in the file when the call returns, whatever
// happens to the process next.
int openFile = -1;
int nextIndex = 1;
qint64 folderLimit = std::numeric_limits<qint64>::max();

qint64 fileLimit()
{
    return qMin(rollOverSize, qMax(folderLimit / 4, smallestRollOverSize));
}

QString firstFileName()
{
    return QStringLiteral("log-%1.txt").arg(startStamp);
}

// Removes the oldest log files until the folder holds at most room; never the one being written nor
// this run's first, which holds how the run began.
void pruneFolder(const QString &folder, const QString &current, qint64 room)
{
    QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("log-*.txt")}, QDir::Files, QDir::Time | QDir::Reversed);
    qint64 total = 0;
    for (const QFileInfo &file : std::as_const(files))
        total += file.size();
    for (const QFileInfo &file : std::as_const(files)) {
        if (total <= room)
            break;
        if (file.fileName() == current || file.fileName() == firstFileName() || !QFile::remove(file.filePath()))
            continue;
        total -= file.size();
    }
}

QString currentFileName()
{
    return continuationFileName.isEmpty() ? firstFileName() : continuationFileName;
}

void closeLogFile()
{
    if (openFile >= 0)
        ::close(openFile);
    openFile = -1;
}

// The size of the open file, or -1 when none is open or it was removed from the folder.
qint64 openFileSize()
{
    struct stat status;
    if (openFile < 0 || ::fstat(openFile, &status) != 0 || status.st_nlink == 0)
        return -1;
    return status.st_size;
}

bool openLogFile(const QString &folder, const QString &name)
{
    closeLogFile();
    QDir dir(folder);
    if (!dir.exists())
        dir.mkdir(folder);
    openFile = ::open(QFile::encodeName(folder + name).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    return openFile >= 0;
}

bool isDroppedText(const QString &text)
{
    static const QStringList dropped = {
        QStringLiteral("libpng warning: iCCP: known incorrect sRGB profile"),
        QStringLiteral("libpng warning: profile matches sRGB but writing iCCP instead"),
        QStringLiteral("libpng warning: known incorrect sRGB profile"),
        QStringLiteral("Critical: WebSocket is already in CLOSING or CLOSED state."),
    };
    return dropped.contains(text);
}

QString prefixFor(QtMsgType type)
{
    switch (type) {
    case QtWarningMsg: return QStringLiteral("Warning:");
    case QtCriticalMsg: return QStringLiteral("Critical:");
    case QtFatalMsg: return QStringLiteral("Fatal:");
    case QtInfoMsg: return QStringLiteral("Info:");
    case QtDebugMsg: return QStringLiteral("Debug:");
    }
    return {};
}

// Our categories start at info; a debug line of one of them comes only where the user turned that
// area up (QT_LOGGING_RULES or "Logs/Rules"). Everyone else's debug lines stay out of the file.
bool isRequestedDebug(const QMessageLogContext &context)
{
    return context.category && qstrncmp(context.category, "orvane.", 7) == 0;
}

// Appends one line to the run's file, continuing in the next file once this one is full.
void writeLine(const QByteArray &bytes)
{
    const QString folder = LogFileHandler::logFolder();
    qint64 size = openFileSize();
    if (size < 0) {
        if (!openLogFile(folder, currentFileName()))
            return;
        size = openFileSize();
    }
    if (size > fileLimit() - 1) {
        continuationFileName = QStringLiteral("log-%1-%2.txt").arg(startStamp).arg(nextIndex);
        ++nextIndex;
        // Room for the new file to grow to its full size.
        pruneFolder(folder, continuationFileName, folderLimit - fileLimit());
        if (!openLogFile(folder, continuationFileName))
            return;
    }
    for (qsizetype written = 0; written < bytes.size();) {
        const ssize_t step = ::write(openFile, bytes.constData() + written, size_t(bytes.size() - written));
        if (step < 0 && errno == EINTR)
            continue;
        if (step <= 0)
            return;
        written += step;
    }
}
}

namespace LogFileHandler {

void setLogFileName(const QString &stamp)
{
    QMutexLocker locker(&logMutex());
    startStamp = stamp;
    closeLogFile();
}

QString logFileName()
{
    QMutexLocker locker(&logMutex());
    return startStamp;
}

int logFileIndex()
{
    QMutexLocker locker(&logMutex());
    return nextIndex;
}

QString logFolder()
{
    return QDir::toNativeSeparators(Utilities::getAppDataLocation() + "/logs/");
}

void setFolderLimit(qint64 bytes)
{
    QMutexLocker locker(&logMutex());
    folderLimit = bytes > 0 ? bytes : std::numeric_limits<qint64>::max();
    pruneFolder(logFolder(), currentFileName(), folderLimit - fileLimit());
}

void resetForTest(const QString &stamp)
{
    QMutexLocker locker(&logMutex());
    startStamp = stamp;
    continuationFileName.clear();
    nextIndex = 1;
    closeLogFile();
}

} // namespace LogFileHandler

void outputMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    QMutexLocker locker(&logMutex());
    if ((type == QtDebugMsg && !isRequestedDebug(context)) || isDroppedText(message))
        return;

    const QString time = QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss.zzz");
    // Whoever logs a link (Qt's own services among them), its tokens stay out of the file.
    writeLine(("[" + time + "] " + prefixFor(type) + " " + TokenRedaction::redacted(message) + "\r\n").toUtf8());
}
