#pragma once

// The memory of the program and of the web engine's processes it started: RSS and PSS from
// /proc/PID/smaps_rollup, in KiB. PSS shares each page among the processes that map it, so the PSS
// of all of them adds up to what they hold together; RSS counts a shared page in every one.

#include <QDir>
#include <QFile>
#include <QList>
#include <QString>

#include <cstdio>

namespace {
struct ProcessMemory
{
    qint64 pid = 0;
    qint64 rssKiB = -1;
    qint64 pssKiB = -1;
};

struct ProgramMemory
{
    ProcessMemory main;
    QList<ProcessMemory> webEngine; // every QtWebEngineProcess below the program
    qint64 webEnginePssKiB() const
    {
        qint64 sum = 0;
        for (const ProcessMemory &helper : webEngine)
            sum += helper.pssKiB;
        return sum;
    }
    qint64 totalPssKiB() const { return main.pssKiB + webEnginePssKiB(); }
};

ProcessMemory processMemory(qint64 pid)
{
    ProcessMemory memory;
    memory.pid = pid;
    QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    if (!rollup.open(QIODevice::ReadOnly))
        return memory;
    for (const QByteArray &line : rollup.readAll().split('\n')) {
        const auto value = [&line](const char *field) { return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').value(0).toLongLong(); };
        if (line.startsWith("Rss:"))
            memory.rssKiB = value("Rss:");
        else if (line.startsWith("Pss:"))
            memory.pssKiB = value("Pss:");
    }
    return memory;
}

// The parent of every process, and its name.
struct ProcessEntry
{
    qint64 parent = 0;
    QByteArray name;
};

QHash<qint64, ProcessEntry> processTable()
{
    QHash<qint64, ProcessEntry> table;
    for (const QString &entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        QFile status("/proc/" + entry + "/status");
        if (!number || !status.open(QIODevice::ReadOnly))
            continue;
        ProcessEntry process;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("Name:"))
                process.name = line.mid(5).trimmed();
            else if (line.startsWith("PPid:"))
                process.parent = line.mid(5).trimmed().toLongLong();
        }
        table.insert(pid, process);
    }
    return table;
}

ProgramMemory programMemory(qint64 pid)
{
    ProgramMemory memory;
    memory.main = processMemory(pid);
    const QHash<qint64, ProcessEntry> table = processTable();
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        if (!it->name.startsWith("QtWebEngineProc"))
            continue;
        // A renderer is the child of a zygote, itself a child of the program.
        for (qint64 up = it->parent; up > 1; up = table.value(up).parent) {
            if (up == pid) {
                memory.webEngine.append(processMemory(it.key()));
                break;
            }
        }
    }
    return memory;
}

double mib(qint64 kib) { return double(kib) / 1024.0; }

[[maybe_unused]] void printProgramMemory(const char *when, const ProgramMemory &memory)
{
    std::printf("%s: main RSS %.1f MiB, PSS %.1f MiB; %lld web engine processes", when, mib(memory.main.rssKiB),
                mib(memory.main.pssKiB), static_cast<long long>(memory.webEngine.size()));
    for (const ProcessMemory &helper : memory.webEngine)
        std::printf(" [RSS %.1f, PSS %.1f]", mib(helper.rssKiB), mib(helper.pssKiB));
    std::printf(", their PSS %.1f MiB; all together PSS %.1f MiB\n", mib(memory.webEnginePssKiB()),
                mib(memory.totalPssKiB()));
    std::fflush(stdout);
}
}
