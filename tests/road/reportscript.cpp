/*
 * Feeds text lines into a named pipe: create() makes it, open() must succeed before anything is
 * sent, and report(), read() and line() all end in write(), which returns false while no
 * descriptor is held.
 */
#include "reportscript.h"

#include "testtime.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTest>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

ReportScript::~ReportScript()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool ReportScript::create(const QString &path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }

bool ReportScript::open(const QString &path, int timeoutMs)
{
    QDeadlineTimer deadline(testTime(timeoutMs));
    while (m_fd < 0 && !deadline.hasExpired()) {
        // Without O_NONBLOCK this call would block until a reader came, whatever the deadline;
        // with it, a missing reader fails at once and the loop tries again.
        m_fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (m_fd < 0 && errno != ENXIO) // ENXIO: nobody reads yet
            return false;
        if (m_fd < 0)
            QTest::qWait(20);
    }
    return m_fd >= 0;
}

bool ReportScript::report(int code, int state)
{
    return write(QByteArray::number(code) + ' ' + QByteArray::number(state) + '\n');
}

bool ReportScript::read(const QByteArray &report) { return write("read " + report.toHex() + '\n'); }

bool ReportScript::line(const QByteArray &text) { return write(text + '\n'); }

bool ReportScript::write(const QByteArray &line)
{
    return m_fd >= 0 && ::write(m_fd, line.constData(), size_t(line.size())) == line.size();
}
