#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The running processes of the current user, read from /proc, and signals to them.
class ProcessList
{
public:
    struct Process
    {
        qint64 pid = 0;
        QString executable; // resolved /proc/<pid>/exe; empty when not readable
        QStringList arguments; // /proc/<pid>/cmdline
    };

    // The executable /proc/<pid>/exe names, without a " (deleted)" mark; empty when not readable.
    static QString executableOf(qint64 pid);
    // Processes owned by the current user, this process left out.
    static QList<Process> ownProcesses();
    // The executables of the current user's processes, each once, in process order.
    static QStringList ownExecutables();
    // Those whose executable, or absolute first argument, is the given program (canonical path) and
    // whose arguments after the program begin with leadingArguments.
    static QList<Process> findByProgram(const QString &canonicalProgram, const QStringList &leadingArguments = {});
    // kill(2) for one process id; refuses ids <= 0 and this process.
    static bool sendSignal(qint64 pid, int signal);
};
