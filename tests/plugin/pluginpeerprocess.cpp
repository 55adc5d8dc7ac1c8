/*
 * Runs a Node.js script as a child process and turns its standard output into a list of JSON
 * objects, one per line. readOutput() fills that list when the event loop reports new output, and
 * the queries filter it without removing anything. The waits poll the list while QTest::qWait()
 * runs the loop, since nothing new would arrive in a blocked thread. Commands travel the other
 * way, as lines on the script's standard input.
 */
#include "pluginpeerprocess.h"

#include "testtime.h"

#include <QJsonDocument>
#include <QProcessEnvironment>
#include <QtTest>

// The process gets no parent, so the QPointer is the link to it here and turns null when the
// process is deleted elsewhere.
PluginPeerProcess::PluginPeerProcess(QObject *parent) : QObject(parent), m_process(new QProcess)
{
    connect(m_process, &QProcess::readyReadStandardOutput, this, &PluginPeerProcess::readOutput);
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

PluginPeerProcess::~PluginPeerProcess()
{
    if (!m_process)
        return;
    if (m_process->state() != QProcess::NotRunning) {
        // Ends the child before the delete below, waiting at most 3 seconds for it to go.
        m_process->kill();
        m_process->waitForFinished(3000);
    }
    delete m_process.data();
}

void PluginPeerProcess::start(quint16 port, const QString &uuid, const QString &registerEvent,
                              const QStringList &extraArguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Debian installs the ws package there.
    environment.insert("NODE_PATH", "/usr/share/nodejs");
    m_process->setProcessEnvironment(environment);
    m_process->start("node", QStringList{QStringLiteral(ORVANE_TEST_SOURCE_DIR "/tools/pluginpeer.js"), "-port",
                                        QString::number(port), "-pluginUUID", uuid, "-registerEvent", registerEvent}
                                + extraArguments);
}

bool PluginPeerProcess::waitForOpen(int timeoutMs)
{
    return !waitForLine("open", timeoutMs).isEmpty();
}

// Scans from the oldest line, so one printed before the call satisfies it at once.
QJsonObject PluginPeerProcess::waitForLine(const QString &member, int timeoutMs)
{
    QDeadlineTimer deadline(testTime(timeoutMs));
    for (;;) {
        for (const QJsonObject &line : std::as_const(m_lines)) {
            if (line.contains(member))
                return line;
        }
        // Tested after the scan, so a line that arrived during the last wait still counts. A
        // process that has ended, or was never started, stops the wait early.
        if (deadline.hasExpired() || !m_process || m_process->state() == QProcess::NotRunning)
            return {};
        QTest::qWait(5);
    }
}

void PluginPeerProcess::send(const QJsonObject &command)
{
    // The compact form holds no line breaks, which would split one command into several lines.
    sendLine(QJsonDocument(command).toJson(QJsonDocument::Compact));
}

void PluginPeerProcess::sendLine(const QByteArray &line)
{
    if (m_process)
        m_process->write(line + "\n");
}

QList<QJsonObject> PluginPeerProcess::received() const
{
    QList<QJsonObject> messages;
    for (const QJsonObject &line : m_lines) {
        if (line.contains("recv"))
            messages.append(line.value("recv").toObject());
    }
    return messages;
}

QList<QJsonObject> PluginPeerProcess::receivedEvents(const QString &event) const
{
    QList<QJsonObject> messages;
    for (const QJsonObject &message : received()) {
        if (message.value("event").toString() == event)
            messages.append(message);
    }
    return messages;
}

QStringList PluginPeerProcess::inputEvents(const QString &actionUUID) const
{
    static const QStringList kinds{"keyDown", "keyUp", "dialDown", "dialUp", "dialRotate"};
    QStringList events;
    for (const QJsonObject &message : received()) {
        const QString event = message.value("event").toString();
        if (kinds.contains(event) && message.value("action").toString() == actionUUID) {
            // A missing "ticks" reads as 0; a value of -2 gives "dialRotate -2".
            const int ticks = message.value("payload").toObject().value("ticks").toInt();
            events.append(event == "dialRotate" ? QString("dialRotate %1").arg(ticks) : event);
        }
    }
    return events;
}

bool PluginPeerProcess::waitForEvent(const QString &event, int count, int timeoutMs)
{
    QDeadlineTimer deadline(testTime(timeoutMs));
    while (receivedEvents(event).size() < count) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(2);
    }
    return true;
}

void PluginPeerProcess::clearReceived()
{
    // Lines such as "open" stay, so waitForOpen() still succeeds afterwards.
    m_lines.erase(std::remove_if(m_lines.begin(), m_lines.end(),
                                 [](const QJsonObject &line) { return line.contains("recv"); }),
                  m_lines.end());
}

QList<QJsonObject> PluginPeerProcess::lines() const
{
    return m_lines;
}

QProcess *PluginPeerProcess::process()
{
    return m_process;
}

void PluginPeerProcess::readOutput()
{
    if (!m_process)
        return;
    m_buffer += m_process->readAllStandardOutput();
    int end;
    // Output may arrive in pieces: after {"a":1}, a newline and {"b" one object is appended, and
    // {"b" stays buffered until its newline comes.
    while ((end = m_buffer.indexOf('\n')) >= 0) {
        const QByteArray line = m_buffer.left(end);
        m_buffer.remove(0, end + 1);
        m_lines.append(QJsonDocument::fromJson(line).object());
    }
}
