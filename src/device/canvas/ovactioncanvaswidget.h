#pragma once

#include "deviceconnectioncanvas.h"
#include "ovlightknolabel.h"

#include <QFuture>
#include <initializer_list>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QRecursiveMutex>
#include <QSet>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>

class OVActionCanvasLabel;
class OVActionTouchBarWidget;
class PasteWidget;
class OVDevice;
class OVDeviceDisplayWidget;
class QTcpSocket;
class QWebSocket;
class TriggerKeyQueue;
class Tovrin75ShowWidget;
class TestDeviceAllowList;
class KeyRedrawThrottle;
class KeyScreenFollow;
class Soundboard;
class ViewStack;
struct ActionData;
struct ImageStruct;
namespace KeyRouting {
enum class Effect;
struct Dispatch;
}

// Holds one device view per connected device, opens and closes the devices through them, and
// routes every key, knob and touch report of a device to the key it addresses.
class OVActionCanvasWidget : public QWidget, public DeviceConnectionCanvas
{
    Q_OBJECT
    Q_MOC_INCLUDE("ovactioncanvaslabel.h")
    Q_MOC_INCLUDE("tovrin75showwidget.h")
public:
    explicit OVActionCanvasWidget(QWidget *parent = nullptr);
    ~OVActionCanvasWidget() override;

    // The one canvas, set when it is made (getCurrShowImage grabs from it, the MCP tools find views by it).
    static QPointer<OVActionCanvasWidget> thisWidgetIntaface;

    // A new view for the model, listed and wired; null for a model that has no view.
    OVDeviceDisplayWidget *createDeviceWidget(const QString &model, const QString &serialNumber);
    QPointer<OVDeviceDisplayWidget> getDeviceWidget(const QString &model, const QString &serialNumber) const;
    QPointer<OVDeviceDisplayWidget> getDeviceWidget(const OVDevice *device) const;
    QList<QPointer<OVDeviceDisplayWidget>> getDeviceWidgetList() const;
    // The device object of the view of model and serial number; null without one.
    QPointer<OVDevice> getDevice(const QString &model, const QString &serialNumber) const;
    // Whether the view of model and serial number has an open device.
    bool isDeviceConnected(const QString &model, const QString &serialNumber) const;
    bool isDeviceConnected(int vid, int pid, const QString &serialNumber) const;
    // Whether a TCP test device drives the view of this device object.
    bool hasTestClient(const OVDevice *device) const;
    // The keys of the device's view, in layout order; empty without a view.
    QList<OVActionCanvasLabel *> getDeviceActionCanvasLabel(const QString &model, const QString &serialNumber) const;
    // The keys of every view, in view order.
    QList<OVActionCanvasLabel *> getAllActionCanvasLabel() const;
    // The keys of the shown view; empty when none is shown.
    QList<OVActionCanvasLabel *> getCurrentDisplayActionCanvasLabel() const;
    // Shows the view of model and serial number, made when there is none, and hides every other
    // one; initPage reloads its page bar. The marker has no effect.
    void updateCurrentWidgetDisplay(const QString &model, const QString &serialNumber, bool initPage,
                                    QString marker = QString());
    // Reloads the page bar and keys of the view of model and serial number without showing it.
    void updateDisplayWidgetData(const QString &model, const QString &serialNumber);
    // A picture of the view the canvas shows; empty without a canvas or a shown view.
    static QPixmap getCurrShowImage();
    QList<QPointer<OVDevice>> lampDevices() const;
    // The device page linked to the view, or null.
    QWebSocket *getDisplayWebsocket(OVDeviceDisplayWidget *view) const;
    bool isScreenLock() const;
    // The main window's title status of a device (device, whether it concerns the shown view, status);
    // without it the dial pod's status letters are ordinary codes.
    void setMainWindowStatus(std::function<void(OVDevice *, bool, int)> status);
    // The marks over keys that just received an action (ovactioncanvaswidgetpaste.cpp), made on
    // first use.
    PasteWidget *pasteWidget();
    // Clicks the profile panel's current profile button, re-selecting the current profile after a
    // keyboard model connected; gives the button's position in the panel, -1 without one.
    void setProfileButtonClick(std::function<int()> click);
    // The keyboard layout and system indices of the settings window, handed to every new view.
    void setKeyboardIndices(int layout, int system);

    // DeviceConnectionCanvas
    void onDeviceConnected(int vid, int pid, const QString &serialNumber, int usagePage, int usage,
                           int reportId) override;
    void onLampDeviceConnected(int vid, int pid, const QString &serialNumber) override;
    void onDeviceDisconnected(int vid, int pid, const QString &serialNumber) override;
    void onLampDeviceDisconnected(int vid, int pid, const QString &serialNumber) override;
    QPointer<OVDeviceDisplayWidget> getCurrentDisplayWidget() override;
    void closeAllDeviceConnected() override;
    void onLockScreen() override;
    void onLockScreen_SendScreenOffPack() override;
    void onLockScreen_noSendScreenOffPack() override;
    void updatecurrentDisplayWidget() override;

    QPointer<OVDevice> connectDevice(int vid, int pid, const QString &serialNumber, int usagePage, int usage,
                                     int reportId);
    QPointer<OVDevice> connectLampDevice(int vid, int pid, const QString &serialNumber);
    bool disconnectDevice(int vid, int pid, const QString &serialNumber);
    bool disconnectLampDevice(int vid, int pid, const QString &serialNumber);
    void setCurrentDisplayWidget(OVDeviceDisplayWidget *view);

    // TCP test devices (ovactioncanvaswidgettcp.cpp). knobAction is an OVActionCanvasLabel::KnobActionType.
    void onTcpClientConnected(QTcpSocket *socket, const QString &vid, const QString &pid, const QString &deviceId);
    void onTcpClientDisconnected(QTcpSocket *socket);
    void handleTcpClientKeyEvents(QTcpSocket *socket, int location, int state);
    void handleTcpClientDialEvents(QTcpSocket *socket, int location, int knobAction, bool pressed);

public slots:
    // Shows or hides the virtual device's deck; its view is made (hidden) on the first call.
    void toggleVirtualOrvane();
    void onUsbDeviceConnected(QPointer<OVDevice> device);
    void onUsbDeviceDisconnected(QPointer<OVDevice> device);
    // A view's web-page report goes to the device page linked to the view, if any.
    void onDeviceToWebsocket(const QByteArray &data, QPointer<OVDeviceDisplayWidget> view);
    // Runs a device's key, knob, strip, mode and status reports (ovactioncanvaswidgetkeyevents.cpp).
    void handleKeyEvents(QPointer<OVDevice> device, int code, int state);
    // A keyboard's operating-system report: code 'W' (Windows) or 'M' (Mac) in its low byte, three
    // values in the low bytes of value, for the current view.
    static bool IshandleSibrowProSignal(int code, int value);
    void handleSibrowProSignal(int code, int value);
    // The page bar of the view showing the device; nothing without one.
    void gotoPreviousPage(QPointer<OVDevice> device);
    void gotoPage(QPointer<OVDevice> device, int page);
    void gotoNextPage(QPointer<OVDevice> device);
    void onUnlockScreen();
    // The view of a Pestow-family device with an open device holds its keys' pictures back over a
    // cleared screen, and lets them go again.
    void enterScreenSaverMode(QString deviceUUID, QString serialNumber);
    void closeScreenSaverMode(QString deviceUUID, QString serialNumber);
    // A plugin's "setBackground" and "stopBackground" for a device identifier
    // (ovactioncanvaswidgetpluginbackground.cpp): with clearIcon the screen clears and the device's
    // key actions wait, until 50 ms after the stop.
    void onSetBackGround(const QString &device, const QString &image, bool clearIcon);
    void onStopBackGround(const QString &device, bool clearIcon, bool resumeInteractive);
    void refreshDisplay(QPointer<OVDevice> device);
    void refreshAllDisplay();
    // Redraws and resends the views of the device remembered as current.
    void updateAllAndDeviceDisplayWidget();
    // The first view whose device object is device (null: a view without one) goes back to its parent
    // profile, or opens the folder of the action; nothing without such a view.
    void displayParentWidget(OVDevice *device, ActionData data);
    void displayChildWidget(OVDevice *device, ActionData data);

    // Plugin commands. A command acts on a key only when its sender owns the key: the plugin that
    // provides the key's action, or the inspector open for the key (no sender: an internal call).
    // Registration (ovactioncanvaswidgetregistration.cpp)
    void onRegisterPlugin(const QString &pluginUuid);
    void onRegisterPropertyInspector(const QString &inspectorUuid);
    void onPropertyInspectorDidDisappear(const QString &inspectorUuid);
    void ClearActionCanvasLabelClickState_coercive();
    // Titles, images, states and marks (ovactioncanvaswidgettitles.cpp)
    void onSetTitle(const QString &context, const QString &title, int target, int state);
    void onSetImage(const QString &context, const QString &image, int target, int state);
    void onSetState(const QString &context, int state);
    void onShowAlert(const QString &context);
    void onShowOk(const QString &context);
    void sendwarnning(OVActionCanvasLabel *key);
    void sendOk(OVActionCanvasLabel *key);
    // Settings and global settings (ovactioncanvaswidgetsettings.cpp)
    void onGetSettings(const QString &context);
    void onSetSettings(const QString &context, const QJsonObject &settings);
    void onSetPrivatePluginActionSettings(const QString &context, const QJsonObject &settings);
    void onGetGlobalSettings(const QString &context);
    void onSetGlobalSettings(const QString &context, const QJsonObject &settings);
    // Profile, folder and touch-strip switching (ovactioncanvaswidgetfolders.cpp)
    void onSwitchToProfile(const QString &context, const QString &action, const QString &device,
                           const QString &profile);
    void onSwitchFolderProfile(const QString &context, const QString &action, const QString &device,
                               const QJsonObject &settings);
    void onSwitchFromFolderProfile(const QString &context, const QString &action, const QString &device);
    void onTouchbarFolderProfile(const QString &context, const QString &action, const QString &device,
                                 const QJsonArray &actions);
    void onTouchbarFromFolderProfile(const QString &context, const QString &action, const QString &device);
    void onTouchbarEnterGatheringEvent(const QString &context, const QString &action, const QString &device);
    // Messages between plugins and inspectors, plugin load (ovactioncanvaswidgetmessages.cpp)
    void onSendToPropertyInspector(const QString &context, const QString &message, const QString &action);
    void onSendToPlugin(const QString &context, const QString &message, const QString &action,
                        const QJsonObject &payload);
    void privatePluginActionWillAppear();
    void onPluginLoaded(const QString &folderName, const QString &parentFolder);
    // Full-screen pictures (ovactioncanvaswidgetfullscreen.cpp): only for a key of the sender; while one
    // is shown its device's other keys are silent and plugin pictures are ignored. A touch on the
    // screen goes to the key that showed the last one.
    void onShowAcTop(const QString &context, const QString &image);
    void onExitAcTop(const QString &context);
    void AcKeyDown(QPoint point, bool left);
    void AcKeyUp(QPoint point, bool left);
    // Ends a full-screen picture: its device's keys send their pictures again.
    void exitAcTop();
    // Every key of every view holds its picture back, or sends it again (nothing is redrawn).
    void disableSendImage();
    void enableSendImage();
    // Knob values (ovactioncanvaswidgetstatus.cpp): the brightness or microphone percentage as the title of
    // the device's knob keys of that action, or a redraw of the level bars of families 6 and 8.
    void onUpdateTmpDeviceBrightnessDisplay(OVDevice *device);
    void onUpdateActionMicrophoneDisplay(OVDevice *device);
    void onUpdateActionProgressDisplay(OVDevice *device);
    // The settings window changed the brightness: the shown device's brightness knob keys show it.
    void onUpdateDeviceBrightnessDisplay();
    // The volume and multimedia level bars of every device's knob keys, and of one device's.
    void updateVolumeProgressbar(int);
    void updateVolumeProgressbar2(OVDevice *device);
    // Key maintenance (ovactioncanvaswidgetkeymaintenance.cpp): without a plugin, recomposes the keys of
    // the model's views (every view without a model); with one, tells the plugin which of its keys are
    // present and which are gone.
    void isPluginHaveBeenDeleted(const QString &deviceUUID, const QString &pluginName, const QString &pluginDir);
    // Uploads the current main profile to a device that keeps its settings (ovactioncanvaswidgetupload.cpp);
    // a call while one runs is ignored.
    void sendSettingsToDevice();
    // Device commands (ovactioncanvaswidgetdevicecommands.cpp): lamp and light-strip commands of the
    // plugin owning the key, raw commands of device web pages linked to a view, simulated key triggers
    // paced by a timer queue.
    void onSendToDevice(const QString &context, const QString &action, const QJsonObject &payload);
    void onSetRGB(const QString &context, const QString &action, const QJsonObject &payload);
    void onWebConnectDevice(QPointer<QWebSocket> websocket, const QString &deviceUUID, const QString &serialNumber);
    void onWebSendToDevice(const QString &context, const QString &action, const QJsonObject &payload,
                           QPointer<QWebSocket> websocket);
    void onRegisterWebRequiredCommand(const QString &cmd, QPointer<QWebSocket> tmpWebSocket);
    void onPluginTriggerKey(const QString &context, const QString &action, const QJsonObject &payload);
    // Soundboard (ovactioncanvaswidgetsoundboard.cpp): a key's or item's sound, stops, live volume.
    void startAudioPlay(OVActionCanvasLabel *actionCanvasLabel, qint32 index);
    void stopAudioPlay(const QString &actionID);
    void adjustAudioPlayVolume(OVActionCanvasLabel *actionCanvasLabel, const QString &actionID, double volume);
    void updateSomeActionStatus(OVActionCanvasLabel *actionCanvasLabel);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

signals:
    void sigPrintLog(const QString &text);
    void sigDeviceConnected(QPointer<OVDevice> device);
    void sigDeviceDisconnected(QPointer<OVDevice> device);
    // A test device came to or left the view of this device object.
    void sigTestDeviceChanged(QPointer<OVDevice> device);
    // A device view went with its device (dropped to be attached again under another model).
    void sigDeviceWidgetDropped();
    void sigChangeDisplayDevice(const QString &name, const QString &oldName, const QString &newName,
                                const QString &serialNumber);
    // An upload of size records to the device begins.
    void sigShowUploadProgressDialog(OVDevice *device, int size);
    void sigSwitchToPreviousProfile(const QString &model, const QString &serialNumber);
    void sigSwitchToDefaultProfile(const QString &model, const QString &serialNumber);
    void sigSwitchToNextProfile(const QString &model, const QString &serialNumber);
    void sigSwitchProfile(const QString &model, const QString &profileUUID, QString serialNumber);
    void sigSwitchProfile(const QString &model, const QString &profileUUID, int page, QString serialNumber);
    // A key was clicked: the action library shows the actions of its controller kind.
    void sigControllerChanged(const QString &controller);
    // A number-keycap pack from the store was installed as the folder keypad.
    void sigAddKeyPadPack(const QString &keypad, const QString &name);
    // A notice of the shown device's connection, for the window title.
    void sigDeviceDisconnectNotification(OVDevice *device, const QString &text);
    // A keyboard's wireless link changed: the main window sets its system choice again.
    void sigSibrowProChangeControl(OVDevice *device);
    // A keyboard reported its keycap style.
    void sigUpdateKeycapSkinWidget();
    // A knob changed the device's brightness; the settings window fits its slider to the model.
    void sigUpdateSettingBrightDisply(const QString &model, const QString &serialNumber);
    // The keys of a new view (or the virtual device's whole list after its grid changed), handed to
    // the main window to wire them to its panels; a key handed over again must not be wired twice.
    void sigConnectActionCanvasLabelSignal(const QList<OVActionCanvasLabel *> &keys);
    // The knob-light swatches of a new view (none for a model without knob lights), for the same.
    void sigConnectActionLightKnobSignal(const QList<OVLightKnoLabel *> &knobs);
    // The touch strip of a new view, or null for a view without one.
    void sigConnectTouchbarWidgetSignal(OVActionTouchBarWidget *touchbarWidget);
    // The card strip of a new view, or null for a model without one, for the main window to wire.
    void sigConnectTovrin75ShowWidgetWidgetSignal(Tovrin75ShowWidget *widget);
    // The settings window's system choice (0 Windows, 1 Mac), relayed to every view.
    void sigOSComboxIndexChanged(int index, bool MacUpdate = false);
    // The profile panel's transfer-mode switch, for every device view.
    void sigShowTransferMode(bool mode);
    // The settings window's keycap style row with the current model and serial number; every view
    // hears it.
    void sigComboxIdxChanged(int index, const QString &deviceUUID = {}, const QString &serialNumber = {});
    // The dial pod's action ring, between its views and the windows above: the library's ring
    // mode (from a view), the settings' show point, the end of a library drag and the main window
    // being shown (to every view).
    void sigSetOnConfigActionRing(bool configuring);
    void sigActionRingShowPos(QPoint point);
    void sigPluginDragResult(bool isSuccess);
    void sigWindowShow();

private:
    // The first view whose device object is device; null matches a view without one.
    QPointer<OVDeviceDisplayWidget> viewOfDeviceObject(const OVDevice *device) const;
    // The "Cavrindo" edition's logo above the views.
    QWidget *logoRow();
    // A key's profile switches leave through the canvas's signals of the same names.
    void connectProfileSwitches(OVActionCanvasLabel *key);
    template<typename Step>
    void forEachOpenDevice(Step step);
    void lockDevice(OVDeviceDisplayWidget *view, OVDevice *device);
    // A PLENVAR-family keyboard shown in key mode is set back to its own mode before it rests.
    static void leavePlenvarKeyMode(OVDeviceDisplayWidget *view, OVDevice *device);
    void senddisCommand(OVDevice *device);
    void sendClearBackground(OVDevice *device);
    void pruneViews();
    void refreshAfterConnect(OVDeviceDisplayWidget *view);
    // What every attach that keeps its view ends with: the keyboard woken, no key left pressed.
    static void finishAttach(OVDeviceDisplayWidget *view);
    // Whether the model's hardware family is one of those whose background is sent on attach.
    static bool hasBackgroundFamily(const QString &model, std::initializer_list<int> families);
    void reselectProfileAfterKeyboard(QPointer<OVDevice> device);
    static const QSet<QString> &keyboardModels();
    // A keyboard model's connection is told to the device page linked to its view.
    void announceKeyboard(OVDevice *device);
    QPointer<OVDevice> connectDevice(int vid, int pid, const QString &serialNumber, int usagePage, int usage,
                                     int reportId, bool mayRetry);
    // Records the firmware generation of a two-generation model; true when the view was made for the other one.
    static bool isOtherGeneration(const QString &model, OVDevice *device);
    // The first view whose device identifier (the "id" plugins receive) is deviceId.
    QPointer<OVDeviceDisplayWidget> viewByDeviceId(const QString &deviceId) const;
    void sendToLampControllers(const QJsonObject &payload, const QString &file, const QByteArray &bytes);
    QPointer<OVDeviceDisplayWidget> linkedView(const QPointer<QWebSocket> &websocket) const;
    void dropWebLinks(QWebSocket *socket);
    void connectStatusDisplays(OVActionCanvasLabel *key);
    // The relays of a hosted strip's signals (touch strip or card strip) to the canvas and its view.
    template <class Strip>
    void connectHostedStrip(Strip *strip, OVDeviceDisplayWidget *view);
    // The canvas's connections of a view's keys.
    void connectViewKeys(const QList<OVActionCanvasLabel *> &keys);
    // The scene editor's card keys and strips, as the view's own keys and strip are.
    void connectSceneEditor(OVDeviceDisplayWidget *view);
    // A knob changed the device's brightness: it is saved, and the knob keys show it.
    void saveChangedBrightness(OVDevice *device);
    ImageStruct settingsRecord(OVActionCanvasLabel *renderer, const ActionData &action, int folder);
    void showKnobValue(OVDevice *device, const QString &actionUUID, int value);
    // Redraws the device's knob keys of the actions (or whose group's current item is one of them).
    void redrawLevelBars(OVDevice *device, const QSet<QString> &actions, bool barFamilyKeysOnly);
    // Installing an action on a key of a Vizezo model ends a full-screen picture.
    void onKeyInstallingAction(OVActionCanvasLabel *key);
    void runEffect(KeyRouting::Effect effect, const KeyRouting::Dispatch &dispatch, QPointer<OVDevice> device,
                   const QList<OVActionCanvasLabel *> &keys);
    // A Plonda button: key is the key the report addressed, button the key object it acts on.
    void runPlondaButton(OVActionCanvasLabel *key, OVActionCanvasLabel *button, const KeyRouting::Dispatch &dispatch,
                         QPointer<OVDevice> device, int state);

    // Plugin command helpers (ovactioncanvaswidgetpluginkeys.cpp): the first key with an action that
    // matches, and whether the command's sender may act on an action of a key.
    OVActionCanvasLabel *firstKey(const std::function<bool(OVActionCanvasLabel *)> &matches) const;
    // The first key the sender owns whose context, or else inspector context, is context.
    OVActionCanvasLabel *keyOrInspectorKey(const QString &context) const;
    static bool senderOwns(const QString &actionUUID, const QString &inspectorContext);
    static bool senderOwns(OVActionCanvasLabel *key);
    // True when the sender is the plugin registered under the UUID, or no connection.
    static bool senderIs(const QString &pluginUuid);
    // Recomposes the key and sends its picture when its model (its own, or the selected device's)
    // is driven; paced by m_redraws. The canvas copy follows through m_screenFollow.
    void redrawAndSend(OVActionCanvasLabel *key, bool keysOwnModel);
    QFuture<void> showMark(OVActionCanvasLabel *key, bool alert);

    ViewStack *m_viewStack;
    QList<QPointer<OVDeviceDisplayWidget>> m_views;
    QPointer<OVDeviceDisplayWidget> m_currentView;
    QList<QPointer<OVDevice>> m_lamps;
    QRecursiveMutex m_viewSwitchLock;
    QRecursiveMutex m_keyEventLock;
    QRecursiveMutex m_commandLock;
    bool m_screenLocked = false;
    int m_keyboardLayoutIndex = 0;
    int m_keyboardOsIndex = 0;
    // Outlives the canvas: mark tasks still running after it is gone read it.
    std::shared_ptr<std::atomic_bool> m_closing = std::make_shared<std::atomic_bool>(false);
    QFuture<void> m_lastAlertTask;
    QFuture<void> m_lastOkTask;
    // Shared by every test device's greeting: one list fetch at a time (ovactioncanvaswidgettcp.cpp).
    TestDeviceAllowList *m_allowList = nullptr;
    // Paces the redraws of plugin titles, pictures and states (ovactioncanvaswidgettitles.cpp).
    KeyRedrawThrottle *m_redraws = nullptr;
    // The canvas copies of keys those redraws sent to their devices (ovactioncanvaswidgettitles.cpp).
    KeyScreenFollow *m_screenFollow = nullptr;
    // Owns the players (ovactioncanvaswidgetsoundboard.cpp).
    Soundboard *m_soundboard = nullptr;
    std::function<void(OVDevice *, bool, int)> m_mainWindowStatus;
    std::function<int()> m_clickCurrentProfile;
    // Device web pages and the views they are linked to; a page's link goes when it closes.
    QHash<QWebSocket *, QPointer<OVDeviceDisplayWidget>> m_webSocketViews;
    TriggerKeyQueue *m_triggerKeys = nullptr;
    bool m_uploading = false;
    bool m_fullScreen = false;
    QString m_fullScreenContext;
    QString m_fullScreenModel;
    QString m_fullScreenSerialNumber;
    PasteWidget *m_pasteWidget = nullptr;
};
