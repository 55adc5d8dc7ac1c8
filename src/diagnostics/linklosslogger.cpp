#include "linklosslogger.h"

#include "ovdevice.h"
#include "utilities.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QTextStream>

#include <cstdio>

namespace {
constexpr qint64 rateWindowMs = 600000;
constexpr int recordsPerWindow = 100;
constexpr qint64 truncateAtLines = 10000;
constexpr int keptLines = 5000;

QString now()
{
    return QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss");
}
}

const QString LinkLossLogger::LOG_RELATIVE_PATH = QStringLiteral("/linkloss/loss.txt");

LinkLossLogger::LinkLossLogger()
    : m_path(QDir::toNativeSeparators(Utilities::getAppDataLocation() + LOG_RELATIVE_PATH))
{
    QFile file(m_path);
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream stream(&file);
        while (!stream.atEnd()) {
            stream.readLine();
            ++m_lineCount;
        }
    }
}

LinkLossLogger *LinkLossLogger::instance()
{
    static LinkLossLogger logger;
    return &logger;
}

void LinkLossLogger::logNormalDisconnect(OVDevice *device)
{
    if (device)
        writeLog("NORMAL", device->getCurrentDeviceUUID(), device->getSerialNumber(), {});
}

void LinkLossLogger::logUnexpectedDisconnect(OVDevice *device, const QString &error)
{
    if (device)
        writeLog("UNEXPECTED", device->getCurrentDeviceUUID(), device->getSerialNumber(), error);
}

void LinkLossLogger::writeLog(const QString &kind, const QString &uuid, const QString &serialNumber,
                              const QString &error)
{
    QMutexLocker locker(&m_lock);
    ensureDirectoryAndFile();
    if (!checkRateLimit())
        return;
    if (m_lineCount >= truncateAtLines)
        truncateFile();
    const QString line = kind == QLatin1String("UNEXPECTED")
        ? QStringLiteral("[%1] [%2] uuid: %3 serialNumber: %4 error: %5\n").arg(now(), kind, uuid, serialNumber, error)
        : QStringLiteral("[%1] [%2] uuid: %3 serialNumber: %4\n").arg(now(), kind, uuid, serialNumber);
    appendLine(line);
}

void LinkLossLogger::ensureDirectoryAndFile()
{
    QDir().mkpath(QFileInfo(m_path).absolutePath());
}

bool LinkLossLogger::appendLine(const QString &line)
{
    QFile file(m_path);
    if (!file.open(QIODevice::Append | QIODevice::Text))
        return false;
    file.write(line.toUtf8());
    ++m_lineCount;
    return true;
}

bool LinkLossLogger::checkRateLimit()
{
    const qint64 current = QDateTime::currentMSecsSinceEpoch();
    while (!m_recentRecords.isEmpty() && current - m_recentRecords.first() > rateWindowMs)
        m_recentRecords.removeFirst();
    if (m_recentRecords.size() >= recordsPerWindow) {
        appendLine(QStringLiteral("[%1] [RATE_LIMITED]\n").arg(now()));
        return false;
    }
    m_recentRecords.append(current);
    return true;
}

void LinkLossLogger::truncateFile()
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QStringList lines;
    QTextStream stream(&file);
    while (!stream.atEnd())
        lines.append(stream.readLine() + '\n');
    file.close();
    if (lines.size() <= keptLines) {
        QFile::remove(m_path);
        m_lineCount = 0;
        return;
    }
    // Beside the log, so the rename never crosses file systems.
    QTemporaryFile kept(m_path + ".XXXXXX");
    kept.setAutoRemove(false);
    if (!kept.open())
        return;
    for (qsizetype i = lines.size() - keptLines; i < lines.size(); ++i)
        kept.write(lines[i].toUtf8());
    kept.close();
    // rename(2) replaces the log in one step, so a failure leaves the old file whole.
    if (std::rename(QFile::encodeName(kept.fileName()).constData(), QFile::encodeName(m_path).constData()) != 0) {
        kept.remove();
        return;
    }
    m_lineCount = keptLines;
}
