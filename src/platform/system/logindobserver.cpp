#include "logindobserver.h"

#include "systemlog.h"

#include <QCoreApplication>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDebug>

namespace {
const QString service = QStringLiteral("org.freedesktop.login1");
const QString managerPath = QStringLiteral("/org/freedesktop/login1");
const QString managerInterface = QStringLiteral("org.freedesktop.login1.Manager");
const QString sessionInterface = QStringLiteral("org.freedesktop.login1.Session");
// A logind that does not answer must not hold up the start or the wake.
constexpr int callTimeoutMs = 2000;
}

LogindObserver::LogindObserver(QObject *parent)
    : SystemEventObserver(parent)
    , m_bus(QDBusConnection::systemBus())
{
}

LogindObserver::~LogindObserver()
{
    stop();
}

bool LogindObserver::start()
{
    if (m_started)
        return true;
    if (!m_bus.isConnected()) {
        qCWarning(lcSystem) << "System bus not available; sleep, wake and screen lock are not followed:"
                   << m_bus.lastError().message();
        return false;
    }
    if (!m_bus.connect(service, managerPath, managerInterface, "PrepareForSleep", this,
                       SLOT(onPrepareForSleep(bool)))) {
        qCWarning(lcSystem) << "Cannot follow logind sleep notices:" << m_bus.lastError().message();
        return false;
    }
    m_started = true;
    m_sessionPath = sessionPath();
    if (m_sessionPath.isEmpty()) {
        qCWarning(lcSystem) << "No logind session found; screen lock is not followed.";
    } else {
        m_bus.connect(service, m_sessionPath, sessionInterface, "Lock", this, SLOT(onLock()));
        m_bus.connect(service, m_sessionPath, sessionInterface, "Unlock", this, SLOT(onUnlock()));
    }
    takeInhibitor();
    return true;
}

void LogindObserver::stop()
{
    if (!m_started)
        return;
    m_bus.disconnect(service, managerPath, managerInterface, "PrepareForSleep", this,
                     SLOT(onPrepareForSleep(bool)));
    if (!m_sessionPath.isEmpty()) {
        m_bus.disconnect(service, m_sessionPath, sessionInterface, "Lock", this, SLOT(onLock()));
        m_bus.disconnect(service, m_sessionPath, sessionInterface, "Unlock", this, SLOT(onUnlock()));
    }
    m_inhibitor = QDBusUnixFileDescriptor();
    m_started = false;
}

void LogindObserver::allowSleep()
{
    // Closing the descriptor releases the delay lock.
    m_inhibitor = QDBusUnixFileDescriptor();
}

void LogindObserver::onPrepareForSleep(bool sleeping)
{
    if (sleeping) {
        emit systemWillSleep();
    } else {
        takeInhibitor();
        emit systemDidWake();
    }
}

void LogindObserver::onLock()
{
    emit screenLocked();
}

void LogindObserver::onUnlock()
{
    emit screenUnlocked();
}

QString LogindObserver::sessionPath() const
{
    QDBusInterface manager(service, managerPath, managerInterface, m_bus);
    manager.setTimeout(callTimeoutMs);
    const QString sessionId = qEnvironmentVariable("XDG_SESSION_ID");
    QDBusReply<QDBusObjectPath> reply = sessionId.isEmpty()
                                            ? manager.call("GetSessionByPID", quint32(QCoreApplication::applicationPid()))
                                            : manager.call("GetSession", sessionId);
    if (!reply.isValid())
        return {};
    return reply.value().path();
}

void LogindObserver::takeInhibitor()
{
    if (m_inhibitor.isValid())
        return;
    QDBusInterface manager(service, managerPath, managerInterface, m_bus);
    manager.setTimeout(callTimeoutMs);
    QDBusReply<QDBusUnixFileDescriptor> reply =
        manager.call("Inhibit", "sleep", QCoreApplication::applicationName(), "Closing the devices before sleep",
                     "delay");
    if (reply.isValid())
        m_inhibitor = reply.value();
    else
        qCWarning(lcSystem) << "No sleep delay lock from logind:" << reply.error().message();
}
