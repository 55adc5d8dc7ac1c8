#include "deviceinterfacesmanage.h"

#include "deviceviewlog.h"
#include "ovcoreconfiguration.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"

#include <QDebug>

namespace {
constexpr int usagePage = 0xFFA0;
constexpr int usage = 1;
constexpr int directMethod = 1;
constexpr int secondMethod = 2;
const QString dialPod = QStringLiteral("Qeltra-Orbelk-Dialpod");

DeviceInterfacePair pair(int vid, int directPid, int secondPid)
{
    DeviceInterfacePair interfaces;
    interfaces.direct.vendorId = vid;
    interfaces.direct.productId = directPid;
    interfaces.second.vendorId = vid;
    interfaces.second.productId = secondPid;
    return interfaces;
}
}

DeviceInterfacesManage *DeviceInterfacesManage::getInstance()
{
    // Made on first use on the GUI thread; kept for the run.
    static DeviceInterfacesManage *instance = new DeviceInterfacesManage;
    return instance;
}

DeviceInterfacesManage::DeviceInterfacesManage()
    : m_models{{QStringLiteral("SibrowProWUS"), pair(0x6603, 0x1020, 0x1021)},
               {QStringLiteral("TeskarMiniW"), pair(0x5548, 0x1040, 0x1037)},
               {dialPod, pair(0x5548, 0x1039, 0x1016)}}
{
}

bool DeviceInterfacesManage::isSupportDevices(const QString &model) const { return m_models.contains(model); }

bool DeviceInterfacesManage::isSupportDevices(int pid, int vid) const
{
    return m_models.contains(OVCoreConfiguration::getDeviceByVidPid(vid, pid));
}

int DeviceInterfacesManage::reportIdFor(const OVDevice *device)
{
    const QString model = device->getCurrentDeviceUUID();
    return model == dialPod || model == QLatin1String("TeskarMiniW") ? 0 : 4;
}

bool DeviceInterfacesManage::InsertDeviceInterfaces(int pid, int vid, const QString &serial, const QString &model,
                                                    OVDeviceDisplayWidget *view)
{
    if (!view || !m_models.contains(model))
        return false;
    auto record = m_serials.find(serial);
    if (record == m_serials.end())
        record = m_serials.insert(serial, m_models.value(model));
    DeviceBasicsInfo &direct = record->direct;
    DeviceBasicsInfo &second = record->second;
    if (!direct.device)
        direct.setCurrentOVDevice(view->getCurrentDevice());
    if (direct.matches(pid, vid)) {
        if (direct.connected)
            return true;
        direct.connected = true;
        if (!direct.device)
            direct.setCurrentOVDevice(view->createDevicePtr());
        if (!direct.device->isHidDeviceOpen()) {
            direct.device->open(vid, pid, serial, usagePage, usage, reportIdFor(direct.device), directMethod);
            view->setCurrentDevice(direct.device);
        }
        return true;
    }
    if (!second.matches(pid, vid))
        return false;
    second.connected = true;
    if (!second.device)
        second.setCurrentOVDevice(view->createDevicePtr());
    if (direct.connected)
        return true;
    const bool dialPodModel = second.device->getCurrentDeviceUUID() == dialPod;
    second.device->open(vid, pid, serial, usagePage, usage, dialPodModel ? 0 : 4,
                        dialPodModel ? directMethod : secondMethod);
    second.device->sendBLEFCommand();
    view->setCurrentDevice(second.device);
    return true;
}

bool DeviceInterfacesManage::DeleteDeviceInterfaces(int pid, int vid, const QString &serial, const QString &model,
                                                    OVDeviceDisplayWidget *view)
{
    if (!view || !m_models.contains(model))
        return false;
    const auto record = m_serials.find(serial);
    if (record == m_serials.end())
        return false;
    DeviceBasicsInfo &direct = record->direct;
    DeviceBasicsInfo &second = record->second;
    if (!direct.matches(pid, vid)) {
        second.connected = false;
        return true;
    }
    if (!direct.connected)
        return true;
    direct.connected = false;
    if (!second.device || !second.connected) {
        view->closeDevice();
        return true;
    }
    const QPointer<OVDevice> failOver = second.device;
    if (!failOver->isHidDeviceOpen()
        && !failOver->open(second.vendorId, second.productId, serial, usagePage, usage, 4, secondMethod)) {
        qCWarning(lcDeviceView).noquote() << "Second interface of" << model << serial << "did not open: the view keeps its device";
        return false;
    }
    view->setCurrentDevice(failOver);
    failOver->sendBLEFCommand();
    emit sigFailedOver(failOver);
    return true;
}

OVDevice *DeviceInterfacesManage::ROVDeviceFromSerialNumber(const QString &, const QString &serial) const
{
    const auto record = m_serials.constFind(serial);
    if (record == m_serials.constEnd())
        return nullptr;
    if (record->direct.connected)
        return record->direct.device;
    return record->second.connected ? record->second.device.data() : nullptr;
}

DeviceInterfacePair DeviceInterfacesManage::RDeviceBasicsInfos(const QString &serial) const
{
    return m_serials.value(serial);
}

bool DeviceInterfacesManage::ResetDevsDirectConnectState(bool connected)
{
    for (DeviceInterfacePair &record : m_serials)
        record.direct.connected = connected;
    return true;
}
