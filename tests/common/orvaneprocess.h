#pragma once

#include <QHash>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

// Runs the built program as a user would (offscreen, its plugin server on a free port), reads what
// it logs, and stops it.
// Every timeoutMs is stretched by testTime().
class OrvaneProcess
{
public:
    explicit OrvaneProcess(const QString &home);
    ~OrvaneProcess();

    QProcessEnvironment &environment();
    bool start(const QStringList &arguments = {}, const QString &program = QStringLiteral(ORVANE_BINARY));
    // Waits until a log line of this run contains the text, by default as long as a start may take on
    // a loaded machine (startupTime()); a warning says what did not come when it gives up.
    bool waitForLog(const QString &text, int timeoutMs = -1);
    // Everything this run has logged so far.
    QString logText() const;
    // SIGTERM, then the exit code; -1 when it crashed or did not end in time.
    int stop(int timeoutMs = 15000);
    int waitForExit(int timeoutMs = 15000);
    QString logFolder() const;
    qint64 processId() const;
    // A process's user and system time in clock ticks; -1 when it cannot be read.
    static qint64 cpuTicks(qint64 pid);
    // The frames of a running process's main thread (gdb), for a message when it does not get on.
    static QString mainThreadStack(qint64 pid);

private:
    QString m_home;
    QProcess m_process;
    QProcessEnvironment m_environment;
    QHash<QString, qint64> m_logOffsets;
};
