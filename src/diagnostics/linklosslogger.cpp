#include "linklosslogger.h"

#include "ovdevice.h"
#include "utilities.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

const QString LinkLossLogger::LOG_RELATIVE_PATH = QStringLiteral("/linkloss/loss.txt");

LinkLossLogger::LinkLossLogger()
    : m_path(QDir::toNativeSeparators(Utilities::getAppDataLocation() + LOG_RELATIVE_PATH))
{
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
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QFile file(m_path);
    if (!file.open(QIODevice::Append | QIODevice::Text))
        return;
    const QString time = QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss");
    const QString line = kind == QLatin1String("UNEXPECTED")
        ? QStringLiteral("[%1] [%2] uuid: %3 serialNumber: %4 error: %5\n").arg(time, kind, uuid, serialNumber, error)
        : QStringLiteral("[%1] [%2] uuid: %3 serialNumber: %4\n").arg(time, kind, uuid, serialNumber);
    file.write(line.toUtf8());
}
