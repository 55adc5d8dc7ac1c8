#pragma once

#include <QMutex>
#include <QRecursiveMutex>
#include <QSet>
#include <QThread>
#include <QWaitCondition>

// Looks over the plugin table once a period from a worker thread: a started plugin that has not
// registered and whose process ended (or whose page failed to load) on two walks in a row is
// reported for a restart.
class MonitorPluginProgressTool : public QThread
{
    Q_OBJECT
public:
    static constexpr int defaultIntervalMs = 60000;

    static MonitorPluginProgressTool *instance(QObject *parent = nullptr);
    static void release();

    // Sets the period; takes effect at the next start.
    void setInterval(int milliseconds);
    void startThread();
    void quitThread();
    void onWakeupThread();

signals:
    void sigPluginProgressNeedToRestart(const QString &pluginUUID);

protected:
    void timerEvent(QTimerEvent *event) override;
    void run() override;

private:
    explicit MonitorPluginProgressTool(QObject *parent);
    ~MonitorPluginProgressTool() override;

    void walk();

    bool isQuit = true;
    int timerId = -1;
    int intervalMs = defaultIntervalMs;
    QRecursiveMutex walkMutex;
    QMutex waitMutex;
    QWaitCondition waitCondition;
    QSet<QString> stoppedLastWalk; // worker thread only

    static MonitorPluginProgressTool *instancePointer;
};
