#pragma once

#include "profileinformation.h"

#include <QObject>

// The front-application monitor: told which applications are bound to which profiles, it reports
// when one of them comes to the front. The platform implementation registers itself with setInstance.
class MonitorDisplayFrontApplicationTool : public QObject
{
    Q_OBJECT
public:
    // The registered monitor; null until one is registered.
    static MonitorDisplayFrontApplicationTool *instance();
    static void setInstance(MonitorDisplayFrontApplicationTool *monitor);

    // The record's AppIdentifier holds the one application identifier of the binding.
    virtual void addMonitorApplication(const ProfileInformation &binding) = 0;
    virtual void removeMonitorApplication(const ProfileInformation &binding) = 0;

signals:
    void sigTargetApplicationDisplayFront(const ProfileInformation &binding);
    void sigSwitchToDefaultScene(const QString &model);

protected:
    using QObject::QObject;
};
