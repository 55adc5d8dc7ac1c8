#pragma once

#include "backgroundframesink.h"
#include "backgroundhost.h"
#include "screentoolhost.h"
#include "vediofloatpair.h"

#include <QColor>
#include <QElapsedTimer>
#include <QMap>
#include <QPointer>
#include <QRecursiveMutex>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>

struct ActionData;
class DeviceMediaWindows;
class QComboBox;
class HulmetShowWidget;
class KeyboardAreaView;
class KivvelCalibrationDialog;
class TouchGestureRecognizer;
class Tovrin75ShowWidget;
class OVActionCanvasLabel;
class OVActionTouchBarWidget;
class OrbelkWidget;
class OVReplaceWidget;
class OVDevice;
class OVDeviceBackGroundDisplayWidget;
class OVLightKnoLabel;
class OVPages;
class VideoDecoderThread;
class ViewBackground;
class ViewBackgroundSender;
class ViewInteractiveBackground;
class ViewCardStrip;
class ViewModes;
class ViewTouchStrip;
class VirtualOrvane;
class QAbstractButton;
class QLabel;
class QPixmap;
class QLayout;
class QPushButton;
class QTcpSocket;
class QButtonGroup;
class QImage;
class QTime;
class QWebSocket;
class SibrowproWebWidget;
struct ProfileData;
struct ProfileInformation;

// The view of one device (model and serial number): owns its device object, opens and closes it,
// and sends it the whole display. The canvas creates one per device and keeps it for the run.
class OVDeviceDisplayWidget : public QWidget, public BackgroundFrameSink, public ScreenToolHost, public BackgroundHost
{
    Q_OBJECT
    Q_MOC_INCLUDE("ovactioncanvaslabel.h")
    // Read by the keys, which sit below the view, before they act.
    Q_PROPERTY(bool disabledFunction READ getDisabledFunction WRITE setDisabledFunction)
    // The keyboard light values the light keys step: brightness 0 to 5, mode 0 to 9, speed 1 to 7.
    Q_PROPERTY(int ledBrightness MEMBER m_ledBrightness)
    Q_PROPERTY(int ledMode MEMBER m_ledMode)
    Q_PROPERTY(int ledSpeed MEMBER m_ledSpeed)
    // A background video plays on the device: on slow links only ten animated keys move meanwhile.
    Q_PROPERTY(bool backgroundVideoPlaying READ isBackgroundVideoPlaying)
public:
    // The layout variant the canvas passes to initWidget; recorded by some families only.
    enum DisplayDirection { DirectionLeft = 0, DirectionDefault = 2, DirectionRight = 3 };

    OVDeviceDisplayWidget(const QString &modelIdentifier, const QString &serialNumber, QWidget *parent = nullptr);
    ~OVDeviceDisplayWidget() override;

    // Serialises the hand-overs of every view to its device.
    static QRecursiveMutex &deviceSendLock();
    // Set by the canvas when a device connects over USB; read and cleared by the whole-display send.
    static bool usbConnected;

    QPointer<OVDevice> openDevice(qint32 vid, qint32 pid, const QString &serialNumber, qint32 usagePage,
                                  qint32 usage, quint8 reportId);
    bool closeDevice();

    bool isCurrentSendWakeSleep() const;
    void sendKeyBoardSleep();
    void sendKeyBoardWakeUp();
    // The connected device needs no help button.
    void hideConnectionHelp();
    // Forgets a press every key may still hold from before the device went (nothing is redrawn).
    void restoreActionCanvasLabelKeydownState();

    QPointer<OVDevice> getCurrentDevice() const override;
    // The screen tools' hand-over of a recording or a screenshot for the background editor.
    void openBackgroundEditor(OVDevice *device, const QString &path, std::optional<bool> isTop) override;
    // The hidden key, outside the grid and sending no picture, on which actions asked for from
    // outside the grid run; it lives as long as the view.
    OVActionCanvasLabel *getTransferActionLabel() const;
    // Makes the device object current for the view and its keys.
    bool setCurrentDevice(QPointer<OVDevice> device);
    // A further device object of the view's model for the two-interface registry: a child of the view
    // wired as its own, with its wireless link and its reports handled as a second interface's
    // (ovdevicedisplaywidgetnearlink.cpp).
    OVDevice *createDevicePtr();
    QString getCurrentDeviceUUID() const override;
    void setCurrentDeviceUUID(const QString &modelIdentifier);
    QString getCurrentDeviceSerialNumber() const override;
    void setCurrentDeviceSerialNumber(const QString &serialNumber);
    bool getDisabledFunction() const;
    void setDisabledFunction(bool disabled);
    bool canSendData() const;
    // A device of the PLENVAR family whose keys are shown (key mode).
    bool isPLENVARKeyMode() const;
    // Set while the canvas holds the keys' pictures back over a cleared screen.
    bool isScreenSaverMode() const;
    void setScreenSaverMode(bool on);

    // The view's keys in order (the hidden interactive-background key of the Pestow group first, then
    // every key the model's picture made), then those of its strip and scene views while they live.
    QList<OVActionCanvasLabel *> getActionCanvasLabelList() const override;
    // The view's own key list, for in-place use.
    QList<OVActionCanvasLabel *> &getActionCanvasLabelListRef();
    // Builds the model's picture once, right after construction: its keys, panels and page bar.
    void initWidget(const QString &model, DisplayDirection direction = DirectionDefault);
    DisplayDirection getDisplayDirection() const;
    void setDisplayDirection(DisplayDirection direction);
    // The key recipe: one key at a location, fixed size and kind, filtered by the view, in the key list.
    OVActionCanvasLabel *createPictureKey(QWidget *parent, int location, const QSize &size, const QString &kind);
    // Connects a key's folder and page signals to the view (each once).
    void connectPictureKey(OVActionCanvasLabel *key);
    // Keys a hosted view made for itself join the key list.
    void appendPictureKey(OVActionCanvasLabel *key);
    // The virtual device's deck: hidden when shown, else laid out, shown and raised; false on any
    // other model or without the deck.
    bool toggleVirtualOrvane();
    VirtualOrvane *getVirtualOrvane() const;
    void setVirtualOrvane(VirtualOrvane *virtualDevice);
    QColor getKnobBackgroundColor() const;
    QList<OVLightKnoLabel *> getLightKnobLabels() const;
    void appendLightKnobLabel(OVLightKnoLabel *knob);
    // Whether the key is among the first ten keys of the key list that show an animated image.
    Q_INVOKABLE bool getcurrLabel(OVActionCanvasLabel *key) const;
    // How many keys of the key list show an animated image.
    Q_INVOKABLE int getcurrMotionGraphNumber() const;
    // Gives every key the action the profile stores under the key's coordinates (keys null: the view's keys).
    void updateActionData(const ProfileData &profile, bool refresh, QList<OVActionCanvasLabel *> *keys = nullptr);
    // Chooses the device's main profile, rebuilds the page bar and loads its current page into the keys.
    void initPageWidget();
    OVPages *getPageWidget() const;
    // Whether the main window holds its multi-select (Control) key: keys keep their selected look
    // through a switch. The main window registers it; without one nothing is held.
    static void setMultiSelectHeld(std::function<bool()> held);
    // What the property inspector shows while a board-family device is selected (viewmodes.h); the
    // main window registers it; without one the inspector is left as it is.
    static void setBoardPictureShown(std::function<void(bool)> shown);
    // Returns selected keys to their released look (unless multi-select is held).
    Q_INVOKABLE void resetActionCanvasLabelClickState();
    // Puts the view's own selected keys back to their released look (a strip item was clicked).
    Q_INVOKABLE void ClearActionCanvasLabelClickState();

    // Animations of all keys at once (ovdevicedisplaywidgetanimations.cpp): the animated icons and the
    // carousels of the view's own keys start or stop; on the keyboard family startPlayImages also
    // shows the keys' panel (play) or its hint.
    void StartPlayActionCanvasLabelDT();
    void StopActionCanvasLabelDT();
    void StartActionCanvasLabelLB();
    void StopActionCanvasLabelLB();
    void startPlayImages(bool play);
    // A copy of the pixmap with corners of the radius cut transparent.
    static QPixmap toRounded(const QPixmap &pixmap, int radius);
    // The keyboard family's side button (ovdevicedisplaywidgetkeyboardpicture.cpp): widens the keyboard
    // picture to the layout of the chosen system, or narrows it back, with the main window's size.
    void switchKeyboardPicture();
    bool isKeyboardPictureWidened() const;

    // Key calibration of the magnetic-key models (ovdevicedisplaywidgetcalibration.cpp): the wizard is
    // shown when forced, on the device's first connection or after a firmware change.
    void checkPestowCalibrationDialog(bool force, QWidget *parent);
    void closePestowCalibrationDialog();
    QPointer<KivvelCalibrationDialog> calibrationDialog() const;
    // 0 calibration finished, 1 to 15 the key calibrated, -1 no calibration acknowledgement.
    static int isCalibrationAckCommand(const QByteArray &report);

    // Keyboard web mode (ovdevicedisplaywidgetwebmode.cpp): the keyboard families follow the profile
    // shown; an empty record stands for the page bar's current profile.
    void updateSibrowproWebMode(const ProfileInformation &info);
    bool isWebModeActive() const;
    // Whether a keyboard report belongs to the exchange with its web page; a sized transfer makes the
    // reports that follow belong to it too (ovdevicedisplaywidgetwebreports.cpp).
    static bool isSendWeb(const QByteArray &data);
    // The device page linked to a view; the canvas registers the look-up.
    static void setWebPageLookup(std::function<QWebSocket *(OVDeviceDisplayWidget *)> lookup);
    // Whether a report carries the keyboard's configuration ("DEVCFG"); maxBytes is not used.
    static bool hasHeader(const QByteArray &data, int maxBytes);
    // The configuration in its one-line form (".DEVCFG version: 1.2 os: 'Mac' ..."): each of its eight
    // keys to its value, empty when absent.
    static QMap<QString, QString> parseSingleLineDevCfg(const QString &line);

    // Windows or Mac on the keyboard family (ovdevicedisplaywidgetoschoice.cpp): the system the keyboard
    // reported shown in the settings window and on the Windows/Mac keys; the settings' choice shown and
    // sent to the keyboard (through its Windows/Mac key, else, unless noFallback, the first key).
    void ControlqWincMac(bool windows);
    // The keyboard's system report: its three values and the system kept, the keycap style read again,
    // and the system shown.
    void applySystemReport(const QList<int> &values, bool windows);
    QList<int> systemReportValues() const;
    bool isHostWindows() const;
    void UpDateWincMac(bool noFallback);
    // The settings window's system box; the main window registers it.
    static void setSystemChoiceBox(std::function<QComboBox *()> box);
    // The keyboard layout (0 US, 1 Japanese, 2 European) and system (0 Windows, 1 Mac) the keyboard
    // pictures start from; the canvas hands them to every new view.
    void setKeyboardIndices(int layout, int system);
    // The canvas's current view, which the keyboard pages ask; the canvas registers it.
    static void setCurrentViewLookup(std::function<OVDeviceDisplayWidget *()> lookup);
    // Keyboard pages (ovdevicedisplaywidgetkeyboardweb.cpp): the web page in place of the picture and
    // page bar, or the picture back; the skin keys as navigation keys; the add-page control hidden.
    void updateKeyBoardWeb();
    void RestoreDefaultKeyBoardWeb();
    void UpDateKeyBoardSkinLabel();
    // Kept for the keycap style's callers; it has nothing to do.
    void UpDateSettingSkinCap();
    // Where the keyboard's skin keys find the pictures of the current keycap style; the program
    // registers the settings window's list.
    static void setKeycapSkinPictures(std::function<QStringList()> pictures);
    void UpDateKeyBoardAddPageLabelControl();
    // Hides or shows the main window's property inspector for a keyboard page; the main window
    // registers it.
    static void setInspectorShown(std::function<void(bool)> shown);

    // Interactive background of the Pestow group (ViewInteractiveBackground), and a plugin's picture
    // on the layer (ViewBackground).
    OVActionCanvasLabel *getInteractiveBackgroundLabel() override;
    void deleteActionInteractiveBackgroundLabel() override;
    void setPluginBackGroundDisplayWidget(const QImage &picture);
    void cleanPluginBackGroundDisplayWidget();
    void performActionInteractiveBackgroundLabel() override;
    void performActionOneInteractiveBackgroundLabel();
    void setInteractiveBackgroundRetry(int intervalMs, std::function<bool(const QString &)> pluginConnected);

    // Plugin events for the keys (ovdevicedisplaywidgetplugins.cpp): appearance of the actions of a
    // registering plugin, and the inspector of the first key with that inspector context.
    void willAppear(const QList<QString> &uuids);
    void willDisappear();
    // willDisappear for the keys given; while the view has its touch strip, for its own keys and the
    // strip's items instead.
    void willDisappearLabels(QList<OVActionCanvasLabel *> &keys);
    void propertyInspectorDidAppear(const QString &context);
    // Tooltips (ovdevicedisplaywidgettooltips.cpp): the "Tooltip" of the action in a translation file,
    // empty when the file or the entry is missing; every key's tooltip from its plugin's file.
    static QString findTooltip(const QString &filePath, const QString &actionUUID);
    void UpDateLabelShowTipToolTitle();
    void propertyInspectorDidDisappear(const QString &context);

    // Show or hide every widget of a layout, nested layouts included; null does nothing.
    static void showAllWidgetsForLayout(QLayout *layout);
    static void hideAllWidgetsForLayout(QLayout *layout);
    static void showAllWidgetsForWidget(QWidget *widget);
    static void hideAllWidgetsForWidget(QWidget *widget);

    // The parts the pictures hand their mode buttons, strip, keyboard view and direction buttons to.
    ViewModes &modes();
    ViewTouchStrip &touchStrip();
    ViewCardStrip &cardStrip();
    // Display modes (viewmodes.h): the device code '1', '2' or '3' the device reported; the Gorvat
    // display modes 170, 187 and 204 (the second argument is not used).
    void changeMode(int code);
    // The screensaver, GIF and PLENVAR upload windows of the view.
    DeviceMediaWindows *mediaWindows() const;
    void changeDisplayMode(int mode, int);
    void instructModeAfterConnected(int mode);
    int pictureMode() const;
    // Touch strip of the Yabbet Pro models (viewtouchstrip.h): a device-driven mode change, the
    // switch controls and the strip.
    void changeYabbetProTouchbarMode(bool on);
    static void sendClearTouchData(OVDevice *device);
    void setSwitchLeftRightWidgetHidden(bool hidden);
    OVActionTouchBarWidget *getTouchBarWidget() const;
    // Backgrounds to the device: pictures, clears and video frames (ViewBackgroundSender); the record,
    // its clears and its hand-over (ViewBackground).
    QByteArray constructImageData_BackGround(QImage &image, int x, int y, QByteArray &encoded, int area,
                                             bool png) const;
    void SendTouchbarData(QImage &image, float x, float y, bool area, OVDevice *device);
    void sendBackgroundFrame(const QImage &frame, float x, float y, OVDevice *device) override;
    VideoDecoderThread *startBackgroundVideo(const QString &path, int area, const VedioFloatPair &layout) override;
    VideoDecoderThread *getVideoDecoder(int area) const override;
    bool isBackgroundVideoPlaying() const;
    void StopVideoDecoderThreadAndDelete(bool upper) override;
    void StopVideoDecoderThreadAndDeleteFull() override;
    void clearFrameQueue() override;
    QString SaveVedioJson_FullScreen(VedioFloatPair layout, QString source, QString sourceName) override;
    QString SaveVedioJson(VedioFloatPair layout, QString source, QString sourceName, bool upper) override;
    bool SaveVedioJson_Image(VedioFloatPair_IMAGE position, QPixmap upperUi, QPixmap lowerUi, QImage devicePicture,
                             QImage shownCrop, QString sourceName, bool keysArea, bool whole, bool isVideo) override;
    void ClearVedioAndStaticBackGroundJsonAndUI(bool upper) override;
    void ClearVedioAndStaticBackGroundFullData() override;
    void ClearVedioBackGroundFull() override;
    void resetBackground(int clearDelayMs) override;
    void SendData2Dev_BackGround(QImage &picture, float x, float y, bool upper, OVDevice *device) override;
    void SendClear_BackGround(int area, OVDevice *device) override;
    void setTouchBarBackground(const QImage &picture) override;
    void setCardStripBackground(const QImage &picture) override;
    void UpDateBackGroundUI_Send2Dev() override;
    void UpDateBackGroundVedio_Send2Dev() override;
    void setBackgroundApplyBusy(bool busy) override;
    bool isBackgroundApplyBusy() const override;
    void scheduleBackgroundHandOver(int stillDelayMs = 20);
    // The Pestow group's background sender; the key calls motionEffectKeyChanged.
    void backgroundThreadRun();
    QImage specialEffectFunction(const QImage &picture);
    Q_INVOKABLE void motionEffectKeyChanged(QObject *key, bool pressed);
    void setBackgroundClock(std::function<QTime()> clock);
    OVDeviceBackGroundDisplayWidget *getBackGroundDisplayWidget() const override;
    void setBackGroundDisplayWidget(OVDeviceBackGroundDisplayWidget *layer);
    // The keyboard view (viewcardstrip.h); null when the model has none.
    KeyboardAreaView *getTovrin75ShowWidget() const;
    // The scene editor of the information-screen model and the keyboards' web page; null when the
    // model has none.
    HulmetShowWidget *getHulmetShowWidget() const;
    void setHulmetShowWidget(HulmetShowWidget *scene);
    SibrowproWebWidget *getKeypodWebWidget() const;
    void setKeypodWebWidget(SibrowproWebWidget *page);
    // Touch coordinates and the card strip (viewcardstrip.h).
    static bool hasHeader_VizezoV3(const QByteArray &data, int maxBytes);
    static bool isInside_VizezoV3(const QByteArray &data);
    static bool isVizezoV3_left();
    Tovrin75ShowWidget *getCardStripView() const;

    // Device commands (ovdevicedisplaywidgetdevicecommands.cpp): one 128-byte light-strip command of at
    // most 118 values; the commands whose device reports the linked web page asks for, at most
    // maxWebRequiredCommands, each once.
    void addLampControlCommand_SETLB(const QList<unsigned char> &values);
    static constexpr int maxWebRequiredCommands = 64;
    bool addWebRequiredCommand(const QByteArray &command);
    QList<QByteArray> webRequiredCommands() const;

    // The dial pod's panel and its action ring (ovdevicedisplaywidgetactionring.cpp); null on other
    // models or once the panel is gone.
    OrbelkWidget *getOrbelkWidget() const;
    void setOrbelkWidget(OrbelkWidget *panel);
    // The function-key window of the "Pomdrel" keyboard; null when none was made.
    OVReplaceWidget *getReplaceWidget() const;

    // TCP test device (ovdevicedisplaywidgettcp.cpp): one attached client at a time, not owned.
    void onTcpClientConnected(QTcpSocket *socket, const QString &vid, const QString &pid, const QString &deviceId);
    void onTcpClientDisconnected();
    QTcpSocket *getCurrentTcpClient() const;
    // One message line to the attached client; nothing without one.
    void sendDataToTcpClient(const QByteArray &message);

public slots:
    // A keycap pack from the store, installed as the folder keypad under the keycap folder: after the
    // prompts it goes into a style slot of this view's keypad on a pool thread.
    void onAddKeyPadPack(const QString &keypad, const QString &name);
    // Queues a modal error box on the view's thread and returns at once; callable from any thread.
    void tickMessageError(const QString &title, const QString &content);
    // Background frames and pictures to the device (ViewBackgroundSender).
    void onSendData2Dev_Vedio(QImage image, float x, float y, OVDevice *device);
    void onAddImageBackGroundTread(QImage image, float x, float y, OVDevice *device);
    // The profile panel's transfer-mode switch (0 off), and a mode button toggled (viewmodes.h).
    void onShowTransferMode(int mode);
    void onModeChanged(bool clicked);
    void sendStripPicture(const QImage &picture);
    void refreshDisplay();
    // The strip's picture to the device, paced (viewtouchstrip.h).
    void scheduleYabbetProTouchBarImageSend();
    void sendYabbetProTouchBarImageNow();
    void updateYabbetProTouchBarBackground();
    // Recomposes every key's picture (nothing is sent).
    void updateLabelShow();
    // Every key takes back its own controller kind, and an action trigger no running item.
    void restoreKeyControllers();
    // Pages and folders (ovdevicedisplaywidgetpages.cpp, ovdevicedisplaywidgetfolders.cpp).
    void onPageChanged(const QString &pageId);
    void gotoPreviousPage();
    void gotoNextPage();
    void gotoPage(int page);
    void displayChildWidget(const ActionData &action, bool isPlugin);
    void displayParentWidget(const ActionData &action, bool isPlugin);
    void updateProfileInfo(const QString &profileName, const QString &profilePath, const QString &mainProfileName,
                           const QString &mainProfilePath);
    void onTurnOffTheScreen();
    void clearAllDisplay();
    void onSetImage(const QString &actionID, int actionLocation, int column, int row,
                    const QByteArray &base64ImageData);
    void onRefrushDisplay();
    // The settings window's system choice (0 Windows, 1 Mac): the Windows/Mac keys show and send it
    // (ovdevicedisplaywidgetoschoice.cpp).
    void onOSComboxIndexChanged(int index, bool MacUpdate = false);
    // The keycap style chosen in the settings window (its row, the current model and serial number).
    void onComboxIdxChanged(int index, const QString &deviceUUID, const QString &serialNumber);
    // An action-ring key's action: shows the ring page in the window, loads the ring's child profile
    // into its slots, opens the ring over the desktop or runs the selected slot and closes it.
    void displayActionWidget(const ActionData &data);
    // The main window was shown: an open ring docks and the panel shows the dial pod.
    void closeActionRingWidgetSteps();
    // Where the ring opens; (-1, -1) at the pointer.
    void setActionRingShowPos(QPoint point);
    // A drag from the action library ended.
    void onPluginDragResult(bool isSuccess);

signals:
    void sigSendData2Dev_Vedio(QImage image, float x, float y, OVDevice *device);
    void sigUpdateActionStatus(OVActionCanvasLabel *key);
    void sigPrintLog(const QString &text);
    // A mode without keys began: the soundboard stops.
    void sigStopAudioPlay();
    void sigShowActionCanvasWidget();
    void sigSoftwareNotification(QPointer<OVDevice> device, const QString &text);
    void sigWriteThreadHasStarted(QPointer<OVDevice> device);
    void sigHandleKeyEvents(QPointer<OVDevice> device, int actionLocation, int keyEvent);
    void sigClosedHidDeviceConnection(QPointer<OVDevice> device);
    void sigDeviceToWebsocket(const QByteArray &data, QPointer<OVDeviceDisplayWidget> view);
    // The keyboard reported its keycap style (kept as the settings' skin cap).
    void sigUpdateKeycapSkinWidget();
    // The device settled after a finished calibration.
    void sigUpdateDialog();
    void sizeChanged(QSize size);
    // The keys of the view changed (the virtual device's layout): the canvas wires them.
    void sigConnectActionCanvasLabelSignal(QList<OVActionCanvasLabel *> keys);
    // A touch on the screen of a model that reports coordinates, and whether its picture is turned left.
    void sigTouchCoordinates(QPoint point, bool left);
    // The wireless link of a second interface reported its state: the keyboard's system choice is set
    // again, and the notice is shown.
    void sigSibrowProChangeControl(OVDevice *device);
    void sigLinkNotification(OVDevice *device, const QString &text);
    // The action library enters (true) or leaves its action-ring mode.
    void sigSetOnConfigActionRing(bool configuring);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    static void setLayoutWidgetsVisible(QLayout *layout, bool visible);
    // The view's own device object, set up for its model.
    OVDevice *createOwnDevice();
    void onNearLinkConnectStatus(const QPointer<OVDevice> &link, int status);
    void onSecondInterfaceReport(const QPointer<OVDevice> &link, const QByteArray &data);
    void connectDevice(OVDevice *device);
    void sendSleepWakePacket(const QByteArray &packet);
    void clearScreen();
    void refreshScreen(bool queuedImages);
    // The common tail of the picture: keys wired, page bar, page column as the view's layout.
    void finishPicture(QLayout *mainRow, const QString &model);
    // The connection troubleshooting wizard, when its subsystem registered one.
    void showConnectionHelp();
    // The plugin events of keys that leave the device.
    void keysDisappear(const QList<OVActionCanvasLabel *> &keys);
    // The widened keyboard picture shows the layout picture of the system (Windows or Mac) and of the
    // layout chosen.
    void showKeyboardLayout(bool windows);
    // The system the widened keyboard picture shows: the settings window's choice, or the view's own
    // when the settings window's box shows neither "Windows" nor "Mac" (ovdevicedisplaywidgetoschoice.cpp).
    bool widenedShowsWindows() const;
    // Hands the record of every key with an action to the device; true when one was queued.
    bool sendKeyImages();
    void sendTcpEvent(const QString &event);
    // Routes every key's own image sends to the attached client, or stops doing so.
    void forwardKeyImagesToTcpClient(bool forward);
    OVActionCanvasLabel *keyWithInspector(const QString &context) const;
    // Shows the profile in the keys: page bar's current profile, the keys' profile names, their actions.
    void showProfile(const ProfileData &profile);
    // The device gets the new keys: waiting sends are dropped, the whole display follows on the next
    // turn of the loop, unless a whole refresh was sent meanwhile or there was no device to send to.
    void scheduleRefresh();
    bool hasDisplayTarget() const;
    // The keyboard families show their keys' tooltips, the chosen system and, on a keyboard page,
    // their web page.
    void updateKeyboardTooltips();
    void applyKeyboardWebMode(const ProfileInformation &info);
    void applyKeyboardGroupPage(const ProfileInformation &info);
    void sendKeyboardCommand(const QByteArray &packet, bool whenOpen);
    void onDeviceReport(const QByteArray &data);
    // Takes the light values and the keycap style from a configuration report, either interface's
    // (ovdevicedisplaywidgetconfigreport.cpp).
    void applyConfigurationReport(const QByteArray &report);
    void onCalibrationReport(const QByteArray &data);
    // The keyboard's clock set to the computer's.
    void sendClockUpdate();

    QString m_modelIdentifier;
    QString m_serialNumber;
    QPointer<OVDevice> m_currentDevice;
    quint64 m_wholeRefreshes = 0; // refreshes that sent the whole display
    bool m_webModeActive = false;
    bool m_disabledFunction = false;
    bool m_screenSaverMode = false;
    int m_ledBrightness = 0;
    int m_ledMode = 0;
    int m_ledSpeed = 0;
    int m_keycapStyle = 0;
    bool m_hostIsWindows = true;
    QList<int> m_systemReportValues;
    DisplayDirection m_displayDirection = DirectionDefault;
    QColor m_knobBackgroundColor = QColor(0x2d, 0x2d, 0x2d);
    QList<OVLightKnoLabel *> m_lightKnobs;
    QTimer *m_helpCheckTimer = nullptr;
    QWidget *m_helpButton = nullptr;
    QPushButton *m_sideButton = nullptr;
    bool m_pictureWidened = false;
    int m_keyboardLayout = 0; // 0 US, 1 Japanese, 2 European
    int m_systemChoice = 0;   // 0 Windows, 1 Mac
    QPointer<KivvelCalibrationDialog> m_calibrationDialog;
    QMetaObject::Connection m_calibrationConnection;
    VirtualOrvane *m_virtualOrvane = nullptr;
    OVPages *m_pageWidget = nullptr;
    QRecursiveMutex m_pageMutex;
    QRecursiveMutex m_folderMutex;
    OVActionCanvasLabel *m_transferKey = nullptr; // a child of the view
    QList<OVActionCanvasLabel *> m_keys;
    QPointer<OrbelkWidget> m_orbelkWidget;
    QPointer<QWidget> m_functionKeyWindow; // a window of its own, deleted with the view
    DeviceMediaWindows *m_mediaWindows;
    QPointer<HulmetShowWidget> m_hulmetShowWidget;
    QPointer<SibrowproWebWidget> m_keyboardWebPage;
    QList<QByteArray> m_webRequiredCommands;
    QPointer<QTcpSocket> m_tcpClient;
    QString m_tcpClientVid;
    QString m_tcpClientPid;
    QString m_tcpClientDeviceId;

    // The parts
    std::unique_ptr<ViewBackgroundSender> m_backgroundSender;
    std::unique_ptr<ViewBackground> m_background;
    std::unique_ptr<ViewInteractiveBackground> m_interactiveBackground;
    std::unique_ptr<ViewModes> m_modes;
    std::unique_ptr<ViewTouchStrip> m_touchStrip;
    std::unique_ptr<ViewCardStrip> m_cardStrip;
};
