#include "ovdevicedisplaywidget.h"

#include "defaultbackgrounds.h"
#include "devicecommandpacket.h"
#include "devicedatasheet.h"
#include "devicehandoverlock.h"
#include "devicemediawindows.h"
#include "deviceviewlog.h"
#include "deviceviewmodels.h"
#include "hulmetshowwidget.h"
#include "languageutilities.h"
#include "linklosslogger.h"
#include "ovactioncanvaslabel.h"
#include "ovactiontouchbarwidget.h"
#include "ovcoreconfiguration.h"
#include "ovdevice.h"
#include "ovlightknolabel.h"
#include "ovprofilemanager.h"
#include "utilities.h"
#include "viewactionring.h"
#include "viewbackground.h"
#include "viewbackgroundsender.h"
#include "viewcalibration.h"
#include "viewcardstrip.h"
#include "viewframeclock.h"
#include "viewinteractivebackground.h"
#include "viewkeyboard.h"
#include "viewkeyboardweb.h"
#include "viewmodes.h"
#include "viewpages.h"
#include "viewtcpclient.h"
#include "viewtouchstrip.h"

#include <QDir>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QStyleOption>
#include <QThread>
#include <QTimer>

namespace {
// Whether the widget's own styled ground leaves no pixel of what lies beneath it showing.
bool groundCoversWidget(QWidget *widget)
{
    if (widget->size().isEmpty())
        return false;
    const qreal ratio = widget->devicePixelRatioF();
    QImage ground(widget->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    ground.setDevicePixelRatio(ratio);
    ground.fill(Qt::transparent);
    {
        QStyleOption option;
        option.initFrom(widget);
        QPainter painter(&ground);
        widget->style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, widget);
    }
    for (int y = 0; y < ground.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(ground.constScanLine(y));
        for (int x = 0; x < ground.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return false;
    }
    return true;
}

void setLayoutWidgetsVisible(QLayout *layout, bool visible)
{
    if (!layout)
        return;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (QWidget *widget = item->widget())
            widget->setVisible(visible);
        else
            setLayoutWidgetsVisible(item->layout(), visible);
    }
}

constexpr int keyboardFamily = 9;
constexpr int plenvarFamily = 13;
constexpr int touchStripFamily = 8;
constexpr int sensitivityFamily = 11;
constexpr int stripKeyboardFamily = 14;
}

// Set by the canvas when a device connects over USB; read and cleared by the whole-display send.
bool OVDeviceDisplayWidget::usbConnected = false;

OVDeviceDisplayWidget::OVDeviceDisplayWidget(const QString &modelIdentifier, const QString &serialNumber,
                                             QWidget *parent)
    : QWidget(parent)
    , m_modelIdentifier(modelIdentifier)
    , m_serialNumber(serialNumber)
    , m_mediaWindows(new DeviceMediaWindows(this))
{
    m_backgroundSender = std::make_unique<ViewBackgroundSender>(*this);
    m_background = std::make_unique<ViewBackground>(*this, *m_backgroundSender);
    m_interactiveBackground = std::make_unique<ViewInteractiveBackground>(*this);
    m_modes = std::make_unique<ViewModes>(*this);
    m_touchStrip = std::make_unique<ViewTouchStrip>(*this);
    m_cardStrip = std::make_unique<ViewCardStrip>(*this);
    m_pages = std::make_unique<ViewPages>(*this, *m_backgroundSender);
    m_actionRing = std::make_unique<ViewActionRing>(*this, *m_pages);
    m_tcp = std::make_unique<ViewTcpClient>(*this);
    m_calibration = std::make_unique<ViewCalibration>(*this);
    m_keyboard = std::make_unique<ViewKeyboard>(*this);
    m_keyboardWeb = std::make_unique<ViewKeyboardWeb>(*this, *m_keyboard);
    // The signals carry guarded device pointers, also across queued connections.
    qRegisterMetaType<QPointer<OVDevice>>();
    m_currentDevice = createOwnDevice();
    m_transferKey = new OVActionCanvasLabel(m_currentDevice, this);
    m_transferKey->setSendImageState(OVActionCanvasLabel::ScreenOnly);
    m_transferKey->hide();
    // Actions run from outside the grid turn this view's pages and folders like a key of it.
    connectPictureKey(m_transferKey);
    m_interactiveBackground->createKey();
    new ViewFrameClock(this);
    installEventFilter(this);
    m_backgroundSender->connectFrames();
    if (DeviceDatasheet::getOriginType(m_modelIdentifier) == touchStripFamily) {
        const QString name = m_modelIdentifier.isEmpty() ? Utilities::getCurrentDevice() : m_modelIdentifier;
        DefaultBackgrounds::applyIfUnset(QDir::toNativeSeparators(Utilities::defaultProfilesRoot()
                                                                  + OVProfileManager::DeviceNameToDevicePathName(name)
                                                                  + "/default.mp4"),
                                         m_modelIdentifier, m_serialNumber);
    }
    if (ViewInteractiveBackground::offeredFor(m_modelIdentifier))
        backgroundThreadRun();
}

OVDeviceDisplayWidget::~OVDeviceDisplayWidget()
{
    // The skin panel's run reads this view and sends to its device from a pool thread: it is stopped
    // and waited for while both are whole.
    m_modes->deleteSkinTransferPanel();
    // Closed while the device still exists: an unfinished upload stops.
    m_mediaWindows->closeAll();
    m_actionRing->deleteFunctionKeyWindow();
    // Decoders first (they hand frames to the sender), then the sender.
    m_backgroundSender->stopAll();
    // The device objects close when they go with the view: nothing of that reaches a view being destroyed.
    for (OVDevice *device : findChildren<OVDevice *>(Qt::FindDirectChildrenOnly))
        device->disconnect(this);
}

// Serialises the hand-overs of every view to its device.
QRecursiveMutex &OVDeviceDisplayWidget::deviceSendLock()
{
    return deviceHandOverLock();
}

// The view's own device object, set up for its model.
OVDevice *OVDeviceDisplayWidget::createOwnDevice()
{
    auto *device = new OVDevice(LanguageUtilities::instance(nullptr), this);
    device->setSoftwareUUID(OVCoreConfiguration::getSoftwareUUID());
    device->setCurrentDeviceUUID(m_modelIdentifier);
    device->setSupportAdjustBrightness(Utilities::getSupportAdjustBrightnessDevices().contains(m_modelIdentifier));
    device->setSupportDisplayLogoAfterUpload(Utilities::isSupportDisplayLogoAfterUpload(m_modelIdentifier), 3000);
    device->setSupportGetDeviceVersion(Utilities::getSupportGetDeviceVersionDevices().contains(m_modelIdentifier));
    device->setIsLampControlDevice(false);
    if (DeviceViewModels::isPacketSubtract(m_modelIdentifier))
        device->setMaxPacketSubtractLenght(2);
    int packetSize = 0;
    int packetSizePlusOne = 0;
    if (Utilities::getDevicePacketSize(m_modelIdentifier, packetSize, packetSizePlusOne))
        device->setReportSize(packetSize);
    connectDevice(device);
    connect(device, &OVDevice::sigReadData, this, &OVDeviceDisplayWidget::onDeviceReport);
    return device;
}

// A further device object of the view's model for the two-interface registry: a child of the view
// wired as its own, with its wireless link and its reports handled as a second interface's
// (ovdevicedisplaywidgetnearlink.cpp).
OVDevice *OVDeviceDisplayWidget::createDevicePtr()
{
    auto *device = new OVDevice(LanguageUtilities::instance(nullptr), this);
    connectDevice(device);
    const QPointer<OVDevice> self(device);
    connect(device, &OVDevice::sigNearLinkConnectStatus, this,
            [this, self](int status) { onNearLinkConnectStatus(self, status); }, Qt::QueuedConnection);
    connect(device, &OVDevice::sigReadData, this, [this, self](const QByteArray &data) { onSecondInterfaceReport(self, data); });
    device->setSoftwareUUID(OVCoreConfiguration::getSoftwareUUID());
    device->setCurrentDeviceUUID(m_modelIdentifier);
    device->setSupportDisplayLogoAfterUpload(Utilities::isSupportDisplayLogoAfterUpload(m_modelIdentifier), 3000);
    device->setMaxPacketSubtractLenght(263);
    return device;
}

void OVDeviceDisplayWidget::connectDevice(OVDevice *device)
{
    connect(device, &OVDevice::sigTurnOffTheScreen, this, &OVDeviceDisplayWidget::onTurnOffTheScreen);
    connect(device, &OVDevice::sigPrintLog, this, &OVDeviceDisplayWidget::sigPrintLog);
    connect(device, &OVDevice::sigSoftwareNotification, this, [this](OVDevice *from, const QString &text) {
        emit sigSoftwareNotification(QPointer<OVDevice>(from), text);
    });
    // A view of a two-interface model holds two device objects: each tells about itself.
    const QPointer<OVDevice> self(device);
    connect(device, &OVDevice::sigWriteThreadHasStarted, this, [this, self] { emit sigWriteThreadHasStarted(self); });
    connect(device, &OVDevice::sigClosedHidDeviceConnection, this, [this, self](const QString &) {
        LinkLossLogger::instance()->logNormalDisconnect(self.data());
        emit sigClosedHidDeviceConnection(self);
    });
    connect(device, &OVDevice::sigClosedHidDeviceConnectionOnError, this,
            [this, self](const QString &, const QString &reason) {
                LinkLossLogger::instance()->logUnexpectedDisconnect(self.data(), reason);
                emit sigClosedHidDeviceConnection(self);
            });
    connect(device, &OVDevice::sigRefreshDisplay, this, &OVDeviceDisplayWidget::refreshDisplay);
    connect(device, &OVDevice::sigHandleKeyEvents, this,
            [this, self](int code, int state) { emit sigHandleKeyEvents(self, code, state); });
    device->setReportReadData(true);
    connect(device, &OVDevice::sigTooMuchDataWaitingToBeSent, this, [this] {
        qCCritical(lcDeviceView) << "TooMuchDataWaitingToBeSent";
        qCCritical(lcDeviceView) << "too much data waiting to be sent: sigTooMuchDataWaitingToBeSent";
        // The discarded requests leave stale images on the device: send the whole display again.
        QTimer::singleShot(5, this, [this] {
            if (m_currentDevice)
                m_currentDevice->clearWaitingData();
            refreshDisplay();
        });
    });
    connect(device, &OVDevice::sigErrorIOPending, this,
            [](const QString &text) { qCCritical(lcDeviceView).noquote() << "ErrorIOPending " + text; });
}

QPointer<OVDevice> OVDeviceDisplayWidget::openDevice(qint32 vid, qint32 pid, const QString &serialNumber,
                                                     qint32 usagePage, qint32 usage, quint8 reportId)
{
    qCInfo(lcDeviceView) << "OVDeviceDisplayWidget::openDevice" << vid << pid << serialNumber << usagePage << usage << reportId;
    if (!m_currentDevice) {
        qCInfo(lcDeviceView) << "openDevice" << ": unexpected state, the internal pointer of ovCurrentDevice is null";
        return {};
    }
    if (DeviceDatasheet::getOriginType(m_modelIdentifier) == keyboardFamily) {
        Utilities::saveScreenOffTime(m_modelIdentifier, 0, serialNumber);
        m_currentDevice->setScreenOffTime(0);
    } else {
        m_currentDevice->setScreenOffTime(int(Utilities::getScreenOffTime(m_modelIdentifier, serialNumber)));
    }
    m_currentDevice->setBrightness(
        Utilities::getDeviceBrightness(OVCoreConfiguration::getSoftwareUUID(), m_modelIdentifier, serialNumber));
    m_currentDevice->setInterfaceFlag(!(vid == 0x5548 && pid == 0x6667));
    const bool secondMethod = (vid == 0x6603 && pid == 0x1021) || (vid == 0x5548 && pid == 0x1037);
    m_currentDevice->open(vid, pid, serialNumber, usagePage, usage, reportId, secondMethod ? 2 : 1);
    if (!m_currentDevice->isHidDeviceOpen()) {
        qCInfo(lcDeviceView) << "cannot open the USB device.";
        return m_currentDevice;
    }
    qCInfo(lcDeviceView) << "USB device opened.";
    if (DeviceDatasheet::getOriginType(m_currentDevice->getCurrentDeviceUUID()) == stripKeyboardFamily)
        m_keyboard->sendClock();
    DeviceCommandPacket::send(m_currentDevice,
                              DeviceCommandPacket::lightControl(Utilities::getLightControlMode(),
                                                                Utilities::getEnableVibration()));
    const QString deviceModel = m_currentDevice->getCurrentDeviceUUID();
    if (DeviceDatasheet::getOriginType(deviceModel) == sensitivityFamily) {
        const int level = Utilities::getSensitivityValue(deviceModel, m_currentDevice->getSerialNumber()) + 1;
        DeviceCommandPacket::send(m_currentDevice, DeviceCommandPacket::keySensitivity(level));
    }
    return m_currentDevice;
}

bool OVDeviceDisplayWidget::closeDevice()
{
    if (!m_currentDevice) {
        qCInfo(lcDeviceView) << "closeDevice" << ": ovCurrentDevice has already been released";
        return true;
    }
    if (m_currentDevice->isHidDeviceOpen()) {
        m_currentDevice->stopOutput();
        m_currentDevice->turnOffScreen();
        m_currentDevice->close();
    }
    return !m_currentDevice->isHidDeviceOpen();
}

bool OVDeviceDisplayWidget::isCurrentSendWakeSleep() const
{
    return m_currentDevice && DeviceViewModels::isSleepWake(m_currentDevice->getCurrentDeviceUUID());
}

void OVDeviceDisplayWidget::sendSleepWakePacket(const QByteArray &packet)
{
    if (!m_currentDevice || !m_currentDevice->isHidDeviceOpen() || !isCurrentSendWakeSleep())
        return;
    ImageStruct record = ImageStruct::command(packet);
    QMutexLocker locker(&deviceSendLock());
    m_currentDevice->sendSingleData(record, false);
}

void OVDeviceDisplayWidget::sendKeyBoardSleep()
{
    sendSleepWakePacket(DeviceCommandPacket::make("sleep", 11));
}

void OVDeviceDisplayWidget::sendKeyBoardWakeUp()
{
    sendSleepWakePacket(DeviceCommandPacket::make("wake", 10));
}

void OVDeviceDisplayWidget::onTurnOffTheScreen()
{
    if (isCurrentSendWakeSleep())
        sendKeyBoardSleep();
    else if (m_currentDevice)
        m_currentDevice->turnOffScreen();
}

void OVDeviceDisplayWidget::clearScreen()
{
    if (DeviceViewModels::isKeyboard(m_modelIdentifier)) {
        if (!isWebModeActive()) {
            m_currentDevice->clearWholeScreen();
            m_currentDevice->refresh();
        }
        return;
    }
    m_currentDevice->clearWholeScreen();
    const int family = DeviceDatasheet::getOriginType(m_modelIdentifier);
    if (family == 10 || family == 5)
        QThread::msleep(10);
    m_currentDevice->clearWholeScreen();
}

void OVDeviceDisplayWidget::refreshScreen(bool queuedImages)
{
    if (DeviceViewModels::isAlwaysRefresh(m_modelIdentifier)) {
        m_currentDevice->refresh();
    } else if (m_modelIdentifier == QLatin1String("SibrowProEU")
               || m_modelIdentifier == QLatin1String("PlaskirSibrowPro")) {
        if (usbConnected)
            m_currentDevice->refresh();
        if (m_modes->transferMode() != 0)
            m_currentDevice->refresh();
        usbConnected = false;
    } else if (queuedImages) {
        m_currentDevice->refresh();
    }
}

void OVDeviceDisplayWidget::refreshDisplay()
{
    emit sigPrintLog("beginIN");
    QMutexLocker locker(&deviceSendLock());
    if (DeviceViewModels::isModeCheck(m_modelIdentifier) && !m_modes->enterKeyModeForRefresh(locker))
        return;
    qCInfo(lcDeviceView) << Q_FUNC_INFO;
    emit sigPrintLog("refreshDisplay");
    // An attached test device gets the whole display even while no USB device is open.
    if (hasDisplayTarget()) {
        ++m_wholeRefreshes;
        if (m_currentDevice)
            clearScreen();
        if (!DeviceViewModels::isKeyboard(m_modelIdentifier))
            clearAllDisplay();
        const bool queued = sendKeyImages();
        // The light knobs send their colours again.
        if (DeviceDatasheet::getOriginType(m_modelIdentifier) == touchStripFamily) {
            for (OVLightKnoLabel *light : std::as_const(m_lightKnobs))
                light->sendDeviceLightChange(QColor());
        }
        if (m_currentDevice)
            refreshScreen(queued);
        emit sigPrintLog("beginOut");
    }
    if (DeviceDatasheet::getOriginType(m_modelIdentifier) == touchStripFamily
        && Utilities::isTouchBarMode(m_modelIdentifier, m_serialNumber))
        m_touchStrip->showLater();
    qCInfo(lcDeviceView) << Q_FUNC_INFO << "beginOut";
}

bool OVDeviceDisplayWidget::hasDisplayTarget() const
{
    return (m_currentDevice && m_currentDevice->isHidDeviceOpen()) || getCurrentTcpClient();
}

QPointer<OVDevice> OVDeviceDisplayWidget::getCurrentDevice() const { return m_currentDevice; }

// Makes the device object current for the view and its keys.
bool OVDeviceDisplayWidget::setCurrentDevice(QPointer<OVDevice> device)
{
    if (!device)
        return false;
    m_currentDevice = device;
    for (OVActionCanvasLabel *key : std::as_const(m_keys))
        key->setCurrentDevice(device);
    m_transferKey->setCurrentDevice(device);
    return true;
}

// The hidden key, outside the grid and sending no picture, on which actions asked for from
// outside the grid run; it lives as long as the view.
OVActionCanvasLabel *OVDeviceDisplayWidget::getTransferActionLabel() const { return m_transferKey; }

QString OVDeviceDisplayWidget::getCurrentDeviceUUID() const { return m_modelIdentifier; }
void OVDeviceDisplayWidget::setCurrentDeviceUUID(const QString &modelIdentifier) { m_modelIdentifier = modelIdentifier; }
QString OVDeviceDisplayWidget::getCurrentDeviceSerialNumber() const { return m_serialNumber; }
void OVDeviceDisplayWidget::setCurrentDeviceSerialNumber(const QString &serialNumber)
{
    m_serialNumber = serialNumber;
    // A view that adopts its device's serial number names that device in every plugin event of its keys.
    for (OVActionCanvasLabel *key : std::as_const(m_keys))
        key->getThisSerialNumber() = serialNumber;
    m_pages->setSerialNumber(serialNumber);
    if (OVActionTouchBarWidget *strip = getTouchBarWidget())
        strip->setSerialNumber(serialNumber);
    if (m_hulmetShowWidget)
        m_hulmetShowWidget->setSerialNumber(serialNumber);
}
// The disabledFunction property, read by the keys, which sit below the view, before they act.
bool OVDeviceDisplayWidget::getDisabledFunction() const { return m_disabledFunction; }
void OVDeviceDisplayWidget::setDisabledFunction(bool disabled) { m_disabledFunction = disabled; }
bool OVDeviceDisplayWidget::canSendData() const { return m_modes->canSendData(); }
// A device of the PLENVAR family whose keys are shown (key mode).
bool OVDeviceDisplayWidget::isPLENVARKeyMode() const
{
    return DeviceDatasheet::getOriginType(m_modelIdentifier) == plenvarFamily && m_modes->showsKeys();
}
// Set while the canvas holds the keys' pictures back over a cleared screen.
bool OVDeviceDisplayWidget::isScreenSaverMode() const { return m_screenSaverMode; }
void OVDeviceDisplayWidget::setScreenSaverMode(bool on) { m_screenSaverMode = on; }

void OVDeviceDisplayWidget::showAllWidgetsForLayout(QLayout *layout) { setLayoutWidgetsVisible(layout, true); }
void OVDeviceDisplayWidget::hideAllWidgetsForLayout(QLayout *layout) { setLayoutWidgetsVisible(layout, false); }

void OVDeviceDisplayWidget::showAllWidgetsForWidget(QWidget *widget)
{
    if (widget)
        setLayoutWidgetsVisible(widget->layout(), true);
}

void OVDeviceDisplayWidget::hideAllWidgetsForWidget(QWidget *widget)
{
    if (widget)
        setLayoutWidgetsVisible(widget->layout(), false);
}

bool OVDeviceDisplayWidget::eventFilter(QObject *watched, QEvent *event)
{
    // A view whose ground hides everything beneath it spares its parents a repaint under each changed key.
    if (watched == this
        && (event->type() == QEvent::Resize || event->type() == QEvent::Polish || event->type() == QEvent::StyleChange
            || event->type() == QEvent::PaletteChange || event->type() == QEvent::EnabledChange))
        setAttribute(Qt::WA_OpaquePaintEvent, groundCoversWidget(this));
    // A press on the view's own background ends the selection of keys.
    if (watched == this && event->type() == QEvent::MouseButtonPress)
        resetActionCanvasLabelClickState();
    // A left press on a key and a drop on a key select that key alone, unless Control holds the rest.
    const bool leftPress = event->type() == QEvent::MouseButtonPress
                           && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
    if (watched != this && (leftPress || event->type() == QEvent::Drop)
        && m_keys.contains(qobject_cast<OVActionCanvasLabel *>(watched)))
        resetActionCanvasLabelClickState();
    if (m_actionRing->filterFunctionKeyEvent(watched, event))
        return true;
    return QWidget::eventFilter(watched, event);
}

void OVDeviceDisplayWidget::paintEvent(QPaintEvent *event)
{
    // Lets style-sheet backgrounds and borders of the view show.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}

void OVDeviceDisplayWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The help button sits centred, a little below the middle of the keys.
    if (m_helpButton)
        m_helpButton->move((width() - m_helpButton->width()) / 2, (height() - m_helpButton->height()) / 2 + 130);
    emit sizeChanged(event->size());
}
