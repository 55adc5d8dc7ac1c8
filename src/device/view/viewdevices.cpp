/*
 * Creates the view's device objects, forwards their signals and controls the current one. The two
 * creators share connectDevice() for the common signals but send incoming reports to different
 * handlers of ViewReports. createOwnDevice() or setCurrent() must supply the current device before
 * open() can do anything; open() then applies stored settings, opens the hardware and sends the
 * initial commands. The current device is held by a guarded pointer, so it reads as null once the
 * object is deleted.
 */
#include "viewdevices.h"

#include "devicecommandpacket.h"
#include "devicedatasheet.h"
#include "deviceviewlog.h"
#include "deviceviewmodels.h"
#include "imagestruct.h"
#include "languageutilities.h"
#include "linklosslogger.h"
#include "ovcoreconfiguration.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "utilities.h"
#include "viewkeyboard.h"
#include "viewreports.h"

#include <QTimer>

namespace {
// Origin types of the datasheet that get a step of their own in open(): no screen-off time, the
// clock, and the key sensitivity.
constexpr int keyboardFamily = 9;
constexpr int stripKeyboardFamily = 14;
constexpr int sensitivityFamily = 11;
}

ViewDevices::ViewDevices(OVDeviceDisplayWidget &view, ViewKeyboard &keyboard, ViewReports &reports)
    : m_view(view)
    , m_keyboard(keyboard)
    , m_reports(reports)
{
}

// The object is a child of the view, which deletes it. A device that was current before is only
// replaced as the current one, not deleted or disconnected.
OVDevice *ViewDevices::createOwnDevice()
{
    const QString model = m_view.getCurrentDeviceUUID();
    auto *device = new OVDevice(LanguageUtilities::instance(nullptr), &m_view);
    device->setSoftwareUUID(OVCoreConfiguration::getSoftwareUUID());
    device->setCurrentDeviceUUID(model);
    device->setSupportAdjustBrightness(Utilities::getSupportAdjustBrightnessDevices().contains(model));
    device->setSupportDisplayLogoAfterUpload(Utilities::isSupportDisplayLogoAfterUpload(model), 3000);
    device->setSupportGetDeviceVersion(Utilities::getSupportGetDeviceVersionDevices().contains(model));
    device->setIsLampControlDevice(false);
    if (DeviceViewModels::isPacketSubtract(model))
        device->setMaxPacketSubtractLenght(2);
    int packetSize = 0;
    int packetSizePlusOne = 0;
    // When the look-up finds no packet size, the device keeps the report size it was built with.
    if (Utilities::getDevicePacketSize(model, packetSize, packetSizePlusOne))
        device->setReportSize(packetSize);
    connectDevice(device);
    // Reports are wired here and not in connectDevice(), because a second interface's reports go
    // to another handler.
    QObject::connect(device, &OVDevice::sigReadData, &m_view,
                     [this](const QByteArray &data) { m_reports.onReport(data); });
    m_current = device;
    return device;
}

// Leaves the current device as it is; the caller receives the new object and decides what to do
// with it.
OVDevice *ViewDevices::createSecondInterface()
{
    auto *device = new OVDevice(LanguageUtilities::instance(nullptr), &m_view);
    connectDevice(device);
    // The handlers receive a guarded pointer, since a raw one could dangle if the device is
    // deleted before a queued status is delivered.
    const QPointer<OVDevice> self(device);
    // Queued, so the status is handled from the event loop of the view's thread and not inside the
    // device's emit.
    QObject::connect(device, &OVDevice::sigNearLinkConnectStatus, &m_view,
                     [this, self](int status) { m_reports.onLinkStatus(self, status); }, Qt::QueuedConnection);
    QObject::connect(device, &OVDevice::sigReadData, &m_view,
                     [this, self](const QByteArray &data) { m_reports.onSecondInterfaceReport(self, data); });
    device->setSoftwareUUID(OVCoreConfiguration::getSoftwareUUID());
    device->setCurrentDeviceUUID(m_view.getCurrentDeviceUUID());
    device->setSupportDisplayLogoAfterUpload(Utilities::isSupportDisplayLogoAfterUpload(m_view.getCurrentDeviceUUID()),
                                             3000);
    device->setMaxPacketSubtractLenght(263);
    return device;
}

void ViewDevices::connectKeyEvents(OVDevice *device)
{
    // The device's signal carries only code and state; the lambda adds the sender, so listeners
    // can tell which device the key belongs to.
    const QPointer<OVDevice> self(device);
    OVDeviceDisplayWidget *view = &m_view;
    QObject::connect(device, &OVDevice::sigHandleKeyEvents, view,
                     [view, self](int code, int state) { emit view->sigHandleKeyEvents(self, code, state); });
}

// Meant to be called once per device: a second call would connect the lambdas again, and each
// event would then be forwarded and logged twice.
void ViewDevices::connectDevice(OVDevice *device)
{
    OVDeviceDisplayWidget *view = &m_view;
    QObject::connect(device, &OVDevice::sigTurnOffTheScreen, view, &OVDeviceDisplayWidget::onTurnOffTheScreen);
    QObject::connect(device, &OVDevice::sigPrintLog, view, &OVDeviceDisplayWidget::sigPrintLog);
    QObject::connect(device, &OVDevice::sigSoftwareNotification, view, [view](OVDevice *from, const QString &text) {
        emit view->sigSoftwareNotification(QPointer<OVDevice>(from), text);
    });
    // A view of a two-interface model holds two device objects: each tells about itself.
    const QPointer<OVDevice> self(device);
    QObject::connect(device, &OVDevice::sigWriteThreadHasStarted, view,
                     [view, self] { emit view->sigWriteThreadHasStarted(self); });
    QObject::connect(device, &OVDevice::sigClosedHidDeviceConnection, view, [view, self](const QString &) {
        // Logged before the view's signal goes out, so the entry is made before any directly
        // connected listener can act on the closed device.
        LinkLossLogger::instance()->logNormalDisconnect(self.data());
        emit view->sigClosedHidDeviceConnection(self);
    });
    QObject::connect(device, &OVDevice::sigClosedHidDeviceConnectionOnError, view,
                     [view, self](const QString &, const QString &reason) {
                         // Listeners get the same signal as for a normal close; the reason for the
                         // failure reaches only the log.
                         LinkLossLogger::instance()->logUnexpectedDisconnect(self.data(), reason);
                         emit view->sigClosedHidDeviceConnection(self);
                     });
    QObject::connect(device, &OVDevice::sigRefreshDisplay, view, &OVDeviceDisplayWidget::refreshDisplay);
    connectKeyEvents(device);
    device->setReportReadData(true);
    QObject::connect(device, &OVDevice::sigTooMuchDataWaitingToBeSent, view, [this, view] {
        qCCritical(lcDeviceView) << "TooMuchDataWaitingToBeSent";
        qCCritical(lcDeviceView) << "too much data waiting to be sent: sigTooMuchDataWaitingToBeSent";
        // The discarded requests leave stale images on the device: send the whole display again.
        QTimer::singleShot(5, view, [this, view] {
            // The queue is emptied before the refresh, otherwise the new images would line up
            // behind the old ones. The current device is looked up when the timer fires, not when
            // the signal came.
            if (m_current)
                m_current->clearWaitingData();
            view->refreshDisplay();
        });
    });
    QObject::connect(device, &OVDevice::sigErrorIOPending, view,
                     [](const QString &text) { qCCritical(lcDeviceView).noquote() << "ErrorIOPending " + text; });
}

QPointer<OVDevice> ViewDevices::current() const { return m_current; }
void ViewDevices::setCurrent(QPointer<OVDevice> device) { m_current = device; }

QPointer<OVDevice> ViewDevices::open(qint32 vid, qint32 pid, const QString &serialNumber, qint32 usagePage,
                                    qint32 usage, quint8 reportId)
{
    qCInfo(lcDeviceView) << "OVDeviceDisplayWidget::openDevice" << vid << pid << serialNumber << usagePage << usage << reportId;
    if (!m_current) {
        qCInfo(lcDeviceView) << "openDevice" << ": unexpected state, the internal pointer of ovCurrentDevice is null";
        return {};
    }
    const QString model = m_view.getCurrentDeviceUUID();
    // For this family 0 is stored as well as applied, so a time saved earlier is overwritten on
    // each open.
    if (DeviceDatasheet::getOriginType(model) == keyboardFamily) {
        Utilities::saveScreenOffTime(model, 0, serialNumber);
        m_current->setScreenOffTime(0);
    } else {
        m_current->setScreenOffTime(int(Utilities::getScreenOffTime(model, serialNumber)));
    }
    m_current->setBrightness(
        Utilities::getDeviceBrightness(OVCoreConfiguration::getSoftwareUUID(), model, serialNumber));
    // The flag is false for this one vendor and product pair and true for all others.
    m_current->setInterfaceFlag(!(vid == 0x5548 && pid == 0x6667));
    // Both ids have to match: 0x6603 with 0x1021 opens by method 2, but 0x6603 with 0x1037 by
    // method 1.
    const bool secondMethod = (vid == 0x6603 && pid == 0x1021) || (vid == 0x5548 && pid == 0x1037);
    m_current->open(vid, pid, serialNumber, usagePage, usage, reportId, secondMethod ? 2 : 1);
    // A failed open still returns the device, so callers have to ask isHidDeviceOpen() and not
    // just test for null. The commands below are skipped, as they need open hardware.
    if (!m_current->isHidDeviceOpen()) {
        qCInfo(lcDeviceView) << "cannot open the USB device.";
        return m_current;
    }
    qCInfo(lcDeviceView) << "USB device opened.";
    if (DeviceDatasheet::getOriginType(m_current->getCurrentDeviceUUID()) == stripKeyboardFamily)
        m_keyboard.sendClock();
    DeviceCommandPacket::send(m_current, DeviceCommandPacket::lightControl(Utilities::getLightControlMode(),
                                                                           Utilities::getEnableVibration()));
    const QString deviceModel = m_current->getCurrentDeviceUUID();
    if (DeviceDatasheet::getOriginType(deviceModel) == sensitivityFamily) {
        // The command's level is one above the stored value: a stored 2 is sent as 3.
        const int level = Utilities::getSensitivityValue(deviceModel, m_current->getSerialNumber()) + 1;
        DeviceCommandPacket::send(m_current, DeviceCommandPacket::keySensitivity(level));
    }
    return m_current;
}

bool ViewDevices::close()
{
    // Nothing to close counts as success, so close() may be called repeatedly.
    if (!m_current) {
        qCInfo(lcDeviceView) << "closeDevice" << ": ovCurrentDevice has already been released";
        return true;
    }
    if (m_current->isHidDeviceOpen()) {
        // The order matters: output is stopped first so that no image follows the screen-off
        // command, and that command needs the connection that close() ends.
        m_current->stopOutput();
        m_current->turnOffScreen();
        m_current->close();
    }
    return !m_current->isHidDeviceOpen();
}

bool ViewDevices::isOpen() const { return m_current && m_current->isHidDeviceOpen(); }

bool ViewDevices::isSleepWakeModel() const
{
    return m_current && DeviceViewModels::isSleepWake(m_current->getCurrentDeviceUUID());
}

void ViewDevices::sendSleepWakePacket(const QByteArray &packet)
{
    // isOpen() also covers the null case, so m_current can be used below.
    if (!isOpen() || !isSleepWakeModel())
        return;
    ImageStruct record = ImageStruct::command(packet);
    // Held until the function returns, which keeps this packet apart from those of other senders
    // that take the same lock.
    QMutexLocker locker(&OVDeviceDisplayWidget::deviceSendLock());
    m_current->sendSingleData(record, false);
}

void ViewDevices::sendSleep() { sendSleepWakePacket(DeviceCommandPacket::make("sleep", 11)); }
void ViewDevices::sendWakeUp() { sendSleepWakePacket(DeviceCommandPacket::make("wake", 10)); }

void ViewDevices::turnOffScreen()
{
    // The choice depends on the model alone: a sleep-wake device that is closed gets no command,
    // and the ordinary screen-off is not tried in its place.
    if (isSleepWakeModel())
        sendSleep();
    else if (m_current)
        m_current->turnOffScreen();
}
