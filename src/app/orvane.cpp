/*
 * Builds the main window and starts the program's services around it, then takes them down in a
 * fixed order. The constructor creates the plugin and profile components first, lets initWidget
 * build the panels and connect their signals, and adds the parts that need finished panels last.
 * Work that can wait is put on timers or left to the first showEvent and paintEvent: the tray
 * icon, the monitor threads, the plugin programs, the device connection and the settings window.
 * Device requests from the system observers and from logout pass through thin methods here to
 * m_deviceConnection. Several members therefore stay null for part of the start, and the order of
 * creation matters throughout.
 */
#include "orvane.h"

#include "appiconexport.h"
#include "actionlibrarywiring.h"
#include "applog.h"
#include "backgroundwiring.h"
#include "iconlibrarywiring.h"
#include "inspectorwiring.h"
#include "obskeywiring.h"
#include "ovpropertyinspectorwidget.h"
#include "canvaspluginwiring.h"
#include "customsoftwareinfofetcher.h"
#include "defaultbackgrounds.h"
#include "defaultbackgroundvideo.h"
#include "devicewidgetmakers.h"
#include "tovrin75showwidget.h"
#include "deviceconnection.h"
#include "deviceconnectionwiring.h"
#include "devicewidgetmakers.h"
#include "framestep.h"
#include "keycopylist.h"
#include "loadingstaterecovery.h"
#include "mainwindowresources.h"
#include "notificationpanelswiring.h"
#include "logindobserver.h"
#include "monitorapplicationstool.h"
#include "monitordisplayfrontapplicationtool.h"
#include "monitorpluginprogresstool.h"
#include "ovactioncanvaswidget.h"
#include "ovcoreconfiguration.h"
#include "ovdebugger.h"
#include "ovdeviceconnectlistwidget.h"
#include "ovdevicedisplaywidget.h"
#include "ovdeviceprofilemanagewidget.h"
#include "ovradiobutton.h"
#include "ovdevice.h"
#include "ovpluginmanager.h"
#include "ovpluginserver.h"
#include "ovprofilemanager.h"
#include "ovsetting.h"
#include "macrorecorderwiring.h"
#include "mcpserverwiring.h"
#include "ovsystemtrayicon.h"
#include "ovtoolbarrightwidget.h"
#include "ovtoolbarwidget.h"
#include "profilepanelwiring.h"
#include "settingsuploadwiring.h"
#include "simulatedkeyboardevent.h"
#include "storeaccountwiring.h"
#include "ovuploaddialog.h"
#include "qcefcontext.h"
#include "runtimeenvironment.h"
#include "systemeventresponder.h"
#include "toolbareditionbuttons.h"
#include "udevusbmonitor.h"
#include "updatesupportwiring.h"
#include "utilities.h"

#include <QApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QSessionManager>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace {
constexpr int throughputIntervalMs = 1000;
constexpr int firstConnectDelayMs = 1000;
constexpr int preloadDelayMs = 8000;
constexpr QSize canvasMinimumSize(520, 340);
// A release of a code that is no key: it readies the simulated input before the first hotkey.
constexpr unsigned short startupKeyUpCode = 255;
}

// The steps depend on one another: the loading state is read before it is overwritten, the
// components come before the widgets, and the wirings after initWidget take pointers that
// initWidget fills in. Moving a step up can hand a null pointer to a constructor.
Orvane::Orvane(QWidget *parent)
    : QMainWindow(parent)
{
    qCInfo(lcApp) << "Init app - begin";
    setObjectName("Orvane");
    setWindowFlags(Qt::CustomizeWindowHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setMinimumSize(CustomSoftwareInfoFetcher::buildMainWindowSize(OVCoreConfiguration::getSoftwareUUID()));
    SimulatedKeyboardEvent().sendKeyUp(startupKeyUpCode);
    setWindowTitle(softwareTitle());

    // The state left by the last start has to be read before the next line records this start's
    // own.
    const int crashedState = LoadingStateRecovery::recover();
    Utilities::updateLoadingState(LoadingStateRecovery::CheckingEnvironment);
    checkRuntimeEnvironment();
    Utilities::updateLoadingErrorInfo(QString());
    // The flag is used much later, by the timer in showEvent that would otherwise create the
    // hidden web view.
    m_preloadSkipped = crashedState == LoadingStateRecovery::PreloadingWebView;
    if (m_preloadSkipped)
        qCInfo(lcApp) << "Load preload html - skipped after the last start crashed in it";

    qCInfo(lcApp) << "MonitorApplicationsTool - start";
    // The first two monitors are set up here but get their threads started in the first showEvent;
    // the destructor releases them.
    MonitorApplicationsTool::instance();
    MonitorDisplayFrontApplicationTool::instance();
    MonitorPluginProgressTool::instance();
    qCInfo(lcApp) << "MonitorApplicationsTool - end";

    // These three run before initWidget, which connects to signals of the plugin server and the
    // profile manager.
    createPluginServer();
    createProfileStore();
    createPluginManager();

    Utilities::updateLoadingErrorInfo(QString());
    // Marked finished before the widgets are built, so the recorded state covers the environment
    // check and the component steps, not initWidget.
    Utilities::updateLoadingState(LoadingStateRecovery::Finished);

    qCInfo(lcApp) << "initWidget - start";
    // The copy list works on this window's member through its address, so the destructor installs
    // null before it empties the member.
    KeyCopyList::install(&m_copiedActions);
    m_backgrounds = new BackgroundWiring(this);
    initWidget();
    m_notificationPanels = new NotificationPanelsWiring(this, m_toolbarRight);
    // std::exchange moves the waiting notices out and leaves the member empty, so they are shown
    // once and the loop walks a list that nothing else can change.
    for (const auto &[title, text] : std::exchange(m_pendingNotices, {}))
        m_notificationPanels->notice(title, text);
    // From here on the wirings need what initWidget made: the inspector's panel, the debug window,
    // the action library and the canvas.
    m_iconLibrary = new IconLibraryWiring(this, m_inspector->panel()->getActionPropertyInspectorLabel());
    m_storeAccount = new StoreAccountWiring(this, m_debugger, m_actionLibrary->library(), m_canvas);
    // Creates m_systemEvents, which the device wiring on the next line takes as an argument;
    // m_deviceConnection already comes from initWidget.
    registerSystemObservers();
    DeviceConnectionWiring::connect(m_deviceConnection, m_systemEvents, m_debugger, this);
    connectSystemSignal();
    connectPluginHost();
    QTimer::singleShot(0, this, &Orvane::createSystemTrayIcon);

    m_throughputTimer = new QTimer(this);
    m_throughputTimer->setInterval(throughputIntervalMs);
    // Reading and zeroing are one step, so a packet counted in between is not lost. The interval
    // is one second, so the count taken is already the rate: 250 packets since the last tick give
    // 250 per second.
    connect(m_throughputTimer, &QTimer::timeout, this, [] { packetsPerSecond = packetsNumber.exchange(0); });
    m_throughputTimer->start();
    qCInfo(lcApp) << "Init app - end";
}

// Members are taken down by hand, in order, because child widgets such as the canvas outlive this
// body: QMainWindow's base destructor deletes them afterwards. Whatever could still call into this
// window is cut off or deleted first.
Orvane::~Orvane()
{
    qCInfo(lcApp) << "~Orvane";
    // Calls of AI assistants waiting on this thread give up before anything they reach goes.
    delete m_mcp;
    m_mcp = nullptr;
    releasePreloadWebView();
    // The canvas closes its devices as it goes, after the window's other panels: nothing of that
    // reaches a window being destroyed.
    m_canvas->disconnect(this);
    delete m_iconLibrary;
    m_iconLibrary = nullptr;
    delete m_storeAccount;
    // The pointer is nulled as well as deleted because showStoreWindow tests it and may still be
    // called during the rest of the teardown.
    m_storeAccount = nullptr;
    // Devices closing below would otherwise point the settings window at them.
    delete m_setting;
    m_setting = nullptr;
    m_systemEvents->deregisterObservers();
    MonitorApplicationsTool::release();
    MonitorDisplayFrontApplicationTool::release();
    releaseComponents();
    // Uninstalled before the records are deleted, so the shared list never points at a member
    // being emptied.
    KeyCopyList::install(nullptr);
    clearCopiedActions();
    // Nothing reaches the debug window any more; no event loop runs to delete it later.
    m_debugger->disconnect();
    m_debugger->close();
    m_debugger->deleteLater();
    QCoreApplication::sendPostedEvents(m_debugger, QEvent::DeferredDelete);
    m_debugger = nullptr;
    m_uploadDialog->setSoftwareRelease(true);
    delete m_uploadDialog;
    qCInfo(lcApp) << "Need to restart app:" << m_restartRequested;
    if (m_restartRequested)
        QProcess::startDetached(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1),
                                QCoreApplication::applicationDirPath());
}

void Orvane::checkRuntimeEnvironment()
{
    RuntimeEnvironment::check();
}

// Builds the widget tree and connects it. Order counts here: the debug window and the upload
// dialog exist before the panels that are connected to them, the canvas before the editor,
// inspector and device connection that take it, and the first updateDisplay comes after the
// profile panel is wired.
void Orvane::initWidget()
{
    const QString edition = OVCoreConfiguration::getSoftwareUUID();
    // The window's sheet goes on before its panels exist: each is styled once as it is made, not
    // the whole tree again afterwards.
    initMainWindowResources();
    // Two editions have a sheet of their own and any other edition gets the common one. If the
    // sheet cannot be opened, the start goes on without it.
    QFile sheet(edition == QLatin1String("VENDROSK_DECK") ? ":/qss/MainWidget_VENDROSK_DECK.qss"
                : edition == QLatin1String("Cavrindo")    ? ":/qss/MainWidget_Cavrindo.qss"
                                                         : ":/qss/MainWidget.qss");
    if (sheet.open(QIODevice::ReadOnly))
        setStyleSheet(QString::fromUtf8(sheet.readAll()));
    // This window and the upload dialog get no parent, so Qt does not delete them with the main
    // window; the destructor does.
    m_debugger = new OVDebugger;
    connect(OVPluginServer::instance(), &OVPluginServer::sigPrintLog, m_debugger, &OVDebugger::onPrintLog);
    m_debugger->hide();
    m_uploadDialog = new OVUploadDialog;
    m_uploadDialog->hide();
    auto *central = new QWidget(this);
    central->setObjectName("OrvaneCentralWidget");

    // Top row: the filler panel, then the right toolbar.
    auto *topRow = new QHBoxLayout;
    topRow->setContentsMargins(0, 0, 0, 0);
    topRow->setSpacing(0);
    m_deviceList = new OVDeviceConnectListWidget(central);
    // Kept hidden until its selection signal is connected to the profile panel further down.
    m_deviceList->hide();
    topRow->addWidget(m_deviceList);
    auto *filler = new QWidget(central);
    filler->setStyleSheet("background-color : #2D2D2D");
    topRow->addWidget(filler);
    m_toolbar = new OVToolbarWidget(central);
    m_toolbarRight = new OVToolbarRightWidget(central);
    topRow->addWidget(m_toolbarRight);
    connect(m_toolbar, &OVToolbarWidget::sigShowOrvaneStoreInterface, this, &Orvane::showStoreWindow);
    connect(m_toolbar, &OVToolbarWidget::sigShowOrvaneSettingInterface, this, &Orvane::showSettingWindow);
    applyEditionToolbarButtons(m_toolbar, edition);
    m_toolbar->updateStoreButtonHidden(Utilities::getCurrentDevice(), edition);

    auto *leftColumn = new QVBoxLayout;
    leftColumn->setContentsMargins(0, 0, 1, 0);
    leftColumn->setSpacing(1);
    leftColumn->addWidget(m_toolbar);
    m_profilePanel = new OVDeviceProfileManageWidget(central);
    leftColumn->addWidget(m_profilePanel, 1);
    // A device chosen in the list becomes the panel's displayed device, which selects it.
    connect(m_deviceList, &OVDeviceConnectListWidget::sigSetCurrentDevice, m_profilePanel,
            &OVDeviceProfileManageWidget::setCurrentDisplayDevice);
    m_deviceList->show();

    // The middle column: the top row above the canvas, the multi-action editor and the inspector. The
    // VENDROSK_DECK edition sets the left column beside its canvas in a row of their own.
    const bool deck = edition == QLatin1String("VENDROSK_DECK");
    auto *middle = new QVBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    middle->addLayout(topRow);
    // centre is the layout that takes the canvas and the multi-action editor. It is the middle
    // column itself, or in the VENDROSK_DECK edition a row inside that column which already holds
    // the left column.
    QBoxLayout *centre = middle;
    if (deck) {
        centre = new QHBoxLayout;
        centre->setContentsMargins(0, 0, 0, 0);
        centre->setSpacing(0);
        centre->addLayout(leftColumn);
        middle->addLayout(centre, 1);
    }
    // The hosted widgets of the device pictures are made by their own subsystems.
    DeviceWidgetMakers::registerAll();
    // A new touch-strip device's default background video is recorded by the backgrounds.
    DefaultBackgroundVideo::setApply(&DefaultBackgrounds::applyIfUnset);
    m_canvas = new OVActionCanvasWidget(central);
    m_canvas->setMinimumSize(canvasMinimumSize);
    if (deck)
        m_canvas->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The settings window offers no keyboard layout: views start from the US layout.
    m_canvas->setKeyboardIndices(0, OVSetting::keyboardOsIndex());
    connect(m_canvas, &OVActionCanvasWidget::sigPrintLog, m_debugger, &OVDebugger::onPrintLog);
    CanvasPluginWiring::connect(OVPluginServer::instance(), m_canvas);
    connect(this, &Orvane::sigWindowShow, m_canvas, &OVActionCanvasWidget::sigWindowShow);
    connect(OVProfileManager::instance(), &OVProfileManager::sigImportProfile, this, &Orvane::onImportProfile);
    connect(OVProfileManager::instance(), &OVProfileManager::sigImportProfileListed, this,
            &Orvane::onImportProfileListed);
    // Whatever started an import, the user is told what came in; a bundle tells once for its parts.
    connect(OVProfileManager::instance(), &OVProfileManager::sigProfileArchiveImported, this,
            [this](const QString &, const ProfileInformation &information, OVProfileManager::ArchiveOrigin origin) {
                if (origin != OVProfileManager::ArchiveOrigin::FromBundle)
                    notice(tr("Scene imported"), tr("“%1” was added to the scenes.").arg(information.Name));
            });
    connect(OVProfileManager::instance(), &OVProfileManager::sigImportProfileFailed, this,
            [this](const QString &archive, const QString &reason, OVProfileManager::ArchiveOrigin origin) {
                if (origin != OVProfileManager::ArchiveOrigin::FromBundle)
                    notice(tr("Scene not imported"),
                           tr("%1 was not imported: %2.").arg(QFileInfo(archive).fileName(), reason));
            });
    connect(m_canvas, &OVActionCanvasWidget::sigDeviceConnected, this, &Orvane::onDeviceConnected);
    connect(m_canvas, &OVActionCanvasWidget::sigDeviceDisconnected, this, &Orvane::onDeviceDisconnected);
    connect(m_canvas, &OVActionCanvasWidget::sigSibrowProChangeControl, this, &Orvane::SibrowProChangeControl);
    connect(m_canvas, &OVActionCanvasWidget::sigDeviceDisconnectNotification, this,
            [this](OVDevice *device, const QString &text) {
                qCCritical(lcApp) << text;
                updateTitleDisplay(device);
                updateWindowTiteDeviceStatus(device, true, 0);
            });
    // Selected keys keep their look through a page or folder switch while Control is held here.
    OVDeviceDisplayWidget::setMultiSelectHeld([window = QPointer<Orvane>(this)] {
        return window && window->isMultiSelect();
    });
    m_canvas->setMainWindowStatus([this](OVDevice *device, bool setTitle, int status) {
        updateWindowTiteDeviceStatus(device, setTitle, status);
    });
    // Clicks the current profile button and returns its place in its layout, counted from 0, so
    // the third entry gives 2. With no current button nothing is clicked and the result is -1; a
    // button without a parent layout also gives -1 but is still clicked.
    m_canvas->setProfileButtonClick([panel = QPointer<OVDeviceProfileManageWidget>(m_profilePanel)] {
        OVRadioButton *button = panel ? panel->getCurrentClickedButton() : nullptr;
        if (!button)
            return -1;
        const QLayout *list = button->parentWidget() ? button->parentWidget()->layout() : nullptr;
        // The position is taken before the click, since the click's handlers may change the list
        // or the button.
        const int position = list ? list->indexOf(button) : -1;
        button->click();
        return position;
    });
    centre->addWidget(m_canvas, 1);
    // Has to run before linkMultiActionEditor below, which is handed the editor and the opener.
    createMultiActionEditor(centre);
    m_inspector = new InspectorWiring(this, m_canvas, m_profilePanel, central);
    m_inspector->linkMultiActionEditor(m_multiActionEditor, m_multiActionOpener);
    middle->addWidget(m_inspector->panel());
    connect(m_canvas, &OVActionCanvasWidget::sigConnectTovrin75ShowWidgetWidgetSignal, this,
            &Orvane::onConnectTovrin75ShowWidgetSignal);
    new OBSKeyWiring(m_canvas, m_inspector->panel(), this);
    m_deviceConnection = new DeviceConnection(m_canvas, {}, this);
    createTestDeviceServer();

    auto *mainRow = new QHBoxLayout(central);
    mainRow->setContentsMargins(1, 1, 0, 1);
    mainRow->setSpacing(1);
    // A layout can have one parent only, and in the VENDROSK_DECK edition the left column already
    // belongs to centre.
    if (!deck)
        mainRow->addLayout(leftColumn);
    mainRow->addLayout(middle, 1);
    m_actionLibrary = new ActionLibraryWiring(this, m_canvas, central);
    mainRow->addWidget(m_actionLibrary->column());
    setCentralWidget(central);

    // The settings window itself is made once this window is up (createSettingWindow).
    connect(m_inspector->panel(), &OVPropertyInspectorWidget::sigPrintLog, m_debugger, &OVDebugger::onPrintLog);
    // Qt calls slots in the order they were connected, so onDeviceConnected and
    // onDeviceDisconnected, connected above, run before the settings window is refreshed.
    connect(m_canvas, &OVActionCanvasWidget::sigDeviceConnected, this, &Orvane::updateSettingWindowDevice);
    connect(m_canvas, &OVActionCanvasWidget::sigDeviceDisconnected, this, &Orvane::updateSettingWindowDevice);
    // A dropped view's device is gone: the window follows what the canvas shows now.
    connect(m_canvas, &OVActionCanvasWidget::sigDeviceWidgetDropped, this, &Orvane::updateSettingWindowDevice);
    m_mcp = new McpServerWiring(nullptr, this);
    m_updateSupport = new UpdateSupportWiring(this, m_canvas,
                                              qobject_cast<QBoxLayout *>(m_actionLibrary->column()->layout()));
    ProfilePanelWiring::connect(m_profilePanel, this, m_canvas);
    SettingsUploadWiring::connect(m_profilePanel, m_canvas, m_uploadDialog);
    // The selected device's view with its profile, every model on its default scene, the style of
    // the selected model; the library follows the device once the window is built.
    updateDisplay(Utilities::getCurrentDevice(), Utilities::getCurrentSerialNumber(), QString());
    switchAllToDefaultScenes();
    m_profilePanel->updateDeviceStyle(Utilities::getCurrentDevice());
    QTimer::singleShot(0, this, [this] { m_actionLibrary->onCurrentDeviceChanged(); });
    // With this window as context object, a pending timer is dropped if the window is destroyed
    // first.
    QTimer::singleShot(1000, this, [this] { m_actionLibrary->updateActionState(); });
    AppIconExport::run();
    SimulatedKeyboardEvent().sendKeyUp(startupKeyUpCode);
}

// Called from a zero timer set in the constructor, so it runs once the event loop turns. The macro
// recorder wiring is made here rather than in initWidget because it needs the tray icon as well as
// the canvas.
void Orvane::createSystemTrayIcon()
{
    m_trayIcon = new OVSystemTrayIcon(true, true, this);
    connect(m_trayIcon, &OVSystemTrayIcon::sigShowOrvane, this, &Orvane::showOrvane);
    connect(m_trayIcon, &OVSystemTrayIcon::sigShowStore, this, &Orvane::showStoreWindow);
    connect(m_trayIcon, &OVSystemTrayIcon::sigShowSetting, this, &Orvane::showSettingWindow);
    connect(m_trayIcon, &OVSystemTrayIcon::sigExitOrvane, this, &Orvane::exitOrvane);
    new MacroRecorderWiring(m_trayIcon, m_canvas, this);
    m_trayIcon->show();
}

// The request signals are connected before registerObservers is called, so an event reported as
// soon as the observers are registered already finds its handler.
void Orvane::registerSystemObservers()
{
    m_systemEvents = new SystemEventResponder(this);
    m_sessionObserver = new LogindObserver(this);
    m_usbMonitor = new UdevUsbMonitor(this);
    connect(m_systemEvents, &SystemEventResponder::disconnectFromDevicesRequested, this,
            &Orvane::disconnectFromDevices);
    connect(m_systemEvents, &SystemEventResponder::connectToDevicesRequested, this, &Orvane::connectToDevices);
    connect(m_systemEvents, &SystemEventResponder::connectToDeviceRequested, this, &Orvane::connectToDevice);
    connect(m_systemEvents, &SystemEventResponder::disconnectFromDeviceRequested, this, &Orvane::disconnectFromDevice);
    m_systemEvents->registerObservers(m_sessionObserver, m_usbMonitor);
}

void Orvane::connectSystemSignal()
{
    connect(qApp, &QGuiApplication::commitDataRequest, this, &Orvane::onCommitDataRequest);
    connect(qApp, &QCoreApplication::aboutToQuit, this, [] { qCInfo(lcApp) << "About to quit."; }, Qt::DirectConnection);
}

// Logout or shutdown: the devices are blanked now; the orderly quit then closes them, writes
// what is pending and ends with status 0.
void Orvane::onCommitDataRequest()
{
    qCInfo(lcApp) << "Commit data request.";
    disconnectFromDevices(true);
    quitApp();
}

// Needs registerSystemObservers to have run, which creates m_systemEvents after initWidget; the
// same holds for isComputerSleep.
bool Orvane::isScreenLock() const
{
    return m_systemEvents->isScreenLock();
}

bool Orvane::isComputerSleep() const
{
    return m_systemEvents->isComputerSleep();
}

// This and the next three methods log the request and pass it to m_deviceConnection, so they can
// be called once initWidget has made it. The observers reach them by signal; logout calls this one
// directly with true.
void Orvane::disconnectFromDevices(bool lockScreenMode)
{
    qCInfo(lcApp) << "disconnectFromDevices" << lockScreenMode;
    m_deviceConnection->disconnectFromDevices(lockScreenMode);
}

void Orvane::connectToDevices()
{
    qCInfo(lcApp) << "connectToDevices";
    m_deviceConnection->connectToDevices();
}

void Orvane::connectToDevice(int vendorId, int productId, const QString &serialNumber)
{
    qCInfo(lcApp) << "connectToDevice" << vendorId << productId << serialNumber;
    m_deviceConnection->connectToDevice(vendorId, productId, serialNumber);
}

void Orvane::disconnectFromDevice(int vendorId, int productId, const QString &serialNumber)
{
    qCInfo(lcApp) << "disconnectFromDevice" << vendorId << productId << serialNumber;
    m_deviceConnection->disconnectFromDevice(vendorId, productId, serialNumber);
}

// The part above the m_shownOnce test runs at every showing, the rest at the first one: placing
// the window, starting the monitor threads and the plugin programs, and asking for the devices.
void Orvane::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    emit sigWindowShow();
    MonitorDisplayFrontApplicationTool::instance()->updateAppVisibleState(true);
    // A show event comes before the window is on the screen, so activating and raising wait for
    // the next turn of the event loop and are repeated one turn later.
    QTimer::singleShot(0, this, [this] {
        activateWindow();
        raise();
        QTimer::singleShot(0, this, [this] {
            activateWindow();
            raise();
        });
    });
    if (m_shownOnce)
        return;
    // Set before the work below, so a further show event cannot start the threads or connect the
    // signals a second time.
    m_shownOnce = true;
    centreOnPrimaryScreen();
    // Saved after centring, so the remembered geometry is the centred one.
    m_savedGeometry = geometry();
    MonitorApplicationsTool::instance()->startThread();
    // Connected before the thread starts, so the first application it reports is not missed.
    connect(MonitorDisplayFrontApplicationTool::instance(),
            &MonitorDisplayFrontApplicationTool::sigTargetApplicationDisplayFront, this,
            &Orvane::onFrontApplicationProfile);
    MonitorDisplayFrontApplicationTool::instance()->startThread();
    connectPluginHostOnFirstShow();
    // The plugins' programs not started yet start once the window is up: starting them is no part
    // of showing it. Those that connected meanwhile are heard now.
    QTimer::singleShot(0, this, [] {
        OVPluginServer::instance()->releaseConnections();
        // The server's connections are released in any case, while held programs start only if
        // there is a plugin manager.
        if (OVPluginManager *plugins = OVPluginManager::instance())
            plugins->startHeldProcesses();
    });
    // The delays add up: devices are asked for 1000 ms after the first showing and the hidden page
    // is made 8000 ms after that, at about 9000 ms. When the preload is skipped, the devices are
    // still connected.
    QTimer::singleShot(firstConnectDelayMs, this, [this] {
        connectToDevices();
        // The hidden page starts the web engine: only once the window is up, the devices were asked
        // for and the start has settled.
        if (!m_preloadSkipped)
            QTimer::singleShot(preloadDelayMs, this, &Orvane::createPreloadWebView);
    });
}

// The first picture of the window is on the screen: the settings window is made next.
void Orvane::paintEvent(QPaintEvent *event)
{
    QMainWindow::paintEvent(event);
    // Painting happens many times, so two tests keep this to one request: the flag covers the time
    // until the timer fires, and m_setting the case where something asked for the settings window
    // earlier.
    if (m_setting || m_settingWindowQueued)
        return;
    m_settingWindowQueued = true;
    QTimer::singleShot(0, this, &Orvane::settingWindow);
}

// Places the window frame in the middle of the primary screen's available area; without a primary
// screen it stays where it is.
void Orvane::centreOnPrimaryScreen()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // The frame is measured, not the client area, because move() positions the frame.
    const QRect frame = frameGeometry();
    // For a 1920 by 1040 area at 0,0 the centre is 959,519; a frame of 1000 by 700 has half spans
    // of 499 and 349, which gives 460,170.
    const int x = available.center().x() - (frame.right() - frame.left()) / 2;
    const int y = available.center().y() - (frame.bottom() - frame.top()) / 2;
    // A frame larger than the area gives a negative value, which becomes 0 so that the top left
    // corner stays visible: a width of 2200 gives 959 - 1099 = -140, hence 0.
    move(x < 1 ? 0 : x, y < 1 ? 0 : y);
    qCInfo(lcApp) << "11Main window centered on primary screen" << "screen:" << screen->name() << "available:" << available
            << "frame:" << frameGeometry();
}

// Counterpart of the call in showEvent: together they keep the front-application monitor informed
// whether this window is visible.
void Orvane::hideEvent(QHideEvent *event)
{
    QMainWindow::hideEvent(event);
    MonitorDisplayFrontApplicationTool::instance()->updateAppVisibleState(false);
}

OVToolbarWidget *Orvane::toolbarWidget() const
{
    return m_toolbar;
}

OVToolbarRightWidget *Orvane::toolbarRightWidget() const
{
    return m_toolbarRight;
}

// Null while initWidget runs, because the panels are made right after it; notices raised before
// then wait in m_pendingNotices.
NotificationPanelsWiring *Orvane::notificationPanels() const
{
    return m_notificationPanels;
}

// Null until the event loop has first turned, since the icon is made by a zero timer; callers
// during the start must allow for that.
OVSystemTrayIcon *Orvane::systemTrayIcon() const
{
    return m_trayIcon;
}

void Orvane::showStoreWindow(const QString &defaultDisplay)
{
    qCInfo(lcApp) << "showStoreWindow" << defaultDisplay;
    // The toolbar's signal is connected in initWidget, before the store wiring exists, and the
    // destructor nulls the pointer early, so a request at either end is logged and dropped.
    if (m_storeAccount)
        m_storeAccount->showStoreWindow(defaultDisplay);
}

StoreAccountWiring *Orvane::storeAccount() const
{
    return m_storeAccount;
}

// The window does not own the context: m_cefContext is a QPointer, which turns null by itself when
// the context is deleted elsewhere.
void Orvane::setGlobalCefContext(QCefContext *context)
{
    m_cefContext = context;
}
