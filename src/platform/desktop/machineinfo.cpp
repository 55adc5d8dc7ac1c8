#include "machineinfo.h"

#include <QFile>
#include <QThread>

#include <algorithm>

namespace {
QString &root()
{
    static QString value;
    return value;
}

QString readTrimmed(const QString &path)
{
    QFile file(root() + path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).trimmed();
}
}

void MachineInfo::setRootForTesting(const QString &path)
{
    root() = path;
}

QString MachineInfo::machineId()
{
    for (const char *path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        const QString id = readTrimmed(QLatin1String(path));
        if (!id.isEmpty())
            return id;
    }
    return {};
}

QString MachineInfo::processorName()
{
    const QString text = readTrimmed("/proc/cpuinfo");
    QString fallback;
    for (const QString &line : text.split('\n')) {
        const int colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QString key = line.left(colon).trimmed();
        const QString value = line.mid(colon + 1).trimmed();
        if (value.isEmpty())
            continue;
        if (key == QLatin1String("model name"))
            return value;
        if (fallback.isEmpty() && (key == QLatin1String("Hardware") || key == QLatin1String("Processor")))
            fallback = value;
    }
    return fallback;
}

QString MachineInfo::boardName()
{
    const QString vendor = readTrimmed("/sys/class/dmi/id/board_vendor");
    const QString name = readTrimmed("/sys/class/dmi/id/board_name");
    return QStringList{vendor, name}.join(' ').trimmed();
}

int MachineInfo::idleProcessors()
{
    // "0.52 0.58 0.59 3/1234 5678": the fourth field is runnable/all tasks.
    const QString tasks = readTrimmed("/proc/loadavg").split(' ').value(3);
    bool ok = false;
    const int runnable = tasks.section('/', 0, 0).toInt(&ok);
    if (!ok || runnable < 0 || !tasks.contains('/'))
        return 0;
    return std::max(0, QThread::idealThreadCount() - runnable);
}
