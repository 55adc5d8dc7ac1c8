#pragma once

#include <QByteArray>
#include <QString>

// The writing end of the report FIFO the recording back end reads, one line a report; opened once
// the program reads it.
class ReportScript
{
public:
    ReportScript() = default;
    ReportScript(const ReportScript &) = delete;
    ReportScript &operator=(const ReportScript &) = delete;
    ~ReportScript();

    bool create(const QString &path);
    // Waits (stretched by testTime()) for the program to open the FIFO for reading.
    bool open(const QString &path, int timeoutMs = 15000);
    // A key report: CODE STATE.
    bool report(int code, int state);
    // A report the device reads, as its bytes.
    bool read(const QByteArray &report);
    // A script line as written ("0x35 1", "read 4143…").
    bool line(const QByteArray &text);

private:
    bool write(const QByteArray &line);
    int m_fd = -1;
};
