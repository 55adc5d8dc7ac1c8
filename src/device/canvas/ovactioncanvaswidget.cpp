/*
 * Keeps one view per device, known by model and serial number, and carries each device through
 * arrival, lock, unlock and removal. An arrival finds or creates the view and opens the device;
 * the announcement to pages and plugins comes later, through a queued signal from the device's
 * write thread. A removal closes the device but leaves the view listed, so the same device can
 * come back to it. The views are held by guarded pointers, so an entry can turn null and has to be
 * checked or pruned before use. Lamps are kept in a list of their own and have no view. Lock and
 * unlock walk the devices that are open at that moment.
 */
#include "ovactioncanvaswidget.h"

#include "canvaslog.h"
#include "configfile.h"
#include "custommessagebox.h"
#include "devicedatasheet.h"
#include "deviceinterfacesmanage.h"
#include "deviceviewdirection.h"
#include "firmwareflag.h"
#include "hulmetshowwidget.h"
#include "imagestruct.h"
#include "keyrouting.h"
#include "languageutilities.h"
#include "ovactioncanvaslabel.h"
#include "ovactiontouchbarwidget.h"
#include "ovcoreconfiguration.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "ovpluginserver.h"
#include "ovprofilemanager.h"
#include "profileinformation.h"
#include "programfolders.h"
#include "soundboard.h"
#include "tovrin75showwidget.h"
#include "triggerkeyqueue.h"
#include "utilities.h"
#include "viewstack.h"

#include <QWebSocket>

#include <algorithm>

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSet>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Compared with the origin type from the datasheet. closeAllDeviceConnected resets devices of this
// family before closing them and, when their view is in key mode, sends plenvarOwnMode.
constexpr int plenvarFamily = 13;
// The mode a PLENVAR-family keyboard returns to when the program lets it go.
constexpr quint8 plenvarOwnMode = 49;

// The route lists name the families by model.
bool isModelOf(const QString &model, KeyRouting::Route route)
{
    // Family and firmware flag are fixed at 0 and false, so the answer depends on the model text
    // alone. A route reached only through a family number or the new-firmware flag does not show
    // up here.
    return KeyRouting::routeFor(model, 0, false) == route;
}

// lockDevice closes these devices outright instead of putting them on standby.
bool isSibrowProFamily(const QString &model) { return isModelOf(model, KeyRouting::Route::SibrowPro); }

// These models take the extra steps around the screen saver, the senddisCommand record and the
// plugin server's lock and unlock notices.
bool isPestowFamily(const QString &model) { return isModelOf(model, KeyRouting::Route::Pestow); }

// A lamp destroyed elsewhere leaves a null entry in m_lamps; it matches nothing here, so callers
// can loop over the list without checking first.
bool sameLamp(const OVDevice *lamp, int vid, int pid, const QString &serialNumber)
{
    return lamp && lamp->getVendorId() == vid && lamp->getProductId() == pid && lamp->getSerialNumber() == serialNumber;
}

// Devices whose firmware text decides the Vizezo firmware flag.
bool isFirmwareChecked(int vid, int pid)
{
    // Built once, on the first call. The pairs hold the vendor id first and the product id second,
    // the same order the look-up below uses; a new entry has to keep it.
    static const QSet<QPair<int, int>> devices{{0x5548, 0x6667}, {0x5548, 0x1009}, {0x5548, 0x1010}, {0x5548, 0x1030},
                                               {0x5548, 0x1033}, {0x5548, 0x1024}, {0x5548, 0x6676}, {0x0600, 0x3002},
                                               {0x0300, 0x3015}, {0x1200, 0x2006}, {0x1200, 0x2009}};
    return devices.contains({vid, pid});
}

// Runs after the device is open, since the answer comes from the firmware text the device reports;
// a closed device or one outside the list changes nothing. The flag sits under one fixed key, not
// one per device, so each check overwrites the result of the one before.
void checkFirmware(OVDevice *device, int vid, int pid)
{
    if (!device || !device->isHidDeviceOpen() || !isFirmwareChecked(vid, pid))
        return;
    const bool newFirmware = isNewVizezoFirmware(device->getFirmwareVersion());
    Utilities::Dev_firmware_Ver[QStringLiteral("Orvane[KazzikD]")] = newFirmware;
    if (!newFirmware)
        device->setSupportGetDeviceVersion(false);
}

}

// The static look-ups and the shared pointer set at the end reach this canvas from outside the
// widget tree, which is why they are set only once the stack, the soundboard and the trigger queue
// exist.
OVActionCanvasWidget::OVActionCanvasWidget(QWidget *parent)
    : QWidget(parent)
    , m_viewStack(new ViewStack(this))
{
    const QString edition = OVCoreConfiguration::getSoftwareUUID();
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setAlignment(Qt::AlignCenter);
    if (edition == QLatin1String("Cavrindo"))
        outer->addWidget(logoRow());
    // The stretch of 1 gives the views all the height the optional logo row above leaves over.
    outer->addWidget(m_viewStack, 1);
    QFile sheet(edition == QLatin1String("VENDROSK_DECK") ? QStringLiteral(":/qss/ActionCanvasWidget_VENDROSK_DECK.qss")
                : edition == QLatin1String("Cavrindo")    ? QStringLiteral(":/qss/ActionCanvasWidget_Cavrindo.qss")
                                                         : QStringLiteral(":/qss/ActionCanvasWidget.qss"));
    // A sheet that cannot be opened gives an empty style sheet, not an error.
    setStyleSheet(sheet.open(QIODevice::ReadOnly) ? QString::fromUtf8(sheet.readAll()) : QString());
    // The widget filters its own events, so eventFilter sees the presses that reach the canvas
    // itself, which are the ones no child widget has accepted.
    installEventFilter(this);
    // The soundboard gets a function instead of a list, because views and their keys come and go:
    // each call collects the keys that exist at that moment.
    m_soundboard = new Soundboard([this] { return getAllActionCanvasLabel(); }, this);
    m_triggerKeys = new TriggerKeyQueue(this);
    connect(this, &OVActionCanvasWidget::sigOSComboxIndexChanged, this, [this](int index, bool MacUpdate) {
        for (const QPointer<OVDeviceDisplayWidget> &view : std::as_const(m_views)) {
            if (view)
                view->onOSComboxIndexChanged(index, MacUpdate);
        }
    });
    // A keycap pack goes to the device shown.
    connect(this, &OVActionCanvasWidget::sigAddKeyPadPack, this, [this](const QString &keypad, const QString &name) {
        if (m_currentView)
            m_currentView->onAddKeyPadPack(keypad, name);
    });
    thisWidgetIntaface = this;
    // The look-up is static and can be called after this canvas is gone. The guarded pointer then
    // reads as null and the look-up answers null, where a captured this would dangle. The next
    // look-up works the same way.
    OVDeviceDisplayWidget::setWebPageLookup([canvas = QPointer<OVActionCanvasWidget>(this)](OVDeviceDisplayWidget *view) {
        return canvas ? canvas->getDisplayWebsocket(view) : nullptr;
    });
    OVDeviceDisplayWidget::setCurrentViewLookup([canvas = QPointer<OVActionCanvasWidget>(this)] {
        return canvas ? canvas->m_currentView.data() : nullptr;
    });
}

QWidget *OVActionCanvasWidget::logoRow()
{
    auto *row = new QWidget(this);
    row->setObjectName(QStringLiteral("logoDisplayWidget"));
    row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *logo = new QLabel(row);
    logo->setObjectName(QStringLiteral("logoDisplayLabel"));
    logo->setScaledContents(true);
    logo->setAlignment(Qt::AlignCenter);
    logo->setPixmap(QPixmap(QDir::toNativeSeparators(ProgramFolders::data()
                                                     + "/CoreConfiguration/LogoImage.png")));
    auto *box = new QHBoxLayout(row);
    box->setContentsMargins(0, 18, 0, 0);
    box->addStretch();
    box->addWidget(logo);
    box->addStretch();
    return row;
}

bool OVActionCanvasWidget::eventFilter(QObject *watched, QEvent *event)
{
    // A press beside the views ends the key selection.
    if (watched == this && event->type() == QEvent::MouseButtonPress) {
        // The press is not consumed: it still goes on to the base class after the selection is
        // cleared. Taking the focus also removes it from any child that had it.
        if (m_currentView)
            m_currentView->resetActionCanvasLabelClickState();
        setFocus(Qt::OtherFocusReason);
    }
    return QWidget::eventFilter(watched, event);
}

void OVActionCanvasWidget::paintEvent(QPaintEvent *event)
{
    // The style sheet paints the canvas's ground.
    QStyleOption option;
    // A QWidget subclass does not draw a style-sheet background by itself. Filling the option from
    // this widget and drawing PE_Widget is what makes the sheet's background and border appear.
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}

OVActionCanvasWidget::~OVActionCanvasWidget()
{
    // This has to come first. Closing the views below can lead back into onUsbDeviceDisconnected,
    // which reads the flag to leave the plugin server alone. The two background tasks are then
    // waited for, so neither is still running while the devices close.
    m_closing->store(true);
    m_lastOkTask.waitForFinished();
    m_lastAlertTask.waitForFinished();
    closeAllDeviceConnected();
}

// Returns null for a model whose direction is refused. Otherwise the view is built, listed, wired
// and announced in that order, and its pages are initialised last, so that whatever it emits while
// doing so already finds its receivers.
OVDeviceDisplayWidget *OVActionCanvasWidget::createDeviceWidget(const QString &model, const QString &serialNumber)
{
    if (DeviceViewDirection::forModel(model) == DeviceViewDirection::refused)
        return nullptr;
    auto *view = new OVDeviceDisplayWidget(model, serialNumber, this);
    // Handed over before initWidget, so the layout and system indices are in place while the view
    // builds itself.
    view->setKeyboardIndices(m_keyboardLayoutIndex, m_keyboardOsIndex);
    view->initWidget(model, OVDeviceDisplayWidget::DisplayDirection(DeviceViewDirection::forModel(model)));
    // A model named by neither check keeps the state initWidget gave the switch control.
    if (DeviceViewDirection::showsSwitchControl(model))
        view->setSwitchLeftRightWidgetHidden(false);
    else if (DeviceViewDirection::hidesSwitchControl(model))
        view->setSwitchLeftRightWidgetHidden(true);
    // Listed before any signal is connected, so a slot that looks the view up through
    // getDeviceWidget finds it.
    m_views.append(view);
    m_viewStack->addView(view);
    connect(view, &OVDeviceDisplayWidget::sigPrintLog, this, &OVActionCanvasWidget::sigPrintLog);
    connect(this, &OVActionCanvasWidget::sigComboxIdxChanged, view, &OVDeviceDisplayWidget::onComboxIdxChanged);
    connect(this, &OVActionCanvasWidget::sigShowTransferMode, view,
            [view](bool mode) { view->onShowTransferMode(mode ? 1 : 0); });
    connect(view, &OVDeviceDisplayWidget::sigSetOnConfigActionRing, this, &OVActionCanvasWidget::sigSetOnConfigActionRing);
    connect(this, &OVActionCanvasWidget::sigActionRingShowPos, view, &OVDeviceDisplayWidget::setActionRingShowPos);
    connect(this, &OVActionCanvasWidget::sigPluginDragResult, view, &OVDeviceDisplayWidget::onPluginDragResult);
    connect(this, &OVActionCanvasWidget::sigWindowShow, view, &OVDeviceDisplayWidget::closeActionRingWidgetSteps);
    connect(view, &OVDeviceDisplayWidget::sigUpdateActionStatus, this, &OVActionCanvasWidget::updateSomeActionStatus);
    // A mode without keys silences the soundboard.
    connect(view, &OVDeviceDisplayWidget::sigStopAudioPlay, this, [this] { stopAudioPlay(QString()); });
    connectViewKeys(view->getActionCanvasLabelList());
    // Keys the view hands over later go the same way as the first ones: wired to the canvas here,
    // then announced to the outside.
    connect(view, &OVDeviceDisplayWidget::sigConnectActionCanvasLabelSignal, this, [this](QList<OVActionCanvasLabel *> keys) {
        connectViewKeys(keys);
        emit sigConnectActionCanvasLabelSignal(keys);
    });
    // The device's write thread reports its start from its own thread: the announcement follows the open.
    connect(view, &OVDeviceDisplayWidget::sigWriteThreadHasStarted, this, &OVActionCanvasWidget::onUsbDeviceConnected,
            Qt::QueuedConnection);
    connect(view, &OVDeviceDisplayWidget::sigClosedHidDeviceConnection, this,
            &OVActionCanvasWidget::onUsbDeviceDisconnected);
    connect(view, &OVDeviceDisplayWidget::sigHandleKeyEvents, this, &OVActionCanvasWidget::handleKeyEvents);
    connect(view, &OVDeviceDisplayWidget::sigTouchCoordinates, this, &OVActionCanvasWidget::AcKeyDown);
    connect(view, &OVDeviceDisplayWidget::sigDeviceToWebsocket, this, &OVActionCanvasWidget::onDeviceToWebsocket);
    connect(view, &OVDeviceDisplayWidget::sigUpdateKeycapSkinWidget, this,
            &OVActionCanvasWidget::sigUpdateKeycapSkinWidget);
    connect(view, &OVDeviceDisplayWidget::sigSibrowProChangeControl, this, &OVActionCanvasWidget::sigSibrowProChangeControl);
    connect(view, &OVDeviceDisplayWidget::sigLinkNotification, this, &OVActionCanvasWidget::sigDeviceDisconnectNotification);
    // Notices of devices that are not shown are dropped.
    connect(view, &OVDeviceDisplayWidget::sigSoftwareNotification, this,
            [this](QPointer<OVDevice> device, const QString &text) {
                if (m_currentView && m_currentView->getCurrentDevice() == device)
                    emit sigDeviceDisconnectNotification(device, text);
            });
    // The hidden transfer key runs actions asked for from outside the grid: it is wired as a key is.
    connectViewKeys({view->getTransferActionLabel()});
    emit sigConnectActionCanvasLabelSignal(view->getActionCanvasLabelList() << view->getTransferActionLabel());
    // The strip can be null, as the check further down shows, and the signal goes out all the
    // same, so its receivers have to accept null.
    emit sigConnectTouchbarWidgetSignal(view->getTouchBarWidget());
    emit sigConnectTovrin75ShowWidgetWidgetSignal(view->getCardStripView());
    emit sigConnectActionLightKnobSignal(view->getLightKnobLabels());
    if (OVActionTouchBarWidget *strip = view->getTouchBarWidget())
        connectHostedStrip(strip, view);
    connectSceneEditor(view);
    if (Tovrin75ShowWidget *strip = view->getCardStripView())
        connectHostedStrip(strip, view);
    // The first view becomes the current one without being asked for. The same happens after
    // connectDevice has dropped the current view and cleared the pointer: the next view created
    // takes its place.
    if (!m_currentView)
        setCurrentDisplayWidget(view);
    view->initPageWidget();
    return view;
}

// Does for the scene editor's cards and strips what createDeviceWidget does for the view's own:
// wire them here, then announce them. Views without a scene are left alone.
void OVActionCanvasWidget::connectSceneEditor(OVDeviceDisplayWidget *view)
{
    HulmetShowWidget *scene = view->getHulmetShowWidget();
    if (!scene)
        return;
    // Every card slot's keys, shown or not yet: a card added later is wired already.
    const QList<OVActionCanvasLabel *> cards = scene->allCardLabelsForSignalConnection();
    connectViewKeys(cards);
    emit sigConnectActionCanvasLabelSignal(cards);
    for (OVActionTouchBarWidget *strip : scene->touchBarWidgets()) {
        emit sigConnectTouchbarWidgetSignal(strip);
        connectHostedStrip(strip, view);
    }
}

void OVActionCanvasWidget::connectViewKeys(const QList<OVActionCanvasLabel *> &keys)
{
    // A list handed again after a layout change holds keys wired before: each is wired once.
    for (OVActionCanvasLabel *key : keys) {
        if (!key || key->property("canvasWired").toBool())
            continue;
        // The mark is a dynamic property on the key itself, so it goes away with the key and needs
        // no list to maintain. Without it, a key handed over twice would be connected twice, and
        // one audio request would run startAudioPlay two times.
        key->setProperty("canvasWired", true);
        connect(key, &OVActionCanvasLabel::sigStartAudioPlay, this, &OVActionCanvasWidget::startAudioPlay);
        connect(key, &OVActionCanvasLabel::sigStopAudioPlay, this, &OVActionCanvasWidget::stopAudioPlay);
        connect(key, &OVActionCanvasLabel::sigControllerChanged, this, &OVActionCanvasWidget::sigControllerChanged);
        connect(key, &OVActionCanvasLabel::sigPrintLog, this, &OVActionCanvasWidget::sigPrintLog);
        connectProfileSwitches(key);
        connectStatusDisplays(key);
        connect(key, &OVActionCanvasLabel::sigInstallingAction, this, &OVActionCanvasWidget::onKeyInstallingAction);
    }
}

// The page belongs to no hardware, so it is found by its model and an empty serial number. The
// first toggle creates it and hides it; later ones reuse it.
void OVActionCanvasWidget::toggleVirtualOrvane()
{
    const QString model = QStringLiteral("VirtualOrvane");
    QPointer<OVDeviceDisplayWidget> view = getDeviceWidget(model, QString());
    if (!view) {
        view = createDeviceWidget(model, QString());
        if (!view) {
            qCWarning(lcCanvas) << "creating the VirtualOrvane page failed";
            return;
        }
        view->hide();
    }
    if (!view->toggleVirtualOrvane())
        qCWarning(lcCanvas) << "switching the VirtualOrvane floating window failed";
}

// A destroyed view leaves a null pointer in the list. connectDevice and forEachOpenDevice call
// this first, because their loops use the entries without a null check.
void OVActionCanvasWidget::pruneViews() { m_views.removeAll(QPointer<OVDeviceDisplayWidget>()); }

// Both texts have to match exactly; an empty serial number finds only a view that has none yet.
QPointer<OVDeviceDisplayWidget> OVActionCanvasWidget::getDeviceWidget(const QString &model,
                                                                      const QString &serialNumber) const
{
    for (const auto &view : m_views) {
        if (view && view->getCurrentDeviceUUID() == model && view->getCurrentDeviceSerialNumber() == serialNumber)
            return view;
    }
    return {};
}

QPointer<OVDeviceDisplayWidget> OVActionCanvasWidget::getDeviceWidget(const OVDevice *device) const
{
    for (const auto &view : m_views) {
        // The null check on the device matters: without it, a null argument would match the first
        // view that has no device.
        if (view && device && view->getCurrentDevice() == device)
            return view;
    }
    return {};
}

QList<QPointer<OVDeviceDisplayWidget>> OVActionCanvasWidget::getDeviceWidgetList() const { return m_views; }

QList<OVActionCanvasLabel *> OVActionCanvasWidget::getDeviceActionCanvasLabel(const QString &model,
                                                                              const QString &serialNumber) const
{
    const QPointer<OVDeviceDisplayWidget> view = getDeviceWidget(model, serialNumber);
    return view ? view->getActionCanvasLabelList() : QList<OVActionCanvasLabel *>();
}

QList<OVActionCanvasLabel *> OVActionCanvasWidget::getAllActionCanvasLabel() const
{
    QList<OVActionCanvasLabel *> keys;
    for (const auto &view : m_views) {
        if (view)
            keys.append(view->getActionCanvasLabelList());
    }
    return keys;
}

QList<QPointer<OVDevice>> OVActionCanvasWidget::lampDevices() const { return m_lamps; }

bool OVActionCanvasWidget::isScreenLock() const { return m_screenLocked; }

void OVActionCanvasWidget::setCurrentDisplayWidget(OVDeviceDisplayWidget *view)
{
    // Null clears the current view but leaves the stack showing what it showed before.
    m_currentView = view;
    if (view)
        m_viewStack->showView(view);
}

QPointer<OVDeviceDisplayWidget> OVActionCanvasWidget::getCurrentDisplayWidget() { return m_currentView; }

// Only remembered here and handed on by createDeviceWidget, so views that already exist do not
// change.
void OVActionCanvasWidget::setKeyboardIndices(int layout, int system)
{
    m_keyboardLayoutIndex = layout;
    m_keyboardOsIndex = system;
}

void OVActionCanvasWidget::onDeviceConnected(int vid, int pid, const QString &serialNumber, int usagePage, int usage,
                                             int reportId)
{
    connectDevice(vid, pid, serialNumber, usagePage, usage, reportId);
}

QPointer<OVDevice> OVActionCanvasWidget::connectDevice(int vid, int pid, const QString &serialNumber, int usagePage,
                                                       int usage, int reportId)
{
    // An arrival from outside may be repeated once; the repeat itself passes false.
    return connectDevice(vid, pid, serialNumber, usagePage, usage, reportId, true);
}

// Finds or creates the view, then takes one of three ways: the registry for a two-interface model,
// a wake-up for a device that is already open, or a fresh open. The result is empty when the view
// cannot be created, the open fails, the device is unsupported or it turns out to be the other
// generation; in that last case the repeat runs later and its result reaches no caller.
QPointer<OVDevice> OVActionCanvasWidget::connectDevice(int vid, int pid, const QString &serialNumber, int usagePage,
                                                       int usage, int reportId, bool mayRetry)
{
    const QString model = OVCoreConfiguration::getDeviceByVidPid(vid, pid);
    pruneViews();
    QPointer<OVDeviceDisplayWidget> view;
    for (const auto &candidate : std::as_const(m_views)) {
        if (candidate->getCurrentDeviceUUID() != model)
            continue;
        // A view made before its device was there has no serial number and adopts the arriving
        // one, so the comparison below matches at once. With serial number AB12CD34 the signal
        // carries the model's display name followed by _CD34, from the last four characters. An
        // empty arriving number is adopted without a signal.
        if (candidate->getCurrentDeviceSerialNumber().isEmpty()) {
            candidate->setCurrentDeviceSerialNumber(serialNumber);
            if (!serialNumber.isEmpty()) {
                const QString name = OVCoreConfiguration::getDeviceInfoName(model);
                emit sigChangeDisplayDevice(name, QString(), name + "_" + serialNumber.right(4), serialNumber);
            }
        }
        if (candidate->getCurrentDeviceSerialNumber() == serialNumber) {
            view = candidate;
            break;
        }
    }
    if (!view) {
        // A device whose model and serial number have no profile yet receives the model's defaults.
        OVProfileManager *store = OVProfileManager::instance();
        // Done before the view is created, so the profiles are already in the store while the view
        // is being built.
        if (store->getDeviceSerialNumberProfileNameList(model, serialNumber).isEmpty())
            store->importCurrentDefaultProfile(model, serialNumber, true);
        view = createDeviceWidget(model, serialNumber);
        if (!view) {
            qCInfo(lcCanvas).noquote() << "onDeviceConnected" << ": creating the view failed again.";
            CustomMessageBox::showError(LanguageUtilities::instance(), nullptr, QStringLiteral("Error"),
                                        QStringLiteral("Display widget failed to create again."), QMessageBox::Ok,
                                        QMessageBox::NoButton);
            return {};
        }
        // The new view comes to the front only if it belongs to the model and serial number
        // currently selected. Otherwise it stays behind the shown one, unless createDeviceWidget
        // found no current view.
        if (Utilities::getCurrentDevice() == model && Utilities::getCurrentSerialNumber() == serialNumber)
            setCurrentDisplayWidget(view);
    }

    QPointer<OVDevice> device = view->getCurrentDevice();
    // The registry opens the device of a two-interface model through the view.
    DeviceInterfacesManage *interfaces = DeviceInterfacesManage::getInstance();
    if (device && interfaces->isSupportDevices(device->getCurrentDeviceUUID())) {
        // The registry takes the product id before the vendor id, the reverse of openDevice. The
        // device is read from the view again afterwards, because this call may have changed it.
        interfaces->InsertDeviceInterfaces(pid, vid, serialNumber, device->getCurrentDeviceUUID(), view);
        OVProfileManager::instance()->importTestProfile(model);
        return view->getCurrentDevice();
    }
    if (isPestowFamily(model))
        closeScreenSaverMode(model, serialNumber);
    // An open device is not opened a second time. This branch therefore does for itself part of
    // what onUsbDeviceConnected does after a fresh open: the signal, the background and the
    // refresh.
    if (device && device->isHidDeviceOpen()) {
        device->wake();
        if (isPestowFamily(model))
            senddisCommand(device);
        view->updateSibrowproWebMode(ProfileInformation());
        emit sigDeviceConnected(device);
        if (hasBackgroundFamily(model, {8, 11, 14})) {
            view->UpDateBackGroundUI_Send2Dev();
            view->performActionInteractiveBackgroundLabel();
        }
        refreshAfterConnect(view);
        checkFirmware(device, vid, pid);
        finishAttach(view);
        return device;
    }
    // Only the low byte of the report id is passed on: 258 would arrive as 2. If the open fails,
    // the view stays listed, and the next arrival of the same device finds it again.
    device = view->openDevice(vid, pid, serialNumber, usagePage, usage, quint8(reportId));
    if (!device)
        return {};
    if (device->isUnsupportedDevice()) {
        // The view on display is kept even though its device is unsupported; one that is not shown
        // is dropped.
        if (view != m_currentView) {
            m_views.removeAll(view);
            // Deletion waits for the event loop, so finishAttach may still use the view below. It
            // left the list first, so no look-up can return it in the meantime.
            view->deleteLater();
            emit sigDeviceWidgetDropped();
        }
        OVProfileManager::instance()->importTestProfile(model);
        finishAttach(view);
        return {};
    }
    if (isOtherGeneration(model, device)) {
        // The device answered as the other generation: drop this view, and attach once more under
        // the identifier the firmware now selects.
        view->disconnect(this);
        view->closeDevice();
        m_views.removeAll(view);
        if (m_currentView == view)
            m_currentView = nullptr;
        view->deleteLater();
        emit sigDeviceWidgetDropped();
        if (mayRetry) {
            // The repeat passes false, so a device that keeps answering as the other generation is
            // tried twice in all and not in an endless loop. Going through a timer also lets the
            // event loop delete the old view before a new one is created.
            QTimer::singleShot(250, this, [=] { connectDevice(vid, pid, serialNumber, usagePage, usage, reportId, false); });
        }
        return {};
    }
    OVProfileManager::instance()->importTestProfile(model);
    if (isPestowFamily(model))
        senddisCommand(device);
    checkFirmware(device, vid, pid);
    finishAttach(view);
    return device;
}

bool OVActionCanvasWidget::hasBackgroundFamily(const QString &model, std::initializer_list<int> families)
{
    const int family = DeviceDatasheet::getOriginType(model);
    return std::find(families.begin(), families.end(), family) != families.end();
}

// The common end of three ways through connectDevice: already open, unsupported and freshly
// opened. Two-interface devices, failed opens and the other generation return without it.
void OVActionCanvasWidget::finishAttach(OVDeviceDisplayWidget *view)
{
    view->sendKeyBoardWakeUp();
    if (hasBackgroundFamily(view->getCurrentDeviceUUID(), {8}))
        view->UpDateBackGroundUI_Send2Dev();
    view->restoreActionCanvasLabelKeydownState();
}

// Firmware V2.13 counts as the first generation: the setting becomes false and only a device
// attached as Zorbel-TWOV25 is in the wrong place. Any text without V2., even an empty one, makes
// it true, and then Zorbel-TWO is the wrong one. The setting is written before returning, so it is
// in place when connectDevice runs again.
bool OVActionCanvasWidget::isOtherGeneration(const QString &model, OVDevice *device)
{
    if (model != QLatin1String("Zorbel-TWO") && model != QLatin1String("Zorbel-TWOV25"))
        return false;
    const QString firmware = device->getDottedFirmwareVersion();
    const bool firstGeneration = firmware.contains(QLatin1String("V2."));
    ConfigFile::setValue(QStringLiteral("greaterThanV2"), !firstGeneration);
    return model == (firstGeneration ? QLatin1String("Zorbel-TWOV25") : QLatin1String("Zorbel-TWO"));
}

// Runs in this object's thread through a queued connection, so time passes between the start and
// this call; the guarded pointer is null if the device was destroyed meanwhile. Keyboards are
// announced to their page before sigDeviceConnected goes out and have their profile selected again
// after it. Plugins are told even when no view holds the device.
void OVActionCanvasWidget::onUsbDeviceConnected(QPointer<OVDevice> device)
{
    // A device closed since (a view dropped for the other generation) is not announced.
    if (!device || !device->isHidDeviceOpen())
        return;
    const QString model = device->getCurrentDeviceUUID();
    const QString serialNumber = device->getSerialNumber();
    const QPointer<OVDeviceDisplayWidget> view = getDeviceWidget(device);
    if (keyboardModels().contains(model)) {
        announceKeyboard(device);
        if (view)
            view->updateSibrowproWebMode(ProfileInformation());
    }
    emit sigDeviceConnected(device);
    if (keyboardModels().contains(model))
        reselectProfileAfterKeyboard(device);
    if (view) {
        if (hasBackgroundFamily(model, {8, 11, 10, 14})) {
            view->UpDateBackGroundUI_Send2Dev();
            // The view is the timer's context, so the call is dropped if the view is destroyed
            // within the 50 ms.
            QTimer::singleShot(50, view, &OVDeviceDisplayWidget::UpDateBackGroundVedio_Send2Dev);
        }
        view->performActionOneInteractiveBackgroundLabel();
        refreshAfterConnect(view);
        view->hideConnectionHelp();
        // Animated icons play while the device is there.
        for (OVActionCanvasLabel *key : view->getActionCanvasLabelList())
            key->tryToStartMotionGraphMovie();
    }
    OVPluginServer::instance()->deviceDidConnect(model, OVCoreConfiguration::getDeviceInfoName(model), serialNumber);
    if (view)
        view->checkPestowCalibrationDialog(false, nullptr);
}

// Matched by the exact model text. Membership brings the page announcement, the web mode update
// and the new profile selection on connect.
const QSet<QString> &OVActionCanvasWidget::keyboardModels()
{
    static const QSet<QString> models{"SibrowPro",   "SibrowProUS", "Wrenfall-X85 PRO", "SibrowProWUS",
                                      "SibrowProEU", "Tovrin75",    "PlaskirSibrowPro"};
    return models;
}

void OVActionCanvasWidget::announceKeyboard(OVDevice *device)
{
    // The device page linked to the view hears of the keyboard; the wireless model tells it twice.
    QWebSocket *page = getDisplayWebsocket(getDeviceWidget(device));
    const int times = device->getCurrentDeviceUUID() == QLatin1String("SibrowProWUS") ? 2 : 1;
    for (int i = 0; i < times; ++i)
        OVPluginServer::instance()->onKeyBoardDeviceConnect(device->getProductId(), device->getVendorId(), page);
    // The flag is static and so shared by all views. reselectProfileAfterKeyboard clears it when
    // the click answers position 0.
    OVDeviceDisplayWidget::usbConnected = true;
}

// The function clicks the current profile and answers its position. With -1 nothing follows; 0
// clears usbConnected and refreshes the device; 3 refreshes it and leaves the flag as it is. While
// no function is set, the selection is skipped.
void OVActionCanvasWidget::setProfileButtonClick(std::function<int()> click)
{
    m_clickCurrentProfile = std::move(click);
}

void OVActionCanvasWidget::reselectProfileAfterKeyboard(QPointer<OVDevice> device)
{
    // The keyboard settles first; the wait runs on a timer, not in a sleeping GUI thread.
    QTimer::singleShot(100, this, [this, device] {
        // Checked only after the wait, since the device can be gone or the click function still
        // unset by then.
        if (!device || !m_clickCurrentProfile)
            return;
        const int position = m_clickCurrentProfile();
        if (position == 0)
            OVDeviceDisplayWidget::usbConnected = false;
        if (position >= 0)
            refreshDisplay(device);
    });
}

void OVActionCanvasWidget::refreshAfterConnect(OVDeviceDisplayWidget *view)
{
    // The Gorvat models take their display mode first and are refreshed a little later.
    if (isModelOf(view->getCurrentDeviceUUID(), KeyRouting::Route::Gorvat)) {
        view->instructModeAfterConnected(-1);
        // Tied to the view, so a view destroyed within the 200 ms is not refreshed.
        QTimer::singleShot(200, view, &OVDeviceDisplayWidget::refreshDisplay);
    } else {
        view->refreshDisplay();
    }
}

void OVActionCanvasWidget::onDeviceDisconnected(int vid, int pid, const QString &serialNumber)
{
    disconnectDevice(vid, pid, serialNumber);
}

// Answers false when no view has this model and serial number. The view itself is not deleted
// here: it stays in the list for the next arrival.
bool OVActionCanvasWidget::disconnectDevice(int vid, int pid, const QString &serialNumber)
{
    const QPointer<OVDeviceDisplayWidget> view =
        getDeviceWidget(OVCoreConfiguration::getDeviceByVidPid(vid, pid), serialNumber);
    if (!view)
        return false;
    DeviceInterfacesManage *interfaces = DeviceInterfacesManage::getInstance();
    // Two-interface devices are removed by the registry, which gets the view to work on, so the
    // decoder stops and the close below do not run for them.
    if (interfaces->isSupportDevices(pid, vid))
        return interfaces->DeleteDeviceInterfaces(pid, vid, serialNumber, view->getCurrentDeviceUUID(), view);
    // No background frame goes to a device that is leaving.
    view->StopVideoDecoderThreadAndDelete(true);
    view->StopVideoDecoderThreadAndDelete(false);
    view->StopVideoDecoderThreadAndDeleteFull();
    return view->closeDevice();
}

void OVActionCanvasWidget::onUsbDeviceDisconnected(QPointer<OVDevice> device)
{
    if (!device)
        return;
    // The keys of a closed device animate no more.
    if (const QPointer<OVDeviceDisplayWidget> view = getDeviceWidget(device)) {
        for (OVActionCanvasLabel *key : view->getActionCanvasLabelList())
            key->tryToStopMotionGraphMovie();
    }
    DeviceInterfacesManage *interfaces = DeviceInterfacesManage::getInstance();
    if (interfaces->isSupportDevices(device->getProductId(), device->getVendorId()))
        interfaces->DeleteDeviceInterfaces(device->getProductId(), device->getVendorId(), device->getSerialNumber(),
                                           device->getCurrentDeviceUUID(), getDeviceWidget(device));
    emit sigDeviceDisconnected(device);
    // Closing with the program, whose plugins and server are gone already: nobody is told, and no
    // server is started again to tell them.
    if (!m_closing->load())
        OVPluginServer::instance()->deviceDidDisconnect(device->getCurrentDeviceUUID(), device->getSerialNumber());
    // Looked up again instead of kept from above, because the receivers of sigDeviceDisconnected
    // have run in between.
    if (const QPointer<OVDeviceDisplayWidget> view = getDeviceWidget(device))
        view->closePestowCalibrationDialog();
}

void OVActionCanvasWidget::onLampDeviceConnected(int vid, int pid, const QString &serialNumber)
{
    connectLampDevice(vid, pid, serialNumber);
}

// Asking twice for the same lamp returns the one already open and tells the plugins nothing new. A
// lamp that fails to open is discarded without being listed or announced.
QPointer<OVDevice> OVActionCanvasWidget::connectLampDevice(int vid, int pid, const QString &serialNumber)
{
    for (const auto &lamp : std::as_const(m_lamps)) {
        if (sameLamp(lamp, vid, pid, serialNumber))
            return lamp;
    }
    auto *lamp = new OVDevice(LanguageUtilities::instance(), this);
    // The settings come before the open, so they already hold while it runs. The model stays
    // empty, which is why the plugins hear of a lamp by vendor and product id.
    lamp->setSoftwareUUID(OVCoreConfiguration::getSoftwareUUID());
    lamp->setCurrentDeviceUUID(QString());
    lamp->setSupportAdjustBrightness(false);
    lamp->setSupportDisplayLogoAfterUpload(false, 3000);
    lamp->setSupportGetDeviceVersion(false);
    lamp->setIsLampControlDevice(true);
    if (!lamp->open(vid, pid, serialNumber, true)) {
        lamp->deleteLater();
        return {};
    }
    m_lamps.append(lamp);
    OVPluginServer::instance()->deviceDidConnect(vid, pid, serialNumber);
    return lamp;
}

void OVActionCanvasWidget::onLampDeviceDisconnected(int vid, int pid, const QString &serialNumber)
{
    disconnectLampDevice(vid, pid, serialNumber);
}

bool OVActionCanvasWidget::disconnectLampDevice(int vid, int pid, const QString &serialNumber)
{
    for (const auto &lamp : std::as_const(m_lamps)) {
        if (!sameLamp(lamp, vid, pid, serialNumber))
            continue;
        // The loop variable refers to an entry of the list itself, so a copy is taken before
        // removeAll changes that list. For the same reason the function returns right after the
        // removal instead of continuing the loop.
        const QPointer<OVDevice> removed = lamp;
        removed->close();
        m_lamps.removeAll(removed);
        removed->deleteLater();
        OVPluginServer::instance()->deviceDidDisconnect(vid, pid, serialNumber);
        return true;
    }
    return false;
}

void OVActionCanvasWidget::closeAllDeviceConnected()
{
    for (const auto &view : std::as_const(m_views)) {
        if (view) {
            const QPointer<OVDevice> device = view->getCurrentDevice();
            if (device && DeviceDatasheet::getOriginType(device->getCurrentDeviceUUID()) == plenvarFamily) {
                // Reset and mode change are sent while the device is still open; after closeDevice
                // they would have nowhere to go.
                device->reset();
                leavePlenvarKeyMode(view, device);
            }
            view->closeDevice();
            view->onTcpClientDisconnected();
        }
    }
    // No direct interface stays present: the next arrival opens it again, even one that never opened.
    DeviceInterfacesManage::getInstance()->ResetDevsDirectConnectState(false);
    for (const auto &lamp : std::as_const(m_lamps)) {
        if (lamp) {
            lamp->close();
            lamp->deleteLater();
        }
    }
    // The lamp list is emptied, while the views stay in theirs with their devices closed.
    m_lamps.clear();
}

// Calls step with the view and device of each entry whose device is open, so step needs no null
// checks. It must not add or remove views, because the loop runs over m_views itself.
template<typename Step>
void OVActionCanvasWidget::forEachOpenDevice(Step step)
{
    pruneViews();
    for (const auto &view : std::as_const(m_views)) {
        const QPointer<OVDevice> device = view->getCurrentDevice();
        if (device && device->isHidDeviceOpen())
            step(view.data(), device.data());
    }
}

void OVActionCanvasWidget::onLockScreen()
{
    // Set before any device is touched, so isScreenLock already answers true while the steps run.
    m_screenLocked = true;
    forEachOpenDevice([this](OVDeviceDisplayWidget *view, OVDevice *device) { lockDevice(view, device); });
}

// There are three ways to lock. Keyboards of the first kind are closed, and onUnlockScreen passes
// over them for as long as they stay closed. The second kind stays open on standby with its
// animations stopped and its background cleared. All others are reset, put on standby and have
// their screen turned off.
void OVActionCanvasWidget::lockDevice(OVDeviceDisplayWidget *view, OVDevice *device)
{
    const QString model = device->getCurrentDeviceUUID();
    if (isSibrowProFamily(model)) {
        view->closeDevice();
        view->onTcpClientDisconnected();
    } else if (isPestowFamily(model)) {
        for (OVActionCanvasLabel *key : view->getActionCanvasLabelList()) {
            if (key->getActionUUID() == QLatin1String("com.verrow.orvane.multiactions.LunBo"))
                key->tryToStopDisplayLunbo();
        }
        // Stopped before the background is cleared, so that no further video frame covers the
        // cleared screen.
        view->StopVideoDecoderThreadAndDeleteFull();
        sendClearBackground(device);
        device->standby();
        OVPluginServer::instance()->lockScreen(model, device->getSerialNumber());
    } else {
        device->reset();
        leavePlenvarKeyMode(view, device);
        device->standby();
        device->turnOffScreen();
    }
}

void OVActionCanvasWidget::leavePlenvarKeyMode(OVDeviceDisplayWidget *view, OVDevice *device)
{
    // Does nothing outside key mode, which is why lockDevice can call it for other families
    // without checking.
    if (view->isPLENVARKeyMode())
        device->addModeChangedCommand(plenvarOwnMode);
}

// A plainer lock than onLockScreen: every open device gets the same two commands, with no reset,
// no close and no notice to the plugins. onUnlockScreen ends this state too.
void OVActionCanvasWidget::onLockScreen_SendScreenOffPack()
{
    m_screenLocked = true;
    forEachOpenDevice([](OVDeviceDisplayWidget *, OVDevice *device) {
        device->standby();
        device->turnOffScreen();
    });
}

// Standby alone; the command that turns the screen off is left out.
void OVActionCanvasWidget::onLockScreen_noSendScreenOffPack()
{
    m_screenLocked = true;
    forEachOpenDevice([](OVDeviceDisplayWidget *, OVDevice *device) { device->standby(); });
}

// Undoes each of the three locks. The screen saver state is ended first, so the keys send their
// images to the device again; the wake-up then comes before the refresh, so those images reach a
// device that is awake.
void OVActionCanvasWidget::onUnlockScreen()
{
    m_screenLocked = false;
    forEachOpenDevice([this](OVDeviceDisplayWidget *view, OVDevice *device) {
        const QString model = device->getCurrentDeviceUUID();
        if (isPestowFamily(model)) {
            OVPluginServer::instance()->unLockScreen(model, device->getSerialNumber());
            closeScreenSaverMode(model, device->getSerialNumber());
            // The whole-screen video stopped at the lock plays again.
            view->UpDateBackGroundVedio_Send2Dev();
        }
        device->wake();
        view->refreshDisplay();
    });
}

// Does nothing when the view is in this mode already or its device is not open. The mode is
// recorded last, after the device has been cleared.
void OVActionCanvasWidget::enterScreenSaverMode(QString deviceUUID, QString serialNumber)
{
    const QPointer<OVDeviceDisplayWidget> view = getDeviceWidget(deviceUUID, serialNumber);
    if (!view || view->isScreenSaverMode())
        return;
    const QPointer<OVDevice> device = view->getCurrentDevice();
    if (!device || !device->isHidDeviceOpen())
        return;
    // Done before the clearing, so a key redrawn from now on changes only the canvas and does not
    // paint over the blank device.
    for (OVActionCanvasLabel *key : view->getActionCanvasLabelList())
        key->setSendImageState(OVActionCanvasLabel::ScreenOnly);
    view->StopVideoDecoderThreadAndDeleteFull();
    {
        // senddisCommand takes the same lock, so its record cannot slip in between the clearing
        // and the refresh. The braces release it before the view is told of the mode.
        QMutexLocker locker(&m_commandLock);
        device->clearAllKeys();
        device->refresh();
    }
    view->setScreenSaverMode(true);
}

void OVActionCanvasWidget::closeScreenSaverMode(QString deviceUUID, QString serialNumber)
{
    const QPointer<OVDeviceDisplayWidget> view = getDeviceWidget(deviceUUID, serialNumber);
    if (!view || !view->isScreenSaverMode())
        return;
    for (OVActionCanvasLabel *key : view->getActionCanvasLabelList()) {
        // Keys hidden on the canvas keep their state and so send no images.
        if (!key->isHidden())
            key->setSendImageState(OVActionCanvasLabel::SendToDevice);
    }
    view->setDisabledFunction(false);
    view->setScreenSaverMode(false);
    const QPointer<OVDevice> device = view->getCurrentDevice();
    // The mode is ended even for a closed device and only the refresh is left out. connectDevice
    // relies on this when it calls here before opening the device.
    if (device && device->isHidDeviceOpen())
        view->refreshDisplay();
}

void OVActionCanvasWidget::refreshDisplay(QPointer<OVDevice> device)
{
    for (const auto &view : std::as_const(m_views)) {
        if (view && view->getCurrentDevice() == device) {
            view->refreshDisplay();
            return;
        }
    }
}

void OVActionCanvasWidget::senddisCommand(OVDevice *device)
{
    // Shared with enterScreenSaverMode, so the record is sent as a whole before or after the
    // clearing there. A null device is skipped.
    QMutexLocker locker(&m_commandLock);
    if (!device)
        return;
    // The 16 hex digits give 8 bytes, two of them zero. Written as a plain C string, the command
    // would end at the first zero.
    ImageStruct record = ImageStruct::command(QByteArray::fromHex("4352540000444953"));
    record.flag = 1;
    device->sendSingleData(record, false);
}

void OVActionCanvasWidget::sendClearBackground(OVDevice *device)
{
    // Area 2 of the background clear goes out as the area byte 3.
    QMutexLocker locker(&OVDeviceDisplayWidget::deviceSendLock());
    // Tested under the lock, so a device closed while this call was waiting gets nothing. The lock
    // is the one the views hand out, not m_commandLock, so it does not hold back senddisCommand.
    // The caller has to pass a device that is not null.
    if (!device->isHidDeviceOpen())
        return;
    ImageStruct record = ImageStruct::command(QByteArray::fromHex("43525400004247434C4503"));
    device->sendSingleData(record, false);
}
