#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

struct ApplicationToMonitor
{
    QString application;
    bool launched = false;
};

// Watches the applications each plugin listed and reports their launches and terminations, by
// polling /proc on the thread that created it.
class MonitorApplicationsTool : public QObject
{
    Q_OBJECT
public:
    static MonitorApplicationsTool *instance(QObject *parent = nullptr);

    void addMonitorApplication(const QString &uuid, const QList<ApplicationToMonitor> &list);
    void removeMonitorApplication(const QString &uuid);
    void setPollInterval(int milliseconds);

signals:
    void applicationLaunchedStateChanged(const QString &pluginUUID, const QString &application, bool launched);

private:
    explicit MonitorApplicationsTool(QObject *parent);
    void poll();

    QHash<QString, QList<ApplicationToMonitor>> watched;
    QTimer pollTimer;
};
