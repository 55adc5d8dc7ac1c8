#pragma once

#include "backgroundframesink.h"
#include "backgroundhost.h"
#include "keyhostview.h"
#include "screentoolhost.h"
#include "vediofloatpair.h"

#include <QColor>
#include <QMap>
#include <QPointer>
#include <QRecursiveMutex>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

struct ActionData;
class DeviceMediaWindows;
class QComboBox;
class HulmetShowWidget;
class KeyboardAreaView;
class KivvelCalibrationDialog;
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
class ViewActionRing;
class ViewBackground;
class ViewBackgroundSender;
class ViewCalibration;
class ViewCardStrip;
class ViewConnectionHelp;
class ViewDevices;
class ViewDirectionButtons;
class ViewDisplay;
class ViewFunctionKeyWindow;
class ViewGround;
class ViewInteractiveBackground;
class ViewKeyboard;
class ViewKeyboardWeb;
class ViewKeyEvents;
class ViewKeyLoad;
class ViewKeypadPacks;
class ViewKeys;
class ViewModes;
class ViewPages;
class ViewPicture;
class ViewReports;
class ViewTcpClient;
class ViewTouchCoordinates;
class ViewTouchStrip;
class VirtualOrvane;
class QPixmap;
class QLayout;
class QTcpSocket;
class QImage;
class QTime;
class QWebSocket;
class SibrowproWebWidget;
struct ProfileData;
struct ProfileInformation;

// The view of one device (model and serial number): owns its device object, opens and closes it,
// and sends it the whole display. The canvas creates one per device and keeps it for the run.
class OVDeviceDisplayWidget : public QWidget,
                              public BackgroundFrameSink,
                              public ScreenToolHost,
                              public BackgroundHost,
                              public KeyHostView
{
    Q_OBJECT
    Q_MOC_INCLUDE("ovactioncanvaslabel.h")
    // The keyboard light values the light keys step (viewkeyboard.h).
    Q_PROPERTY(int ledBrightness READ ledBrightness WRITE setLedBrightness)
    Q_PROPERTY(int ledMode READ ledMode WRITE setLedMode)
    Q_PROPERTY(int ledSpeed READ ledSpeed WRITE setLedSpeed)
    Q_PROPERTY(bool backgroundVideoPlaying READ isBackgroundVideoPlaying)
public:
    // The layout variant the canvas passes to initWidget; recorded by some families only.
    enum DisplayDirection { DirectionLeft = 0, DirectionDefault = 2, DirectionRight = 3 };

    OVDeviceDisplayWidget(const QString &modelIdentifier, const QString &serialNumber, QWidget *parent = nullptr);
    ~OVDeviceDisplayWidget() override;

    // The device: the hand-over lock, opening, closing, sleep and wake (viewdevices.h), the help button.
    static QRecursiveMutex &deviceSendLock();
    static bool usbConnected;
    QPointer<OVDevice> openDevice(qint32 vid, qint32 pid, const QString &serialNumber, qint32 usagePage,
                                  qint32 usage, quint8 reportId);
    bool closeDevice();
    bool isCurrentSendWakeSleep() const;
    void sendKeyBoardSleep();
    void sendKeyBoardWakeUp();
    void hideConnectionHelp();
    void restoreActionCanvasLabelKeydownState();

    // The device object, model and serial number, and the view's switches.
    QPointer<OVDevice> getCurrentDevice() const override;
    void openBackgroundEditor(OVDevice *device, const QString &path, std::optional<bool> isTop) override;
    OVActionCanvasLabel *getTransferActionLabel() const;
    bool setCurrentDevice(QPointer<OVDevice> device);
    OVDevice *createDevicePtr();
    QString getCurrentDeviceUUID() const override;
    void setCurrentDeviceUUID(const QString &modelIdentifier);
    QString getCurrentDeviceSerialNumber() const override;
    void setCurrentDeviceSerialNumber(const QString &serialNumber);
    bool getDisabledFunction() const override;
    void setDisabledFunction(bool disabled);
    bool canSendData() const;
    bool isPLENVARKeyMode() const;
    bool isScreenSaverMode() const;
    void setScreenSaverMode(bool on);

    // The keys and the model's picture (viewkeys.h, viewkeyload.h, viewpicture.h).
    QList<OVActionCanvasLabel *> getActionCanvasLabelList() const override;
    QList<OVActionCanvasLabel *> &getActionCanvasLabelListRef();
    void initWidget(const QString &model, DisplayDirection direction = DirectionDefault);
    DisplayDirection getDisplayDirection() const;
    void setDisplayDirection(DisplayDirection direction);
    OVActionCanvasLabel *createPictureKey(QWidget *parent, int location, const QSize &size, const QString &kind);
    void connectPictureKey(OVActionCanvasLabel *key);
    void appendPictureKey(OVActionCanvasLabel *key);
    bool toggleVirtualOrvane();
    VirtualOrvane *getVirtualOrvane() const;
    void setVirtualOrvane(VirtualOrvane *virtualDevice);
    QColor getKnobBackgroundColor() const;
    QList<OVLightKnoLabel *> getLightKnobLabels() const;
    void appendLightKnobLabel(OVLightKnoLabel *knob);
    Q_INVOKABLE bool getcurrLabel(OVActionCanvasLabel *key) const;
    Q_INVOKABLE int getcurrMotionGraphNumber() const;
    void updateActionData(const ProfileData &profile, bool refresh, QList<OVActionCanvasLabel *> *keys = nullptr);
    void scheduleRefresh();
    // The page bar (viewpages.h), and the selection of keys (viewkeys.h).
    void initPageWidget();
    OVPages *getPageWidget() const;
    static void setMultiSelectHeld(std::function<bool()> held);
    static void setBoardPictureShown(std::function<void(bool)> shown);
    Q_INVOKABLE void resetActionCanvasLabelClickState();
    Q_INVOKABLE void ClearActionCanvasLabelClickState();

    // Animations of all keys at once (viewkeys.h).
    void StartPlayActionCanvasLabelDT();
    void StopActionCanvasLabelDT();
    void StartActionCanvasLabelLB();
    void StopActionCanvasLabelLB();
    void startPlayImages(bool play);
    static QPixmap toRounded(const QPixmap &pixmap, int radius);
    // The keyboard family's side button widens or narrows the keyboard picture (viewkeyboard.h).
    void switchKeyboardPicture();
    bool isKeyboardPictureWidened() const;

    // Key calibration of the magnetic-key models (viewcalibration.h).
    void checkPestowCalibrationDialog(bool force, QWidget *parent);
    void closePestowCalibrationDialog();
    QPointer<KivvelCalibrationDialog> calibrationDialog() const;

    // The keyboard families: configuration report, system (Windows or Mac), layout (viewkeyboard.h).
    static bool hasHeader(const QByteArray &data, int maxBytes);
    static QMap<QString, QString> parseSingleLineDevCfg(const QString &line);
    void ControlqWincMac(bool windows);
    void applySystemReport(const QList<int> &values, bool windows);
    QList<int> systemReportValues() const;
    bool isHostWindows() const;
    void UpDateWincMac(bool noFallback);
    static void setSystemChoiceBox(std::function<QComboBox *()> box);
    void setKeyboardIndices(int layout, int system);
    // Keyboard pages: the web mode, the web page and the skin keys (viewkeyboardweb.h).
    void updateSibrowproWebMode(const ProfileInformation &info);
    bool isWebModeActive() const;
    static bool isSendWeb(const QByteArray &data);
    static void setWebPageLookup(std::function<QWebSocket *(OVDeviceDisplayWidget *)> lookup);
    static void setCurrentViewLookup(std::function<OVDeviceDisplayWidget *()> lookup);
    void updateKeyBoardWeb();
    void RestoreDefaultKeyBoardWeb();
    void UpDateKeyBoardSkinLabel();
    void UpDateSettingSkinCap();
    static void setKeycapSkinPictures(std::function<QStringList()> pictures);
    void UpDateKeyBoardAddPageLabelControl();
    static void setInspectorShown(std::function<void(bool)> shown);

    // Interactive background (viewinteractivebackground.h) and a plugin's picture (viewbackground.h).
    OVActionCanvasLabel *getInteractiveBackgroundLabel() override;
    void deleteActionInteractiveBackgroundLabel() override;
    void setPluginBackGroundDisplayWidget(const QImage &picture);
    void cleanPluginBackGroundDisplayWidget();
    void performActionInteractiveBackgroundLabel() override;
    void performActionOneInteractiveBackgroundLabel();
    void setInteractiveBackgroundRetry(int intervalMs, std::function<bool(const QString &)> pluginConnected);

    // Plugin events and tooltips (viewkeyevents.h).
    void willAppear(const QList<QString> &uuids);
    void willDisappear();
    void willDisappearLabels(QList<OVActionCanvasLabel *> &keys);
    void propertyInspectorDidAppear(const QString &context);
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
    ViewDirectionButtons &directionButtons();
    // Display modes (viewmodes.h) and the upload windows.
    void changeMode(int code);
    DeviceMediaWindows *mediaWindows() const;
    void changeDisplayMode(int mode, int);
    void instructModeAfterConnected(int mode);
    int pictureMode() const;
    // Touch strip of the Yabbet Pro models (viewtouchstrip.h).
    void changeYabbetProTouchbarMode(bool on);
    static void sendClearTouchData(OVDevice *device);
    void setSwitchLeftRightWidgetHidden(bool hidden);
    OVActionTouchBarWidget *getTouchBarWidget() const;
    // Backgrounds (viewbackgroundsender.h, viewbackground.h).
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
    void backgroundThreadRun();
    QImage specialEffectFunction(const QImage &picture);
    Q_INVOKABLE void motionEffectKeyChanged(QObject *key, bool pressed);
    void setBackgroundClock(std::function<QTime()> clock);
    OVDeviceBackGroundDisplayWidget *getBackGroundDisplayWidget() const override;
    void setBackGroundDisplayWidget(OVDeviceBackGroundDisplayWidget *layer);
    // Hosted views, null when the model has none; touch coordinates (viewtouchcoordinates.h) and the card
    // strip (viewcardstrip.h).
    KeyboardAreaView *getTovrin75ShowWidget() const;
    HulmetShowWidget *getHulmetShowWidget() const;
    void setHulmetShowWidget(HulmetShowWidget *scene);
    SibrowproWebWidget *getKeypodWebWidget() const;
    void setKeypodWebWidget(SibrowproWebWidget *page);
    static bool hasHeader_VizezoV3(const QByteArray &data, int maxBytes);
    static bool isInside_VizezoV3(const QByteArray &data);
    static bool isVizezoV3_left();
    Tovrin75ShowWidget *getCardStripView() const;

    // Device commands: the light strip (viewkeyboard.h), the web page's asks (viewkeyboardweb.h).
    void addLampControlCommand_SETLB(const QList<unsigned char> &values);
    static constexpr int maxWebRequiredCommands = 64;
    bool addWebRequiredCommand(const QByteArray &command);
    QList<QByteArray> webRequiredCommands() const;

    // The dial pod's panel and the "Pomdrel" keyboard's function-key window (viewactionring.h,
    // viewfunctionkeywindow.h).
    OrbelkWidget *getOrbelkWidget() const;
    void setOrbelkWidget(OrbelkWidget *panel);
    OVReplaceWidget *getReplaceWidget() const;

    // TCP test device (viewtcpclient.h): one attached client at a time, not owned.
    void onTcpClientConnected(QTcpSocket *socket, const QString &vid, const QString &pid, const QString &deviceId);
    void onTcpClientDisconnected();
    QTcpSocket *getCurrentTcpClient() const;
    void sendDataToTcpClient(const QByteArray &message);

public slots:
    // Keycap packs from the store (viewkeypadpacks.h).
    void onAddKeyPadPack(const QString &keypad, const QString &name);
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
    // The keys' pictures and controllers, and the whole display.
    void updateLabelShow();
    void restoreKeyControllers();
    // Pages and folders (viewpages.h).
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
    // The settings window's system choice and keycap style (viewkeyboard.h, viewkeyboardweb.h).
    void onOSComboxIndexChanged(int index, bool MacUpdate = false);
    void onComboxIdxChanged(int index, const QString &deviceUUID, const QString &serialNumber);
    // The action ring (viewactionring.h).
    void displayActionWidget(const ActionData &data);
    void closeActionRingWidgetSteps();
    void setActionRingShowPos(QPoint point);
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
    // A second interface's wireless link reported its state.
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
    int ledBrightness() const;
    void setLedBrightness(int value);
    int ledMode() const;
    void setLedMode(int value);
    int ledSpeed() const;
    void setLedSpeed(int value);
    OVDevice *createOwnDevice();

    QString m_modelIdentifier;
    QString m_serialNumber;
    bool m_disabledFunction = false;
    bool m_screenSaverMode = false;
    DisplayDirection m_displayDirection = DirectionDefault;
    QColor m_knobBackgroundColor = QColor(0x2d, 0x2d, 0x2d);
    QList<OVLightKnoLabel *> m_lightKnobs;
    VirtualOrvane *m_virtualOrvane = nullptr;
    OVActionCanvasLabel *m_transferKey = nullptr; // a child of the view
    DeviceMediaWindows *m_mediaWindows;
    QPointer<HulmetShowWidget> m_hulmetShowWidget;

    // The parts. A part is declared after every part it holds a reference to, so that it is destroyed
    // before them.
    std::unique_ptr<ViewBackgroundSender> m_backgroundSender;
    std::unique_ptr<ViewBackground> m_background;
    std::unique_ptr<ViewInteractiveBackground> m_interactiveBackground;
    std::unique_ptr<ViewModes> m_modes;
    std::unique_ptr<ViewTouchStrip> m_touchStrip;
    std::unique_ptr<ViewCardStrip> m_cardStrip;
    std::unique_ptr<ViewTouchCoordinates> m_touchCoordinates;
    std::unique_ptr<ViewPages> m_pages;
    std::unique_ptr<ViewFunctionKeyWindow> m_functionKeyWindow;
    std::unique_ptr<ViewTcpClient> m_tcp;
    std::unique_ptr<ViewCalibration> m_calibration;
    std::unique_ptr<ViewKeyboard> m_keyboard;
    std::unique_ptr<ViewKeyboardWeb> m_keyboardWeb;
    std::unique_ptr<ViewReports> m_reports;
    std::unique_ptr<ViewDevices> m_device;
    std::unique_ptr<ViewDirectionButtons> m_directionButtons;
    std::unique_ptr<ViewKeys> m_keys;
    std::unique_ptr<ViewDisplay> m_display;
    std::unique_ptr<ViewKeyLoad> m_keyLoad;
    std::unique_ptr<ViewKeyEvents> m_keyEvents;
    std::unique_ptr<ViewActionRing> m_actionRing;
    std::unique_ptr<ViewConnectionHelp> m_help;
    std::unique_ptr<ViewPicture> m_picture;
    std::unique_ptr<ViewGround> m_ground;
    std::unique_ptr<ViewKeypadPacks> m_keypadPacks;
};
