#pragma once

#include <QDir>
#include <QFile>
#include <QHash>
#include <QString>

// What a process's threads spent on a CPU: run time and the times they were put on one (wake-ups),
// from /proc/PID/task/*/schedstat.
struct Schedule
{
    qint64 runNs = 0;
    qint64 slices = 0;
};

// Run time and slices of every thread of the process, by thread.
inline QHash<QString, Schedule> threadSchedules(qint64 pid)
{
    QHash<QString, Schedule> threads;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString &tid : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile file(tasks + '/' + tid + "/schedstat");
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> fields = file.readAll().trimmed().split(' ');
        if (fields.size() >= 3)
            threads.insert(tid, {fields.at(0).toLongLong(), fields.at(2).toLongLong()});
    }
    return threads;
}

// What the threads added between the two readings; a thread that came later counts from zero.
inline Schedule added(const QHash<QString, Schedule> &before, const QHash<QString, Schedule> &after)
{
    Schedule sum;
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        const Schedule start = before.value(it.key());
        sum.runNs += it->runNs - start.runNs;
        sum.slices += it->slices - start.slices;
    }
    return sum;
}
