#pragma once

#include <QMutex>
#include <QString>

class OVDevice;

// One line per closed device connection in <AppData>/linkloss/loss.txt.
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

    QString m_path;
    QMutex m_lock;
};
