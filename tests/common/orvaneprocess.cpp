#include "orvaneprocess.h"

#include "testtime.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <algorithm>

OrvaneProcess::OrvaneProcess(const QString &home)
    : m_home(home)
    , m_environment(QProcessEnvironment::systemEnvironment())
{
    m_environment.insert("HOME", home);
    m_environment.insert("XDG_CONFIG_HOME", home + "/.config");
    m_environment.insert("XDG_DATA_HOME", home + "/.local/share");
    m_environment.insert("XDG_CACHE_HOME", home + "/.cache");
    m_environment.insert("QT_QPA_PLATFORM", "offscreen");
    // The plugin server on a port the system picks: programs of tests beside each other never compete
    // for its default port (a test of that port sets it again).
    m_environment.insert("ORVANE_PLUGIN_PORT", "0");
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

OrvaneProcess::~OrvaneProcess()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

QProcessEnvironment &OrvaneProcess::environment()
{
    return m_environment;
}

QString OrvaneProcess::logFolder() const
{
    return m_home + "/.local/share/Verrow/Orvane/logs";
}

qint64 OrvaneProcess::processId() const
{
    return m_process.processId();
}

bool OrvaneProcess::start(const QStringList &arguments, const QString &program)
{
    m_logOffsets.clear();
    const QFileInfoList existing = QDir(logFolder()).entryInfoList({"log-*.txt"}, QDir::Files);
    for (const QFileInfo &file : existing)
        m_logOffsets.insert(file.fileName(), file.size());

    m_process.setProcessEnvironment(m_environment);
    m_process.start(program, arguments);
    return m_process.waitForStarted(testTime(10000));
}

QString OrvaneProcess::logText() const
{
    QString text;
    const QFileInfoList files = QDir(logFolder()).entryInfoList({"log-*.txt"}, QDir::Files, QDir::Name);
    for (const QFileInfo &info : files) {
        QFile file(info.filePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // A file shorter than when the run started was replaced during the run (a data reset).
        const qint64 offset = m_logOffsets.value(info.fileName(), 0);
        file.seek(offset <= file.size() ? offset : 0);
        text += QString::fromUtf8(file.readAll());
    }
    return text;
}

bool OrvaneProcess::waitForLog(const QString &text, int timeoutMs)
{
    const int limit = timeoutMs < 0 ? startupTime() : testTime(timeoutMs);
    QDeadlineTimer deadline(limit);
    while (!deadline.hasExpired()) {
        if (logText().contains(text))
            return true;
        if (m_process.state() == QProcess::NotRunning)
            break;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(20);
    }
    if (logText().contains(text))
        return true;
    const QString state = m_process.state() == QProcess::NotRunning
        ? QString("the program ended (%1)").arg(m_process.exitStatus() == QProcess::NormalExit
                                                     ? QString("exit code %1").arg(m_process.exitCode())
                                                     : QStringLiteral("crashed"))
        : QString("it is still running after %1 s").arg(limit / 1000.0);
    qWarning().noquote() << QString("No log line with \"%1\": %2").arg(text, state);
    // One warning a line: a test's message keeps only its first kilobyte.
    const QStringList lines = logText().split('\n', Qt::SkipEmptyParts);
    for (const QString &line : lines.mid(std::max<qsizetype>(0, lines.size() - 30)))
        qWarning().noquote() << "log:" << line.trimmed().left(300);
    if (m_process.state() != QProcess::NotRunning)
        qWarning().noquote() << "Where its main thread is:\n" + mainThreadStack(m_process.processId());
    return false;
}

QString OrvaneProcess::mainThreadStack(qint64 pid)
{
    QProcess gdb;
    gdb.setProcessChannelMode(QProcess::MergedChannels);
    gdb.start("gdb", {"-batch", "-nx", "-p", QString::number(pid), "-ex", "bt 30"});
    if (!gdb.waitForStarted(testTime(10000)))
        return QStringLiteral("(gdb is not installed)");
    if (!gdb.waitForFinished(testTime(30000))) {
        gdb.kill();
        gdb.waitForFinished(2000);
        return QStringLiteral("(gdb did not answer)");
    }
    QStringList frames;
    for (const QString &line : QString::fromLocal8Bit(gdb.readAll()).split('\n')) {
        if (line.startsWith('#'))
            frames << line;
    }
    return frames.isEmpty() ? QStringLiteral("(gdb read no stack)") : frames.join('\n');
}

int OrvaneProcess::waitForExit(int timeoutMs)
{
    if (m_process.state() != QProcess::NotRunning && !m_process.waitForFinished(testTime(timeoutMs)))
        return -1;
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
}

int OrvaneProcess::stop(int timeoutMs)
{
    if (m_process.state() != QProcess::NotRunning)
        m_process.terminate();
    return waitForExit(timeoutMs);
}

qint64 OrvaneProcess::cpuTicks(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    // utime and stime are fields 14 and 15 of the line; 12 and 13 after the name.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 12 ? fields.at(11).toLongLong() + fields.at(12).toLongLong() : -1;
}
