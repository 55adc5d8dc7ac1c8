// The remembered devices of the selector: shown, added, renamed and forgotten.
#include "ovdeviceprofilemanagewidget.h"

#include "ovbaseselectbutton.h"
#include "ovcoreconfiguration.h"
#include "ovprofilemanager.h"
#include "utilities.h"

namespace {
QString modelOf(const QString &listName, const QString &serialNumber)
{
    return OVCoreConfiguration::getDeviceByBaseName(listName, serialNumber);
}

bool isStored(const QString &device, const QString &serialNumber)
{
    const QList<QStringList> stored = OVCoreConfiguration::getDisplayDeviceList();
    for (int i = 0; i < stored.value(0).size(); ++i) {
        if (stored.value(0).at(i) == device && stored.value(1).value(i) == serialNumber)
            return true;
    }
    return false;
}
}

bool OVDeviceProfileManageWidget::hasMultipleDevices() const
{
    return deviceSelectButton && deviceSelectButton->getItems().size() >= 2;
}

void OVDeviceProfileManageWidget::showDisplayName(const QString &device, const QString &serialNumber)
{
    deviceSelectButton->setItemDisplayText(device, serialNumber,
                                           Utilities::getDeviceDisplayName(modelOf(device, serialNumber), serialNumber, device));
}

void OVDeviceProfileManageWidget::setCurrentDisplayDevice(const QString &device, const QString &serialNumber)
{
    const int selected = deviceSelectButton->getDefaultItemIndex();
    if (deviceSelectButton->getItem(selected) == device && deviceSelectButton->getHIddenItem(selected) == serialNumber)
        return;
    if (!isStored(device, serialNumber)) {
        OVCoreConfiguration::updateDisplayDeviceList(device, serialNumber);
        const int first = deviceSelectButton->getItems().indexOf(device);
        if (first < 0 || deviceSelectButton->getHIddenItem(first) != serialNumber)
            deviceSelectButton->addItem(device, serialNumber);
    }
    deviceSelectButton->setDefaultItem(device, serialNumber);
    showDisplayName(device, serialNumber);
    deviceSelectButton->setDefaultItem(device, serialNumber);
    emit sigHasMultipleDevicesChanged(hasMultipleDevices());
    emit sigUsbDeviceChanged(device, serialNumber);
    updateEquipmentModelImage(Utilities::getCurrentDevice());
}

void OVDeviceProfileManageWidget::updateDisplayDeviceList(const QString &device, const QString &serialNumber)
{
    if (isStored(device, serialNumber))
        return;
    OVCoreConfiguration::updateDisplayDeviceList(device, serialNumber);
    deviceSelectButton->addItem(device, serialNumber);
    showDisplayName(device, serialNumber);
}

void OVDeviceProfileManageWidget::refreshDeviceDisplayName(const QString &deviceUUID, const QString &serialNumber)
{
    const QList<QString> items = deviceSelectButton->getItems();
    for (int i = 0; i < items.size(); ++i) {
        if (deviceSelectButton->getHIddenItem(i) == serialNumber && modelOf(items.at(i), serialNumber) == deviceUUID)
            showDisplayName(items.at(i), serialNumber);
    }
}

void OVDeviceProfileManageWidget::forgetDevice(const QString &deviceUUID, const QString &serialNumber)
{
    const QString forgotten = unlistDevice(deviceUUID, serialNumber, true);
    if (forgotten.isEmpty())
        return;
    OVProfileManager *store = OVProfileManager::instance();
    for (const ProfileInformation &profile : store->getDeviceSerialNumberProfileNameList(deviceUUID, serialNumber)) {
        if (profile.DeviceSerialNumber != serialNumber)
            continue;
        store->removeManifestProfileName(profile);
        store->deleteProfile(profile.profileName);
    }
    QStringList names;
    for (const ProfileInformation &profile : store->getManifestProfileNameList().value(deviceUUID)) {
        if (!profile.profileName.isEmpty())
            names.append(profile.profileName);
    }
    Utilities::updateDisplayProfileList(OVCoreConfiguration::getSoftwareUUID(), deviceUUID, names);
}

void OVDeviceProfileManageWidget::setVirtualDeviceListed(bool listed)
{
    const QString model = QStringLiteral("VirtualOrvane");
    // The on-screen device has no name table row: it is listed under its identifier.
    const QString tableName = OVCoreConfiguration::getDeviceInfoName(model);
    const QString name = tableName.isEmpty() ? model : tableName;
    if (listed) {
        updateDisplayDeviceList(name, QString());
        emit sigHasMultipleDevicesChanged(hasMultipleDevices());
        return;
    }
    // Its scenes stay for when it is listed again.
    unlistDevice(model, QString(), false);
}

QString OVDeviceProfileManageWidget::unlistDevice(const QString &deviceUUID, const QString &serialNumber,
                                                  bool forgetProfile)
{
    const QList<QString> items = deviceSelectButton->getItems();
    QString unlisted;
    QString replacement;
    QString replacementSerial;
    bool found = false;
    bool replaced = false;
    for (int i = 0; i < items.size(); ++i) {
        const bool match = deviceSelectButton->getHIddenItem(i) == serialNumber && modelOf(items.at(i), serialNumber) == deviceUUID;
        if (match) {
            unlisted = items.at(i);
            found = true;
        } else if (!replaced) {
            replacement = items.at(i);
            replacementSerial = deviceSelectButton->getHIddenItem(i);
            replaced = true;
        }
    }
    if (!replaced) {
        const QList<QStringList> stored = OVCoreConfiguration::getDisplayDeviceList();
        for (int i = 0; i < stored.value(0).size() && !replaced; ++i) {
            const QString name = stored.value(0).at(i);
            const QString serial = stored.value(1).value(i);
            if (serial == serialNumber && modelOf(name, serial) == deviceUUID)
                continue;
            deviceSelectButton->addItem(name, serial);
            showDisplayName(name, serial);
            replacement = name;
            replacementSerial = serial;
            replaced = true;
        }
    }
    // The only remembered device cannot go.
    if (!found || !replaced)
        return QString();
    if (forgetProfile)
        Utilities::saveDeviceConfig(deviceUUID, QString(), QString(), serialNumber, QString());
    setCurrentDisplayDevice(replacement, replacementSerial);
    if (!OVCoreConfiguration::removeDisplayDevice(unlisted, serialNumber))
        return QString();
    deviceSelectButton->removeItem(unlisted, serialNumber);
    deviceSelectButton->setDefaultItem(replacement, replacementSerial);
    return unlisted;
}

void OVDeviceProfileManageWidget::changeDisplayDevice(const QString &oldName, const QString &oldSerial,
                                                      const QString &newName, const QString &newSerial)
{
    deviceSelectButton->changeItem(oldName, oldSerial, newName, newSerial);
}
