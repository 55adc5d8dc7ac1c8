#include "deviceconnection.h"

#include "deviceconnectioncanvas.h"
#include "deviceconnectionlog.h"
#include "keypadinterface.h"
#include "ovcoreconfiguration.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "regionaldevicecheck.h"
#include "utilities.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {
constexpr int addedDelayMs = 1000;
constexpr int unlockDelayMs = 1500;

QString hex4(int value)
{
    return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0'));
}
}

DeviceConnection::DeviceConnection(DeviceConnectionCanvas *canvas, Enumeration enumeration, QObject *parent)
    : QObject(parent)
    , m_canvas(canvas)
    , m_enumeration(enumeration ? std::move(enumeration) : Enumeration(&OVDevice::getAllConnectedDevices))
{
}

void DeviceConnection::setScreenLockState(bool locked) { m_screenLocked = locked; }
bool DeviceConnection::isScreenLock() const { return m_screenLocked; }
void DeviceConnection::setComputerSleepState(bool asleep) { m_asleep = asleep; }
void DeviceConnection::setRestartRequest(bool restart) { m_restartRequested = restart; }

void DeviceConnection::connectToDevices()
{
    QMutexLocker locker(&m_allDevicesLock);
    if (m_screenLocked)
        return;
    QElapsedTimer elapsed;
    elapsed.start();
    qCInfo(lcDeviceConnection) << "Connect to devices...";
    const QJsonArray devices = m_enumeration();
    qCInfo(lcDeviceConnection) << "Devices number:" << devices.size();
    qCInfo(lcDeviceConnection) << "Elapsed time:" << elapsed.elapsed() << "ms";
    for (int index = 0; index < devices.size(); ++index) {
        const QJsonObject entry = devices[index].toObject();
        const int vid = entry.value("VID").toInt();
        const int pid = entry.value("PID").toInt();
        const QString serialNumber = entry.value("SerialNumber").toString();
        const int usagePage = entry.value("UsagePage").toInt();
        const int usage = entry.value("Usage").toInt();
        qCInfo(lcDeviceConnection).noquote() << "connected device vid " + QString::number(vid, 16) << "pid " + QString::number(pid, 16)
                          << "tmpUsage  " + QString::number(usage) << "tmpUsagePage " + QString::number(usagePage)
                          << index;
        if (KeyPadInterface::isVendorUsage(usagePage, usage)) {
            const QString line = QStringLiteral("tmpVid  : %1  tmpPid: %2  tmpSerialNumber  %3   -----")
                                     .arg(vid)
                                     .arg(pid)
                                     .arg(serialNumber);
            emit sigDebugLog(line);
            qCInfo(lcDeviceConnection).noquote() << line;
        } else if (KeyPadInterface::isTavrikV1(vid, pid)) {
            qCInfo(lcDeviceConnection).noquote() << QStringLiteral("this TavrikV1 and  tmpUsagePage!=140    tmpVid  : %1  tmpPid: %2  "
                                                "tmpSerialNumber  %3   -----")
                                     .arg(vid)
                                     .arg(pid)
                                     .arg(serialNumber);
        } else {
            continue;
        }
        const QString name = OVCoreConfiguration::getDeviceInfoName(OVCoreConfiguration::getDeviceByVidPid(vid, pid));
        if (OVCoreConfiguration::isSupportThisDevice(name) || Utilities::isLampControlDevice(vid, pid))
            connectToDevice(vid, pid, serialNumber);
    }
}

void DeviceConnection::connectToDevice(int vid, int pid, const QString &serialNumber)
{
    if (m_screenLocked || m_restartRequested)
        return;
    const QString edition = OVCoreConfiguration::getSoftwareUUID();
    const RegionalDeviceCheck::Result region = RegionalDeviceCheck::check(edition, vid, pid);
    if (!region.switchNeeded) {
        connectStep(vid, pid, serialNumber);
        return;
    }
    showRegionalBox(region.message, region.switchText, region.languageIndex);
}

void DeviceConnection::showRegionalBox(const QString &message, const QString &switchText, int languageIndex)
{
    auto *box = new QMessageBox(QMessageBox::NoIcon, QString(), message, QMessageBox::NoButton);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // An edition without the region's language offers no switch: saving another language and
    // restarting would bring the same box back for ever.
    QPushButton *switchButton = languageIndex >= 0 ? box->addButton(switchText, QMessageBox::AcceptRole) : nullptr;
    QPushButton *exitButton = box->addButton(QStringLiteral("Exit"), QMessageBox::NoRole);
    QPushButton *cancelButton = box->addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    cancelButton->hide();
    box->setEscapeButton(cancelButton);
    connect(box, &QMessageBox::finished, this, [this, box, switchButton, exitButton, languageIndex] {
        if (switchButton && box->clickedButton() == switchButton) {
            Utilities::saveLanguage(languageIndex);
            m_restartRequested = true;
            emit sigQuit(true);
        } else if (box->clickedButton() == exitButton) {
            emit sigQuit(false);
        }
    });
    box->show();
}

void DeviceConnection::connectStep(int vid, int pid, const QString &serialNumber)
{
    emit sigDebugLog(QStringLiteral("vid: 0x%1 pid: 0x%2 serialNumber: %3").arg(hex4(vid), hex4(pid), serialNumber));
    QMutexLocker locker(&m_singleDeviceLock);
    const QString key = QStringLiteral("%1:%2:%3").arg(vid).arg(pid).arg(serialNumber);
    if (m_connecting.contains(key)) {
        qCWarning(lcDeviceConnection).noquote() << "ignoring a re-entrant device connection request" << key;
        return;
    }
    m_connecting.insert(key);
    if (Utilities::isLampControlDevice(vid, pid)) {
        m_canvas->onLampDeviceConnected(vid, pid, serialNumber);
        emit sigDebugLog(QStringLiteral("进入灯控 "));
    } else {
        const QString model = OVCoreConfiguration::getDeviceByVidPid(vid, pid);
        emit sigDebugLog(QStringLiteral("vid: 0x%1 pid: 0x%2 serialNumber: %3 device: %4")
                             .arg(hex4(vid), hex4(pid), serialNumber, model));
        if (model != QLatin1String("UnknownDevice")) {
            // A model without HID values keeps -1, -1 and 0: the look-up writes only what it finds.
            int usagePage = -1;
            int usage = -1;
            int reportId = 0;
            Utilities::get_usagePage_usage_reportId(usagePage, usage, reportId, model);
            m_canvas->onDeviceConnected(vid, pid, serialNumber, usagePage, usage, reportId);
            emit sigUnLockScreen(model, serialNumber);
        }
    }
    m_connecting.remove(key);
}

void DeviceConnection::disconnectFromDevice(int vid, int pid, const QString &serialNumber)
{
    QMutexLocker locker(&m_singleDeviceLock);
    if (Utilities::isLampControlDevice(vid, pid)) {
        m_canvas->onLampDeviceDisconnected(vid, pid, serialNumber);
        return;
    }
    m_canvas->onDeviceDisconnected(vid, pid, serialNumber);
    const QString model = OVCoreConfiguration::getDeviceByVidPid(vid, pid);
    const QPointer<OVDeviceDisplayWidget> view = m_canvas->getCurrentDisplayWidget();
    if (!view || model == QLatin1String("Qeltra-Orbelk-Dialpod"))
        return;
    const QPointer<OVDevice> device = view->getCurrentDevice();
    if (device && device->getCurrentDeviceUUID() == model && device->getSerialNumber() == serialNumber)
        emit sigUpdateTitleDisplay(device);
}

void DeviceConnection::handlingDeviceUnplugEvent(int vid, int pid, const QString &serialNumber, bool pluggedIn)
{
    emit sigDebugLog(QStringLiteral("[%1] vid: 0x%2 pid: 0x%3 serialNumber: %4")
                         .arg(pluggedIn ? QStringLiteral("Device plugged in") : QStringLiteral("Device unplugged"),
                              hex4(vid), hex4(pid), serialNumber));
    if (m_asleep || m_screenLocked)
        return;
    if (OVCoreConfiguration::getDeviceByVidPid(vid, pid) == QLatin1String("UnknownDevice")
        && !Utilities::isLampControlDevice(vid, pid))
        return;
    if (pluggedIn)
        connectToDevice(vid, pid, serialNumber.contains('&') ? QString() : serialNumber);
    else
        disconnectFromDevice(vid, pid, serialNumber);
}

template<typename CanvasCall>
void DeviceConnection::disconnectAll(bool screenLock, CanvasCall lockCall)
{
    QMutexLocker locker(&m_allDevicesLock);
    if (screenLock && !m_asleep)
        (m_canvas->*lockCall)();
    else
        m_canvas->closeAllDeviceConnected();
    const QPointer<OVDeviceDisplayWidget> view = m_canvas->getCurrentDisplayWidget();
    if (view)
        emit sigUpdateTitleDisplay(view->getCurrentDevice());
}

void DeviceConnection::disconnectFromDevices(bool screenLock)
{
    disconnectAll(screenLock, &DeviceConnectionCanvas::onLockScreen);
}

void DeviceConnection::disconnectFromDevices_SendScreenOffPack(bool screenLock)
{
    disconnectAll(screenLock, &DeviceConnectionCanvas::onLockScreen_SendScreenOffPack);
}

void DeviceConnection::disconnectFromDevices_noSendScreenOffPack(bool screenLock)
{
    disconnectAll(screenLock, &DeviceConnectionCanvas::onLockScreen_noSendScreenOffPack);
}

void DeviceConnection::sigDisplayAngleChanged()
{
    m_canvas->updatecurrentDisplayWidget();
}

void DeviceConnection::onDeviceAdded(int vid, int pid, const QString &serialNumber)
{
    if (!Utilities::isSoftwareSupportDevice(vid, pid))
        return;
    QTimer::singleShot(addedDelayMs, this, [this, vid, pid, serialNumber] { connectToDevice(vid, pid, serialNumber); });
}

void DeviceConnection::onDeviceRemoved(int vid, int pid, const QString &serialNumber)
{
    if (!Utilities::isSoftwareSupportDevice(vid, pid))
        return;
    QTimer::singleShot(0, this, [this, vid, pid, serialNumber] { disconnectFromDevice(vid, pid, serialNumber); });
}

void DeviceConnection::onScreenUnlocked()
{
    setScreenLockState(false);
    QTimer::singleShot(unlockDelayMs, this, [this] {
        emit sigReloadPlugins();
        connectToDevices();
    });
}
