#pragma once

#include "systemeventobserver.h"

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QString>

// Watches logind on the system bus: PrepareForSleep on the manager, Lock and Unlock on this session.
// Holds a "delay" sleep inhibitor while awake, so the sleep work runs before the system sleeps.
class LogindObserver : public SystemEventObserver
{
    Q_OBJECT
public:
    explicit LogindObserver(QObject *parent = nullptr);
    ~LogindObserver() override;

    bool start() override;
    void stop() override;
    void allowSleep() override;

private slots:
    void onPrepareForSleep(bool sleeping);
    void onLock();
    void onUnlock();

private:
    QString sessionPath() const;
    void takeInhibitor();

    QDBusConnection m_bus;
    QString m_sessionPath;
    QDBusUnixFileDescriptor m_inhibitor;
    bool m_started = false;
};
