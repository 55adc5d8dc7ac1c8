#pragma once

#include <QList>
#include <QRecursiveMutex>
#include <QString>

class OVDevice;

// One line per closed device connection in <AppData>/linkloss/loss.txt; at most 100 records in
// any 10 minutes, and the file is cut back to its newest 5000 lines once it holds 10000.
class LinkLossLogger
{
public:
    static const QString LOG_RELATIVE_PATH;

    static LinkLossLogger *instance();

    void logNormalDisconnect(OVDevice *device);
    void logUnexpectedDisconnect(OVDevice *device, const QString &error);

private:
    LinkLossLogger();
    void writeLog(const QString &kind, const QString &uuid, const QString &serialNumber, const QString &error);
    void ensureDirectoryAndFile();
    bool checkRateLimit();
    void truncateFile();
    bool appendLine(const QString &line);

    QString m_path;
    QRecursiveMutex m_lock;
    QList<qint64> m_recentRecords;
    qint64 m_lineCount = 0;
};
