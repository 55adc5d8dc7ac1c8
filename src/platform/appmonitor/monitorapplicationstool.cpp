#include "monitorapplicationstool.h"

#include "utilitiesmac.h"

namespace {
constexpr int defaultPollIntervalMs = 2000;
}

MonitorApplicationsTool::MonitorApplicationsTool(QObject *parent) : QObject(parent)
{
    pollTimer.setInterval(defaultPollIntervalMs);
    connect(&pollTimer, &QTimer::timeout, this, &MonitorApplicationsTool::poll);
}

MonitorApplicationsTool *MonitorApplicationsTool::instance(QObject *parent)
{
    static MonitorApplicationsTool *tool = new MonitorApplicationsTool(parent);
    return tool;
}

void MonitorApplicationsTool::addMonitorApplication(const QString &uuid, const QList<ApplicationToMonitor> &list)
{
    if (list.isEmpty()) {
        removeMonitorApplication(uuid);
        return;
    }
    watched.insert(uuid, list);
    if (!pollTimer.isActive())
        pollTimer.start();
}

void MonitorApplicationsTool::removeMonitorApplication(const QString &uuid)
{
    watched.remove(uuid);
    if (watched.isEmpty())
        pollTimer.stop();
}

void MonitorApplicationsTool::setPollInterval(int milliseconds)
{
    pollTimer.setInterval(milliseconds);
}

void MonitorApplicationsTool::poll()
{
    // A copy: a receiver may add or remove watches.
    const auto snapshot = watched;
    for (auto it = snapshot.cbegin(); it != snapshot.cend(); ++it) {
        QList<ApplicationToMonitor> list = it.value();
        for (ApplicationToMonitor &entry : list) {
            const bool launched = UtilitiesMac::applicationIsLaunched(entry.application);
            if (launched == entry.launched)
                continue;
            entry.launched = launched;
            emit applicationLaunchedStateChanged(it.key(), entry.application, launched);
        }
        if (watched.contains(it.key()))
            watched.insert(it.key(), list);
    }
}
