#pragma once

#include "activationmessage.h"
#include "leftoversweep.h"

#include <QMainWindow>
#include <QFuture>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QTemporaryDir>

#include <functional>
#include <optional>

struct ActionData;
class HandedOverFile;
class ActionLibraryWiring;
class InspectorWiring;
class McpServerWiring;
class BackgroundWiring;
class IconLibraryWiring;
class NotificationPanelsWiring;
class StoreAccountWiring;
class DeviceConnection;
class QDialog;
class QJsonObject;
class QMimeData;
struct ProfileInformation;
class OVActionCanvasWidget;
class OVActionCanvasLabel;
class Tovrin75ShowWidget;
class OVMultiActionConfigWidget;
class MultiActionOpener;
class QBoxLayout;
class OVDebugger;
class OVSetting;
class OVUploadDialog;
class OVDevice;
class OVDeviceProfileManageWidget;
class QCefContext;
class QtCefViewWidget;
class QTimer;
class OVSystemTrayIcon;
class OVToolbarWidget;
class OVDeviceConnectListWidget;
class OVToolbarRightWidget;
class SystemEventObserver;
class SystemEventResponder;
class UsbDeviceMonitor;
class UpdateSupportWiring;

// The main window: brings the application up, creates the components and wires their signals.
class Orvane : public QMainWindow
{
    Q_OBJECT
public:
    explicit Orvane(QWidget *parent = nullptr);
    ~Orvane() override;

    // Prepares <AppData>: resets asked for, data folders, current device, database tables.
    static void checkRuntimeEnvironment();

    // Imports the profile archives among the arguments and logs the arguments up to
    // "--RunInBackground"; with it, puts the window away 500 ms later.
    void runInBackground(const QStringList &arguments);
    // Acts on one activation message (orvaneactivation.cpp): shows the window, offers the file its
    // argument names, follows its deep link.
    void restoreWindow(const QString &arguments);
    // Installs a content bundle's archives part by part and tells the user what became of each;
    // shownPath is the bundle as the user knows it.
    void installBundle(const QString &archive, const QString &shownPath);
    void showOrvane();
    void showStoreWindow(const QString &defaultDisplay);
    void showSettingWindow();
    // The settings window, made at its first need: right after the window is first drawn, or at once
    // when something asks for it earlier.
    OVSetting *settingWindow();
    // The icon library window, made when none is open (iconlibrarywiring.cpp).
    void showIconLibraryWindow();
    // A background video library window, for browsing and deleting videos (backgroundwiring.cpp).
    void showBackgroundLibraryWindow();
    // The debug log window in front, not minimised (orvanesettings.cpp).
    void showDebuggerWindow();
    void exitOrvane();
    // The normal quit path: ends the event loop with code 0.
    void quitApp();
    // Quits, and the program starts again once this window is gone.
    void restartApp();
    // The title names the device's state: connected or not detected; null changes nothing.
    void updateTitleDisplay(OVDevice *device);
    // Devices coming and going, and the selected device changing (orvanedevices.cpp).
    void onDeviceConnected(QPointer<OVDevice> device);
    void onDeviceDisconnected(QPointer<OVDevice> device);
    void onUsbDeviceChanged(const QString &displayText, const QString &serialNumber);
    // A keyboard connected, or its wireless link changed: the settings' system choice is set to Mac
    // and the keyboard told.
    void SibrowProChangeControl(OVDevice *device);
    // A click in the program wakes the shown device's screen.
    void pressedWindow();
    // status: 0 no report, 1 disconnected, 2 sleeping, 3 connected (the dial pod's states).
    void updateWindowTiteDeviceStatus(OVDevice *device, bool setTitle, int status);
    // Profile switches (orvaneprofiles.cpp); the second also makes the page (from 1) the profile's
    // current page.
    void onProfileChanged(const ProfileInformation &information, bool notifyDisappear);
    void onProfileChanged(const ProfileInformation &information, int page, bool notifyDisappear);
    // An imported profile of the current device: listed and made current when the user imported it
    // in the program, only listed when it came from outside (a second start, a link, a bundle).
    void onImportProfile(const QString &model, const ProfileInformation &information);
    void onImportProfileListed(const QString &model, const ProfileInformation &information);
    // The profile bound to the application now in front, while the program is put away.
    void onFrontApplicationProfile(const ProfileInformation &information);
    // The scene panel's requests (orvanescenes.cpp).
    void onSelectProfile(const ProfileInformation &information);
    void onSelectProfileAndUpdatePage(const ProfileInformation &information, int page);
    // A new profile for the shown device, switched to and listed.
    void onCreateProfile();
    void onRenameProfile(const ProfileInformation &information);
    // Unlists the profile and deletes its folder; asked for after the user confirmed.
    void onRemoveProfile(const ProfileInformation &information);
    void onProfileAppIdentifierChanged(const ProfileInformation &information);
    // The bound application left the front: the model goes back to its default scene.
    void trySwitchingToDefaultScene(const QString &model);
    // Every model with profiles back to its default scene (start-up, put away to the tray).
    void switchAllToDefaultScenes();
    // The selected device's view shown with its current profile.
    void updateDisplay(QString model, const QString &serialNumber, const QString &marker);
    // Appends a copy record of the action whose pictures are in folder's images folder.
    static void MultiMyCopy(QList<QMimeData *> *list, const ActionData &action, const QString &folder);
    // Store content reports, each handed to the panel that shows the content (orvanestore.cpp).
    void loadPlugin(const QString &pluginName, const QString &pluginPath);
    void updatePlugin(const QString &pluginName, const QString &pluginPath);
    // An installed or updated icon pack reaches the icon library window when it is open.
    void loadIconPack(const QString &iconPackName, const QString &iconPackPath);
    void updateIconPack(const QString &iconPackName, const QString &iconPackPath);
    // Uninstalls touch only an entry directly inside the plugins, icons or profiles folder; an icon
    // pack goes through the icon library window when it is open.
    void uninstallPlugin(const QString &pluginName, const QString &pluginPath);
    void uninstallIconPack(const QString &iconPackName, const QString &iconPackPath);
    void uninstallScenes(const QString &scenesName, const QString &scenesPath);
    // With a store window: records the removal in the store cache, and tells a shown store page.
    void onUninstallUpdateOrvaneStoreDownloadedData(const QString &module, const QString &name);
    // The browser context the window's web views use; null when there is none.
    void setGlobalCefContext(QCefContext *context);

    bool isScreenLock() const;
    bool isComputerSleep() const;

    // Device work asked for by the system observers; the device layer carries it out.
    void disconnectFromDevices(bool lockScreenMode = false);
    void connectToDevices();
    void connectToDevice(int vendorId, int productId, const QString &serialNumber);
    void disconnectFromDevice(int vendorId, int productId, const QString &serialNumber);

    OVToolbarWidget *toolbarWidget() const;
    OVToolbarRightWidget *toolbarRightWidget() const;
    // The toast banner, the notification panel and the download list.
    NotificationPanelsWiring *notificationPanels() const;
    // The store window and the account.
    StoreAccountWiring *storeAccount() const;
    OVSystemTrayIcon *systemTrayIcon() const;

    // Installed on the application object: follows the Control key for multi-selection.
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool isMultiSelect() const;
    // The device list's connected devices; one empty list, made once, before the list exists.
    const QList<QPointer<OVDevice>> &getDeviceconnectlist() const;

signals:
    // Every showing of the window, a restore from minimised included.
    void sigWindowShow();

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

public slots:
    // The multi-action editor in the canvas's place, one opener per kind (orvanemultiaction.cpp).
    void showMultiActionConfigWidget(OVActionCanvasLabel *key);
    void showKnobOperatingGroupActionConfigWidget(OVActionCanvasLabel *key);
    void showMultiActionConfigWidgetLunBo(OVActionCanvasLabel *key);
    void showMultiActionConfigWidgetToggle(OVActionCanvasLabel *key);
    // A view's card strip (null for other models): its items' inspector, settings page, tips and
    // multi-action editors (orvanecardstrip.cpp).
    void onConnectTovrin75ShowWidgetSignal(Tovrin75ShowWidget *widget);
    void showMultiActionConfigWidgetnWheel(OVActionCanvasLabel *key);
    void showMultiActionConfigWidgetTrigger(OVActionCanvasLabel *key);
    // The editor closes and the canvas comes back: a previewed carousel steps on again, a knob's key
    // gets its own controller back.
    void showActionCanvasWidget();
    // The next start empties the data folder; the program quits and starts again.
    void onResetApplicationData();

private:
    // Both profile switches; the page-aware one when page has a value.
    void changeProfile(const ProfileInformation &information, std::optional<int> page);
    // Both imports, once the profile is listed: the settings window's scene page (at once, or once
    // a run of scenes from outside has ended when soon) and a keyboard's view.
    void refreshAfterImport(const ProfileInformation &information, bool soon = false);
    // The key orientation of the models that turn it at connect, from the stored direction.
    void restoreKeyOrientation(OVDevice *device);
    // The edition's name for the title, with the version in the edition that shows it.
    static QString softwareTitle();
    // The connected, partner-missing or not-detected word for the device.
    QString statusText(OVDevice *device) const;
    bool isSelectedDevice(OVDevice *device) const;
    void initWidget();
    void createSystemTrayIcon();
    // A window without parent that stays over the main window while that one is shown.
    void keepOverMainWindow(QWidget *window);
    void placeExitQuestion(QWidget *dialog);
    // Makes the settings window and connects it with the window's panels and services.
    void createSettingWindow();
    // Points the settings window at the shown device and refreshes its rows.
    void updateSettingWindowDevice();
    // The upload dialog and the icon library window closed, before the event loop ends.
    void closeSubWindows();
    void registerSystemObservers();
    void connectSystemSignal();
    void onCommitDataRequest();
    void hideToBackground();
    void centreOnPrimaryScreen();
    // A file handed over from outside: opened once, a regular file only, shown to the user as the
    // file opened (kind, name, folder, and the path it came by when that differs), and opened from a
    // private copy of it only after Yes; packages go to HandedOverPackage.
    void offerFile(const QString &file, ActivationMessage::FileKind kind);
    // The "Import a file" question about the file opened; holds, when given, says what it holds.
    bool confirmFile(const HandedOverFile &file, ActivationMessage::FileKind kind, const QString &holds = QString());
    // Opened files by kind (orvaneactivation.cpp).
    void openArgument(const QString &argument, ActivationMessage::FileKind kind);
    void installIconPack(const QString &archive);
    void importAction(const QString &archive);
    // Tells the user what the program could not do; a notice that comes before the notification
    // panels exist waits for them.
    void notice(const QString &title, const QString &text);
    // An uninstall the store asked for that found nothing to remove (orvanestore.cpp).
    void tellNothingUninstalled(const QString &name, const QString &reason);
    // The copied-actions list emptied, its records deleted (orvanekeycommands.cpp).
    void clearCopiedActions();
    // Ctrl+C and Ctrl+V on the keys of the shown device view.
    void copySelectedKeys();
    void pasteCopiedKeys();
    // Profile store, plugin host and backups (orvanecomponents.cpp)
    void createPluginServer();
    void createProfileStore();
    void registerApplicationBindings();
    void createPluginManager();
    void connectPluginHost();
    void connectPluginHostOnFirstShow();
    void backupProfiles();
    void releaseComponents();
    void createPreloadWebView();
    void releasePreloadWebView();
    // The TCP test-device server of the edition that has one, wired to the canvas (orvanetestdevices.cpp).
    void createTestDeviceServer();
    // The multi-action editor beside the canvas, and the keys' openers connected (orvanemultiaction.cpp).
    void createMultiActionEditor(QBoxLayout *centre);
    void connectMultiActionKeys(const QList<OVActionCanvasLabel *> &keys);
    void connectStoreRelays();

    QPointer<QCefContext> m_cefContext;
    QPointer<QtCefViewWidget> m_preloadView; // hidden, no parent
    bool m_preloadSkipped = false; // the last start crashed while loading it
    OVToolbarWidget *m_toolbar = nullptr;
    OVToolbarRightWidget *m_toolbarRight = nullptr;
    // Goes with the central widget, before the canvas closes its devices at exit.
    QPointer<OVDeviceConnectListWidget> m_deviceList;
    OVSystemTrayIcon *m_trayIcon = nullptr;
    SystemEventResponder *m_systemEvents = nullptr;
    SystemEventObserver *m_sessionObserver = nullptr;
    UsbDeviceMonitor *m_usbMonitor = nullptr;
    OVActionCanvasWidget *m_canvas = nullptr;
    ActionLibraryWiring *m_actionLibrary = nullptr;
    OVMultiActionConfigWidget *m_multiActionEditor = nullptr;
    MultiActionOpener *m_multiActionOpener = nullptr;
    InspectorWiring *m_inspector = nullptr;
    McpServerWiring *m_mcp = nullptr;
    NotificationPanelsWiring *m_notificationPanels = nullptr;
    QList<QPair<QString, QString>> m_pendingNotices; // title and text, until the panels exist
    IconLibraryWiring *m_iconLibrary = nullptr;
    BackgroundWiring *m_backgrounds = nullptr;
    StoreAccountWiring *m_storeAccount = nullptr;
    OVDeviceProfileManageWidget *m_profilePanel = nullptr;
    DeviceConnection *m_deviceConnection = nullptr;
    OVDebugger *m_debugger = nullptr; // a window of its own, no parent
    OVSetting *m_setting = nullptr;   // a window of its own, no parent
    OVUploadDialog *m_uploadDialog = nullptr; // a window of its own, no parent
    UpdateSupportWiring *m_updateSupport = nullptr;
    QTimer *m_throughputTimer = nullptr;
    QTimer *m_backupTimer = nullptr;
    // Scenes listed from outside refill the settings window's scene page once they stop coming.
    QTimer *m_sceneEditorRefill = nullptr;
    QString m_sceneEditorModel;
    QFuture<void> m_lastBackup;
    bool m_shownOnce = false;
    bool m_settingWindowQueued = false;
    bool m_restartRequested = false;
    // Exported actions are unpacked here; their pictures stay while the window lives.
    QTemporaryDir m_windowTemporaryFolder;
    // Held while the window lives: a start-up of another run removes the folder only once its lock
    // is stale (its process gone). Declared after the folder, so it is released first.
    WindowFolderLock m_windowTemporaryLock{m_windowTemporaryFolder.path()};
    QList<QMimeData *> m_copiedActions;
    bool m_multiSelect = false;
    // The last key released and its time: a press of that key at that same time is its repeat.
    int m_releasedKey = 0;
    quint64 m_releasedAt = 0;
    // A device connecting while it is set does not become the selected device.
    bool m_connectionSelectionLatch = false;
    QPointer<QDialog> m_exitDialog;
    // The windows the close put away with this one, shown again by showOrvane.
    QList<QPointer<QWidget>> m_hiddenWindows;
    // The last geometry and whether the window was maximized, for showing it again.
    QRect m_savedGeometry;
    bool m_maximized = false;
    QHash<QString, int> m_dialPodStatus;
};
