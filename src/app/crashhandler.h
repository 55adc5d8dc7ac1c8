#pragma once

#include <QObject>
#include <QString>

// Writes a dump file into the dump folder when the process dies of SIGSEGV, SIGABRT, SIGBUS,
// SIGFPE or SIGILL, then lets the signal end the process. The handler only makes
// async-signal-safe calls; the report is sent at the next start (CrashReportUploader).
// Dump: "<dump folder>/<ms since epoch>-<pid>.dmp", text: a header of "key: value" lines
// (time-ms, signal, pid, log, address), then the registers, the backtrace and
// /proc/self/maps.
class CrashHandler : public QObject
{
    Q_OBJECT
public:
    static CrashHandler *instance();

    // A relative path is taken against the program folder; the folder is created when missing.
    // An unusable path leaves the handler as it was (logged).
    void setDumpPath(const QString &path);
    QString getDumpPath() const;
    // The log file stamp of this run, written into dumps so the next start finds the run's logs.
    void setLogFileName(const QString &stamp);

#ifdef ORVANE_TEST_HOOKS
    // Test builds: ORVANE_TEST_CRASH=segv|abort crashes the process on purpose.
    static void crashIfAskedForTest();
#endif

private:
    CrashHandler() = default;
    QString m_dumpPath;
};
