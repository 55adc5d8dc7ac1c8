#include "udevusbmonitor.h"

#include "systemlog.h"

#include <QDebug>
#include <QSocketNotifier>

#include <libudev.h>

namespace {
QHash<QString, QString> propertiesOf(udev_device *device)
{
    QHash<QString, QString> properties;
    udev_list_entry *entry = nullptr;
    udev_list_entry_foreach(entry, udev_device_get_properties_list_entry(device))
    {
        properties.insert(QString::fromUtf8(udev_list_entry_get_name(entry)),
                          QString::fromUtf8(udev_list_entry_get_value(entry)));
    }
    return properties;
}
}

UdevUsbMonitor::UdevUsbMonitor(QObject *parent)
    : UsbDeviceMonitor(parent)
{
}

UdevUsbMonitor::~UdevUsbMonitor()
{
    stop();
}

bool UdevUsbMonitor::start()
{
    if (m_monitor)
        return true;
    m_udev = udev_new();
    if (m_udev)
        m_monitor = udev_monitor_new_from_netlink(m_udev, "udev");
    if (!m_monitor || udev_monitor_filter_add_match_subsystem_devtype(m_monitor, "usb", "usb_device") < 0
        || udev_monitor_enable_receiving(m_monitor) < 0) {
        qCWarning(lcSystem) << "USB arrival and removal are not followed: no udev monitor.";
        stop();
        return false;
    }
    rememberPresentDevices();
    m_notifier = new QSocketNotifier(udev_monitor_get_fd(m_monitor), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &UdevUsbMonitor::onReadable);
    return true;
}

void UdevUsbMonitor::stop()
{
    delete m_notifier;
    m_notifier = nullptr;
    if (m_monitor)
        udev_monitor_unref(m_monitor);
    m_monitor = nullptr;
    if (m_udev)
        udev_unref(m_udev);
    m_udev = nullptr;
}

// Devices present at start are known too, so their later removal carries their ids.
void UdevUsbMonitor::rememberPresentDevices()
{
    udev_enumerate *enumerate = udev_enumerate_new(m_udev);
    if (!enumerate)
        return;
    udev_enumerate_add_match_subsystem(enumerate, "usb");
    udev_enumerate_add_match_property(enumerate, "DEVTYPE", "usb_device");
    udev_enumerate_scan_devices(enumerate);
    udev_list_entry *entry = nullptr;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumerate))
    {
        udev_device *device = udev_device_new_from_syspath(m_udev, udev_list_entry_get_name(entry));
        if (!device)
            continue;
        m_tracker.onEvent("add", QString::fromUtf8(udev_device_get_devpath(device)), propertiesOf(device));
        udev_device_unref(device);
    }
    udev_enumerate_unref(enumerate);
}

void UdevUsbMonitor::onReadable()
{
    while (udev_device *device = udev_monitor_receive_device(m_monitor)) {
        const char *action = udev_device_get_action(device);
        const auto event = m_tracker.onEvent(QString::fromUtf8(action ? action : ""),
                                             QString::fromUtf8(udev_device_get_devpath(device)),
                                             propertiesOf(device));
        udev_device_unref(device);
        if (!event)
            continue;
        if (event->arrived)
            emit deviceArrived(event->vendorId, event->productId, event->serialNumber);
        else
            emit deviceRemoved(event->vendorId, event->productId, event->serialNumber);
    }
}
