#pragma once

#include "profileinformation.h"
#include "runningapplication.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>

#include <memory>

class FrontApplicationSource;

// The process-wide front-application monitor: profiles register the applications bound to them;
// while the program's window is hidden, a bound application coming to the front reports its
// profile, and an unbound one sends the models it had switched back to their default scene.
class MonitorDisplayFrontApplicationTool : public QObject
{
    Q_OBJECT
public:
    static MonitorDisplayFrontApplicationTool *instance(QObject *parent = nullptr);
    static void release();

    // Replaces the X11 source (tests); takes effect at the next startThread.
    void setSource(std::unique_ptr<FrontApplicationSource> source);
    void startThread();
    void updateAppVisibleState(bool visible);

    // The record's AppIdentifier is the one application this registration is for.
    void addMonitorApplication(const ProfileInformation &information);
    void removeMonitorApplication(const ProfileInformation &information);
    QList<ProfileInformation> monitoredApplications() const;

signals:
    void sigTargetApplicationDisplayFront(const ProfileInformation &information);
    void sigSwitchToDefaultScene(const QString &deviceUUID);

private:
    explicit MonitorDisplayFrontApplicationTool(QObject *parent);
    ~MonitorDisplayFrontApplicationTool() override;
    void onFrontApplicationChanged(const RunningApplication &application);

    static QPointer<MonitorDisplayFrontApplicationTool> s_instance;
    std::unique_ptr<FrontApplicationSource> m_source;
    QList<ProfileInformation> m_registrations;
    QSet<QString> m_switchedModels; // models this monitor moved to a bound profile
    bool m_appVisible = false;
};
