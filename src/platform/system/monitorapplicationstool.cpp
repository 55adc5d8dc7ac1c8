#include "monitorapplicationstool.h"

#include "processlist.h"

#include <QtConcurrent>

namespace {
constexpr int scanIntervalMs = 1000;

QList<RunningApplication> ownApplications()
{
    QList<RunningApplication> applications;
    for (const ProcessList::Process &process : ProcessList::ownProcesses()) {
        if (!process.executable.isEmpty())
            applications.append({process.pid, process.executable, {}});
    }
    return applications;
}
}

QPointer<MonitorApplicationsTool> MonitorApplicationsTool::s_instance;

MonitorApplicationsTool *MonitorApplicationsTool::instance(QObject *parent)
{
    if (!s_instance)
        s_instance = new MonitorApplicationsTool(parent);
    return s_instance;
}

void MonitorApplicationsTool::release()
{
    delete s_instance.data();
}

MonitorApplicationsTool::MonitorApplicationsTool(QObject *parent)
    : QObject(parent)
    , m_lister(ownApplications)
{
    m_timer.setInterval(scanIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &MonitorApplicationsTool::scan);
    connect(&m_scan, &QFutureWatcher<QList<RunningApplication>>::finished, this, &MonitorApplicationsTool::onScanned);
}

MonitorApplicationsTool::~MonitorApplicationsTool()
{
    m_timer.stop();
    m_scan.waitForFinished();
}

void MonitorApplicationsTool::setProcessLister(ProcessLister lister)
{
    m_lister = std::move(lister);
}

void MonitorApplicationsTool::startThread()
{
    m_started = true;
    if (hasApplications())
        m_timer.start();
}

void MonitorApplicationsTool::addMonitorApplication(const QString &uuid, const QList<ApplicationToMonitor> &applications)
{
    m_watched.insert(uuid, applications);
    if (m_started && hasApplications() && !m_timer.isActive())
        m_timer.start();
}

void MonitorApplicationsTool::removeMonitorApplication(const QString &uuid)
{
    m_watched.remove(uuid);
    if (!hasApplications())
        m_timer.stop();
}

bool MonitorApplicationsTool::hasApplications() const
{
    for (const QList<ApplicationToMonitor> &applications : m_watched) {
        if (!applications.isEmpty())
            return true;
    }
    return false;
}

void MonitorApplicationsTool::scan()
{
    if (m_scan.isRunning())
        return;
    m_scan.setFuture(QtConcurrent::run(m_lister));
}

void MonitorApplicationsTool::onScanned()
{
    const QList<RunningApplication> running = m_scan.result();
    for (auto it = m_watched.begin(); it != m_watched.end(); ++it) {
        for (ApplicationToMonitor &watched : it.value()) {
            const bool launched = std::any_of(running.cbegin(), running.cend(), [&](const RunningApplication &app) {
                return app.isIdentifiedBy(watched.application);
            });
            if (launched == watched.launched)
                continue;
            watched.launched = launched;
            emit applicationLaunchedStateChanged(it.key(), watched.application, launched);
        }
    }
}
