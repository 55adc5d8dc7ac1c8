#pragma once

#include <QByteArray>
#include <QString>

// The writing end of the recording back end's report FIFO, opened once the program reads it.
class ReportScript
{
public:
    ~ReportScript();
    bool create(const QString &path);
    bool open(const QString &path, int timeoutMs = 15000);
    // A key report: CODE STATE.
    bool report(int code, int state);
    // A report the device reads, as its bytes.
    bool read(const QByteArray &report);

private:
    bool write(const QByteArray &line);
    int m_fd = -1;
};
