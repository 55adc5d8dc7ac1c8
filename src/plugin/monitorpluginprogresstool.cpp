#include "monitorpluginprogresstool.h"

#include "ovpluginmanager.h"

#include <QMutexLocker>
#include <QTimerEvent>

MonitorPluginProgressTool *MonitorPluginProgressTool::instancePointer = nullptr;

MonitorPluginProgressTool *MonitorPluginProgressTool::instance(QObject *parent)
{
    if (!instancePointer)
        instancePointer = new MonitorPluginProgressTool(parent);
    return instancePointer;
}

void MonitorPluginProgressTool::release()
{
    if (!instancePointer)
        return;
    instancePointer->quitThread();
    instancePointer->wait();
    delete instancePointer;
    instancePointer = nullptr;
}

MonitorPluginProgressTool::MonitorPluginProgressTool(QObject *parent) : QThread(parent) {}

MonitorPluginProgressTool::~MonitorPluginProgressTool() = default;

void MonitorPluginProgressTool::setInterval(int milliseconds)
{
    intervalMs = milliseconds;
}

void MonitorPluginProgressTool::startThread()
{
    if (!isQuit)
        return;
    isQuit = false;
    timerId = startTimer(intervalMs, Qt::PreciseTimer);
    start();
}

void MonitorPluginProgressTool::quitThread()
{
    QMutexLocker locker(&waitMutex);
    if (isQuit)
        return;
    isQuit = true;
    if (timerId != -1)
        killTimer(timerId);
    timerId = -1;
    waitCondition.wakeAll();
}

void MonitorPluginProgressTool::onWakeupThread()
{
    QMutexLocker locker(&waitMutex);
    waitCondition.wakeAll();
}

void MonitorPluginProgressTool::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == timerId)
        onWakeupThread();
}

void MonitorPluginProgressTool::run()
{
    for (;;) {
        {
            QMutexLocker locker(&walkMutex);
            if (!OVPluginManager::isInstancePointerRelease())
                walk();
        }
        QMutexLocker locker(&waitMutex);
        if (isQuit)
            return;
        waitCondition.wait(&waitMutex);
    }
}

void MonitorPluginProgressTool::walk()
{
    const QHash<QString, PluginCode> entries = OVPluginManager::instance()->getAllPluginCode();
    QSet<QString> stopped;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        if (it->registered || it->isPropertyInspector || !it->stopped)
            continue;
        stopped.insert(it.key());
        if (stoppedLastWalk.contains(it.key()))
            emit sigPluginProgressNeedToRestart(it.key());
    }
    stoppedLastWalk = stopped;
}
