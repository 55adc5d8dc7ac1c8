#pragma once

#include "runningapplication.h"

#include <QFutureWatcher>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

// One application a plugin asked to hear about, and whether it ran when last looked at.
struct ApplicationToMonitor
{
    QString application;
    bool launched = false;
};

// The process-wide application-launch monitor: reports, per plugin, when the applications it
// listed start or end. Looks at the running processes once a second off the GUI thread, and only
// while some plugin listed an application.
class MonitorApplicationsTool : public QObject
{
    Q_OBJECT
public:
    using ProcessLister = std::function<QList<RunningApplication>()>;

    static MonitorApplicationsTool *instance(QObject *parent = nullptr);
    static void release();

    // Replaces the /proc reader (tests).
    void setProcessLister(ProcessLister lister);
    void startThread();

    void addMonitorApplication(const QString &uuid, const QList<ApplicationToMonitor> &applications);
    void removeMonitorApplication(const QString &uuid);

signals:
    void applicationLaunchedStateChanged(const QString &uuid, const QString &application, bool launched);

private:
    explicit MonitorApplicationsTool(QObject *parent);
    ~MonitorApplicationsTool() override;
    void scan();
    void onScanned();
    bool hasApplications() const;

    static QPointer<MonitorApplicationsTool> s_instance;
    QHash<QString, QList<ApplicationToMonitor>> m_watched;
    ProcessLister m_lister;
    QTimer m_timer;
    QFutureWatcher<QList<RunningApplication>> m_scan;
    bool m_started = false;
};
