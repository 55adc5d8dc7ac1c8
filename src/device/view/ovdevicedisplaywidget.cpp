#include "ovdevicedisplaywidget.h"

#include "defaultbackgrounds.h"
#include "devicedatasheet.h"
#include "devicehandoverlock.h"
#include "devicemediawindows.h"
#include "hulmetshowwidget.h"
#include "kivvelcalibrationdialog.h"
#include "ovactioncanvaslabel.h"
#include "ovdevice.h"
#include "ovprofilemanager.h"
#include "sibrowprowebwidget.h"
#include "utilities.h"
#include "viewactionring.h"
#include "viewbackground.h"
#include "viewbackgroundsender.h"
#include "viewcalibration.h"
#include "viewcardstrip.h"
#include "viewconnectionhelp.h"
#include "viewdevices.h"
#include "viewdirectionbuttons.h"
#include "viewdisplay.h"
#include "viewframeclock.h"
#include "viewfunctionkeywindow.h"
#include "viewground.h"
#include "viewinteractivebackground.h"
#include "viewkeyboard.h"
#include "viewkeyboardweb.h"
#include "viewkeyevents.h"
#include "viewkeyload.h"
#include "viewkeypadpacks.h"
#include "viewkeys.h"
#include "viewmodes.h"
#include "viewpages.h"
#include "viewpicture.h"
#include "viewreports.h"
#include "viewtcpclient.h"
#include "viewtouchcoordinates.h"
#include "viewtouchstrip.h"
#include "virtualorvane.h"

#include <QDir>
#include <QResizeEvent>

namespace {
constexpr int touchStripFamily = 8;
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
    m_touchCoordinates = std::make_unique<ViewTouchCoordinates>(*this);
    m_pages = std::make_unique<ViewPages>(*this, *m_backgroundSender);
    m_functionKeyWindow = std::make_unique<ViewFunctionKeyWindow>();
    m_tcp = std::make_unique<ViewTcpClient>(*this);
    m_calibration = std::make_unique<ViewCalibration>(*this);
    m_keyboard = std::make_unique<ViewKeyboard>(*this);
    m_keyboardWeb = std::make_unique<ViewKeyboardWeb>(*this, *m_keyboard);
    m_reports = std::make_unique<ViewReports>(*this, *m_cardStrip, *m_touchCoordinates, *m_calibration, *m_keyboard);
    m_device = std::make_unique<ViewDevices>(*this, *m_keyboard, *m_reports);
    m_directionButtons = std::make_unique<ViewDirectionButtons>(*this, *m_device);
    m_keys = std::make_unique<ViewKeys>(*this);
    m_display = std::make_unique<ViewDisplay>(*this, *m_device, *m_keys, *m_modes, *m_touchStrip, *m_tcp);
    m_keyLoad = std::make_unique<ViewKeyLoad>(*this, *m_device, *m_keys, *m_modes, *m_interactiveBackground);
    m_keyEvents = std::make_unique<ViewKeyEvents>(*this, *m_keys);
    m_actionRing = std::make_unique<ViewActionRing>(*this, *m_pages, *m_keys, *m_keyLoad, *m_keyEvents);
    m_help = std::make_unique<ViewConnectionHelp>(*this, *m_device);
    m_picture = std::make_unique<ViewPicture>(*this, *m_device, *m_keys, *m_modes, *m_pages, *m_keyboard,
                                              *m_functionKeyWindow, *m_backgroundSender, *m_help);
    m_ground = std::make_unique<ViewGround>(*this);
    m_keypadPacks = std::make_unique<ViewKeypadPacks>(*this, *m_device, *m_modes);
    // The signals carry guarded device pointers, also across queued connections.
    qRegisterMetaType<QPointer<OVDevice>>();
    createOwnDevice();
    m_transferKey = new OVActionCanvasLabel(m_device->current(), this);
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
    m_functionKeyWindow->deleteWindow();
    // Decoders first (they hand frames to the sender), then the sender.
    m_backgroundSender->stopAll();
    // The device objects close when they go with the view: nothing of that reaches a view being destroyed.
    for (OVDevice *device : findChildren<OVDevice *>(Qt::FindDirectChildrenOnly))
        device->disconnect(this);
}

// Serialises the hand-overs of every view to its device.
QRecursiveMutex &OVDeviceDisplayWidget::deviceSendLock() { return deviceHandOverLock(); }

OVDevice *OVDeviceDisplayWidget::createOwnDevice() { return m_device->createOwnDevice(); }
OVDevice *OVDeviceDisplayWidget::createDevicePtr() { return m_device->createSecondInterface(); }
QPointer<OVDevice> OVDeviceDisplayWidget::openDevice(qint32 vid, qint32 pid, const QString &serialNumber,
                                                     qint32 usagePage, qint32 usage, quint8 reportId)
{
    return m_device->open(vid, pid, serialNumber, usagePage, usage, reportId);
}

bool OVDeviceDisplayWidget::closeDevice() { return m_device->close(); }
bool OVDeviceDisplayWidget::isCurrentSendWakeSleep() const { return m_device->isSleepWakeModel(); }
void OVDeviceDisplayWidget::sendKeyBoardSleep() { m_device->sendSleep(); }
void OVDeviceDisplayWidget::sendKeyBoardWakeUp() { m_device->sendWakeUp(); }
void OVDeviceDisplayWidget::onTurnOffTheScreen() { m_device->turnOffScreen(); }
void OVDeviceDisplayWidget::refreshDisplay() { m_display->refresh(); }
QPointer<OVDevice> OVDeviceDisplayWidget::getCurrentDevice() const { return m_device->current(); }

// Makes the device object current for the view and its keys.
bool OVDeviceDisplayWidget::setCurrentDevice(QPointer<OVDevice> device)
{
    if (!device)
        return false;
    m_device->setCurrent(device);
    m_keys->setDevice(device);
    return true;
}

// The hidden key, outside the grid and sending no picture, on which actions asked for from
// outside the grid run; it lives as long as the view.
OVActionCanvasLabel *OVDeviceDisplayWidget::getTransferActionLabel() const { return m_transferKey; }

QString OVDeviceDisplayWidget::getCurrentDeviceUUID() const { return m_modelIdentifier; }
void OVDeviceDisplayWidget::setCurrentDeviceUUID(const QString &modelIdentifier) { m_modelIdentifier = modelIdentifier; }
QString OVDeviceDisplayWidget::getCurrentDeviceSerialNumber() const { return m_serialNumber; }

// A view that adopts its device's serial number names that device in every plugin event of its keys.
void OVDeviceDisplayWidget::setCurrentDeviceSerialNumber(const QString &serialNumber)
{
    m_serialNumber = serialNumber;
    m_keys->setSerialNumber(serialNumber);
    m_pages->setSerialNumber(serialNumber);
}

// Read by the keys, which sit below the view, before they act.
bool OVDeviceDisplayWidget::getDisabledFunction() const { return m_disabledFunction; }
void OVDeviceDisplayWidget::setDisabledFunction(bool disabled) { m_disabledFunction = disabled; }
bool OVDeviceDisplayWidget::canSendData() const { return m_modes->canSendData(); }
bool OVDeviceDisplayWidget::isPLENVARKeyMode() const { return m_modes->isPlenvarKeyMode(); }
// Set while the canvas holds the keys' pictures back over a cleared screen.
bool OVDeviceDisplayWidget::isScreenSaverMode() const { return m_screenSaverMode; }
void OVDeviceDisplayWidget::setScreenSaverMode(bool on) { m_screenSaverMode = on; }

void OVDeviceDisplayWidget::showAllWidgetsForLayout(QLayout *layout)
{
    ViewPicture::setLayoutWidgetsVisible(layout, true);
}

void OVDeviceDisplayWidget::hideAllWidgetsForLayout(QLayout *layout)
{
    ViewPicture::setLayoutWidgetsVisible(layout, false);
}

void OVDeviceDisplayWidget::showAllWidgetsForWidget(QWidget *widget)
{
    if (widget)
        ViewPicture::setLayoutWidgetsVisible(widget->layout(), true);
}

void OVDeviceDisplayWidget::hideAllWidgetsForWidget(QWidget *widget)
{
    if (widget)
        ViewPicture::setLayoutWidgetsVisible(widget->layout(), false);
}

bool OVDeviceDisplayWidget::eventFilter(QObject *watched, QEvent *event)
{
    m_ground->onViewEvent(watched, event);
    m_keys->filterSelectionEvent(watched, event);
    m_functionKeyWindow->watchEvent(watched, event);
    return QWidget::eventFilter(watched, event);
}

// Lets style-sheet backgrounds and borders of the view show.
void OVDeviceDisplayWidget::paintEvent(QPaintEvent *event)
{
    m_ground->paint();
    QWidget::paintEvent(event);
}

void OVDeviceDisplayWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_help->place(size());
    emit sizeChanged(event->size());
}

// The view's side of a TCP test device (viewtcpclient.h).

void OVDeviceDisplayWidget::onTcpClientConnected(QTcpSocket *socket, const QString &vid, const QString &pid,
                                                 const QString &deviceId)
{
    m_tcp->attach(socket, vid, pid, deviceId);
}

void OVDeviceDisplayWidget::onTcpClientDisconnected() { m_tcp->detach(); }

QTcpSocket *OVDeviceDisplayWidget::getCurrentTcpClient() const { return m_tcp->client(); }

void OVDeviceDisplayWidget::sendDataToTcpClient(const QByteArray &message) { m_tcp->send(message); }

void OVDeviceDisplayWidget::clearAllDisplay() { m_tcp->sendEvent(QStringLiteral("clearAllDisplay")); }

void OVDeviceDisplayWidget::onRefrushDisplay() { m_tcp->sendEvent(QStringLiteral("refreshDisplay")); }

void OVDeviceDisplayWidget::onSetImage(const QString &actionID, int actionLocation, int column, int row,
                                       const QByteArray &base64ImageData)
{
    Q_UNUSED(column)
    Q_UNUSED(row)
    m_tcp->sendImage(actionID, actionLocation, base64ImageData);
}

// The virtual device of the view of the model "VirtualOrvane".

// The virtual device's deck: hidden when shown, else laid out, shown and raised; false on any
// other model or without the deck.
bool OVDeviceDisplayWidget::toggleVirtualOrvane()
{
    return m_modelIdentifier == QLatin1String("VirtualOrvane") && m_virtualOrvane && m_virtualOrvane->toggleDeck();
}

VirtualOrvane *OVDeviceDisplayWidget::getVirtualOrvane() const { return m_virtualOrvane; }
void OVDeviceDisplayWidget::setVirtualOrvane(VirtualOrvane *virtualDevice) { m_virtualOrvane = virtualDevice; }

// The hosted views the model's picture made: the scene editor and the keyboards' web page.

// The scene editor of the information-screen model and the keyboards' web page; null when the
// model has none.
HulmetShowWidget *OVDeviceDisplayWidget::getHulmetShowWidget() const { return m_hulmetShowWidget.data(); }
void OVDeviceDisplayWidget::setHulmetShowWidget(HulmetShowWidget *scene) { m_hulmetShowWidget = scene; }
SibrowproWebWidget *OVDeviceDisplayWidget::getKeypodWebWidget() const { return m_keyboardWeb->webPage(); }
void OVDeviceDisplayWidget::setKeypodWebWidget(SibrowproWebWidget *page) { m_keyboardWeb->setWebPage(page); }

// Key calibration of the magnetic-key models (viewcalibration.h).

void OVDeviceDisplayWidget::checkPestowCalibrationDialog(bool force, QWidget *parent)
{
    m_calibration->check(force, parent);
}

void OVDeviceDisplayWidget::closePestowCalibrationDialog() { m_calibration->close(); }

QPointer<KivvelCalibrationDialog> OVDeviceDisplayWidget::calibrationDialog() const { return m_calibration->dialog(); }
