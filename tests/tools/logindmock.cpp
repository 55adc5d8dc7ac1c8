/*
 * Starts a dbus-daemon and a python3-dbusmock logind as child processes and talks to them over one
 * named Qt connection. start() has to succeed first, because it reads the bus address, opens that
 * connection and adds the session which lockSession() and unlockSession() address. Every request
 * goes through call(), which finds the connection by its name and puts the failure text into
 * m_error.
 */
#include "logindmock.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QThread>
#include <QDBusConnectionInterface>

#include <unistd.h>

namespace {
const QString service = QStringLiteral("org.freedesktop.login1");
const QString managerPath = QStringLiteral("/org/freedesktop/login1");
const QString connectionName = QStringLiteral("logind-mock");
}

LogindMock::~LogindMock()
{
    // Taken down in reverse order of use: the connection, then the mock, then the bus that both
    // depend on.
    QDBusConnection::disconnectFromBus(connectionName);
    for (QProcess *process : {&m_mock, &m_bus}) {
        if (process->state() != QProcess::NotRunning) {
            process->terminate();
            if (!process->waitForFinished(3000))
                process->kill();
            // After a kill() this collects the ended process, so that no QProcess is destroyed
            // while its child still runs.
            process->waitForFinished(1000);
        }
    }
}

bool LogindMock::start(const QString &sessionId)
{
    m_sessionId = sessionId;
    m_bus.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
    if (!m_bus.waitForStarted(5000)) {
        m_error = "dbus-daemon did not start (install the dbus package)";
        return false;
    }
    // One deadline covers both waits: if the address takes 1 second, the mock has about 4 seconds
    // left to appear.
    QDeadlineTimer deadline(5000);
    while (!m_bus.canReadLine() && !deadline.hasExpired())
        m_bus.waitForReadyRead(100);
    m_address = m_bus.readLine().trimmed();
    if (m_address.isEmpty()) {
        m_error = "dbus-daemon gave no address";
        return false;
    }

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // "--system" makes the mock look for the system bus, and this variable points it at the
    // private one. It is set for the child alone.
    environment.insert("DBUS_SYSTEM_BUS_ADDRESS", QString::fromUtf8(m_address));
    m_mock.setProcessEnvironment(environment);
    m_mock.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Debian's interpreter, which python3-dbusmock installs into.
    m_mock.start("/usr/bin/python3", {"-m", "dbusmock", "--system", "--template", "logind"});
    if (!m_mock.waitForStarted(5000)) {
        m_error = "python3 did not start";
        return false;
    }
    QDBusConnection bus = QDBusConnection::connectToBus(QString::fromUtf8(m_address), connectionName);
    // Also ends when python exits, so a missing dbusmock module is reported without waiting out
    // the deadline.
    while (!deadline.hasExpired() && m_mock.state() == QProcess::Running) {
        if (bus.interface()->isServiceRegistered(service))
            break;
        QThread::msleep(50);
    }
    if (!bus.interface()->isServiceRegistered(service)) {
        m_error = "the logind mock did not come up (install python3-dbusmock)";
        return false;
    }
    return call(managerPath, "org.freedesktop.DBus.Mock", "AddSession",
                {sessionId, "seat0", quint32(::getuid()), "tester", true});
}

QString LogindMock::errorText() const
{
    return m_error;
}

QByteArray LogindMock::address() const
{
    return m_address;
}

QString LogindMock::sessionId() const
{
    return m_sessionId;
}

bool LogindMock::prepareForSleep(bool sleeping)
{
    // The inner list is a single argument holding the signal's own arguments, which must match the
    // signature "b".
    return call(managerPath, "org.freedesktop.DBus.Mock", "EmitSignal",
                {"org.freedesktop.login1.Manager", "PrepareForSleep", "b", QVariantList{sleeping}});
}

bool LogindMock::lockSession()
{
    return call(managerPath + "/session/" + m_sessionId, "org.freedesktop.login1.Session", "Lock", {});
}

bool LogindMock::unlockSession()
{
    return call(managerPath + "/session/" + m_sessionId, "org.freedesktop.login1.Session", "Unlock", {});
}

QStringList LogindMock::inhibitors()
{
    QVariant result;
    if (!call(managerPath, "org.freedesktop.login1.Manager", "ListInhibitors", {}, &result))
        return {};
    QStringList lines;
    // The reply is an array of structures, which Qt hands over undecoded. The fields have to be
    // read in exactly this order and type, uid and pid included, although the line leaves those
    // two out.
    const QDBusArgument argument = result.value<QDBusArgument>();
    argument.beginArray();
    while (!argument.atEnd()) {
        QString what, who, why, mode;
        quint32 uid = 0, pid = 0;
        argument.beginStructure();
        argument >> what >> who >> why >> mode >> uid >> pid;
        argument.endStructure();
        lines << QStringList{what, who, why, mode}.join(' ');
    }
    argument.endArray();
    return lines;
}

bool LogindMock::call(const QString &path, const QString &interface, const QString &method,
                      const QVariantList &arguments, QVariant *result)
{
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(arguments);
    // Blocks for up to 5 seconds; a timeout also arrives as an error message, not as a reply.
    const QDBusMessage reply = QDBusConnection(connectionName).call(message, QDBus::Block, 5000);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        m_error = method + ": " + reply.errorMessage();
        return false;
    }
    if (result && !reply.arguments().isEmpty())
        *result = reply.arguments().first();
    return true;
}
