#pragma once

#include "actiondata.h"
#include "fileinformation.h"
#include "plugindata.h"
#include "statesdata.h"

#include <QByteArray>
#include <QColor>
#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QRecursiveMutex>
#include <QRect>
#include <QSet>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QWaitCondition>

#include <atomic>
#include <functional>
#include <memory>

class KeyAdding;
class KeyAnimation;
class KeyBackgroundDoors;
class KeyBuiltinNames;
class KeyCarousel;
class KeyCustomImages;
class KeyData;
class KeyDrop;
class KeyDeviceCommands;
class KeyCopyPaste;
class KeyDeleting;
class KeyFace;
class KeyHandOver;
class KeyHotkeys;
class KeyInstall;
class KeyKnob;
class KeyMenu;
class KeyMove;
class KeyMultiAction;
class KeyPlacement;
class KeyPluginEvents;
class KeyPressEvents;
class KeyImageNames;
class KeyPictureComposer;
class KeyPictureDecoration;
class KeyPictureFit;
class KeyPluginPictures;
class KeyPointer;
class KeyPress;
class KeyPressEffect;
class KeyRecord;
class KeyTitles;
class KeyStatePicture;
class KeyTextEntry;
class KeyTriggerSlots;
class KeyWheel;
class MultiActionRunner;
struct KeyTitleStyle;
class OVDevice;
class QMenu;
class QMimeData;
class QPainter;
struct ImageStruct;
class QMovie;
class QTimer;

// One key of a device view (key, knob, touch-strip slot, secondary screen, list entry): its
// action, states, settings, plugin events, images and titles. The parts (key*.h) own the state of
// its animation, record, face, press road, knob, placement and pointer; the key forwards to them.
class OVActionCanvasLabel : public QLabel
{
    Q_OBJECT
public:
    enum SendImageState { ScreenOnly = 0, SendToDevice = 1 };
    enum KnobActionType { KnobPress = 0, KnobClockwise = 1, KnobAnticlockwise = 2 };
    Q_ENUM(KnobActionType)

    OVActionCanvasLabel(OVDevice *device, QWidget *parent);
    ~OVActionCanvasLabel() override;

    // Object, placement and identity (keyplacement.h, keyinstall.h)
    void resetActionData(bool unused);
    void generateGreyPicture(const QString &relativePath);
    void changeToReleaseStyles();
    bool isOnClickStyles() const;
    OVDevice *getCurrentDevice() const;
    void setCurrentDevice(OVDevice *device);
    QString getSerialNumber() const;
    QString &getThisSerialNumber();
    void setCurrentProfileName(const QString &name);
    QString getCurrentProfileName() const;
    void setCurrentProfilePath(const QString &path);
    QString getCurrentProfilePath() const;
    void setCurrentMainProfileName(const QString &name);
    QString getCurrentMainProfileName() const;
    void setCurrentMainProfilePath(const QString &path);
    QString getCurrentMainProfilePath() const;
    void setController(const QString &kind);
    QString getController() const;
    void setSrcController(const QString &kind);
    QString getSrcController() const;
    void setLocation(int location);
    int getLocation() const;
    void setColumn(int column);
    int getColumn() const;
    void setRow(int row);
    int getRow() const;
    void setProfileStorageCoordinates(const QString &coordinates);
    QString profileStorageCoordinates() const;
    bool haveAction() const;
    void setSendImageState(SendImageState state);
    SendImageState getActionSendImageState() const;
    void setPluginFilePath(const QString &path);
    QString getPluginFilePath() const;
    void setFileInformation(const FileInformation &information);
    QString getCurrentDeviceUUID() const;

    // Action data, states and settings (keydata.h)
    void setActionData(const ActionData &data, bool unused);
    void setActionData2(const ActionData &data);
    void setThisActionData(const ActionData &data);
    ActionData getActionData() const;
    QString getThisActionUUID() const;
    QJsonObject getSettings(int index) const;
    QJsonObject getThisSettings() const;
    int getmultiactionCycleModeIndex() const;
    QJsonObject getThisSoftwareSettings() const;
    void setThisSettings(const QJsonObject &settings);
    void setThisSoftwareSettings(const QJsonObject &settings);
    bool isInMultiAction() const;
    void setState(int state);
    void setState(int state, bool noRedraw);
    int getState(int index) const;
    void setStates(const QJsonArray &states, int index);
    QJsonArray getStates(int index) const;
    static QList<StatesData> StatesJsonArrayToStatesData(const QJsonArray &states);
    void setTarget(int target);
    int getTarget() const;

    // Identity and multi-action items (keydata.h)
    QString getActionUUID() const;
    QString getActionID() const;
    void setActionID(const QString &id);
    QString getContext();
    QString getThisContext() const;
    void setPropertyInspectorContext(const QString &context);
    QString getPropertyInspectorContext() const;
    QJsonArray getMultiActionData() const;
    void setMultiActionData(const QJsonArray &items);
    QJsonObject getMultiActionItemData(int index) const;
    void setMultiActionItemData(const QJsonObject &item, int index);
    QJsonObject getMultiActionItemSettingsData(int index) const;
    void setMultiActionItemSettingsData(const QJsonObject &settings, int index);
    QJsonObject getMultiActionItemDelaysData(int index) const;
    void setMultiActionItemDelaysData(const QJsonObject &delays, int index);
    void pruneMultiActionTmpDisplayImages(const QJsonArray &items);
    void setTouchbarItemOrder(int order);
    // Action trigger slots (keytriggerslots.h).
    void setTriggerSlotIndex(int index);
    int getTriggerSlotIndex() const;
    void addTriggerSlotKey(OVActionCanvasLabel *slotKey);
    int triggerSlotKeyCount() const;
    bool isSupportGetWebIcon() const;
    void setKnobLabelisMask(bool mask);

    // Plugin events (keypluginevents.h)
    void willAppear();
    void willDisappear();
    void pluginDeleteAction();
    void titleParametersDidChange();
    void willAppearMultiActionItems(const QList<QString> &uuids);
    void willDisappearMultiActionItems(const QList<QString> &uuids);
    void titleParametersDidChangeMultiActionItems(const QList<QString> &uuids);
    void propertyInspectorDidAppear();
    void propertyInspectorDidDisappear();
    void sendToPlugin(const QString &message);
    void sendToPropertyInspector(const QString &message);
    void sendToDevice(const QString &text);
    void sendToDevice(const QByteArray &bytes);
    void thePluginHaveBeenRemoved(bool removed, bool notify);

    // Custom images and file information (keycustomimages.h)
    QString getCustomImagesAbsolutePath(const QString &name);
    QString getOldCustomImagesAbsolutePath(const QString &name) const;
    void removeCustomImages();
    void deleteReplacedImage(const QString &name, bool onlyStored);
    FileInformation getFileInformation(const QString &path) const;

    // Titles and title styles (keytitles.h)
    QString getTitle(int state, int item) const;
    QString getName(int state) const;
    bool getShowTitleState(int state, int item) const;
    QColor getTitleColor(int state, int item) const;
    QString getTitleAlignment(int state, int item) const;
    QString getTitleFontFramily(int state, int item) const;
    bool getTitleBoldState(int state, int item) const;
    bool getTitleItalicState(int state, int item) const;
    int getTitleFontSize(int state, int item) const;
    bool getTitleUnderlineState(int state, int item) const;
    bool userTitleEnabled() const;
    void setTitle(const QString &title);
    void setShowTitleState(const Qt::CheckState &hidden);
    void setShowTitleState(bool show);
    void setTitleColor(const QColor &colour);
    void setTitleAlignment(int alignment);
    void setTitleAlignment(const QString &alignment);
    void setTitleFontFramily(const QString &family);
    void setTitleBoldState(bool bold);
    void setTitleItalicState(bool italic);
    void setTitleFontSize(int size);
    void setTitleUnderlineState(bool underline);
    void setTitleStyle(const Qt::CheckState &showTitle, int alignment, const QString &fontFamily, int fontSize,
                       bool bold, bool italic, bool underline, const QColor &colour);
    void deleteTitleStyle();

    // Background colour, temporary display data, page accessors (keydata.h, keypluginpictures.h)
    void setbackgroundColor(const QColor &colour);
    QColor getbackgroundColor(int state) const;
    void setbackgroundTransparency(int percent);
    int getbackgroundTransparency(int state) const;
    void setTmpDisplayString(const QString &text);
    QString getTmpDisplayString() const;
    QByteArray getTmpDisplayImageData() const;
    QByteArray getTmpBackgroundImage() const;
    void setTmpBackgroundImageRect(const QRect &rect);
    QRect getTmpBackgroundImageRect() const;
    void setTmpTopPictureImage(const QImage &image);
    QByteArray getTmpTopPictureImage() const;
    void setTmpTransparentBackgroundImage(const QImage &image);
    QByteArray getTmpTransparentBackgroundImage() const;
    void setTmpMotionGraphImage(const QImage &image);
    QImage getTmpMotionGraphImage() const;
    void setPageGotoChecked(bool checked);
    int getPageIndex() const;
    void setPageIndex(int index);
    QString getActionProfileUUID() const;
    void setActionProfileUUID(const QString &uuid);
    int getTouchbarWidth() const;
    bool disableCaching() const;

    // Key image rendering
    virtual void tryToStartMotionGraphMovie();
    virtual void updateThisPixmap();
    virtual void sendThisPixmap();
    void sendThisPixmap(QImage &image);
    void tryToStopMotionGraphMovie();
    void tryToStartMotionGraphMovie(QString image);
    QImage getThisImage(bool withFrame);
    QImage currentImage(bool withFrame);
    void drawTextToImage(QImage &image, bool device, int size);
    // Titles on pictures (keypicturedecoration.h)
    void drawTextToPixmap(QPixmap &pixmap, bool outlined);
    void drawSpecifyTextToImage(QImage &image, const QString &text, bool outlined, int item);
    void setImage(const QString &name);
    void resetImage();
    void setSettings(const QJsonObject &settings);
    void setTmpDisplayImageData(const QByteArray &data);
    void setMultiActionTmpDisplayImageData(const QString &context, const QByteArray &data);
    QByteArray getMultiActionTmpDisplayImageData(const QString &context) const;
    void setTmpBackgroundImage(const QImage &image);
    void setActionFullScreen(const QString &dataUri);
    static void exchangeTmpDisplayData(OVActionCanvasLabel *a, OVActionCanvasLabel *b);
    int getImageMaxDataSize(int limit) const;
    QImage getMultiActionSendItemImage(int index);
    QImage getMultiActionItemImage(int index);
    QImage getMultiActionItemImage_DontSet(int index);
    QPixmap getMultiActionItemPixmap(int index);
    int getMultimediaActionIndex(int index) const;
    // Built-in picture names (keybuiltinnames.h)
    int getDeviceBrightnessActionIndex(int index) const;
    QString getMultimediaActionImage(int actionIndex) const;
    QString getDeviceBrightnessActionImage(int actionIndex) const;
    QString getSystemvolumeActionImage() const;
    QString getDevicePageChangeActionImage() const;
    QString getSwitchProfileActionImage(int index) const;
    bool isReturnGrey() const;
    // State pictures beyond the name (keyimagenames.h).
    void setbackGroundImage(const QString &name);
    bool canResetImage();
    void tryToRemoveOldImage();
    void tryToRemoveOldBackGroundImage();
    QString getDeviceUUIDAndSerialNumber() const;
    int getCurrentPags() const;
    // The carousel (KeyCarousel).
    void PlayPerformMultiActionLunBo();
    bool isCarouselRunning() const;
    void tryToStartDisplayLunbo();
    void releaseCarouselTimer();
    bool hasCarouselTimer() const;
    void restartCarousel();
    void setIsListItem(bool listItem);
    bool isListItem() const;
    // The alert and OK marks over the device picture (the record's).
    void SendWarnOrOk(bool warn, bool ok);
    bool isAlertMarked() const;
    bool isOkMarked() const;
    void clearThisImgStatus();
    bool isMarkBusy() const;
    void setMarkBusy(bool busy);
    void clearPageGotoAtionImages();
    void updatePageGotoCheckedState();
    void setGreyPlaceholder(bool grey);
    bool isGreyPlaceholder() const;
    void clearThisPixmap();
    void updateMultiActionThisSendImage();
    void sendRotationImage(KnobActionType type);
    QString getImage(int state, bool followIndex, int item);
    QImage getTmpDisplayImage(const QByteArray &bytes, int item);
    QImage getTmpDisplayImage(const QImage &image);
    QPixmap getTmpDisplayPixmap(const QByteArray &bytes);
    QPixmap getPluginRemovedPixmap();
    QImage getPluginRemovedImage();
    QPixmap getThisPixmap();
    QImage getActionWheelImage(bool device);
    QImage getActionTriggerImage(bool device);
    ImageStruct getThisImageDataStruct(QImage &picture);
    QImage getOptimizedImage(bool device);
    QString generateCacheKey(bool device) const;
    QImage getCachedImage(const QString &key) const;
    void cacheImage(const QString &key, const QImage &picture);
    QImage getBaseImage(bool device);
    QImage getSpecialActionImage(bool device);
    QImage adjustImageSize(const QImage &picture);
    bool isLargeButtonDevice() const;
    QSize getDeviceSize();
    QImage loadImageFromPath(const QString &path);
    QImage loadEncryptedImage(const QString &path);
    ImageStruct getThisImageDataStruct(QImage *out);
    ImageStruct getThisScaledImageDataStruct(QImage *unused);
    QImage changeDeviceScaledImage();
    void progressBar(QImage &picture, const QString &actionType, int item);
    void changeDeviceImage(QString &image, const QString &actionUUID);
    void getProcessImage(QString &image, const QString &actionUUID, int item);
    // The animation (KeyAnimation).
    bool isMotionGraph() const;
    void startMotionGraphFrames(QMovie *movie);
    void onMotionGraphFrameTick(int interval);
    void onMotionGraphTimerTimeout();
    void Tovrin75TryToStartMotionGraphMovie();
    void onTovrin75MotionGraphFrameTick(int interval);
    void clearAllPixmap();
    void ClearCapImage();
    void ClearLoactionImage();
    void ShowCapImage();
    void ShowCapShotScreen();
    void ShowReCordVedio();
    void WistelCapVedio();
    // The press effect (KeyPressEffect).
    void onResetMotionEffectsAction();
    QString getMotionEffectFileName();
    // The press effect's movie, null without an effect file; asked for under the effect mutex.
    QMovie *getBackgroundMotionGraphMovie() const;
    QRecursiveMutex *getMotionEffectMutex();
    int getMotionGraphModeAllorKey() const;
    void onMotionGraphSetSelected(const QString &path, int randomMode, int allOrKey, bool useAllKey);
    void onSelectBackgroundLib();
    void onSelectMotionEffects();
    void onSelectMotionEffectsLib();
    static void showQueryMotionGraphTipsDialog();

    // Key widget interaction; the face, its frame and the shared picture's slice are the face's.
    virtual void changeStyles(bool pressed);
    void setHostedItem(bool hosted);
    bool isHostedItem() const;
    qreal getKeypadBorderWidth() const;
    qreal getKeypadCornerRadius() const;
    qreal getKnobCornerRadius() const;
    void setGridGap(int gap);
    void setStripGap(int gap);
    void setKeypadBackgroundPixmap(const QPixmap &picture);
    void setKnobBackgroundPixmap(const QPixmap &picture);
    // What lies beneath the key, which it then paints itself under its face (keyface.h); none to let
    // what lies beneath be painted before the key.
    void setGround(std::function<void(QPainter &)> ground);
    bool showQueryDeleteActionDialog();
    bool showQueryReplaceActionDialog();
    void deleteAction();
    void deleteOwnedChildProfile(const ActionData &action);
    void requestDeleteAction();
    static void requestDeleteActions(const QList<OVActionCanvasLabel *> &keys);
    void myCopy();
    bool havePasteData();
    void myPaste();
    void MultiMyCopy(QList<QMimeData *> *list);
    bool MultiMyPaste(QMimeData *data, bool showInspector);
    void copyAction();
    void pasteAction();
    void buildMenu(QMenu &menu);
    static bool isSoundboardFile(const QString &path);
    void paintImages();
    void changeToClickStyles();
    void showMenu();
    void setManagementWidget(QWidget *widget);
    void playImages(int direction, bool finished);
    void dragEnterEventPublic(QDragEnterEvent *event);
    void dropEventPublic(QDropEvent *event);
    bool CheckCurrentMainProfileHasKeyBoardField();

    // Adding actions (keyadding.h)
    void AddAction(ActionData action);
    bool AddActionFromJson(const QString &, const QString &, const QString &customImagePath,
                           const QString &stateImagePath, int keyCode, bool showInspector);
    static QJsonObject defaultHotkeyEntry(int keyCode);
    void stopPerformMultiAction();

    // Settings of built-in actions (keydata.h)
    QString getWebActionUrl() const;
    bool getWebActionIsOpenInBrowser() const;
    QString getOpenActionUrl() const;
    QString getOpenActionArguments() const;
    QString getCloseActionUrl() const;
    QString getTextActionText() const;
    bool getTextActionIsSendingEnter() const;
    bool getTextActionUseCopyAndPaste() const;
    int getMouseEventActionEventIndex() const;
    int getMouseEventActionButtonIndex() const;
    int getMouseRadioButtonIndex() const;
    int getMouseEventActionXCoordinate() const;
    int getMouseEventActionYCoordinate() const;
    int getMouseEventActionDestXCoordinate() const;
    int getMouseEventActionDestYCoordinate() const;
    int getMouseEventActionAmountOfWheelMovement() const;
    int getMouseEventActionOpenModifier() const;
    int getmultiactionCycleIndex() const;
    int getmultiactionCycleNumberIndex() const;
    int getmultiactionCycleDelayIndex() const;
    int getKnobOperatingGroupActionIndex() const;
    QString getYouTubeChatMessage() const;
    QString getSoundboardActionFileUrl() const;

    // Hotkeys (keyhotkeys.h)
    bool getHotkeyActionModifierKey(const QString &field, int index) const;
    int getHotkeyActionCode(const QString &field, int index) const;
    static bool getMultiactionItemHotkeyActionModifierKey(const QJsonObject &settings, const QString &field, int index);
    static int getMultiactionItemHotkeyActionCode(const QJsonObject &settings, const QString &field, int index);
    int getHotkeyActionKeyModifiers() const;
    QList<unsigned short> getHotkeyActionValues(int index) const;
    static QList<unsigned short> getHotkeyActionValues(const QString &identifier, const QJsonObject &settings, int index);
    QStringList getHotkeyActionDisplayString(int index) const;
    void resetHotkeyActionSettings(int index);
    static bool isMacModifier(long long code);
    void releaseLatchedHotkey();

    // Device command packets (keydevicecommands.h)
    void sendKeyboardDownCommand(QList<std::pair<unsigned char, bool>> keys);
    void sendKeyboardUpCommand(QList<std::pair<unsigned char, bool>> keys);
    void sendVolumeControlActionCommand(unsigned char code);
    void UpDateSibrowProDevData();
    void SendChangeWincMacMode(bool windows);
    void ChangeWincMac();
    void LEDModeChange();
    void LEDLightADD();
    void LEDLightSUB();
    void SendLEDLight(int value);
    void SendLEDSpeedADD();
    void SendLEDSpeedSUB();
    void SendLEDSpeed(int value);
    static int GetLEDModeSpeedMax(int mode);

    // Execution (the press road in keypress.h, its plugin events in keypressevents.h, the knob in keyknob.h)
    void performAction(bool press, bool release, int delayMs, QString identifier, int itemIndex);
    void performActionKnob(KnobActionType type, bool pressed, QString actionUUID);
    void performActionKeyDown();
    void performActionKeyUp();
    void onKeyDown(bool pressed);
    bool GetIsOnKeyDown() const;
    void keyDown();
    void keyUp();
    void keyDown(QPoint point, bool left);
    void keyUp(QPoint point, bool left);
    void sendDeviceCoordinates(QPoint point, bool left);
    void dialDown();
    void dialUp();
    void dialRotate(int ticks, bool pressed);
    void TouchTap(int x, int y, int row, bool hold);
    void keyDownCord();
    void keyUpCord();
    void addLampControlCommand_SETLB(const QList<unsigned char> &values);
    bool clearMultiThreadControlList();
    bool stopMultiThreadControlList();
    void startPerformMultiAction(int index);
    void handleKnobOperatingGroupAction(KnobActionType type);
    // What built-in rows start (keypress.cpp)
    void multiActionPress(bool click);
    void multiActionRelease();
    void switchProfile(const QJsonObject &settings, bool skipShownPage, int delayMs);

public slots:
    void onSendString(const QString &text, bool sendEnter);
    void onCopyPasteTextData(const QString &text, bool sendEnter);
    void setYouTubeViewersCounts(const QString &count);

public:
    void tryToStopDisplayLunbo();

    static QString CurrentCopyDevice;

    // Set by the strip views on their items: the item of a touch strip (deleted only by its strip),
    // and the item being dragged along the strip with the mouse (the strip's layout leaves it).
    bool touchbarItem = false;
    bool touchbarDragging = false;

    // The multi-action item the item-aware accessors address, -1 for the key's own action. Code that
    // works on one item saves it, sets it, makes its calls and restores it without an event loop.
    int multiActionItemIndex = -1;

signals:
    void sigDeleteThisAction();
    void sigTryToStopMotionGraphMovie();
    void sigTryToStartMotionGraphMovie();
    void sigExecPerformAction(bool press = true, bool release = true, int delayMs = 50, QString identifier = QString(),
                              int itemIndex = -1);
    void sigWillAppear();
    void sigWillAppearForPrivatePluginAction(QString uuid, QString context, QJsonObject settings);
    void sigWillDisappearForPrivatePluginAction(QString uuid, QString context);
    void sigKeyDownForPrivatePluginAction(QString uuid, QJsonObject settings, bool release);
    void sigKeyUpForPrivatePluginAction(QString uuid, QJsonObject settings, bool isInMultiactions);
    void tryToUpdateChoosingLabelPixmap(OVActionCanvasLabel *key);
    // The key's new canvas picture, or the picture of the item edited in the inspector.
    void sigUpdatePropertyInspectorPixmap(OVActionCanvasLabel *key, const QPixmap &picture);
    void sigUpdateTouchbarWidget();
    void sigPrintLog(QString text);
    // The device's profile switches: to a named profile ("PreviousScene": the previous one, empty: the
    // next one), at a page in the second form; model and serial number name the device.
    void sigSwitchProfile(const QString &model, const QString &profileUUID, QString serialNumber);
    void sigSwitchProfile(const QString &model, const QString &profileUUID, int page, QString serialNumber);
    void sigSwitchToPreviousProfile(const QString &model, QString serialNumber);
    void sigSwitchToNextProfile(const QString &model, QString serialNumber);
    void sigSwitchToDefaultProfile(const QString &model, QString serialNumber);
    void sigPreviousPage();
    void sigNextPage();
    void sigGotoPage(int page);
    void sigGotoFirstPage(QString serialNumber);
    void doubleClickedFolderAction(const ActionData &action, bool open);
    void doubleClickedReturnAction(const ActionData &action, bool open);
    void doubleClickedFolderTouchbarAction(const QJsonArray &actions, bool open);
    void doubleClickedReturnTouchbarAction(const ActionData &action, bool open);
    void sigTouchbarEnterGatheringEvent(OVActionCanvasLabel *key);
    void doubleClickedActionRingAction(const ActionData &action);
    void doubleClickedMultiAction(OVActionCanvasLabel *key);
    void doubleClickedKnobOperatingGroupAction(OVActionCanvasLabel *key);
    void sigDoubleClickedMultiActionLunBo(OVActionCanvasLabel *key);
    void sigDoubleClickedMultiActionToggle(OVActionCanvasLabel *key);
    void sigDoubleClickedMultiActionWheel(OVActionCanvasLabel *key);
    void sigDoubleClickedMultiActionTrigger(OVActionCanvasLabel *key);
    void sigStartAudioPlay(OVActionCanvasLabel *key, int itemIndex);
    void sigStopAudioPlay(QString path);
    void sigUpdateActionProgressDisplay(OVDevice *device);
    void sigUpdateKnobPressedDisplay(OVDevice *device);
    // An action is about to be installed on the key of a device (a full-screen display may end first).
    void sigInstallingAction(OVActionCanvasLabel *key);
    void sigUpdateDeviceBrightnessDisplay(OVActionCanvasLabel *key, int value);
    void sigUpdateActionMicrophoneDisplay(OVActionCanvasLabel *key, int value);
    void sigShowSelectActionTipsWidget();
    void sigShowAddActionTipsWidget();
    void sigShowActionPropertyInspectorWidget(OVActionCanvasLabel *key);
    void sigHotkeySwitchRadio(OVActionCanvasLabel *key, int entry);
    void sigUpdatePropertyInspectorStep(OVActionCanvasLabel *key);
    void sigSendYouTubeChatMessage(QString message);
    void sigGetYouTubeViewersCounts();
    void sigActionTrigger(ActionData action);
    // Raised on a slot key when its trigger key recomposed its picture.
    void sigActionTriggerImage();
    void sigControllerChanged(const QString &controller);
    void sigupdateVirtualLayout();
    void sigAddMultiActionItem(OVActionCanvasLabel *key, PluginData &plugin, ActionData &action, QPoint position);
    void sigDelateAction();
    void sigIconChanged(QImage image, int location);
    // The key's device record in Base64, for a receiver that is not the device object (test devices).
    void sigSendImageData(QString actionID, int actionLocation, int column, int row, QByteArray base64ImageData);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

public:
    // Used by the parts; not part of the key's face for the other classes.
    // Storing, titles, plugin events and picture composition
    void storeAction();
    QJsonObject addressedItem() const;
    void announceAppearance();
    void refreshPluginFlags();
    // Multi-action runs (keymultiaction.h)
    MultiActionRunner &runner();

    // Device commands, threads and state pictures
    void stopHoldRepeat();
    QObject *deviceView() const;
    // Stored data changes only on the key's thread.
    void onKeyThread(std::function<void()> change);

protected:
    // A move takes the dragged key's part through the dragged key's own KeyMove.
    friend class KeyMove;

    // The key's action record, owned by its data part (declared first, so it outlives the rest).
    std::unique_ptr<KeyData> m_data;
    ActionData &actionData;

    // The parts. A part is declared after every part it holds a reference to, so that it is destroyed
    // before them (members go in the reverse order).
    std::unique_ptr<KeyPlacement> m_placement;
    std::unique_ptr<KeyHandOver> m_handOver;
    std::unique_ptr<KeyPluginPictures> m_pluginPictures;
    std::unique_ptr<KeyInstall> m_install;
    std::unique_ptr<KeyPointer> m_pointer;
    std::unique_ptr<KeyDeviceCommands> m_deviceCommands;
    std::unique_ptr<KeyAnimation> m_animation;
    std::unique_ptr<KeyCarousel> m_carousel;
    std::unique_ptr<KeyPressEffect> m_pressEffect;
    std::unique_ptr<KeyCustomImages> m_customImages;
    std::unique_ptr<KeyBackgroundDoors> m_backgroundDoors;
    std::unique_ptr<KeyFace> m_face;
    std::unique_ptr<KeyTitles> m_titles;
    std::unique_ptr<KeyPluginEvents> m_pluginEvents;
    std::unique_ptr<KeyWheel> m_wheel;
    std::unique_ptr<KeyTriggerSlots> m_triggerSlots;
    std::unique_ptr<KeyHotkeys> m_hotkeys;
    std::unique_ptr<KeyTextEntry> m_text;
    std::unique_ptr<KeyPressEvents> m_pressEvents;
    std::unique_ptr<KeyKnob> m_knob;
    std::unique_ptr<KeyPress> m_press;
    std::unique_ptr<KeyMove> m_move;
    std::unique_ptr<KeyMultiAction> m_multiAction;
    std::unique_ptr<KeyDrop> m_drop;
    std::unique_ptr<KeyAdding> m_adding;
    std::unique_ptr<KeyDeleting> m_deleting;
    std::unique_ptr<KeyCopyPaste> m_copyPaste;
    std::unique_ptr<KeyMenu> m_menu;
    std::unique_ptr<KeyBuiltinNames> m_builtinNames;
    std::unique_ptr<KeyPictureDecoration> m_decoration;
    std::unique_ptr<KeyPictureFit> m_pictureFit;
    std::unique_ptr<KeyImageNames> m_imageNames;
    std::unique_ptr<KeyStatePicture> m_statePicture;
    std::unique_ptr<KeyRecord> m_record;
    std::unique_ptr<KeyPictureComposer> m_composer;
};
