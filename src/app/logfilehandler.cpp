#include "logfilehandler.h"

#include "utilities.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRecursiveMutex>
#include <QTextStream>

#include <limits>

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
int nextIndex = 1;
qint64 folderLimit = std::numeric_limits<qint64>::max();

qint64 fileLimit()
{
    return qMin(rollOverSize, qMax(folderLimit / 4, smallestRollOverSize));
}

// Removes the oldest log files, never the one being written, until the folder holds at most room.
void pruneFolder(const QString &folder, const QString &current, qint64 room)
{
    QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("log-*.txt")}, QDir::Files, QDir::Time | QDir::Reversed);
    qint64 total = 0;
    for (const QFileInfo &file : std::as_const(files))
        total += file.size();
    for (const QFileInfo &file : std::as_const(files)) {
        if (total <= room)
            break;
        if (file.fileName() == current || !QFile::remove(file.filePath()))
            continue;
        total -= file.size();
    }
}

QString currentFileName()
{
    return continuationFileName.isEmpty() ? QStringLiteral("log-%1.txt").arg(startStamp) : continuationFileName;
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
    case QtDebugMsg: break;
    }
    return {};
}
}

namespace LogFileHandler {

void setLogFileName(const QString &stamp)
{
    QMutexLocker locker(&logMutex());
    startStamp = stamp;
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
}

} // namespace LogFileHandler

void outputMessage(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    QMutexLocker locker(&logMutex());
    if (type == QtDebugMsg || isDroppedText(message))
        return;

    const QString time = QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss.zzz");
    const QString line = "[" + time + "] " + prefixFor(type) + " " + message + "\r\n";

    const QString folder = LogFileHandler::logFolder();
    QDir dir(folder);
    if (!dir.exists())
        dir.mkdir(folder);

    QFile file(folder + currentFileName());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    if (file.size() > fileLimit() - 1) {
        file.close();
        continuationFileName = QStringLiteral("log-%1-%2.txt").arg(startStamp).arg(nextIndex);
        ++nextIndex;
        // Room for the new file to grow to its full size.
        pruneFolder(folder, continuationFileName, folderLimit - fileLimit());
        file.setFileName(folder + continuationFileName);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
            return;
    }
    QTextStream stream(&file);
    stream.setEncoding(QStringConverter::Utf8);
    stream.setGenerateByteOrderMark(false);
    stream << line;
    stream.flush();
    file.close();
}
