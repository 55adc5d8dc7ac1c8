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
#include <climits>
#include <functional>
#include <memory>
#include <optional>

class KeyAnimation;
class KeyCarousel;
class KeyFace;
class KeyHotkeys;
class KeyKnob;
class KeyPlacement;
class KeyPluginPictures;
class KeyPointer;
class KeyPress;
class KeyPressEffect;
class KeyRecord;
class KeyTriggerSlots;
class KeyWheel;
class MultiActionRunner;
struct BuiltinImageKey;
struct KeyPictureInputs;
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

    // Object, placement and identity (ovactioncanvaslabel.cpp)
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

    // Action data, states and settings (ovactioncanvaslabeldata.cpp)
    void setActionData(const ActionData &data, bool unused);
    void setActionData2(const ActionData &data);
    void setThisActionData(const ActionData &data);
    ActionData getActionData() const;
    QString getThisActionUUID() const;
    QJsonObject getSettings(int index) const;
    QJsonObject getThisSettings() const;
    // The routine multi-action's cycle mode: "cycleMode" of the key's own settings, 0 when unset.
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

    // Identity and multi-action items (ovactioncanvaslabeldata.cpp)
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

    // Plugin events (ovactioncanvaslabelevents.cpp)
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

    // Custom images and file information (ovactioncanvaslabelcustomimages.cpp)
    QString getCustomImagesAbsolutePath(const QString &name);
    QString getOldCustomImagesAbsolutePath(const QString &name) const;
    void removeCustomImages();
    // Deletes a state picture this key no longer shows, unless another reference in the page names
    // it; with onlyStored, also unless it is a name the program gave (not one a plugin chose).
    void deleteReplacedImage(const QString &name, bool onlyStored);
    FileInformation getFileInformation(const QString &path) const;

    // Titles and title styles (ovactioncanvaslabeltitles.cpp)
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

    // Background colour, temporary display data, page accessors (ovactioncanvaslabelappearance.cpp)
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
    // What getThisImage would give: the remembered picture while nothing that shapes it changed.
    QImage currentImage(bool withFrame);
    void drawTextToImage(QImage &image, bool device, int size);
    // Titles on pictures (ovactioncanvaslabeltitledrawing.cpp): the preview joins the user's and the
    // plugin's title; a given text in the title style of the key or item.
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
    // The device picture of item index, fitted and titled; null for no such item or no picture
    // (ovactioncanvaslabelitemimages.cpp).
    QImage getMultiActionSendItemImage(int index);
    // The device picture of item index; a missing state image is replaced by the action's default
    // and stored.
    QImage getMultiActionItemImage(int index);
    // The device picture of item index with its title; stores nothing.
    QImage getMultiActionItemImage_DontSet(int index);
    // The inspector's preview of item index: a square of the key's height with rounded corners; a
    // missing state image is replaced by the action's default and stored.
    QPixmap getMultiActionItemPixmap(int index);
    int getMultimediaActionIndex(int index) const;
    // Built-in picture names (ovactioncanvaslabelbuiltinnames.cpp): index picks the settings as
    // getSettings does; each name follows the key's device, controller and grey test.
    int getDeviceBrightnessActionIndex(int index) const;
    QString getMultimediaActionImage(int actionIndex) const;
    QString getDeviceBrightnessActionImage(int actionIndex) const;
    QString getSystemvolumeActionImage() const;
    QString getDevicePageChangeActionImage() const;
    QString getSwitchProfileActionImage(int index) const;
    // Whether the built-in picture is drawn grey: the key on another page than the main one, at a
    // grey coordinate, in a state marked "isGrey".
    bool isReturnGrey() const;
    // State pictures beyond the name (ovactioncanvaslabelpictures.cpp).
    void setbackGroundImage(const QString &name);
    bool canResetImage();
    void tryToRemoveOldImage();
    void tryToRemoveOldBackGroundImage();
    QString getDeviceUUIDAndSerialNumber() const;
    // The 1-based place of the key's page among its main profile's pages; -1 when absent.
    int getCurrentPags() const;
    // The carousel (KeyCarousel).
    void PlayPerformMultiActionLunBo();
    bool isCarouselRunning() const;
    void tryToStartDisplayLunbo();
    void releaseCarouselTimer();
    bool hasCarouselTimer() const;
    void restartCarousel();
    // An entry of a touch-strip or card list: it ignores delete requests.
    void setIsListItem(bool listItem);
    bool isListItem() const;
    // The alert and OK marks over the device picture (the record's).
    void SendWarnOrOk(bool warn, bool ok);
    bool isAlertMarked() const;
    bool isOkMarked() const;
    void clearThisImgStatus();
    bool isMarkBusy() const;
    void setMarkBusy(bool busy);
    // A page-goto key drops its encoded animation frames; the next ones show the current number.
    void clearPageGotoAtionImages();
    // Takes the stored page-number choice again, then redraws and sends the picture.
    void updatePageGotoCheckedState();
    // Set by the device view while the key shows a grey placeholder state: an action dropped on it
    // replaces it without asking.
    void setGreyPlaceholder(bool grey);
    bool isGreyPlaceholder() const;
    void clearThisPixmap();
    void updateMultiActionThisSendImage();
    void sendRotationImage(KnobActionType type);
    // The "Image" name of a state: of item n (n >= 0), of the item at the Settings' "Index" of a
    // toggle or knob group when followIndex is set, else of the key's own or selected item's states.
    QString getImage(int state, bool followIndex, int item);
    QImage getTmpDisplayImage(const QByteArray &bytes, int item);
    // An animation frame finished as a plugin picture; a knob group or toggle titles it with its item.
    QImage getTmpDisplayImage(const QImage &image);
    // The canvas form of plugin bytes: stretched to the key, with the preview title; null when the
    // bytes are no picture.
    QPixmap getTmpDisplayPixmap(const QByteArray &bytes);
    // The removed-plugin placeholder at the key image size.
    QPixmap getPluginRemovedPixmap();
    QImage getPluginRemovedImage();
    QPixmap getThisPixmap();
    // The 176 x 112 faces of the action wheel at rest and of the action trigger; null without items.
    QImage getActionWheelImage(bool device);
    QImage getActionTriggerImage(bool device);
    // The pictures of the given items drawn as keypad pictures (null for a missing item); all items.
    QList<QImage> keypadItemImages(const QList<int> &items);
    QList<int> allItems() const;
    ImageStruct getThisImageDataStruct(QImage &picture);
    // The cached variant of the picture (the record's); nothing shows it.
    QImage getOptimizedImage(bool device);
    QString generateCacheKey(bool device) const;
    QImage getCachedImage(const QString &key) const;
    void cacheImage(const QString &key, const QImage &picture);
    QImage getBaseImage(bool device);
    QImage getSpecialActionImage(bool device);
    QImage adjustImageSize(const QImage &picture);
    bool isLargeButtonDevice() const;
    // The device image size, remembered for the last model asked by any key.
    QSize getDeviceSize();
    QImage loadImageFromPath(const QString &path);
    QImage loadEncryptedImage(const QString &path);
    // The key's record as it stands, and its pressed look (the record's).
    ImageStruct getThisImageDataStruct(QImage *out);
    ImageStruct getThisScaledImageDataStruct(QImage *unused);
    // The plugin's picture of the current state for a held keyboard key; null when it has none.
    QImage changeDeviceScaledImage();
    // The key's composed picture as it stands, and the animation frame it shows (-1 for none).
    QImage shownPicture(int &frame);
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
    // The background section of the key's menu: for the keys of families 8, 10 and 11 outside the
    // trigger editor (ovactioncanvaslabelbackground.cpp).
    bool offersBackgroundMenu() const;
    void addBackgroundEntries(QMenu &menu);
    void WistelCapVedio();
    // The press effect (KeyPressEffect).
    void onResetMotionEffectsAction();
    QString getMotionEffectFileName();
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
    qreal getKnobBorderWidth() const;
    qreal getKnobCornerRadius() const;
    void setGridGap(int gap);
    void setStripGap(int gap);
    void setKeypadBackgroundPixmap(const QPixmap &picture);
    void setKnobBackgroundPixmap(const QPixmap &picture);
    bool showQueryDeleteActionDialog();
    bool showQueryReplaceActionDialog();
    void deleteAction();
    // Deletes the child profile of a folder or action-ring action; the store checks the name.
    void deleteOwnedChildProfile(const ActionData &action);
    void requestDeleteAction();
    // Asks once for the keys that hold an action, then empties each of them: a Delete on a selection.
    static void requestDeleteActions(const QList<OVActionCanvasLabel *> &keys);
    // The action-trigger editor's clipboard: a record of this key on the system clipboard, whether
    // the clipboard holds one this key takes, and its paste (ovactioncanvaslabelclipboard.cpp).
    void myCopy();
    bool havePasteData();
    void myPaste();
    // Appends a copy record of the key's action to the list; nothing for an empty key.
    void MultiMyCopy(QList<QMimeData *> *list);
    // Pastes a copy record onto the key; false when the key refuses it or the paste failed.
    bool MultiMyPaste(QMimeData *data, bool showInspector);
    // The context menu's Copy and Paste on a key of the device picture: the main window's copy list
    // refilled with this key's record, or its first record pasted here (ovactioncanvaslabelmenu.cpp).
    void copyAction();
    void pasteAction();
    // The context menu's entries for this key; showMenu opens it at the cursor.
    void buildMenu(QMenu &menu);
    static bool isSoundboardFile(const QString &path);
    void paintImages();
    void changeToClickStyles();
    void showMenu();
    // The model view that owns the key (not owned); null for the keys of a device view.
    void setManagementWidget(QWidget *widget);
    void playImages(int direction, bool finished);
    // Drag and drop from views that host keys inside their own widgets (ovactioncanvaslabeldrag.cpp).
    void dragEnterEventPublic(QDragEnterEvent *event);
    void dropEventPublic(QDropEvent *event);
    // Whether the key's main profile is a keyboard page; false without a device view.
    bool CheckCurrentMainProfileHasKeyBoardField();

    // Adding actions (ovactioncanvaslabeladd.cpp)
    void AddAction(ActionData action);
    bool AddActionFromJson(const QString &, const QString &, const QString &customImagePath,
                           const QString &stateImagePath, int keyCode, bool showInspector);
    static QJsonObject defaultHotkeyEntry(int keyCode);
    void stopPerformMultiAction();

    // Settings of built-in actions (ovactioncanvaslabelsettings.cpp); absent or mistyped keys read as
    // their defaults.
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

    // Hotkeys (ovactioncanvaslabelhotkeys.cpp)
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
    // Releases the keys a long-press hotkey started from the interface holds down.
    void releaseLatchedHotkey();

    // Device command packets (ovactioncanvaslabeldevicecommands.cpp)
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

    // Execution (ovactioncanvaslabelpress.cpp; the press road in keypress.cpp, the knob in keyknob.cpp)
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
    // Starts a multi-action runner: index -1 runs the items as the key's kind says, else that item.
    void startPerformMultiAction(int index);
    // The knob operating group's own executor of one knob event, from the stored items.
    void handleKnobOperatingGroupAction(KnobActionType type);
    // What built-in rows start (keypress.cpp): the text entry (ovactioncanvaslabeltext.cpp); the
    // multi-action press, click and release (ovactioncanvaslabelmultiaction.cpp); the profile rotation
    // by settings, delayMs later, where with skipShownPage a switch to the page already shown only
    // redraws the key (ovactioncanvaslabelprofileswitch.cpp).
    void textPress();
    void multiActionPress(bool click);
    void multiActionRelease();
    void switchProfile(const QJsonObject &settings, bool skipShownPage, int delayMs);

public slots:
    // Types the text, then Return when asked, under the text-input lock (ovactioncanvaslabeltext.cpp).
    void onSendString(const QString &text, bool sendEnter);
    // Enters the text through the clipboard and the paste shortcut, then Return when asked.
    void onCopyPasteTextData(const QString &text, bool sendEnter);
    // A viewer-count key shows the live viewer count ("0" for an empty one) after its title and
    // sends its picture; every other key ignores it (ovactioncanvaslabelappearance.cpp).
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

    // Stores the key's action in its profile (the result is the store's to log).
    void storeAction();
    // The addressed action's item (empty when out of range), and the multi-action item at index.
    QJsonObject addressedItem() const;
    // The state object chosen by state index and item selector; false when there is no such state.
    bool stateObject(int state, int item, QJsonObject &object) const;
    // Applies one change to every own state, then sends the title parameters, stores, refreshes.
    void changeOwnStates(const std::function<void(QJsonObject &)> &change);
    void finishTitleChange();
    // The private-plugin signal, willAppear, titleParametersDidChange and both item events.
    void announceAppearance();
    // The multi-action, caching, list and user-title flags from the plugin's action description.
    void refreshPluginFlags();
    // The keyDownCord or keyUpCord event of the three models with a touch screen.
    void sendCordEvent(bool down);
    // What shapes the key's composed picture, as it stands (the record remembers the picture with it).
    KeyPictureInputs pictureInputs(bool withFrame) const;
    // The key's picture without the alert and OK marks.
    QImage composeKeyPicture(const KeyPictureInputs &inputs, bool withFrame);
    // The override picture when one applies: the removed plugin's, a shared-background slice, the
    // animation frame (withFrame), the plugin's picture.
    std::optional<QImage> overridePicture(bool withFrame, bool pluginRemoved);
    // The multi-action items' pictures and faces; everyTrigger (the cached variant) leaves the
    // carousel out and takes the trigger's face whatever withFrame is.
    QImage specialPicture(bool withFrame, bool everyTrigger);
    // Paste (ovactioncanvaslabelcopy.cpp): a picture file copied into this key's Images under a new
    // name (empty when it failed); the child profile of a pasted folder or action-ring key.
    QString copyPictureIn(const QString &source);
    // Gives the action a new ActionID, installs, stores and sends it.
    void installNewAction(ActionData action, bool showInspector);
    // Folder and action-ring actions: a paste copies the child profile behind them.
    static bool ownsChildProfile(const QString &uuid);
    // sameDevice: only when the record was copied from a device of this key's model.
    bool pasteChildProfile(ActionData &action, const QMimeData *record, bool sameDevice);
    // The replaced action leaves: its plugin told, its child profile and its pictures removed unless
    // the record names them.
    void replaceWithRecord(const QMimeData *record, const QSet<QString> &recordedPictures);
    // Key moves (ovactioncanvaslabelmove.cpp): the exchange with the dragged key; a key emptied by
    // the move; both pictures to the device in one list; a routine target taking the dragged action.
    void dropMovedKey(OVActionCanvasLabel *source);
    // Keyboard keys read the hold pictures of every state of a new action (not on a press).
    void loadHoldPictures();
    // Moves a "state0.png" picture of the old layout into Images before the action leaves the key.
    void moveLegacyPictures();
    // A knob's page change sits at the same knob on every page: it takes its new place on each page,
    // and what each page held there takes its old place.
    void exchangePageChangeOnEveryPage(OVActionCanvasLabel *source);
    void emptyAfterMove();
    void handOverWith(OVActionCanvasLabel *source);
    bool addAsRoutineItem(OVActionCanvasLabel *source, const ActionData &routine, ActionData dragged);
    // Mouse (ovactioncanvaslabelmouse.cpp): the state shows a grey placeholder picture; what a
    // double click opens.
    bool isGreyState() const;
    void openOnDoubleClick(const QPoint &position);
    // The right-click release: selects the key alone and opens its menu.
    void openMenuOnRightClick();
    // The main window's copy list for a key of a live device view; null for other keys.
    QList<QMimeData *> *deviceCopyList() const;
    // Drags and drops (ovactioncanvaslabeldrag.cpp, ovactioncanvaslabeldrop.cpp).
    enum class DropResult { Placed, Kept, Refused };
    // A keyboard model showing a keyboard page: its keys take no drag and keep their actions.
    bool keyboardPageLocked();
    // Page and profile navigation need more than one page or profile to go to.
    bool navigationPossible(const QString &uuid) const;
    bool takesLibraryAction(const QMimeData *data);
    // An item of a hosted view runs no routine, carousel or toggle.
    bool refusedByHostedItem(const QString &uuid) const;
    bool takesFile(const QString &path);
    bool takesKey(QMimeData *data);
    // Stops what the key's action runs and tells the plugins it leaves (deleting: also "deleteAction").
    void takeDownAction(bool deleting);
    // Empties the key for a dropped library action or file; false when the user keeps the old one.
    bool replaceCurrentAction(bool libraryDrop);
    DropResult dropLibraryAction(const QMimeData *data);
    // A dropped file as an open action (ovactioncanvaslabelfiledrop.cpp); the icon saved as a new
    // picture of the profile, "Images/btn_launch" without one.
    DropResult dropFile();
    QString saveDroppedIcon(const QPixmap &icon);
    // A knob's page-change action on the families that keep it on every page of the profile.
    bool isOnEveryPage(const QString &uuid) const;
    // AddAction's completion of folder and open-applications actions.
    // False, with nothing made, when the key has no profile to put the child under.
    bool fillFolderSettings(ActionData &action);
    bool childProfilePossible() const;
    // The "CanNotAddDir" error box.
    void tellCannotAddFolder();
    void fillOpenApplicationsSettings(ActionData &action);

    // Multi-action runs (ovactioncanvaslabelmultiaction.cpp).
    // Gives plugin items without an ActionID one and stores them; before a runner reads the items.
    void fillMultiActionItemIDs();
    MultiActionRunner &runner();
    void runMultiActionItem(const QJsonObject &item, int position);
    void sendMultiActionPluginEvent(const QJsonObject &item, bool down);
    // The toggle's item at index runs now: the next one is stored as "Index"; true for a delay item.
    bool storeToggleStep(int index);

    // Stops the hold repeat of a brightness or volume key.
    void stopHoldRepeat();
    // Hands one command packet to the key's device under the device hand-over lock.
    void sendCommandPacket(const QByteArray &packet);
    QObject *deviceView() const;
    // Runs a change of the key's stored data on the key's own thread: composition may run elsewhere.
    void onKeyThread(std::function<void()> change);
    // The key's state index, state 0 in place of one outside its states (stored on the key's thread).
    int repairedState();
    // The byte cap of the key's record: a still picture's, or an animation frame's.
    int recordCap() const;
    // The level the knob's bar shows, noLevel for no bar (ovactioncanvaslabelprogress.cpp).
    static constexpr int noLevel = INT_MIN;
    int progressLevel(const QString &itemActionUUID, int item) const;
    KeyTitleStyle titleStyle(int item) const;
    // The page indicator's number: the current page's place among the main profile's pages.
    QString pageIndicatorText() const;
    // The state picture found by name, fitted to the key image size, with decorated its device title
    // and level bar; null when none loads. A state whose stored picture is gone takes the plugin's
    // default, with everyState every state the plugin describes does. forDevice: the picture the
    // device shows (a stepping routine shows its item).
    QImage statePicture(int state, bool decorated, bool everyState = false, bool forDevice = false);
public:
    // Hosted keys (touch-strip items) only, nothing for others: the ground of the current state (its
    // colour, its "backGroundImage" and its transparency), and the border of item's settings
    // (negative: the key's own, or its edited item's).
    QImage hostedGround(const QSize &size);
    void hostedBorder(QImage &picture, int item) const;
protected:
    // The three forms of an item picture and their shared search (ovactioncanvaslabelitemimages.cpp).
    enum class ItemImageForm { Send, Stored, DontSet, Preview };
    QImage searchItemImage(int n, ItemImageForm form);
    QImage finishItemImage(QImage picture, int n, ItemImageForm form);
    QImage previewItemImage(QImage picture) const;
    BuiltinImageKey builtinImageKey() const;
    // Whether the key's picture is named by the built-in rules of the action: its stored name is
    // empty, or the plugin's default picture that earlier manifests stored for these actions.
    bool takesBuiltinPicture(const QString &name, const QString &actionUUID) const;
    // The picture a key of the action shows when the name the rules chose has no file: the plugin's
    // icon from folder; null when it has none.
    QImage pluginDefaultPicture(const QString &actionUUID, const QString &folder) const;
    // The icon of the application an open-applications action or item chose ("appId" of its
    // "applications"), read only from the program's application-icon folder; null otherwise.
    static QImage applicationIconImage(const QJsonObject &settings);
    // Deletes the custom file the current state names under key, of the key or its selected item.
    void removeOldStateFile(const QString &key);

    std::unique_ptr<MultiActionRunner> multiActionRunner;
    ActionData actionData;

    // The parts
    std::unique_ptr<KeyPlacement> m_placement;
    std::unique_ptr<KeyPluginPictures> m_pluginPictures;
    std::unique_ptr<KeyPointer> m_pointer;
    std::unique_ptr<KeyAnimation> m_animation;
    std::unique_ptr<KeyCarousel> m_carousel;
    std::unique_ptr<KeyPressEffect> m_pressEffect;
    std::unique_ptr<KeyRecord> m_record;
    std::unique_ptr<KeyFace> m_face;
    std::unique_ptr<KeyWheel> m_wheel;
    std::unique_ptr<KeyKnob> m_knob;
    std::unique_ptr<KeyTriggerSlots> m_triggerSlots;
    std::unique_ptr<KeyHotkeys> m_hotkeys;
    std::unique_ptr<KeyPress> m_press;
};
