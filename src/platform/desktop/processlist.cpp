#include "processlist.h"

#include "desktoplog.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString procPath(qint64 pid, const char *entry)
{
    return QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(entry));
}

QStringList readArguments(qint64 pid)
{
    QFile file(procPath(pid, "cmdline"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList arguments;
    for (const QByteArray &part : file.readAll().split('\0')) {
        if (!part.isEmpty())
            arguments << QFile::decodeName(part);
    }
    return arguments;
}
}

QString ProcessList::executableOf(qint64 pid)
{
    QString target = QFile::symLinkTarget(procPath(pid, "exe"));
    const QLatin1String deleted(" (deleted)");
    if (target.endsWith(deleted))
        target.chop(deleted.size());
    return target;
}

QList<ProcessList::Process> ProcessList::ownProcesses()
{
    QList<Process> processes;
    const uid_t uid = ::getuid();
    const qint64 self = ::getpid();
    const QStringList entries = QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool isNumber = false;
        const qint64 pid = entry.toLongLong(&isNumber);
        if (!isNumber || pid == self)
            continue;
        struct stat info;
        if (::stat(QFile::encodeName("/proc/" + entry).constData(), &info) != 0 || info.st_uid != uid)
            continue;
        processes.append({pid, ProcessList::executableOf(pid), readArguments(pid)});
    }
    return processes;
}

QStringList ProcessList::ownExecutables()
{
    QStringList executables;
    for (const Process &process : ownProcesses()) {
        if (!process.executable.isEmpty() && !executables.contains(process.executable))
            executables.append(process.executable);
    }
    return executables;
}

QList<ProcessList::Process> ProcessList::findByProgram(const QString &canonicalProgram,
                                                       const QStringList &leadingArguments)
{
    QList<Process> found;
    if (canonicalProgram.isEmpty())
        return found;
    for (const Process &process : ownProcesses()) {
        bool matches = process.executable == canonicalProgram;
        if (!matches && !process.arguments.isEmpty() && process.arguments.first().startsWith('/'))
            matches = QFileInfo(process.arguments.first()).canonicalFilePath() == canonicalProgram;
        if (matches && !leadingArguments.isEmpty())
            matches = process.arguments.mid(1, leadingArguments.size()) == leadingArguments;
        if (matches)
            found.append(process);
    }
    return found;
}

bool ProcessList::sendSignal(qint64 pid, int signal)
{
    if (pid <= 0 || pid == ::getpid()) {
        qCWarning(lcDesktop) << "ProcessList: refusing to signal process" << pid;
        return false;
    }
    if (::kill(static_cast<pid_t>(pid), signal) != 0) {
        qCWarning(lcDesktop) << "ProcessList: kill" << pid << signal << "failed:" << std::strerror(errno);
        return false;
    }
    return true;
}
