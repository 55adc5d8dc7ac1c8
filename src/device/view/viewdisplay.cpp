#include "viewdisplay.h"

#include "devicedatasheet.h"
#include "deviceviewlog.h"
#include "deviceviewmodels.h"
#include "imagestruct.h"
#include "keyhandover.h"
#include "ovactioncanvaslabel.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "ovlightknolabel.h"
#include "utilities.h"
#include "viewdevices.h"
#include "viewkeys.h"
#include "viewmodes.h"
#include "viewtcpclient.h"
#include "viewtouchstrip.h"

#include <QThread>
#include <QTimer>

namespace {
constexpr int displayStripFamily = 8;
// The log names the view's member, as readers of the log know it.
constexpr const char *refreshLogName = "void OVDeviceDisplayWidget::refreshDisplay()";
}

ViewDisplay::ViewDisplay(OVDeviceDisplayWidget &view, ViewDevices &device, ViewKeys &keys, ViewModes &modes,
                         ViewTouchStrip &touchStrip, ViewTcpClient &tcp)
    : m_view(view)
    , m_device(device)
    , m_keys(keys)
    , m_modes(modes)
    , m_touchStrip(touchStrip)
    , m_tcp(tcp)
{
}

void ViewDisplay::clearScreen()
{
    const QPointer<OVDevice> device = m_device.current();
    const QString model = m_view.getCurrentDeviceUUID();
    if (DeviceViewModels::isKeyboard(model)) {
        if (!m_view.isWebModeActive()) {
            device->clearWholeScreen();
            device->refresh();
        }
        return;
    }
    device->clearWholeScreen();
    const int family = DeviceDatasheet::getOriginType(model);
    if (family == 10 || family == 5)
        QThread::msleep(10);
    device->clearWholeScreen();
}

void ViewDisplay::refreshScreen(bool queuedImages)
{
    const QPointer<OVDevice> device = m_device.current();
    const QString model = m_view.getCurrentDeviceUUID();
    if (DeviceViewModels::isAlwaysRefresh(model)) {
        device->refresh();
    } else if (model == QLatin1String("SibrowProEU") || model == QLatin1String("PlaskirSibrowPro")) {
        if (OVDeviceDisplayWidget::usbConnected)
            device->refresh();
        if (m_modes.transferMode() != 0)
            device->refresh();
        OVDeviceDisplayWidget::usbConnected = false;
    } else if (queuedImages) {
        device->refresh();
    }
}

void ViewDisplay::refresh()
{
    emit m_view.sigPrintLog("beginIN");
    QMutexLocker locker(&OVDeviceDisplayWidget::deviceSendLock());
    const QString model = m_view.getCurrentDeviceUUID();
    if (DeviceViewModels::isModeCheck(model) && !m_modes.enterKeyModeForRefresh(locker))
        return;
    qCInfo(lcDeviceView) << refreshLogName;
    emit m_view.sigPrintLog("refreshDisplay");
    // An attached test device gets the whole display even while no USB device is open.
    if (hasTarget()) {
        ++m_wholeRefreshes;
        if (m_device.current())
            clearScreen();
        if (!DeviceViewModels::isKeyboard(model))
            m_tcp.sendEvent(QStringLiteral("clearAllDisplay"));
        const bool queued = sendKeyImages();
        // The light knobs send their colours again.
        if (DeviceDatasheet::getOriginType(model) == displayStripFamily) {
            for (OVLightKnoLabel *light : m_view.getLightKnobLabels())
                light->sendDeviceLightChange(QColor());
        }
        if (m_device.current())
            refreshScreen(queued);
        emit m_view.sigPrintLog("beginOut");
    }
    if (DeviceDatasheet::getOriginType(model) == displayStripFamily
        && Utilities::isTouchBarMode(model, m_view.getCurrentDeviceSerialNumber()))
        m_touchStrip.showLater();
    qCInfo(lcDeviceView) << refreshLogName << "beginOut";
}

void ViewDisplay::schedule()
{
    if (DeviceViewModels::isModeCheck(m_view.getCurrentDeviceUUID()))
        return; // refreshed from updateActionData
    if (const QPointer<OVDevice> device = m_device.current())
        device->clearWaitingData();
    // A device opened or attached later gets its whole display from its attach, and a whole refresh
    // made before this one runs sent the same pictures: neither is sent twice.
    if (!hasTarget())
        return;
    const quint64 seen = m_wholeRefreshes;
    QTimer::singleShot(0, &m_view, [this, seen] {
        if (m_wholeRefreshes == seen)
            refresh();
    });
}

bool ViewDisplay::hasTarget() const { return m_device.isOpen() || m_tcp.client(); }

bool ViewDisplay::sendKeyImages()
{
    QList<OVActionCanvasLabel *> keys = m_keys.all();
    if (DeviceViewModels::isSixKey(m_view.getCurrentDeviceUUID()) && keys.size() > 6)
        keys = keys.mid(0, 6);
    bool queued = false;
    for (OVActionCanvasLabel *key : std::as_const(keys)) {
        // The card strip sends its whole picture itself: its keys only animate.
        if (key->haveAction() && key->getActionSendImageState() != OVActionCanvasLabel::SendToDevice
            && m_view.getCardStripView()) {
            key->tryToStartMotionGraphMovie();
            continue;
        }
        if (!key->haveAction() || key->getActionSendImageState() != OVActionCanvasLabel::SendToDevice)
            continue;
        key->tryToStartMotionGraphMovie();
        QImage picture = key->currentImage(true);
        ImageStruct record = key->getThisImageDataStruct(picture);
        if (record.payload.isNull())
            continue;
        KeyHandOver::toDevice(m_device.current(), record);
        if (m_tcp.client())
            m_tcp.sendImage(key->getActionID(), key->getLocation(), record.payload.toBase64());
        queued = true;
    }
    return queued;
}
