#include "monitordisplayfrontapplicationtool.h"

#include "x11frontapplicationsource.h"

#include <QDebug>

QPointer<MonitorDisplayFrontApplicationTool> MonitorDisplayFrontApplicationTool::s_instance;

MonitorDisplayFrontApplicationTool *MonitorDisplayFrontApplicationTool::instance(QObject *parent)
{
    if (!s_instance)
        s_instance = new MonitorDisplayFrontApplicationTool(parent);
    return s_instance;
}

void MonitorDisplayFrontApplicationTool::release()
{
    delete s_instance.data();
}

MonitorDisplayFrontApplicationTool::MonitorDisplayFrontApplicationTool(QObject *parent)
    : QObject(parent)
{
    qRegisterMetaType<ProfileInformation>();
}

MonitorDisplayFrontApplicationTool::~MonitorDisplayFrontApplicationTool() = default;

void MonitorDisplayFrontApplicationTool::setSource(std::unique_ptr<FrontApplicationSource> source)
{
    m_source = std::move(source);
}

void MonitorDisplayFrontApplicationTool::startThread()
{
    if (!m_source)
        m_source = std::make_unique<X11FrontApplicationSource>();
    connect(m_source.get(), &FrontApplicationSource::frontApplicationChanged, this,
            &MonitorDisplayFrontApplicationTool::onFrontApplicationChanged, Qt::UniqueConnection);
    m_source->start();
}

void MonitorDisplayFrontApplicationTool::updateAppVisibleState(bool visible)
{
    m_appVisible = visible;
}

void MonitorDisplayFrontApplicationTool::addMonitorApplication(const ProfileInformation &information)
{
    if (information.AppIdentifier.isEmpty() || m_registrations.contains(information))
        return;
    m_registrations.append(information);
}

void MonitorDisplayFrontApplicationTool::removeMonitorApplication(const ProfileInformation &information)
{
    m_registrations.removeOne(information);
}

QList<ProfileInformation> MonitorDisplayFrontApplicationTool::monitoredApplications() const
{
    return m_registrations;
}

void MonitorDisplayFrontApplicationTool::onFrontApplicationChanged(const RunningApplication &application)
{
    if (m_appVisible)
        return;
    // One profile per device: the first registered binding wins.
    QSet<QString> devices;
    QSet<QString> models;
    for (const ProfileInformation &registration : std::as_const(m_registrations)) {
        const QString device = registration.DeviceUUID + '\n' + registration.DeviceSerialNumber;
        if (devices.contains(device) || !application.isIdentifiedBy(registration.AppIdentifier))
            continue;
        devices.insert(device);
        models.insert(registration.DeviceUUID);
        emit sigTargetApplicationDisplayFront(registration);
    }
    for (const QString &model : std::as_const(m_switchedModels)) {
        if (!models.contains(model))
            emit sigSwitchToDefaultScene(model);
    }
    m_switchedModels = models;
}
